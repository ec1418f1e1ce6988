// Parts painted by the canvas itself, straight into a window that is the frame: the still
// layer copied as memory and whole-pixel sprites blended as the software renderer blends
// them. A part holds a few thousand pixels; through the renderer each draw in it costs a
// queued command, a clip and a blit set up anew, more than its pixels do.
#include "engine/sdl/sdl_canvas.h"

#include "engine/sdl/sheet_blend.h"

#include <cstring>

namespace eng::sdl {

SDL_Surface* SdlCanvas::windowPixels() {
    if (!windowIsFrame_ || !window_) return nullptr;
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s || SDL_MUSTLOCK(s) || s->format->format != SDL_PIXELFORMAT_RGB888 || s->w != kViewWidth ||
        s->h != kViewHeight)
        return nullptr;
    return s;
}

bool SdlCanvas::sheetCopiesAgree() {
    if (sheetAgrees_ != 0) return sheetAgrees_ > 0;
    sheetAgrees_ = -1;
    // Every alpha over pixels of every kind, spare byte included, blended and copied by the
    // renderer into a target like the window, against the canvas's own numbers.
    constexpr int w = 256, h = 24;
    std::vector<Uint32> src(w * h), below(w * h * 2), theirs(w * h * 2);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto u = static_cast<Uint32>(x), v = static_cast<Uint32>(y);
            src[static_cast<std::size_t>(y * w + x)] =
                (u << 24) | (((v * 9 + u) & 255) << 16) | (((v * 5 + u * 3) & 255) << 8) | ((255 - v * 11 - u) & 255);
            const Uint32 b = ((u * 7 + v) & 255) << 24 | ((v * 13) & 255) << 16 | ((u + v * 3) & 255) << 8 | ((255 - u) & 255);
            below[static_cast<std::size_t>(y * w + x)] = below[static_cast<std::size_t>((y + h) * w + x)] = b;
        }
    SDL_Texture* s = SDL_CreateTexture(r_, kSheetFormat, SDL_TEXTUREACCESS_STREAMING, w, h);
    SDL_Texture* d = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, w, h * 2);
    bool ok = s && d && SDL_UpdateTexture(s, nullptr, src.data(), w * 4) == 0 &&
              SDL_UpdateTexture(d, nullptr, below.data(), w * 4) == 0;
    if (ok) {
        const Drawing was = drawingNow();
        SDL_SetRenderTarget(r_, d);
        SDL_SetTextureColorMod(s, 255, 255, 255);
        SDL_SetTextureAlphaMod(s, 255);
        const SDL_Rect top{0, 0, w, h}, bottom{0, h, w, h};
        SDL_SetTextureBlendMode(s, SDL_BLENDMODE_BLEND);
        ok = SDL_RenderCopy(r_, s, nullptr, &top) == 0;
        SDL_SetTextureBlendMode(s, SDL_BLENDMODE_NONE);
        ok = ok && SDL_RenderCopy(r_, s, nullptr, &bottom) == 0 &&
             SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_RGB888, theirs.data(), w * 4) == 0;
        drawAgain(was);
    }
    if (s) SDL_DestroyTexture(s);
    if (d) SDL_DestroyTexture(d);
    if (!ok) return false;
    blendSheetRow(src.data(), below.data(), w * h);
    copySheetRow(src.data(), below.data() + w * h, w * h);
    if (below == theirs) sheetAgrees_ = 1;
    return sheetAgrees_ > 0;
}

