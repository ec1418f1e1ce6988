// Frames the canvas keeps as the software renderer made them: tilted frames kept turned, and
// scaled or mirrored frames drawn again, each in a cache of bounded size.
#include "engine/sdl/sdl_canvas.h"

#include "engine/sdl/fade_blend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace eng::sdl {

// Frames with the same `same` index share one entry. The key holds the address of that frame, so
// it is good only while the sheet's frames stay where they are in memory. The angle is rounded to
// hundredths and the other values to thousandths, so 12.344 and 12.336 degrees both become 1234
// and use one turn.
SdlCanvas::TurnKey SdlCanvas::turnKey(const Sheet& sh, const Frame& fr, const SDL_FPoint& centre, double sdlAngle,
                                      int flip, double ax, double ay) {
    return TurnKey{&sh.frames[static_cast<std::size_t>(fr.same)], flip, std::lround(sdlAngle * 100),
                   std::lround(ax * 1000), std::lround(ay * 1000), std::lround(centre.x * 1000),
                   std::lround(centre.y * 1000)};
}

// Finds the boxes to repaint when a tilted sprite stays in place and only its frame changes. False
// means the change could not be worked out, and `out` is then untouched; true with nothing added
// means that nothing visible changes.
bool SdlCanvas::turnChange(const Call& was, const Call& now, std::vector<Box>& out) {
    if (!keepTurns_ || was.kind != Call::Sprite || now.kind != Call::Sprite || was.id != now.id || was.c != now.c ||
        !std::equal(std::begin(was.n), std::end(was.n), std::begin(now.n)) || now.n[4] == 0)
        return false;
    // At whole pixels a turn lands at the point plus its own offset, whichever frame it is.
    const double x = now.n[0], y = now.n[1], angle = now.n[4];
    // The limit keeps the later casts to int in range, and it also turns away infinity, which
    // equals its own floor.
    if (x != std::floor(x) || y != std::floor(y) || std::abs(x) > 1e6 || std::abs(y) > 1e6) return false;
    const Placed a = place(was.id, was.frame, x, y, now.n[2], now.n[3], angle, now.n[5]);
    const Placed b = place(now.id, now.frame, x, y, now.n[2], now.n[3], angle, now.n[5]);
    if (!a.sheet || !b.sheet) return false;
    const double ax = std::abs(now.n[2]), ay = std::abs(now.n[3]);
    // SDL turns clockwise for positive angles and the call's angle runs the other way, hence the
    // minus sign. The same sign has to be used in the key and in turned(), or the lookup would
    // miss.
    const TurnKey ka = turnKey(*a.sheet, *a.frame, a.centre, -angle, a.flip, ax, ay);
    const TurnKey kb = turnKey(*b.sheet, *b.frame, b.centre, -angle, b.flip, ax, ay);
    // What differs between two pictures is the same in either direction, so the keys are put in
    // order and an animation going from A to B and back to A needs one comparison.
    const auto pair = ka < kb ? std::pair{ka, kb} : std::pair{kb, ka};
    auto it = turnDiffs_.find(pair);
    if (it == turnDiffs_.end()) {
        // Making the second turn does not evict the first, provided the cache has room for two
        // entries: the first has just moved to the front of the list, and neither takes more than
        // a quarter of the allowed bytes.
        const Turned* ta = turned(*a.sheet, *a.frame, a.dst, a.centre, -angle, a.flip, ax, ay);
        const Turned* tb = ta ? turned(*b.sheet, *b.frame, b.dst, b.centre, -angle, b.flip, ax, ay) : nullptr;
        if (!ta || !tb) return false;
        // Both turns read back and compared pixel by pixel; clear pixels change nothing
        // whatever their colour.
        std::vector<Uint32> pa, pb;
        if (!readBack(ta->tex, static_cast<int>(ta->w), static_cast<int>(ta->h), pa) ||
            !readBack(tb->tex, static_cast<int>(tb->w), static_cast<int>(tb->h), pb))
            return false;
        // Both boxes are relative to the sprite's point, not to the view, so the result can be
        // reused wherever the sprite stands.
        const Box boxA{static_cast<int>(ta->dx), static_cast<int>(ta->dy), static_cast<int>(ta->dx + ta->w),
                       static_cast<int>(ta->dy + ta->h)};
        const Box boxB{static_cast<int>(tb->dx), static_cast<int>(tb->dy), static_cast<int>(tb->dx + tb->w),
                       static_cast<int>(tb->dy + tb->h)};
        // Reads a pixel by its position relative to the sprite's point. Outside its own box a turn
        // counts as clear, which lets two turns of different sizes be compared over their joined
        // box.
        auto at = [](const std::vector<Uint32>& px, const Box& b, int u, int v) -> Uint32 {
            if (u < b.x0 || u >= b.x1 || v < b.y0 || v >= b.y1) return 0;
            const Uint32 p = px[static_cast<std::size_t>(v - b.y0) * static_cast<std::size_t>(b.x1 - b.x0) +
                                static_cast<std::size_t>(u - b.x0)];
            return (p >> 24) == 0 ? 0 : p;
        };
        // The pixels that differ as ink, banded like a moving copy's: a figure that waves an
        // arm and bobs its head repaints those, not the box round the whole figure.
        const Box all = boxA.joined(boxB);
        const int w = all.x1 - all.x0, h = all.y1 - all.y0;
        std::vector<Uint32> differs(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
        for (int v = all.y0; v < all.y1; ++v)
            for (int u = all.x0; u < all.x1; ++u)
                if (at(pa, boxA, u, v) != at(pb, boxB, u, v))
                    differs[static_cast<std::size_t>(v - all.y0) * static_cast<std::size_t>(w) +
                            static_cast<std::size_t>(u - all.x0)] = 0xff000000u;
        // Here a count of 0 means that no pixel differs, unlike in inkOf, where it means that the
        // ink is unknown.
        Ink bands;
        for (const Box& b : inkBands(differs.data(), w, h, kInkBands))
            bands.bands[bands.count++] = Box{b.x0 + all.x0, b.y0 + all.y0, b.x1 + all.x0, b.y1 + all.y0};
        // At 256 pairs the whole map is emptied, which costs only fresh comparisons. Entries hold
        // boxes and no textures, so they stay right after the turns they came from have been
        // evicted.
        if (turnDiffs_.size() >= 256) turnDiffs_.clear();
        it = turnDiffs_.emplace(pair, bands).first;
    }
    // The stored boxes are moved to the sprite's point and cut to the view; those wholly outside
    // are dropped.
    const int px = static_cast<int>(x), py = static_cast<int>(y);
    for (std::size_t k = 0; k < it->second.count; ++k) {
        const Box& d = it->second.bands[k];
        const Box b = Box{d.x0 + px, d.y0 + py, d.x1 + px, d.y1 + py}.inView();
        if (!b.empty()) out.push_back(b);
    }
    return true;
}

// The counterpart of turnChange for an upright sprite that moves: everything but the first two
// numbers, its position, must be equal. It works only from a copy already in the kept cache and
// makes none itself; without one it returns false.
bool SdlCanvas::shiftChange(const Call& was, const Reach& wasReach, const Call& now, const Reach& nowReach,
                             std::vector<Box>& out) {
    if (!keepTurns_ || was.kind != Call::Sprite || now.kind != Call::Sprite || was.id != now.id ||
        was.frame != now.frame || was.c != now.c || now.n[4] != 0 || !wasReach.clips || !nowReach.clips ||
        !std::equal(std::begin(was.n) + 2, std::end(was.n), std::begin(now.n) + 2))
        return false;
    const Placed a = place(was.id, was.frame, was.n[0], was.n[1], was.n[2], was.n[3], 0, was.n[5]);
    const Placed b = place(now.id, now.frame, now.n[0], now.n[1], now.n[2], now.n[3], 0, now.n[5]);
    if (!a.sheet || !b.sheet || a.plain || b.plain) return false;
    // Both drawn from one copy, each of whose pixels lands on one pixel of the view and is
    // blended there on its own: the view changes only where the copy's pixels at the two
    // places differ.
    const TurnKey key = keptKey(*b.sheet, *b.frame, b.dst, b.flip);
    const Turned* k = keptFor(*b.sheet, *b.frame, b.dst, b.flip);
    // Equal keys mean that both places use the same copy at the same whole-pixel size, without
    // which comparing the copy with itself shifted would say nothing about the view.
    if (!k || keptKey(*a.sheet, *a.frame, a.dst, a.flip) != key) return false;
    const SDL_Point from = keptCorner(a.dst), to = keptCorner(b.dst);
    const int dx = to.x - from.x, dy = to.y - from.y, w = static_cast<int>(k->w), h = static_cast<int>(k->h);
    // A move too small to reach another whole pixel changes nothing, so there is nothing to
    // repaint.
    if (dx == 0 && dy == 0) return true;
    // A copy 40 wide may shift by 20, since 40 is not above 40, but not by 21.
    if (std::abs(dx) * 2 > w || std::abs(dy) * 2 > h) return false;   // gone far: both places, as ever
    // The shift is part of the key, so a sprite moving at a steady pace finds its boxes ready on
    // later frames.
    auto it = shiftDiffs_.find({key, dx, dy});
    if (it == shiftDiffs_.end()) {
        std::vector<Uint32> read;
        // Pixels already read by blendFadedCopy are used again. Otherwise they go into a local
        // buffer, because keptFor gives a const entry that cannot be filled here.
        const std::vector<Uint32>* px = &k->px;
        if (px->empty()) {
            if (!readBack(k->tex, w, h, read)) return false;
            px = &read;
        }
        if (shiftDiffs_.size() >= 256) shiftDiffs_.clear();
        it = shiftDiffs_.emplace(std::tuple{key, dx, dy}, shiftBands(px->data(), w, h, dx, dy, kShiftBoxes)).first;
    }
    // The boxes are relative to the corner of the earlier place, so `from` is added and not `to`.
    for (const Box& d : it->second) {
        const Box r = Box{d.x0 + from.x, d.y0 + from.y, d.x1 + from.x, d.y1 + from.y}.inView();
        if (!r.empty()) out.push_back(r);
    }
    return true;
}

// Returns the frame already turned, from the cache or freshly drawn into a texture of its own.
// Null means the turn is too large, the frame could not be had whole or no texture could be
// created. The pointer goes into turnLru_ and holds until that entry is evicted or dropTurned
// runs.
const SdlCanvas::Turned* SdlCanvas::turned(const Sheet& sh, const Frame& fr, const SDL_FRect& dst,
                                          const SDL_FPoint& centre, double sdlAngle, int flip, double ax,
                                          double ay) {
    const TurnKey key = turnKey(sh, fr, centre, sdlAngle, flip, ax, ay);
    if (auto it = turns_.find(key); it != turns_.end()) {
        // Moving the entry to the front marks it as last used; splice leaves list iterators valid,
        // so the one stored in turns_ still points to it.
        turnLru_.splice(turnLru_.begin(), turnLru_, it->second);
        return &it->second->second;
    }
    // The box around the turned frame, relative to the origin.
    const SDL_Rect box = turnBox(dst, centre, sdlAngle);
    const int bx = box.x, by = box.y, bw = box.w, bh = box.h;
    const std::size_t bytes = static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh) * 4;
    // A turn may take at most a quarter of the cache, at four bytes a pixel, so one huge sprite
    // cannot push out everything else.
    if (bytes > kTurnCacheBytes / 4) return nullptr;
    // Put together only for the turn: once turned the frame is drawn from the turn alone.
    const bool kept = assembled_.count(&sh.frames[static_cast<std::size_t>(fr.same)]) != 0;
    auto [sheet, src] = whole(sh, fr);
    if (!sheet) return nullptr;
    // Undoes only what whole() added for this turn. A frame that was assembled before stays, and a
    // texture not listed in assembled_ is not destroyed. The list entry is erased first because
    // its iterator is stored in the map entry.
    auto release = [&, sheet = sheet] {
        if (kept) return;
        if (auto it = assembled_.find(&sh.frames[static_cast<std::size_t>(fr.same)]);
            it != assembled_.end() && it->second->second == sheet) {
            assembledBytes_ -= static_cast<std::size_t>(fr.w) * static_cast<std::size_t>(fr.h) * 4;
            SDL_DestroyTexture(sheet);
            assembledLru_.erase(it->second);
            assembled_.erase(it);
        }
    };
    Drawing was;
    SDL_Texture* tex = startKeeping(bw, bh, sheet, was);
    if (!tex) {
        release();
        return nullptr;
    }
    // Places the pivot where the sprite's point falls inside the box. With centre.x at 10 and bx
    // at -14, the frame starts at 4 and its pivot lies at 14, which is the point's distance from
    // the box's left edge.
    SDL_FRect inner{static_cast<float>(-bx - centre.x), static_cast<float>(-by - centre.y), dst.w, dst.h};
    SDL_RenderCopyExF(r_, sheet, &src, &inner, sdlAngle, &centre, static_cast<SDL_RendererFlip>(flip));
    endKeeping(tex, sheet, was);
    // Must follow endKeeping, which still sets the blend mode of the texture that may be destroyed
    // here.
    release();
    // Room is made before the new entry goes in, so the entry itself cannot be the one evicted.
    makeRoom(turnLru_, turns_, turnBytes_, bytes, kTurnCacheSize, kTurnCacheBytes);
    turnLru_.emplace_front(key, Turned{tex, static_cast<float>(bx), static_cast<float>(by), static_cast<float>(bw),
                                       static_cast<float>(bh)});
    turns_.emplace(key, turnLru_.begin());
    turnBytes_ += bytes;
    return &turnLru_.front().second;
}

