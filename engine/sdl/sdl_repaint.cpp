// The frame as calls: each frame's calls are compared with the last frame's, layer by layer,
// and only the parts where they differ are painted again, over the still first calls.
#include "engine/sdl/sdl_canvas.h"

#include <algorithm>
#include <cmath>

namespace eng::sdl {

void SdlCanvas::take(Call call) {
    if (!inFrame_) {
        paint(call);   // outside a frame: straight to wherever the renderer points
        return;
    }
    if (immediate_) {
        if (call.kind == Call::Overlay) startOverlay();
        else paint(call);
    }
    calls_.push_back(std::move(call));
}

void SdlCanvas::paint(const Call& c) {
    switch (c.kind) {
    case Call::Sprite: paintSprite(c.id, c.frame, c.n[0], c.n[1], c.n[2], c.n[3], c.n[4], c.c, c.n[5]); break;
    case Call::Text:
        paintText(c.id, textOf(c), c.n[0], c.n[1], static_cast<HAlign>(c.h), static_cast<VAlign>(c.v), c.c, c.n[2]);
        break;
    case Call::Rect: paintRect(c.n[0], c.n[1], c.n[2], c.n[3], c.c, c.n[4]); break;
    case Call::Line: paintLine(c.n[0], c.n[1], c.n[2], c.n[3], c.n[4], c.c, c.n[5]); break;
    case Call::Picture: paintPicture(c.id, c.n[0], c.n[1], c.n[2]); break;
    case Call::Overlay: break;
    }
}

void SdlCanvas::paintUpTo(std::size_t end) {
    startScene();
    for (std::size_t i = 0; i < end; ++i) {
        if (calls_[i].kind == Call::Overlay) startOverlay();
        else paint(calls_[i]);
    }
}

namespace {

// The whole pixels from (x0, y0) to (x1, y1) and pad more each way, within the view.
Box around(double x0, double y0, double x1, double y1, double pad) {
    return Box{static_cast<int>(std::floor(x0 - pad)), static_cast<int>(std::floor(y0 - pad)),
               static_cast<int>(std::ceil(x1 + pad)) + 1, static_cast<int>(std::ceil(y1 + pad)) + 1}
        .inView();
}

long areaOf(const std::vector<Box>& boxes) {
    long a = 0;
    for (const Box& b : boxes) a += b.area();
    return a;
}

} // namespace

void SdlCanvas::reached(const Reach& r, std::vector<Box>& regions) {
    if (r.ink.count == 0) regions.push_back(r.box);
    else regions.insert(regions.end(), r.ink.bands.begin(), r.ink.bands.begin() + static_cast<std::ptrdiff_t>(r.ink.count));
}

void SdlCanvas::reached(const Reach& was, const Reach& now, std::vector<Box>& regions) {
    // Moved a little, a band lies over its old place: the two as one, and half the parts to sort.
    if (was.ink.count != now.ink.count || was.ink.count == 0) {
        reached(was, regions);
        reached(now, regions);
        return;
    }
    for (std::size_t k = 0; k < now.ink.count; ++k) {
        const Box &a = was.ink.bands[k], &b = now.ink.bands[k];
        if (a.meets(b)) {
            regions.push_back(a.joined(b));
        } else {
            regions.push_back(a);
            regions.push_back(b);
        }
    }
}

SdlCanvas::Reach SdlCanvas::boundsOf(const Call& c) {
    switch (c.kind) {
    case Call::Sprite: return spriteBounds(c.id, c.frame, c.n[0], c.n[1], c.n[2], c.n[3], c.n[4], c.n[5]);
    case Call::Text: {
        const HAlign h = static_cast<HAlign>(c.h);
        const VAlign v = static_cast<VAlign>(c.v);
        if (textOf(c).empty() || c.n[2] <= 0) return {};
        const Text* t = text(c.id, textOf(c), h);
        if (!t) return {};
        const double x = c.n[0], y = c.n[1];
        double left = h == HAlign::Left ? x : h == HAlign::Center ? x - t->w / 2.0 : x - t->w;
        double top = v == VAlign::Top ? y : v == VAlign::Middle ? y - t->h / 2.0 : y - t->h;
        const int l = static_cast<int>(std::floor(left + 0.5)), tp = static_cast<int>(std::floor(top + 0.5));
        return {Box{l, tp, l + t->w, tp + t->h}.inView(), true};
    }
    case Call::Rect:
        if (c.n[4] <= 0) return {};
        return {around(std::min(c.n[0], c.n[2]), std::min(c.n[1], c.n[3]), std::max(c.n[0], c.n[2]),
                       std::max(c.n[1], c.n[3]), 1),
                true};
    case Call::Line: {
        if (c.n[5] <= 0) return {};
        const double pad = std::max(c.n[4], 1.0) / 2 + 2;
        return {around(std::min(c.n[0], c.n[2]), std::min(c.n[1], c.n[3]), std::max(c.n[0], c.n[2]),
                       std::max(c.n[1], c.n[3]), pad),
                false};
    }
    case Call::Picture:
        if (c.n[2] <= 0 || !pictures_.count(c.id)) return {};
        return {around(c.n[0], c.n[1], c.n[0] + kViewWidth, c.n[1] + kViewHeight, 1), true};
    case Call::Overlay: return {};
    }
    return {};
}

bool SdlCanvas::changedRegions(std::vector<Box>& regions) {
    const std::size_t n = calls_.size(), m = last_.size();
    auto overlayAt = [](const std::vector<Call>& v) {
        return static_cast<std::size_t>(
            std::find_if(v.begin(), v.end(), [](const Call& c) { return c.kind == Call::Overlay; }) - v.begin());
    };
    const std::size_t on = overlayAt(calls_), om = overlayAt(last_);
    if ((on == n) != (om == m)) return false;   // one frame has an overlay, the other not
    // Which calls are the same as the last frame's at the same place in the list.
    alike_.assign(n, 0);
    aligned_ = n == m && on == om;
    changeStarts_.clear();
    // Call for call, as at rest, the last frame's bounds are taken over whole, and only a call
    // that changed keeps its old ones, where they were: most frames copy none.
    if (aligned_) {
        bounds_.swap(lastBounds_);
        lastBounds_.resize(n);
    } else {
        bounds_.assign(n, Reach{});
    }
    auto same = [&](std::size_t ni, std::size_t mi) {
        if (!aligned_) bounds_[ni] = lastBounds_[mi];
        alike_[ni] = 1;
    };
    // Each layer on its own, the calls [a, n1) against [b, m1) of the last frame; how many
    // calls at its start are alike.
    auto diff = [&](std::size_t a, std::size_t n1, std::size_t b, std::size_t m1) {
        std::size_t pre = 0;
        while (a + pre < n1 && b + pre < m1 && calls_[a + pre] == last_[b + pre]) ++pre;
        std::size_t suf = 0;
        while (a + pre + suf < n1 && b + pre + suf < m1 && calls_[n1 - 1 - suf] == last_[m1 - 1 - suf]) ++suf;
        for (std::size_t i = 0; i < pre; ++i) same(a + i, b + i);
        for (std::size_t k = 0; k < suf; ++k) same(n1 - 1 - k, m1 - 1 - k);
        const std::size_t nMid = n1 - suf - (a + pre), mMid = m1 - suf - (b + pre);
        for (std::size_t i = 0; i < std::max(nMid, mMid); ++i) {
            const std::size_t ni = a + pre + i, mi = b + pre + i;
            // As many calls in between: those in the same place and alike paint alike.
            if (nMid == mMid && calls_[ni] == last_[mi]) {
                same(ni, mi);
                continue;
            }
            changeStarts_.push_back(regions.size());
            if (aligned_) lastBounds_[mi] = bounds_[ni];   // ni == mi
            if (nMid == mMid && turnChange(last_[mi], calls_[ni], regions)) {
                bounds_[ni] = boundsOf(calls_[ni]);
                continue;
            }
            if (i < nMid) bounds_[ni] = boundsOf(calls_[ni]);
            if (nMid == mMid && shiftChange(last_[mi], lastBounds_[mi], calls_[ni], bounds_[ni], regions)) continue;
            if (i < mMid && i < nMid) reached(lastBounds_[mi], bounds_[ni], regions);
            else if (i < mMid) reached(lastBounds_[mi], regions);
            else reached(bounds_[ni], regions);
        }
        return pre;
    };
    const std::size_t still = diff(0, on, 0, om);   // the scene's first calls, alike in both frames
    if (on < n) diff(on + 1, n, om + 1, m);
    if (baseLen_ > still) baseLen_ = 0;
    if (baseLen_ == 0 && still >= kBaseLeast) {
        baseLen_ = still;
        baseDue_ = true;
    }
    // What changed, as it is, is what the canvas repaints where it paints itself; the parts
    // that hold it are few, each a span of one change's columns, so that each costs a pass
    // over the calls once.
    changeStarts_.push_back(regions.size());
    fine_.assign(regions.begin(), regions.end());
    spans_.clear();
    for (std::size_t g = 0; g + 1 < changeStarts_.size(); ++g)
        joinByColumns(regions.data() + changeStarts_[g], regions.data() + changeStarts_[g + 1], spans_);
    regions.swap(spans_);
    settle(regions);
    // A call that cannot be cut by a clip is painted whole wherever it touches a region.
    for (bool grew = !regions.empty(); grew;) {
        grew = false;
        for (std::size_t i = baseLen_; i < n; ++i) {
            if (bounds_[i].clips) continue;
            for (Box& r : regions)
                if (r.meets(bounds_[i].box) && !r.holds(bounds_[i].box)) {
                    r = r.joined(bounds_[i].box);
                    grew = true;
                }
        }
        if (grew) settle(regions);
    }
    return true;
}

namespace {

// Past this many pieces a part is cut no further: painted a little more, it stays right.
constexpr std::size_t kMostPieces = 48;

// `boxes` less `hole`, in boxes apart from each other; false when there were too many to cut.
bool cutOut(std::vector<Box>& boxes, const Box& hole) {
    if (boxes.size() > kMostPieces) return false;
    std::array<Box, 4> cut{};
    for (std::size_t k = boxes.size(); k-- > 0;) {
        if (!boxes[k].meets(hole)) continue;
        const std::size_t got = cutAway(boxes[k], hole, cut);
        boxes[k] = boxes.back();
        boxes.pop_back();
        boxes.insert(boxes.end(), cut.begin(), cut.begin() + static_cast<std::ptrdiff_t>(got));
    }
    return true;
}

void asRects(const std::vector<Box>& boxes, std::vector<SDL_Rect>& out) {
    out.clear();
    for (const Box& b : boxes) out.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
}

} // namespace

void SdlCanvas::findCovers(std::size_t sceneEnd) {
    covers_.clear();
    changed_.clear();
    unclipped_.clear();
    // Each part looks at every call's box: side by side, not a whole Reach apart.
    boxes_.resize(calls_.size());
    for (std::size_t k = baseLen_; k < calls_.size(); ++k) {
        boxes_[k] = bounds_[k].box;
        if (!bounds_[k].clips) unclipped_.push_back(bounds_[k].box);
    }
    for (std::size_t j = baseLen_; j < sceneEnd; ++j)
        for (const Box& c : bounds_[j].cover)
            if (!c.empty()) covers_.push_back({j, c});
    coverByTop_.clear();   // put in order by the first part that asks
    if (!aligned_) return;
    for (std::size_t k = baseLen_; k < calls_.size(); ++k)
        if (!alike_[k]) changed_.push_back({k, bounds_[k].box.joined(lastBounds_[k].box)});
}

std::size_t SdlCanvas::partSeen(const Box& part, std::size_t sceneEnd, const std::vector<Box>& changes,
                                std::vector<SDL_Rect>& seen, std::vector<SDL_Rect>& shown) {
    std::size_t first = sceneEnd;
    seenBoxes_ = changes;
    shownBoxes_ = changes;
    hidden_.clear();
    if (coverByTop_.size() != covers_.size()) {
        coverByTop_.resize(covers_.size());
        coverTallest_ = 0;
        for (std::size_t k = 0; k < covers_.size(); ++k) {
            coverByTop_[k] = static_cast<std::uint32_t>(k);
            coverTallest_ = std::max(coverTallest_, covers_[k].box.y1 - covers_[k].box.y0);
        }
        std::sort(coverByTop_.begin(), coverByTop_.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return covers_[a].box.y0 < covers_[b].box.y0; });
    }
    // Only covers whose top lies less than the tallest above the part, and above its bottom,
    // can reach it: those, in the order of their calls.
    auto top = [&](std::uint32_t k) { return covers_[k].box.y0; };
    const auto from = std::partition_point(coverByTop_.begin(), coverByTop_.end(),
                                           [&](std::uint32_t k) { return top(k) <= part.y0 - coverTallest_; });
    const auto to = std::partition_point(from, coverByTop_.end(), [&](std::uint32_t k) { return top(k) < part.y1; });
    coversNear_.assign(from, to);
    std::sort(coversNear_.begin(), coversNear_.end());
    for (const std::uint32_t k : coversNear_) {
        const Cover& c = covers_[k];
        const Box in = c.box.common(part);
        if (in.empty()) continue;
        first = std::min(first, c.call);
        // Left out of what is painted before it, and alike in both frames with nothing after
        // it changed there: the window already shows it.
        if (cutOut(seenBoxes_, in) && shownBoxes_.size() <= kMostPieces && aligned_ && alike_[c.call] &&
            std::none_of(changed_.begin(), changed_.end(),
                         [&](const Cover& k) { return k.call > c.call && k.box.meets(in); }) &&
            std::none_of(unclipped_.begin(), unclipped_.end(), [&](const Box& u) { return u.meets(in); })) {
            cutOut(shownBoxes_, in);
            hidden_.push_back(in);
        }
    }
    asRects(seenBoxes_, seen);
    asRects(shownBoxes_, shown);
    return first;
}

