/*
 * Records a frame's draw calls, owns most of the textures and fonts they need, and brings the
 * finished frame to the window. Each draw method packs its arguments into a Call and hands it to
 * take; the matching paint method later issues the SDL draws into whichever target is set. present
 * then sends only the changed boxes when the window still holds the last frame, and composes the
 * whole otherwise. The dirty, drawn and holds flags tie these steps together: code that loses
 * pixels must also reset the flag that vouches for them.
 */
#include "engine/sdl/sdl_canvas.h"

#include "engine/sdl/sdl_text.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace eng::sdl {

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, const SpriteRegistry& sprites, const FontRegistry& fonts,
                     std::string assetDir, Warn warn)
    : r_(renderer), sprites_(sprites), fonts_(fonts), assetDir_(std::move(assetDir)), warn_(std::move(warn)) {}

// The renderer is borrowed and must outlive the canvas, since the textures are destroyed through
// it. SDL_ttf must still be running too when the fonts are closed.
SdlCanvas::~SdlCanvas() {
    dropTextures();
    for (auto& [id, f] : ttf_) TTF_CloseFont(f);
}

// With an asset directory of "data", "a.png" becomes "data/a.png", while "/x/a.png" is used as it
// stands.
std::string SdlCanvas::pathOf(const std::string& file) const {
    if (file.empty() || file.front() == '/' || assetDir_.empty()) return file;
    return assetDir_ + "/" + file;
}

void SdlCanvas::presentChangesOnly(SDL_Window* window) {
    window_ = window;
    // Copying 0xAARRGGBB into a window without alpha masks every pixel on its way; the same
    // format is a copy of memory. Blends into either give the same colours.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (SDL_Surface* s = window ? SDL_GetWindowSurface(window) : nullptr; s && s->format->format == SDL_PIXELFORMAT_RGB888)
        format = SDL_PIXELFORMAT_RGB888;
    windowSizeKnown_ = false;
    // Targets already in this format stay valid with what they hold. Otherwise they go, and the
    // flags below make the next frame paint and present afresh.
    if (format == targetFormat_) return;
    dropTargets();
    targetFormat_ = format;
    dirty_ = windowDirty_ = true;
    windowHolds_ = false;
}

// Makes only what is lacking. If one of the two textures fails, the other is kept and the next
// call tries again for the missing one.
bool SdlCanvas::ensureTargets() {
    // A window that is the frame needs no frame of its own.
    if (scene_ && (frame_ || windowIsFrame_)) return true;
    auto make = [&] {
        SDL_Texture* t = SDL_CreateTexture(r_, targetFormat_, SDL_TEXTUREACCESS_TARGET, kViewWidth, kViewHeight);
        // Copies out of the scene or the frame must replace what lies beneath them, not blend with
        // it.
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        return t;
    };
    if (!scene_) scene_ = make();
    if (!frame_ && !windowIsFrame_) frame_ = make();
    if (!scene_ || (!frame_ && !windowIsFrame_)) {
        warn_(std::string("cannot make the drawing targets: ") + SDL_GetError());
        return false;
    }
    return true;
}

void SdlCanvas::dropTargets() {
    if (scene_) SDL_DestroyTexture(scene_);
    if (frame_) SDL_DestroyTexture(frame_);
    if (base_) SDL_DestroyTexture(base_);
    scene_ = frame_ = base_ = nullptr;
    // No length may outlive the still layer it counts, or parts would be repainted from a texture
    // that is gone.
    baseLen_ = 0;
    sceneDrawn_ = frameDrawn_ = false;
}