// Records whether clipping is on apart from the rectangle, because an empty clip that is on hides
// everything while no clip hides nothing.
SdlCanvas::Drawing SdlCanvas::drawingNow() const {
    Drawing d;
    d.target = SDL_GetRenderTarget(r_);
    d.clipped = SDL_RenderIsClipEnabled(r_) == SDL_TRUE;
    if (d.clipped) SDL_RenderGetClipRect(r_, &d.clip);
    return d;
}

// The target comes first: switching targets changes SDL's clip, so a clip set earlier would be
// lost.
void SdlCanvas::drawAgain(const Drawing& d) {
    SDL_SetRenderTarget(r_, d.target);
    SDL_RenderSetClipRect(r_, d.clipped ? &d.clip : nullptr);
}

// On success the renderer points at the new texture until endKeeping puts `was` back, so the two
// calls belong together. On failure nothing has been changed and `was` is not filled, so
// endKeeping must not be called.
SDL_Texture* SdlCanvas::startKeeping(int w, int h, SDL_Texture* from, Drawing& was) {
    SDL_Texture* tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!tex) return nullptr;
    was = drawingNow();
    SDL_SetRenderTarget(r_, tex);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
    // A new target texture has undefined contents, and the corners a turned frame leaves uncovered
    // have to be clear.
    SDL_RenderClear(r_);
    // Copied as it is, so its own transparency survives; tint and opacity come at each draw.
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    SDL_SetTextureScaleMode(from, SDL_ScaleModeLinear);
    return tex;
}