bool SdlCanvas::paintOwn(const Call& c, const std::vector<SDL_Rect>& clips, SDL_Surface* to) {
    if (!ownBlend_ || c.kind != Call::Sprite || c.c != kWhite) return false;
    const Placed p = place(c.id, c.frame, c.n[0], c.n[1], c.n[2], c.n[3], c.n[4], c.n[5]);
    if (!p.sheet) return true;   // it paints nothing
    const Sheet& sh = *p.sheet;
    const Frame& fr = *p.frame;
    if (!p.plain || p.flip != 0 || alphaByte(c.n[5]) != 255 || !sh.readable) return false;
    // Opaque frames (every frame of a sheet without alpha) are copied as they are, the others
    // blended by their own alpha.
    const bool copy = fr.opaque;
    if (!sheetCopiesAgree() || SDL_RenderFlush(r_) != 0) return false;
    const SDL_Rect view{0, 0, to->w, to->h};
    for (int i = 0; i < fr.count; ++i) {
        const Piece& pc = sh.pieces[static_cast<std::size_t>(fr.first + i)];
        // Where the renderer puts it: the corner cut to whole pixels.
        const SDL_Rect at{static_cast<int>(p.dst.x + static_cast<float>(pc.dx)),
                          static_cast<int>(p.dst.y + static_cast<float>(pc.dy)), pc.src.w, pc.src.h};
        SDL_Texture* t = nullptr;
        void* px = nullptr;
        int pitch = 0;
        for (const SDL_Rect& clip : clips) {
            SDL_Rect area{}, part{};
            if (!rectsMeet(clip, view, area) || !rectsMeet(at, area, part)) continue;
            if (!t) {
                t = sh.textures[static_cast<std::size_t>(pc.tex)];
                if (SDL_LockTexture(t, &pc.src, &px, &pitch) != 0) return false;   // before any pixel of it
            }
            ownPixels_ += static_cast<std::int64_t>(part.w) * part.h;
            for (int row = 0; row < part.h; ++row) {
                const auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(px) +
                                                                static_cast<std::ptrdiff_t>(part.y - at.y + row) * pitch) +
                                (part.x - at.x);
                auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to->pixels) +
                                                    static_cast<std::ptrdiff_t>(part.y + row) * to->pitch) +
                          part.x;
                if (copy) copySheetRow(s, d, part.w);
                else blendSheetRow(s, d, part.w);
            }
        }
        if (t) SDL_UnlockTexture(t);
    }
    return true;
}

bool SdlCanvas::paintBase() {
    if (baseInPixels()) {
        if (base_) SDL_DestroyTexture(base_);
        base_ = nullptr;
        // Painted where the scene is, whose own picture is then painted afresh if it is read.
        SDL_SetRenderTarget(r_, scene_);
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
        SDL_RenderClear(r_);
        for (std::size_t i = 0; i < baseLen_; ++i) paint(calls_[i]);
        sceneStale_ = true;
        basePx_.resize(static_cast<std::size_t>(kViewWidth) * kViewHeight);
        if (SDL_RenderReadPixels(r_, nullptr, targetFormat_, basePx_.data(), kViewWidth * 4) == 0) return true;
        basePx_.clear();
        return false;
    }
    basePx_.clear();
    basePx_.shrink_to_fit();
    if (!base_) {
        base_ = SDL_CreateTexture(r_, targetFormat_, SDL_TEXTUREACCESS_TARGET, kViewWidth, kViewHeight);
        if (base_) SDL_SetTextureBlendMode(base_, SDL_BLENDMODE_NONE);
    }
    if (!base_) return false;
    SDL_SetRenderTarget(r_, base_);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    for (std::size_t i = 0; i < baseLen_; ++i) paint(calls_[i]);
    return true;
}

bool SdlCanvas::copyBase(const SDL_Rect& clip, SDL_Texture* target, SDL_Surface* window) {
    if (basePx_.empty()) {
        if (!base_) return false;
        SDL_SetRenderTarget(r_, target);
        SDL_RenderSetClipRect(r_, &clip);
        return SDL_RenderCopy(r_, base_, nullptr, nullptr) == 0;
    }
    const Uint32* from = basePx_.data() + static_cast<std::ptrdiff_t>(clip.y) * kViewWidth + clip.x;
    if (!window) return SDL_UpdateTexture(target, &clip, from, kViewWidth * 4) == 0;
    if (SDL_RenderFlush(r_) != 0) return false;
    ownPixels_ += static_cast<std::int64_t>(clip.w) * clip.h;
    for (int row = 0; row < clip.h; ++row)
        std::memcpy(static_cast<Uint8*>(window->pixels) + static_cast<std::ptrdiff_t>(clip.y + row) * window->pitch +
                        static_cast<std::ptrdiff_t>(clip.x) * 4,
                    from + static_cast<std::ptrdiff_t>(row) * kViewWidth, static_cast<std::size_t>(clip.w) * 4);
    return true;
}

} // namespace eng::sdl