void SdlCanvas::dropTextures() {
    dropTargets();
    // Turned, kept and assembled copies are keyed by pointers to frames inside sheets_, so they
    // have to go along with the sheets.
    dropTurned();
    dropKept();
    dropAssembled();
    for (auto& [file, s] : sheets_)
        for (SDL_Texture* t : s.textures) SDL_DestroyTexture(t);
    sheets_.clear();
    // These are borrowed pointers into sheets_ and would dangle after the clear above. Clearing
    // sheetTried_ as well lets each sheet load again.
    sheetOf_.clear();
    sheetTried_.clear();
    // The list owns the text textures and texts_ only holds iterators into it, so both are emptied
    // together. Fonts stay open, as they do not depend on the renderer.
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
    dropKept();
    dropAssembled();
    // The target textures themselves survive and only their contents are lost, so they are marked
    // undrawn instead of being destroyed.
    sceneDrawn_ = frameDrawn_ = false;
    dirty_ = windowDirty_ = true;
    windowHolds_ = false;
    baseLen_ = 0;
}

void SdlCanvas::deviceReset() {
    // Every texture is gone; sheets and texts load again when next drawn.
    dropTextures();
    dirty_ = windowDirty_ = true;
    windowHolds_ = false;
}

void SdlCanvas::startScene() {
    if (!ensureTargets()) return;
    SDL_SetRenderTarget(r_, scene_);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    sceneDrawn_ = true;
    sceneStale_ = false;
}

void SdlCanvas::startOverlay() {
    if (!ensureTargets()) return;
    SDL_SetRenderTarget(r_, frameTarget());
    // This comes after the switch of target because going back to the window restores the clip it
    // had, and a leftover clip would cut the copy of the scene.
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_RenderCopy(r_, scene_, nullptr, nullptr);
}

void SdlCanvas::beginScene() {
    inFrame_ = true;
    immediate_ = false;
    calls_.clear();
    // Trimmed here because calls_ has just been emptied: only last_ still holds text numbers, and
    // those are the ones the trimming rewrites.
    if (callTexts_.size() > kMostCallTexts) forgetUnusedTexts();
}

// Equal strings get the same number from one frame to the next, so comparing two calls as bytes
// also compares their texts. The number is the index in callTexts_: the third distinct text gets
// 2, and gets 2 again when drawn later.
int SdlCanvas::callText(const std::string& utf8) {
    auto [it, added] = callTextIds_.try_emplace(utf8, static_cast<int>(callTexts_.size()));
    if (added) callTexts_.push_back(utf8);
    return it->second;
}

void SdlCanvas::forgetUnusedTexts() {
    // A clock or a score makes a new text every so often; only the last frame's are read again.
    std::vector<std::string> kept;
    std::unordered_map<std::string, int> ids;
    // Renumbers from zero in order of first use: texts numbered 900, 7, 900 become 0, 1, 0.
    for (Call& c : last_) {
        if (c.kind != Call::Text) continue;
        auto [it, added] = ids.try_emplace(textOf(c), static_cast<int>(kept.size()));
        if (added) kept.push_back(textOf(c));
        // Written only after textOf has read the old number, which indexes the old table. That
        // table stays in place until the swap below for the same reason.
        c.frame = it->second;
    }
    callTexts_.swap(kept);
    callTextIds_.swap(ids);
}

// The boundary between the layers is itself a call in the list, so a replay of the scene alone
// knows where to stop.
void SdlCanvas::beginOverlay() {
    take({Call::Overlay});
}

void SdlCanvas::drawSprite(SpriteId s, int frame, double x, double y, double xscale, double yscale, double angle,
                           Color blend, double alpha) {
    Call c{Call::Sprite};
    c.id = s;
    c.frame = frame;
    c.c = blend;
    // Each kind has its own order of slots, which whatever reads the call must follow: alpha is at
    // 5 for sprites and lines, 4 for rectangles, 2 for texts and pictures. Slots not used stay
    // zero, so they never make equal calls differ.
    c.n[0] = x, c.n[1] = y, c.n[2] = xscale, c.n[3] = yscale, c.n[4] = angle, c.n[5] = alpha;
    take(std::move(c));
}

void SdlCanvas::drawText(FontId f, const std::string& utf8, double x, double y, HAlign h, VAlign v, Color col,
                         double alpha) {
    Call c{Call::Text};
    c.id = f;
    c.frame = callText(utf8);
    c.h = static_cast<std::uint8_t>(h);
    c.v = static_cast<std::uint8_t>(v);
    c.c = col;
    c.n[0] = x, c.n[1] = y, c.n[2] = alpha;
    take(std::move(c));
}