// The source returns to ordinary blending whatever mode it had before, and the new texture gets
// the same so that its clear parts let the background through. Only the target and clip are put
// back; the draw colour stays as startKeeping set it.
void SdlCanvas::endKeeping(SDL_Texture* tex, SDL_Texture* from, const Drawing& was) {
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
    drawAgain(was);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
}

// Reads a whole texture by making it the render target for a moment, so it must have been created
// as one. The sizes must be the texture's own, since the buffer holds exactly w times h pixels. On
// failure the buffer is left empty, which blendFadedCopy takes as not read yet.
bool SdlCanvas::readBack(SDL_Texture* tex, int w, int h, std::vector<Uint32>& px) {
    px.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    const Drawing was = drawingNow();
    SDL_SetRenderTarget(r_, tex);
    const bool ok = SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) == 0;
    drawAgain(was);
    if (!ok) px.clear();
    return ok;
}

SdlCanvas::Ink SdlCanvas::inkOf(SDL_Texture* tex, int w, int h) {
    Ink ink;
    std::vector<Uint32> px;
    if (!readBack(tex, w, h, px)) return ink;   // unknown: the whole box
    const std::vector<Box> bands = inkBands(px.data(), w, h, kInkBands);
    // Clear all over, it changes nothing; an empty band says so.
    if (bands.empty()) {
        ink.count = 1;
        return ink;
    }
    ink.count = bands.size();
    std::copy(bands.begin(), bands.end(), ink.bands.begin());
    return ink;
}

