// Sprite sheets of the canvas: loaded on first draw, each frame trimmed to its inked box,
// tilted frames kept turned for the software renderer.
#include "engine/sdl/sdl_canvas.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace eng::sdl {

namespace {

int wrapFrame(int frame, int frames) {
    if (frames <= 0) return 0;
    int f = frame % frames;
    return f < 0 ? f + frames : f;
}

} // namespace

SdlCanvas::Sheet SdlCanvas::loadSheet(const std::string& path, const SpriteInfo& info) {
    Sheet sheet;
    SDL_Surface* img = IMG_Load(path.c_str());
    if (!img) {
        sheet.failed = true;
        warn_("cannot load the sprite sheet " + path + ": " + IMG_GetError());
        return sheet;
    }
    const bool alpha = img->format->BytesPerPixel == 4 && img->format->Amask != 0;
    sheet.frames.resize(static_cast<std::size_t>(info.frames));
    for (int k = 0; k < info.frames; ++k) {
        Frame& fr = sheet.frames[static_cast<std::size_t>(k)];
        const int cx = (k % info.columns) * info.width, cy = (k / info.columns) * info.height;
        int x0 = 0, y0 = 0, x1 = std::min(info.width, img->w - cx) - 1, y1 = std::min(info.height, img->h - cy) - 1;
        if (x1 < 0 || y1 < 0) continue;   // the sheet is smaller than its layout says
        if (alpha) {
            // Clear borders cost memory and blending on every draw; keep the inked box only.
            SDL_LockSurface(img);
            const Uint32 amask = img->format->Amask;
            int bx0 = x1 + 1, by0 = y1 + 1, bx1 = -1, by1 = -1;
            for (int y = 0; y <= y1; ++y) {
                const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(img->pixels) +
                                                                  (cy + y) * img->pitch) + cx;
                for (int x = 0; x <= x1; ++x)
                    if (row[x] & amask) {
                        bx0 = std::min(bx0, x);
                        bx1 = std::max(bx1, x);
                        by0 = std::min(by0, y);
                        by1 = y;
                    }
            }
            if (bx1 < 0) {
                SDL_UnlockSurface(img);
                continue;   // nothing to draw in this frame
            }
            x0 = bx0, y0 = by0, x1 = bx1, y1 = by1;
            fr.opaque = true;
            for (int y = y0; y <= y1 && fr.opaque; ++y) {
                const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(img->pixels) +
                                                                  (cy + y) * img->pitch) + cx;
                for (int x = x0; x <= x1; ++x)
                    if ((row[x] & amask) != amask) {
                        fr.opaque = false;
                        break;
                    }
            }
            SDL_UnlockSurface(img);
        } else {
            fr.opaque = true;
        }
        SDL_Rect part{cx + x0, cy + y0, x1 - x0 + 1, y1 - y0 + 1};
        SDL_Surface* cell = SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, img->format->BitsPerPixel,
                                                           img->format->format);
        if (!cell) continue;
        SDL_SetSurfaceBlendMode(img, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(img, &part, cell, nullptr);
        fr.tex = SDL_CreateTextureFromSurface(r_, cell);
        SDL_FreeSurface(cell);
        if (!fr.tex) continue;
        SDL_SetTextureBlendMode(fr.tex, SDL_BLENDMODE_BLEND);
        fr.x = x0;
        fr.y = y0;
        fr.w = part.w;
        fr.h = part.h;
    }
    SDL_FreeSurface(img);
    return sheet;
}

const SdlCanvas::Sheet* SdlCanvas::sheet(SpriteId s) {
    if (!sprites_.valid(s)) return nullptr;
    auto i = static_cast<std::size_t>(s);
    if (sheetOf_.size() <= i) {
        sheetOf_.resize(sprites_.size(), nullptr);
        sheetTried_.resize(sprites_.size(), 0);
    }
    if (sheetTried_[i]) return sheetOf_[i];
    sheetTried_[i] = 1;
    const SpriteInfo& info = sprites_.info(s);
    const std::string path = pathOf(info.file);
    const std::string key = path + '\n' + std::to_string(info.width) + 'x' + std::to_string(info.height) + '/' +
                            std::to_string(info.columns) + '/' + std::to_string(info.frames);
    auto it = sheets_.find(key);
    if (it == sheets_.end()) it = sheets_.emplace(key, loadSheet(path, info)).first;
    sheetOf_[i] = it->second.failed ? nullptr : &it->second;
    return sheetOf_[i];
}

std::size_t SdlCanvas::sheetsLoaded() const {
    return static_cast<std::size_t>(
        std::count_if(sheets_.begin(), sheets_.end(), [](const auto& kv) { return !kv.second.failed; }));
}