void SdlCanvas::fillRect(double x1, double y1, double x2, double y2, Color col, double alpha) {
    Call c{Call::Rect};
    c.c = col;
    c.n[0] = x1, c.n[1] = y1, c.n[2] = x2, c.n[3] = y2, c.n[4] = alpha;
    take(std::move(c));
}

void SdlCanvas::drawLine(double x1, double y1, double x2, double y2, double width, Color col, double alpha) {
    Call c{Call::Line};
    c.c = col;
    c.n[0] = x1, c.n[1] = y1, c.n[2] = x2, c.n[3] = y2, c.n[4] = width, c.n[5] = alpha;
    take(std::move(c));
}

void SdlCanvas::drawPicture(PictureId p, double x, double y, double alpha) {
    Call c{Call::Picture};
    c.id = p;
    c.n[0] = x, c.n[1] = y, c.n[2] = alpha;
    take(std::move(c));
}

void SdlCanvas::compose() {
    // The window stays the render target on every way out, so saveWindowPng can read it straight
    // after composing.
    SDL_SetRenderTarget(r_, nullptr);
    if (windowIsFrame_ && frameDrawn_) return;   // the window holds the frame already
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    ViewRect v = letterbox(w, h);
    SDL_Rect dst{static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)),
                 static_cast<int>(std::lround(v.w)), static_cast<int>(std::lround(v.h))};
    // Bars only where the view leaves room for them.
    if (!frameDrawn_ || !frame_ || dst.x > 0 || dst.y > 0 || dst.w < w || dst.h < h) {
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
        SDL_RenderClear(r_);
    }
    if (!frameDrawn_ || !frame_) return;
    // Whole multiples keep the pixels sharp; anything else is smoothed.
    bool whole = dst.w % kViewWidth == 0 && dst.h % kViewHeight == 0;
    SDL_SetTextureScaleMode(frame_, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_RenderCopy(r_, frame_, nullptr, &dst);
}