// Uses the same key type as the turns, but with angle and centre at zero and the size in whole
// pixels where turnKey puts its scaled values. The keys therefore belong only in maps of their
// own.
SdlCanvas::TurnKey SdlCanvas::keptKey(const Sheet& sh, const Frame& fr, const SDL_FRect& dst, int flip) {
    // The renderer cuts a draw's box to whole pixels, and so does this.
    return TurnKey{&sh.frames[static_cast<std::size_t>(fr.same)], flip, 0, static_cast<int>(dst.w),
                   static_cast<int>(dst.h), 0, 0};
}

// A lookup only: it does not mark the entry as used, so asking here does not save a copy from
// eviction.
const SdlCanvas::Turned* SdlCanvas::keptFor(const Sheet& sh, const Frame& fr, const SDL_FRect& dst, int flip) const {
    if (!keepTurns_ || fr.opaque) return nullptr;
    const auto it = kept_.find(keptKey(sh, fr, dst, flip));
    return it == kept_.end() ? nullptr : &it->second->second;
}

// Evicts from the back, the least recently used end, until one more entry fits both limits. The
// test is >= because an entry is about to be added: with a limit of 64, a list of 64 shrinks to
// 63. The index entry goes before the list entry, since `last` refers into the list.
void SdlCanvas::makeRoom(TurnList& lru, std::map<TurnKey, TurnList::iterator>& index, std::size_t& bytes,
                         std::size_t adding, std::size_t most, std::size_t mostBytes) {
    while (!lru.empty() && (lru.size() >= most || bytes + adding > mostBytes)) {
        auto& last = lru.back();
        SDL_DestroyTexture(last.second.tex);
        bytes -= static_cast<std::size_t>(last.second.w * last.second.h * 4);
        index.erase(last.first);
        lru.pop_back();
    }
}