void SdlCanvas::paintRegions(const std::vector<Box>& regions) {
    if (!ensureTargets()) return;
    SDL_Surface* window = windowPixels();
    if (windowIsFrame_ && !window && !basePx_.empty()) baseLen_ = 0;   // no way to copy it in
    if (baseDue_) {
        baseDue_ = false;
        if (!paintBase()) baseLen_ = 0;
    }
    const auto sceneEnd = static_cast<std::size_t>(
        std::find_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.kind == Call::Overlay; }) - calls_.begin());
    findCovers(sceneEnd);
    for (const Box& b : regions) {
        const SDL_Rect clip{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
        wholePart_.assign(1, clip);
        // Without alpha in the targets the scene is painted straight into the frame and the
        // overlay over it, a copy fewer: the same pixels as over a copy of the scene. Only
        // pictures read the scene's target, and they are then painted afresh; what it misses
        // here is painted in if it is ever read.
        const bool direct = !targetsKeepAlpha();
        if (direct) sceneStale_ = true;
        SDL_Texture* target = direct ? frameTarget() : scene_;
        SDL_Surface* own = direct && !target ? window : nullptr;
        // Under the opaque middles of walls and such, what the scene paints before them never
        // shows: where the canvas paints itself, the still layer and those calls go only where
        // the part stays seen, and nothing goes where such a wall, and all after it, stayed
        // as it was.
        // Where the canvas paints itself, only what changed in the part is painted again: every
        // call there can be cut by a clip, so the rest of the part stays as the window shows it.
        const bool onlyChanges = own && std::none_of(unclipped_.begin(), unclipped_.end(), [&](const Box& u) { return u.meets(b); });
        changesIn_.clear();
        if (onlyChanges) {
            for (const Box& f : fine_)
                if (b.holds(f)) changesIn_.push_back(f);
            separate(changesIn_);   // a pixel blended twice would show
        } else {
            changesIn_.push_back(b);
        }
        const std::size_t firstCover = own ? partSeen(b, sceneEnd, changesIn_, seen_, shown_) : 0;
        if (!own) hidden_.clear();
        bool keepAllOut = onlyChanges;
        auto copied = [&] {
            if (!own || (firstCover == sceneEnd && !onlyChanges)) return copyBase(clip, target, own);
            return std::all_of(seen_.begin(), seen_.end(), [&](const SDL_Rect& r) { return copyBase(r, target, own); });
        };
        if (baseLen_ == 0 || !copied()) {
            // Painted whole from the calls: nothing is left as the window shows it.
            shown_ = wholePart_;
            hidden_.clear();
            if (keepAllOut) seen_ = wholePart_;   // what came before the covers, outside the changes too
            keepAllOut = false;
            SDL_SetRenderTarget(r_, target);
            SDL_RenderSetClipRect(r_, &clip);
            SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
            SDL_RenderFillRect(r_, &clip);
            for (std::size_t i = 0; i < baseLen_; ++i)
                if (bounds_[i].box.meets(b)) paint(calls_[i]);
        }
        SDL_SetRenderTarget(r_, target);
        bool overlay = false;
        for (std::size_t i = baseLen_; i < calls_.size(); ++i) {
            const Call& c = calls_[i];
            if (c.kind == Call::Overlay) {
                if (direct) continue;
                SDL_SetRenderTarget(r_, frameTarget());
                SDL_RenderSetClipRect(r_, &clip);
                SDL_RenderCopy(r_, scene_, nullptr, nullptr);
                overlay = true;
                continue;
            }
            if (!boxes_[i].meets(b)) continue;
            const std::vector<SDL_Rect>& parts = !own ? wholePart_ : i < firstCover ? seen_ : shown_;
            if (own && paintOwn(c, parts, own)) continue;
            SDL_RenderSetClipRect(r_, &clip);
            // What the renderer draws keeps out of what is left as the window shows it.
            const bool keepOut = keepAllOut || std::any_of(hidden_.begin(), hidden_.end(), [&](const Box& h) { return h.meets(boxes_[i]); });
            seenOnly_ = &parts;
            clipParts_ = keepOut ? &shown_ : nullptr;
            if (keepOut && c.kind != Call::Sprite) inParts([&] { paint(c); });
            else paint(c);
            seenOnly_ = clipParts_ = nullptr;
        }
        if (!overlay && !direct) {
            SDL_SetRenderTarget(r_, frameTarget());
            SDL_RenderSetClipRect(r_, &clip);
            SDL_RenderCopy(r_, scene_, nullptr, nullptr);
        }
        SDL_RenderSetClipRect(r_, nullptr);
    }
}

