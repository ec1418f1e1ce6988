#include "engine/sdl/sdl_canvas.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace eng::sdl {

namespace {

Uint8 byteOf(double alpha) { return static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255)); }

int wrapFrame(int frame, int frames) {
    if (frames <= 0) return 0;
    int f = frame % frames;
    return f < 0 ? f + frames : f;
}

} // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, const SpriteRegistry& sprites, const FontRegistry& fonts,
                     std::string assetDir, Warn warn)
    : r_(renderer), sprites_(sprites), fonts_(fonts), assetDir_(std::move(assetDir)), warn_(std::move(warn)) {}

SdlCanvas::~SdlCanvas() {
    dropTextures();
    for (auto& [id, f] : ttf_) TTF_CloseFont(f);
}

std::string SdlCanvas::pathOf(const std::string& file) const {
    if (file.empty() || file.front() == '/' || assetDir_.empty()) return file;
    return assetDir_ + "/" + file;
}

bool SdlCanvas::ensureTargets() {
    if (scene_ && frame_) return true;
    auto make = [&] {
        SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kViewWidth,
                                           kViewHeight);
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        return t;
    };
    if (!scene_) scene_ = make();
    if (!frame_) frame_ = make();
    if (!scene_ || !frame_) {
        warn_(std::string("cannot make the drawing targets: ") + SDL_GetError());
        return false;
    }
    return true;
}

void SdlCanvas::dropTargets() {
    if (scene_) SDL_DestroyTexture(scene_);
    if (frame_) SDL_DestroyTexture(frame_);
    scene_ = frame_ = nullptr;
    sceneDrawn_ = frameDrawn_ = false;
}

void SdlCanvas::dropTextures() {
    dropTargets();
    dropTurned();
    for (auto& [file, s] : sheets_)
        for (Frame& f : s.frames)
            if (f.tex) SDL_DestroyTexture(f.tex);
    sheets_.clear();
    sheetOf_.clear();
    sheetTried_.clear();
    for (auto& [key, t] : textLru_) SDL_DestroyTexture(t.tex);
    textLru_.clear();
    texts_.clear();
    for (auto& [id, t] : pictures_) SDL_DestroyTexture(t);
    pictures_.clear();
}

void SdlCanvas::targetsReset() {
    // Pictures live in targets; their contents are gone, so they count as lost.
    for (auto& [id, t] : pictures_) SDL_DestroyTexture(t);
    pictures_.clear();
    dropTurned();
    sceneDrawn_ = frameDrawn_ = false;
}

void SdlCanvas::deviceReset() {
    // Every texture is gone; sheets and texts load again when next drawn.
    dropTextures();
}

void SdlCanvas::beginScene() {
    if (!ensureTargets()) return;
    SDL_SetRenderTarget(r_, scene_);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
}

void SdlCanvas::beginOverlay() {
    if (!ensureTargets()) return;
    SDL_SetRenderTarget(r_, frame_);
    SDL_RenderCopy(r_, scene_, nullptr, nullptr);
    sceneDrawn_ = true;
}

void SdlCanvas::endFrame() {
    SDL_SetRenderTarget(r_, nullptr);
    frameDrawn_ = frame_ != nullptr;
}

void SdlCanvas::compose() {
    SDL_SetRenderTarget(r_, nullptr);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    if (!frameDrawn_ || !frame_) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    ViewRect v = letterbox(w, h);
    SDL_Rect dst{static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)),
                 static_cast<int>(std::lround(v.w)), static_cast<int>(std::lround(v.h))};
    // Whole multiples keep the pixels sharp; anything else is smoothed.
    bool whole = dst.w % kViewWidth == 0 && dst.h % kViewHeight == 0;
    SDL_SetTextureScaleMode(frame_, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_RenderCopy(r_, frame_, nullptr, &dst);
}

void SdlCanvas::present() {
    compose();
    SDL_RenderPresent(r_);
}

std::string SdlCanvas::saveWindowPng(const std::string& path) {
    compose();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r_, &w, &h) != 0 || w <= 0 || h <= 0) return SDL_GetError();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) return SDL_GetError();
    std::string err;
    if (SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) != 0)
        err = std::string("cannot read the window: ") + SDL_GetError();
    else if (IMG_SavePNG(s, path.c_str()) != 0)
        err = path + ": " + IMG_GetError();
    SDL_FreeSurface(s);
    return err;
}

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
            SDL_UnlockSurface(img);
            if (bx1 < 0) continue;   // nothing to draw in this frame
            x0 = bx0, y0 = by0, x1 = bx1, y1 = by1;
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

void SdlCanvas::drawSprite(SpriteId s, int frame, double x, double y, double xscale, double yscale, double angle,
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
            SDL_SetTextureAlphaMod(k->tex, byteOf(alpha));
            // The turned box is kept relative to the turning point, which sits on (x, y).
            SDL_FRect at{static_cast<float>(std::round(x + k->dx)), static_cast<float>(std::round(y + k->dy)), k->w,
                         k->h};
            SDL_RenderCopyF(r_, k->tex, nullptr, &at);
            return;
        }
    }
    SDL_SetTextureColorMod(t, blend.r, blend.g, blend.b);
    SDL_SetTextureAlphaMod(t, byteOf(alpha));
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

TTF_Font* SdlCanvas::font(FontId f) {
    if (!fonts_.valid(f)) return nullptr;
    if (auto it = ttf_.find(f); it != ttf_.end()) return it->second;
    auto i = static_cast<std::size_t>(f);
    if (fontFailed_.size() <= i) fontFailed_.resize(fonts_.size(), 0);
    if (fontFailed_[i]) return nullptr;
    const FontInfo& info = fonts_.info(f);
    std::string path = pathOf(info.file);
    TTF_Font* font = TTF_OpenFont(path.c_str(), info.size);
    if (!font) {
        fontFailed_[i] = 1;
        warn_("cannot load the font " + path + ": " + TTF_GetError());
        return nullptr;
    }
    ttf_.emplace(f, font);
    return font;
}