// Gives a scaled or mirrored copy, either from the cache or in transient_. The transient one is
// overwritten by the next such copy and stands in no list, so makeRoom and dropKept do not destroy
// its texture.
SdlCanvas::Turned* SdlCanvas::kept(const Sheet& sh, const Frame& fr, SDL_Texture* t, const SDL_Rect& src,
                                        const SDL_FRect& dst, const SDL_FPoint& centre, int flip) {
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    if (w <= 0 || h <= 0 || fr.opaque) return nullptr;
    const TurnKey key = keptKey(sh, fr, dst, flip);
    if (auto it = kept_.find(key); it != kept_.end()) {
        keptLru_.splice(keptLru_.begin(), keptLru_, it->second);
        return &it->second->second;
    }
    // Kept only once asked for again in the next frame: a size that changes every frame
    // (something growing) is made the same way for the one draw and let go, so a frame looks
    // the same whether its sprite was kept yet or not.
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    if (bytes > kKeptBytes / 4) return nullptr;
    auto asked = keptAsked_.find(key);
    // A size first asked for in frame 10 is kept if asked for again in frame 10 or 11. In frame 12
    // the test is 10 >= 11, which fails, and the wait starts anew from 12.
    const bool again = asked != keptAsked_.end() && asked->second >= painted_ - 1;
    if (!again) {
        // Keeps the record from growing without end when sizes change constantly; forgetting it
        // only delays keeping a copy by one more request.
        if (keptAsked_.size() > 4 * kKeptCacheSize) keptAsked_.clear();
        keptAsked_[key] = painted_;
    } else {
        keptAsked_.erase(key);
    }
    Drawing was;
    SDL_Texture* tex = startKeeping(w, h, t, was);
    if (!tex) return nullptr;
    const SDL_FRect inner{0, 0, dst.w, dst.h};
    if (flip == 0) SDL_RenderCopyF(r_, t, &src, &inner);
    else SDL_RenderCopyExF(r_, t, &src, &inner, 0, &centre, static_cast<SDL_RendererFlip>(flip));
    endKeeping(tex, t, was);
    if (!again) {
        transient_ = Turned{tex, 0, 0, static_cast<float>(w), static_cast<float>(h)};
        return &transient_;
    }
    // Reading pixels back is slow, so it is done only for copies that stay; a transient one has no
    // ink recorded.
    const Ink ink = inkOf(tex, w, h);
    makeRoom(keptLru_, kept_, keptBytes_, bytes, kKeptCacheSize, kKeptBytes);
    keptLru_.emplace_front(key, Turned{tex, 0, 0, static_cast<float>(w), static_cast<float>(h), ink});
    kept_.emplace(key, keptLru_.begin());
    keptBytes_ += bytes;
    return &keptLru_.front().second;
}