void SdlCanvas::paintSprite(SpriteId s, int frame, double x, double y, double xscale, double yscale, double angle,
                            Color blend, double alpha) {
    const Sheet* sh = sheet(s);
    if (!sh || alpha <= 0 || xscale == 0 || yscale == 0) return;
    const SpriteInfo& info = sprites_.info(s);
    const Frame& fr = sh->frames[static_cast<std::size_t>(wrapFrame(frame, info.frames))];
    SDL_Texture* t = fr.tex;
    if (!t) return;
    double ax = std::abs(xscale), ay = std::abs(yscale);
    // The origin stays on (x, y) whatever the mirroring: a mirrored sprite flips around it.
    double ox = (xscale < 0 ? info.width - info.xorigin : info.xorigin) * ax;
    double oy = (yscale < 0 ? info.height - info.yorigin : info.yorigin) * ay;
    // Where the kept part of the cell lies once mirrored.
    double ux = (xscale < 0 ? info.width - fr.x - fr.w : fr.x) * ax;
    double uy = (yscale < 0 ? info.height - fr.y - fr.h : fr.y) * ay;
    SDL_FRect dst{static_cast<float>(x - ox + ux), static_cast<float>(y - oy + uy), static_cast<float>(fr.w * ax),
                  static_cast<float>(fr.h * ay)};
    int flip = (xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (yscale < 0 ? SDL_FLIP_VERTICAL : 0);
    bool plain = angle == 0 && ax == 1 && ay == 1;
    if (plain) {
        dst.x = std::round(dst.x);
        dst.y = std::round(dst.y);
    }
    SDL_SetTextureScaleMode(t, plain ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_FPoint centre{static_cast<float>(ox - ux), static_cast<float>(oy - uy)};
    SDL_Rect src{0, 0, fr.w, fr.h};
    if (angle != 0 && keepTurns_) {
        if (const Turned* k = turned(t, src, dst, centre, -angle, flip, ax, ay)) {
            SDL_SetTextureColorMod(k->tex, blend.r, blend.g, blend.b);
            SDL_SetTextureAlphaMod(k->tex, alphaByte(alpha));
            // The turned box is kept relative to the turning point, which sits on (x, y).
            SDL_FRect at{static_cast<float>(std::round(x + k->dx)), static_cast<float>(std::round(y + k->dy)), k->w,
                         k->h};
            SDL_RenderCopyF(r_, k->tex, nullptr, &at);
            return;
        }
    }
    SDL_SetTextureColorMod(t, blend.r, blend.g, blend.b);
    SDL_SetTextureAlphaMod(t, alphaByte(alpha));
    const bool solid = fr.opaque && alphaByte(alpha) == 255 && angle == 0;
    SDL_SetTextureBlendMode(t, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (angle == 0 && flip == 0) SDL_RenderCopyF(r_, t, &src, &dst);
    else SDL_RenderCopyExF(r_, t, &src, &dst, -angle, &centre, static_cast<SDL_RendererFlip>(flip));
}

const SdlCanvas::Turned* SdlCanvas::turned(SDL_Texture* sheet, const SDL_Rect& src, const SDL_FRect& dst,
                                          const SDL_FPoint& centre, double sdlAngle, int flip, double ax,
                                          double ay) {
    TurnKey key{sheet, src.x, src.y, flip, std::lround(sdlAngle * 100), std::lround(ax * 1000), std::lround(ay * 1000)};
    if (auto it = turns_.find(key); it != turns_.end()) {
        turnLru_.splice(turnLru_.begin(), turnLru_, it->second);
        return &it->second->second;
    }
    // The box around the turned frame, relative to the origin.
    const double rad = sdlAngle * 3.14159265358979323846 / 180, c = std::cos(rad), sn = std::sin(rad);
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (auto [px, py] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}, {1.0, 1.0}}) {
        double rx = px * dst.w - centre.x, ry = py * dst.h - centre.y;
        double tx = rx * c - ry * sn, ty = rx * sn + ry * c;
        minX = std::min(minX, tx);
        maxX = std::max(maxX, tx);
        minY = std::min(minY, ty);
        maxY = std::max(maxY, ty);
    }
    const int bx = static_cast<int>(std::floor(minX)) - 1, by = static_cast<int>(std::floor(minY)) - 1;
    const int bw = static_cast<int>(std::ceil(maxX)) + 1 - bx, bh = static_cast<int>(std::ceil(maxY)) + 1 - by;
    const std::size_t bytes = static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh) * 4;
    if (bytes > kTurnCacheBytes / 4) return nullptr;
    SDL_Texture* tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, bw, bh);
    if (!tex) return nullptr;
    SDL_Texture* was = SDL_GetRenderTarget(r_);
    SDL_SetRenderTarget(r_, tex);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
    SDL_RenderClear(r_);
    // Copied as it is, so its own transparency survives; tint and opacity come at each draw.
    SDL_SetTextureBlendMode(sheet, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(sheet, 255, 255, 255);
    SDL_SetTextureAlphaMod(sheet, 255);
    SDL_FRect inner{static_cast<float>(-bx - centre.x), static_cast<float>(-by - centre.y), dst.w, dst.h};
    SDL_RenderCopyExF(r_, sheet, &src, &inner, sdlAngle, &centre, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureBlendMode(sheet, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(r_, was);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    while (!turnLru_.empty() && (turnLru_.size() >= kTurnCacheSize || turnBytes_ + bytes > kTurnCacheBytes)) {
        auto& last = turnLru_.back();
        SDL_DestroyTexture(last.second.tex);
        turnBytes_ -= static_cast<std::size_t>(last.second.w * last.second.h * 4);
        turns_.erase(last.first);
        turnLru_.pop_back();
    }
    turnLru_.emplace_front(key, Turned{tex, static_cast<float>(bx), static_cast<float>(by), static_cast<float>(bw),
                                       static_cast<float>(bh)});
    turns_.emplace(key, turnLru_.begin());
    turnBytes_ += bytes;
    return &turnLru_.front().second;
}

void SdlCanvas::dropTurned() {
    for (auto& [key, t] : turnLru_) SDL_DestroyTexture(t.tex);
    turnLru_.clear();
    turns_.clear();
    turnBytes_ = 0;
}

} // namespace eng::sdl