// An empty `shown` tells present that parts cannot be used and the whole window must be sent. A
// zero width needs its own test, since zero passes the remainder checks and would give a scale of
// 0.
void SdlCanvas::composeRegions(const std::vector<Box>& regions, std::vector<SDL_Rect>& shown) {
    shown.clear();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    ViewRect v = letterbox(w, h);
    const int dx = static_cast<int>(std::lround(v.x)), dy = static_cast<int>(std::lround(v.y));
    const int dw = static_cast<int>(std::lround(v.w)), dh = static_cast<int>(std::lround(v.h));
    // Only whole multiples copy each view pixel to a block of its own; smoothing would blend
    // across the edges of a part.
    if (dw % kViewWidth != 0 || dh % kViewHeight != 0 || dw / kViewWidth != dh / kViewHeight || dw == 0) return;
    const int k = dw / kViewWidth;
    SDL_SetRenderTarget(r_, nullptr);
    if (frame_) SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
    for (const Box& b : regions) {
        const SDL_Rect src{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
        // With a scale of 2 and a left bar of 10, a box from x 5 to 8 lands at 10 + 5 * 2 = 20 and
        // is 6 wide.
        const SDL_Rect dst{dx + b.x0 * k, dy + b.y0 * k, src.w * k, src.h * k};
        // When the window is the frame its pixels are already there, but the rectangle is still
        // listed so that it reaches the screen.
        if (!windowIsFrame_) SDL_RenderCopy(r_, frame_, &src, &dst);
        shown.push_back(dst);
    }
}

bool SdlCanvas::windowCanBeFrame() {
    if (!window_ || targetsKeepAlpha()) return false;
    int w = 0, h = 0;
    // SDL reports the size of the current target, so the window must be selected before asking.
    // Callers have to set their own target again afterwards.
    SDL_SetRenderTarget(r_, nullptr);
    return SDL_GetRendererOutputSize(r_, &w, &h) == 0 && w == kViewWidth && h == kViewHeight;
}

void SdlCanvas::present() {
    if (!presentDue_ && !windowDirty_) return;
    bool done = false;
    // Parts are enough only if everything outside them is already right in the window: it holds
    // the last presented frame, no window event came since, and no whole repaint is waiting.
    if (window_ && windowHolds_ && !windowDirty_ && !unshownAll_ && frameDrawn_ && (frame_ || windowIsFrame_)) {
        std::vector<Box>& parts = presentParts_;
        parts.assign(unshown_.begin(), unshown_.end());
        settle(parts);
        std::vector<SDL_Rect>& shown = presentRects_;
        composeRegions(parts, shown);
        if (!shown.empty()) {
            // The renderer may queue its draws, and updating the window surface does not run them.
            // Without the flush, old pixels would be sent.
            SDL_RenderFlush(r_);
            done = SDL_UpdateWindowSurfaceRects(window_, shown.data(), static_cast<int>(shown.size())) == 0;
        }
    }
    // Reached also when there were no parts to send or the update failed, so a failed partial
    // present turns into a whole one.
    if (!done) {
        compose();
        SDL_RenderPresent(r_);
        // Only a canvas given its window may count on pixels lasting between presents, and only
        // once a drawn frame has gone out.
        windowHolds_ = window_ != nullptr && frameDrawn_;
    }
    unshown_.clear();
    presentDue_ = windowDirty_ = unshownAll_ = false;
}

std::string SdlCanvas::saveWindowPng(const std::string& path) {
    // A window that keeps its pixels is read as it stands: what the player sees.
    if (!window_ || !windowHolds_ || presentDue_ || windowDirty_) compose();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r_, &w, &h) != 0 || w <= 0 || h <= 0) return SDL_GetError();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) return SDL_GetError();
    // Errors are collected instead of returned at once, so the surface is freed whichever step
    // fails.
    std::string err;
    if (SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) != 0)
        err = std::string("cannot read the window: ") + SDL_GetError();
    else if (IMG_SavePNG(s, path.c_str()) != 0)
        err = path + ": " + IMG_GetError();
    SDL_FreeSurface(s);
    return err;
}

TTF_Font* SdlCanvas::font(FontId f) {
    if (!fonts_.valid(f)) return nullptr;
    if (auto it = ttf_.find(f); it != ttf_.end()) return it->second;
    auto i = static_cast<std::size_t>(f);
    // A failed font is remembered, so its file is tried and warned about once, not at every draw.
    // Sizing to the whole registry also covers fonts registered since the last resize.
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
    // Alignment only matters between lines, so a single line is stored once under Left, while
    // "a\nb" has an entry for each alignment used.
    TextKey key{f, utf8.find('\n') == std::string::npos ? HAlign::Left : h, utf8};
    if (auto it = texts_.find(key); it != texts_.end()) {
        // Moves the entry to the front as most recently used. A splice keeps list iterators valid,
        // so the one stored in texts_ needs no update.
        textLru_.splice(textLru_.begin(), textLru_, it->second);
        return &it->second->second;
    }
    TTF_Font* font = this->font(f);
    if (!font) return nullptr;
    SDL_Surface* s = renderText(font, utf8, h);
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r_, s);
    Text entry{t, s->w, s->h};
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (textLru_.size() >= kTextCacheSize) {
        // The key lives in the node being dropped, so the map entry is erased before the pop. With
        // 96 texts stored, a new one replaces the least recently used.
        auto& last = textLru_.back();
        SDL_DestroyTexture(last.second.tex);
        texts_.erase(last.first);
        textLru_.pop_back();
    }
    textLru_.emplace_front(key, entry);
    texts_.emplace(std::move(key), textLru_.begin());
    // The pointer holds until this entry is evicted or the textures are dropped, so it should be
    // used at once and not stored.
    return &textLru_.front().second;
}