// Tells whether our own blend gives exactly the renderer's pixels at this opacity, by blending a
// test picture both ways. The answer is remembered per opacity and per kind of target: 0 is not
// tried, 1 agrees, -1 does not.
bool SdlCanvas::fadeAgrees(Uint8 opacity, Uint32 format) {
    const bool alpha = format == SDL_PIXELFORMAT_ARGB8888;
    std::int8_t& known = (alpha ? fadeAgrees_ : fadeAgreesNoAlpha_)[opacity];
    if (known != 0) return known > 0;
    // Set before the trial, so that a failure on the way counts as no and is not tried again at
    // every draw.
    known = -1;
    // Every alpha against every value below it, in one channel or another, with varied colours.
    constexpr int w = 256, h = 64;
    std::vector<Uint32> src(w * h), below(w * h), theirs(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto u = static_cast<Uint32>(x), v = static_cast<Uint32>(y);
            // Alpha runs from 0 to 255 across the picture, and the colours mix row and column so
            // that neighbouring pixels differ.
            src[static_cast<std::size_t>(y * w + x)] =
                (u << 24) | (((v * 5 + u) & 255) << 16) | (((v * 3 + u * 2) & 255) << 8) | ((255 - v - u) & 255);
            // With v from 0 to 63, red covers 0 to 63, green 64 to 127, blue 128 to 191 and alpha
            // 192 to 255, so 64 rows are enough for all 256 values below.
            below[static_cast<std::size_t>(y * w + x)] = ((v + 192) << 24) | (v << 16) | ((v + 64) << 8) | (v + 128);
        }
    SDL_Texture* s = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    SDL_Texture* d = SDL_CreateTexture(r_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    bool ok = s && d && SDL_UpdateTexture(s, nullptr, src.data(), w * 4) == 0 &&
              SDL_UpdateTexture(d, nullptr, below.data(), w * 4) == 0;
    if (ok) {
        const Drawing was = drawingNow();
        SDL_SetRenderTarget(r_, d);
        SDL_SetTextureBlendMode(s, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(s, 255, 255, 255);
        SDL_SetTextureAlphaMod(s, opacity);
        ok = SDL_RenderCopy(r_, s, nullptr, nullptr) == 0 &&
             SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ARGB8888, theirs.data(), w * 4) == 0;
        drawAgain(was);
    }
    if (s) SDL_DestroyTexture(s);
    if (d) SDL_DestroyTexture(d);
    if (!ok) return false;
    blendCopy(src.data(), below.data(), w * h, opacity);
    // Without alpha in the target only the colours count; what the blend makes of the rest
    // lands in bits nothing reads.
    if (!alpha)
        for (std::size_t i = 0; i < below.size(); ++i) below[i] = (below[i] & 0xffffffu) | (theirs[i] & 0xff000000u);
    if (below == theirs) known = 1;
    return known > 0;
}

// Blends a faded copy on the CPU instead of through the renderer. True means the draw is done,
// also when nothing of it falls inside the target or the clip; false means it was not done here.
// It goes ahead only where fadeAgrees has shown the same result as the renderer's.
bool SdlCanvas::blendFadedCopy(Turned& k, SDL_Point at, Uint8 opacity) {
    if (!ownBlend_ || opacity == 0) return false;
    SDL_Texture* target = SDL_GetRenderTarget(r_);
    // The window, where it is the frame, is blended in place, in its own memory.
    SDL_Surface* window = !target && windowIsFrame_ ? SDL_GetWindowSurface(window_) : nullptr;
    Uint32 format = 0;
    int tw = 0, th = 0;
    // A surface that needs locking is not written directly; with no target texture either, the
    // function then gives up.
    if (window && !SDL_MUSTLOCK(window)) {
        format = window->format->format;
        tw = window->w;
        th = window->h;
    } else if (!target || SDL_QueryTexture(target, &format, nullptr, &tw, &th) != 0) {
        return false;
    }
    // Both formats take four bytes a pixel, which the Uint32 rows and the pitch of w * 4 depend
    // on.
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
    if (!fadeAgrees(opacity, format)) return false;
    const int w = static_cast<int>(k.w), h = static_cast<int>(k.h);
    const SDL_Rect area{at.x, at.y, w, h}, whole{0, 0, tw, th};
    SDL_Rect part{};
    if (!SDL_IntersectRect(&area, &whole, &part)) return true;   // nothing of it lands
    if (SDL_RenderIsClipEnabled(r_)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(r_, &clip);
        if (!SDL_IntersectRect(&part, &clip, &part)) return true;
    }
    if (k.px.empty() && !readBack(k.tex, w, h, k.px)) return false;
    // A drifting cloud keeps its opacity: half of each faded pixel's sums is then done once.
    const bool useReady = opacity < 255 && (k.readyFor == opacity || k.lastOpacity == opacity);
    if (useReady && k.readyFor != opacity) {
        k.ready.resize(k.px.size());
        prepareFaded(k.px.data(), k.ready.data(), k.px.size(), opacity);
        k.readyFor = opacity;
    }
    k.lastOpacity = opacity;
    const std::vector<Uint32>& source = useReady ? k.ready : k.px;
    // Finds where a row of the visible part starts in the copy. A copy placed at x -5 has part.x
    // 0, so reading starts at its column 5.
    auto from = [&](int row) {
        return &source[static_cast<std::size_t>(part.y - at.y + row) * static_cast<std::size_t>(w) +
                       static_cast<std::size_t>(part.x - at.x)];
    };
    auto blendRow = [&](const Uint32* s, Uint32* d, int n) {
        if (useReady) blendReady(s, d, n);
        else blendCopy(s, d, n, opacity);
    };
    if (window) {
        // What the renderer has yet to draw must land first.
        if (SDL_RenderFlush(r_) != 0) return false;
        // The pitch counts bytes and may exceed the row's pixels, so the row is found through a
        // byte pointer and q.x is added only after the cast to pixels.
        auto blendIn = [&](const SDL_Rect& q) {
            ownPixels_ += static_cast<std::int64_t>(q.w) * q.h;
            for (int y = q.y; y < q.y + q.h; ++y)
                blendRow(&source[static_cast<std::size_t>(y - at.y) * static_cast<std::size_t>(w) +
                                 static_cast<std::size_t>(q.x - at.x)],
                         reinterpret_cast<Uint32*>(static_cast<Uint8*>(window->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * window->pitch) +
                             q.x,
                         q.w);
        };
        // With a list of seen rectangles only those parts are blended. They must not overlap, as a
        // pixel in two of them would be faded in twice.
        if (!seenOnly_) blendIn(part);
        else
            for (const SDL_Rect& c : *seenOnly_)
                if (SDL_Rect q{}; rectsMeet(part, c, q)) blendIn(q);
        ++ownBlends_;
        return true;
    }
    // A target texture is read into this buffer, blended there and written back. Reading makes SDL
    // carry out its queued draws, so no separate flush is needed as it is for the window.
    fadeRows_.resize(static_cast<std::size_t>(part.w) * static_cast<std::size_t>(part.h));
    // In the target's own format: a copy of memory; a target without alpha gives its spare bits,
    // which the blend leaves where nothing reads them.
    if (SDL_RenderReadPixels(r_, &part, format, fadeRows_.data(), part.w * 4) != 0) return false;
    for (int row = 0; row < part.h; ++row)
        blendRow(from(row), &fadeRows_[static_cast<std::size_t>(row) * static_cast<std::size_t>(part.w)], part.w);
    if (SDL_UpdateTexture(target, &part, fadeRows_.data(), part.w * 4) != 0) return false;
    ++ownBlends_;
    return true;
}

// Everything keyed by frame address goes together, the requests and shift boxes included, since a
// stale address could otherwise match a different frame. Pointers from kept and keptFor into the
// list are invalid afterwards.
void SdlCanvas::dropKept() {
    for (auto& [key, t] : keptLru_) SDL_DestroyTexture(t.tex);
    keptLru_.clear();
    kept_.clear();
    keptAsked_.clear();
    shiftDiffs_.clear();
    keptBytes_ = 0;
}

// The compared pairs go with the turns, because their keys hold the same frame addresses. The
// textures are destroyed before the list that holds them is cleared.
void SdlCanvas::dropTurned() {
    turnDiffs_.clear();
    for (auto& [key, t] : turnLru_) SDL_DestroyTexture(t.tex);
    turnLru_.clear();
    turns_.clear();
    turnBytes_ = 0;
}

} // namespace eng::sdl