const SdlCanvas::Text* SdlCanvas::text(FontId f, const std::string& utf8, HAlign h) {
    TextKey key{f, utf8.find('\n') == std::string::npos ? HAlign::Left : h, utf8};
    if (auto it = texts_.find(key); it != texts_.end()) {
        textLru_.splice(textLru_.begin(), textLru_, it->second);
        return &it->second->second;
    }
    TTF_Font* font = this->font(f);
    if (!font) return nullptr;
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s;
    if (key.align == HAlign::Left && utf8.find('\n') == std::string::npos) {
        s = TTF_RenderUTF8_Blended(font, utf8.c_str(), white);
    } else {
        TTF_SetFontWrappedAlign(font, h == HAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                      : h == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_LEFT);
        s = TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), white, 0);
    }
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r_, s);
    Text entry{t, s->w, s->h};
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (textLru_.size() >= kTextCacheSize) {
        auto& last = textLru_.back();
        SDL_DestroyTexture(last.second.tex);
        texts_.erase(last.first);
        textLru_.pop_back();
    }
    textLru_.emplace_front(key, entry);
    texts_.emplace(std::move(key), textLru_.begin());
    return &textLru_.front().second;
}

void SdlCanvas::drawText(FontId f, const std::string& utf8, double x, double y, HAlign h, VAlign v, Color c,
                         double alpha) {
    if (utf8.empty() || alpha <= 0) return;
    const Text* t = text(f, utf8, h);
    if (!t) return;
    double left = h == HAlign::Left ? x : h == HAlign::Center ? x - t->w / 2.0 : x - t->w;
    double top = v == VAlign::Top ? y : v == VAlign::Middle ? y - t->h / 2.0 : y - t->h;
    SDL_Rect dst{static_cast<int>(std::floor(left + 0.5)), static_cast<int>(std::floor(top + 0.5)), t->w, t->h};
    SDL_SetTextureColorMod(t->tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t->tex, byteOf(alpha));
    SDL_RenderCopy(r_, t->tex, nullptr, &dst);
}

void SdlCanvas::setDrawColor(Color c, double alpha) {
    Uint8 a = byteOf(alpha);
    SDL_SetRenderDrawBlendMode(r_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, a);
}

void SdlCanvas::fillRect(double x1, double y1, double x2, double y2, Color c, double alpha) {
    if (alpha <= 0) return;
    setDrawColor(c, alpha);
    SDL_FRect rect{static_cast<float>(std::min(x1, x2)), static_cast<float>(std::min(y1, y2)),
                   static_cast<float>(std::abs(x2 - x1)), static_cast<float>(std::abs(y2 - y1))};
    SDL_RenderFillRectF(r_, &rect);
}

void SdlCanvas::drawLine(double x1, double y1, double x2, double y2, double width, Color c, double alpha) {
    if (alpha <= 0) return;
    double len = std::hypot(x2 - x1, y2 - y1);
    if (width <= 1 || len == 0) {
        setDrawColor(c, alpha);
        SDL_RenderDrawLineF(r_, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                            static_cast<float>(y2));
        return;
    }
    // A thick line is a quad around the segment.
    double nx = -(y2 - y1) / len * width / 2, ny = (x2 - x1) / len * width / 2;
    SDL_Color col{c.r, c.g, c.b, byteOf(alpha)};
    auto vtx = [&](double px, double py) {
        return SDL_Vertex{{static_cast<float>(px), static_cast<float>(py)}, col, {0, 0}};
    };
    SDL_Vertex v[4] = {vtx(x1 + nx, y1 + ny), vtx(x2 + nx, y2 + ny), vtx(x2 - nx, y2 - ny), vtx(x1 - nx, y1 - ny)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r_, nullptr, v, 4, idx, 6);
}

void SdlCanvas::drawPicture(PictureId p, double x, double y, double alpha) {
    auto it = pictures_.find(p);
    if (it == pictures_.end() || alpha <= 0) return;
    SDL_SetTextureAlphaMod(it->second, byteOf(alpha));
    SDL_FRect dst{static_cast<float>(x), static_cast<float>(y), static_cast<float>(kViewWidth),
                  static_cast<float>(kViewHeight)};
    SDL_RenderCopyF(r_, it->second, nullptr, &dst);
}

PictureId SdlCanvas::snapshotScene() {
    if (!ensureTargets()) return kNoPicture;
    SDL_Texture* pic = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kViewWidth,
                                         kViewHeight);
    if (!pic) {
        warn_(std::string("cannot keep a picture of the scene: ") + SDL_GetError());
        return kNoPicture;
    }
    SDL_Texture* was = SDL_GetRenderTarget(r_);
    SDL_SetRenderTarget(r_, pic);
    if (sceneDrawn_) {
        SDL_RenderCopy(r_, scene_, nullptr, nullptr);
    } else {
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
        SDL_RenderClear(r_);
    }
    SDL_SetRenderTarget(r_, was);
    SDL_SetTextureBlendMode(pic, SDL_BLENDMODE_BLEND);
    PictureId id = nextPicture_++;
    pictures_.emplace(id, pic);
    return id;
}

bool SdlCanvas::pictureExists(PictureId p) const { return pictures_.count(p) != 0; }

void SdlCanvas::freePicture(PictureId p) {
    auto it = pictures_.find(p);
    if (it == pictures_.end()) return;
    SDL_DestroyTexture(it->second);
    pictures_.erase(it);
}

} // namespace eng::sdl