void SdlCanvas::endFrame() {
    if (!inFrame_) return;
    inFrame_ = false;
    const std::size_t overlays = static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.kind == Call::Overlay; }));
    // Painted into the window or into a frame of its own: a change between the two paints it all.
    // Asked once after each window event, not every frame.
    if (!windowSizeKnown_ && !immediate_) {
        windowSizeKnown_ = true;
        const bool intoWindow = windowCanBeFrame();
        if (intoWindow != windowIsFrame_) {
            windowIsFrame_ = intoWindow;
            dirty_ = true;
            if (intoWindow && frame_) {
                SDL_DestroyTexture(frame_);
                frame_ = nullptr;
            }
        }
    }
    bool whole = immediate_ || dirty_ || !frameDrawn_ || !changesOnly_ || overlays > 1 ||
                 lastBounds_.size() != last_.size();
    std::vector<Box>& regions = regions_;
    regions.clear();
    if (!whole) {
        whole = !changedRegions(regions);
        // Past most of the view, painting it all costs less than sorting out what to paint.
        if (!whole && areaOf(regions) * 10 > static_cast<long>(kViewWidth) * kViewHeight * 7) whole = true;
    }
    if (whole) {
        baseLen_ = 0;
        baseDue_ = false;
        if (!immediate_) paintUpTo(calls_.size());
        if (overlays == 0) startOverlay();
        SDL_SetRenderTarget(r_, nullptr);
        bounds_.resize(calls_.size());
        for (std::size_t i = 0; i < calls_.size(); ++i) bounds_[i] = boundsOf(calls_[i]);
        frameDrawn_ = scene_ && (frame_ || windowIsFrame_);
        presentDue_ = true;
        unshownAll_ = true;
        ++painted_;
    } else if (!regions.empty()) {
        paintRegions(regions);
        SDL_SetRenderTarget(r_, nullptr);
        SDL_RenderSetClipRect(r_, nullptr);
        unshown_.insert(unshown_.end(), regions.begin(), regions.end());
        presentDue_ = true;
        ++painted_;
        ++paintedInParts_;
    }
    last_.swap(calls_);
    lastBounds_.swap(bounds_);
    dirty_ = false;
}

} // namespace eng::sdl