void SdlCanvas::paintText(FontId f, const std::string& utf8, double x, double y, HAlign h, VAlign v, Color c,
                          double alpha) {
    // Checked before the lookup, so a text that shows nothing neither opens a font nor pushes
    // another out of the cache.
    if (utf8.empty() || alpha <= 0) return;
    const Text* t = text(f, utf8, h);
    if (!t) return;
    const SDL_Point at = textTopLeft(t->w, t->h, x, y, h, v);
    SDL_Rect dst{at.x, at.y, t->w, t->h};
    // One texture serves every colour and opacity of a text, so both are set at each draw;
    // otherwise the tint of the previous draw would remain.
    SDL_SetTextureColorMod(t->tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t->tex, alphaByte(alpha));
    SDL_RenderCopy(r_, t->tex, nullptr, &dst);
}

void SdlCanvas::setDrawColor(Color c, double alpha) {
    Uint8 a = alphaByte(alpha);
    // The rounded byte decides: an alpha of 0.999 becomes 255 and overwrites, while 0.5 becomes
    // 128 and blends.
    SDL_SetRenderDrawBlendMode(r_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, a);
}

void SdlCanvas::paintRect(double x1, double y1, double x2, double y2, Color c, double alpha) {
    if (alpha <= 0) return;
    setDrawColor(c, alpha);
    // The corners may come in either order: x1 = 30 and x2 = 10 give a left edge of 10 and a width
    // of 20.
    SDL_FRect rect{static_cast<float>(std::min(x1, x2)), static_cast<float>(std::min(y1, y2)),
                   static_cast<float>(std::abs(x2 - x1)), static_cast<float>(std::abs(y2 - y1))};
    SDL_RenderFillRectF(r_, &rect);
}

void SdlCanvas::paintLine(double x1, double y1, double x2, double y2, double width, Color c, double alpha) {
    if (alpha <= 0) return;
    double len = std::hypot(x2 - x1, y2 - y1);
    // A zero length would divide by zero below, so such a line is drawn as a thin one whatever its
    // width.
    if (width <= 1 || len == 0) {
        setDrawColor(c, alpha);
        SDL_RenderDrawLineF(r_, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                            static_cast<float>(y2));
        return;
    }
    // A thick line is a quad around the segment.
    double nx = -(y2 - y1) / len * width / 2, ny = (x2 - x1) / len * width / 2;
    SDL_Color col{c.r, c.g, c.b, alphaByte(alpha)};
    auto vtx = [&](double px, double py) {
        return SDL_Vertex{{static_cast<float>(px), static_cast<float>(py)}, col, {0, 0}};
    };
    // From (0, 0) to (10, 0) at width 4 the offset is (0, 2), giving corners (0, 2), (10, 2), (10,
    // -2) and (0, -2). The indices split them into two triangles along the diagonal.
    SDL_Vertex v[4] = {vtx(x1 + nx, y1 + ny), vtx(x2 + nx, y2 + ny), vtx(x2 - nx, y2 - ny), vtx(x1 - nx, y1 - ny)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    // Geometry without a texture takes the renderer's draw blend mode, which setDrawColor may have
    // left at none.
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r_, nullptr, v, 4, idx, 6);
}

void SdlCanvas::paintPicture(PictureId p, double x, double y, double alpha) {
    auto it = pictures_.find(p);
    if (it == pictures_.end() || alpha <= 0) return;
    SDL_SetTextureAlphaMod(it->second, alphaByte(alpha));
    SDL_FRect dst{static_cast<float>(x), static_cast<float>(y), static_cast<float>(kViewWidth),
                  static_cast<float>(kViewHeight)};
    SDL_RenderCopyF(r_, it->second, nullptr, &dst);
}

PictureId SdlCanvas::snapshotScene() {
    if (!ensureTargets()) return kNoPicture;
    // Taken halfway through a frame: the scene so far must be painted first, and the rest of
    // the frame with it.
    if (inFrame_ && !immediate_) {
        paintUpTo(calls_.size());
        // From here calls are painted as they come, and a second snapshot in the same frame does
        // not paint the earlier ones again.
        immediate_ = true;
    }
    if (!sceneDrawn_ || targetsKeepAlpha()) return keepCopy(sceneDrawn_ ? scene_ : nullptr, "scene");
    return keepPainted(inFrame_ ? calls_ : last_, false, "scene");
}

SDL_Texture* SdlCanvas::sceneAsLastPainted() {
    if (sceneStale_ && !inFrame_) {
        // Saved before startScene, which switches the target. startScene also clears sceneStale_,
        // so the repaint happens once and later requests get the texture directly.
        const Drawing was = drawingNow();
        startScene();
        for (const Call& c : last_) {
            if (c.kind == Call::Overlay) break;
            paint(c);
        }
        drawAgain(was);
    }
    return scene_;
}

PictureId SdlCanvas::keepPainted(const std::vector<Call>& calls, bool overlay, const char* what) {
    // A picture drawn then freed cannot be painted again: the targets hold what it showed
    // (a window that is the frame gives no copy, and the picture is left out).
    for (const Call& c : calls)
        if (c.kind == Call::Picture && !pictures_.count(c.id) && (!overlay || !windowIsFrame_))
            return keepCopy(overlay ? frame_ : sceneAsLastPainted(), what);
    // Without a source this gives an opaque black picture, the same ground startScene lays for the
    // scene.
    PictureId id = keepCopy(nullptr, what);
    if (id == kNoPicture) return id;
    const Drawing was = drawingNow();
    SDL_SetRenderTarget(r_, pictures_[id]);
    SDL_RenderSetClipRect(r_, nullptr);
    // One target for both layers: the overlay blends over the scene just as it does over a copy of it.
    for (const Call& c : calls) {
        if (c.kind == Call::Overlay && !overlay) break;
        paint(c);
    }
    drawAgain(was);
    return id;
}

PictureId SdlCanvas::keepCopy(SDL_Texture* source, const char* what) {
    SDL_Texture* pic = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kViewWidth,
                                         kViewHeight);
    if (!pic) {
        warn_(std::string("cannot keep a picture of the ") + what + ": " + SDL_GetError());
        return kNoPicture;
    }
    SDL_Texture* was = SDL_GetRenderTarget(r_);
    SDL_SetRenderTarget(r_, pic);
    if (source) {
        // The scene and frame copy without blending, so this overwrites the new texture's
        // undefined contents, alpha included.
        SDL_RenderCopy(r_, source, nullptr, nullptr);
    } else {
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
        SDL_RenderClear(r_);
    }
    SDL_SetRenderTarget(r_, was);
    // Pictures are drawn back with an opacity, which needs blending, unlike the targets they were
    // copied from.
    SDL_SetTextureBlendMode(pic, SDL_BLENDMODE_BLEND);
    // Ids count up and are not handed out again, so a call that still names a freed picture cannot
    // show a newer one.
    PictureId id = nextPicture_++;
    pictures_.emplace(id, pic);
    return id;
}

PictureId SdlCanvas::snapshotFrame() {
    // During a frame last_ still describes the one before, so no picture of the frame is given
    // until it ends.
    if (inFrame_ || !ensureTargets()) return kNoPicture;
    if (!frameDrawn_ || targetsKeepAlpha()) return keepCopy(frameDrawn_ ? frame_ : nullptr, "frame");
    return keepPainted(last_, true, "frame");
}

// Measures with the font alone: the font may be opened, but no texture is made or cached. Empty
// text and a failed measurement also give 0.
int SdlCanvas::textWidth(FontId f, const std::string& utf8) {
    TTF_Font* ttf = font(f);
    int w = 0, h = 0;
    if (!ttf || utf8.empty() || TTF_SizeUTF8(ttf, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

bool SdlCanvas::pictureExists(PictureId p) const { return pictures_.count(p) != 0; }

void SdlCanvas::freePicture(PictureId p) {
    auto it = pictures_.find(p);
    // An unknown or already freed id is ignored and does not cause a repaint.
    if (it == pictures_.end()) return;
    SDL_DestroyTexture(it->second);
    pictures_.erase(it);
    dirty_ = true;   // a frame that drew it looks different now
}

} // namespace eng::sdl
