#pragma once
// Parts of the view that changed between two frames: boxes of whole view pixels, kept apart
// from each other so that each is repainted on its own. Pure arithmetic, no SDL.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/sdl/view.h"

namespace eng::sdl {

struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;   // x1 and y1 just past the last pixel
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    // Sharing a pixel, and so neither empty: what the two have in common is not empty.
    bool meets(const Box& o) const {
        return std::max(x0, o.x0) < std::min(x1, o.x1) && std::max(y0, o.y0) < std::min(y1, o.y1);
    }
    bool holds(const Box& o) const { return o.empty() || (x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1); }
    long area() const { return empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
    Box joined(const Box& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    Box inView() const {
        Box b{std::max(x0, 0), std::max(y0, 0), std::min(x1, kViewWidth), std::min(y1, kViewHeight)};
        return b.empty() ? Box{} : b;
    }
    Box common(const Box& o) const {
        const Box b{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        return b.empty() ? Box{} : b;
    }
    Box moved(int dx, int dy) const { return empty() ? Box{} : Box{x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
    bool operator==(const Box&) const = default;
};

// What of `b` lies outside `hole`, as at most four boxes apart from each other: the rows
// above and below the hole across the whole of `b`, and beside it between them. Returns how many.
inline std::size_t cutAway(const Box& b, const Box& hole, std::array<Box, 4>& out) {
    if (!b.meets(hole)) {
        if (b.empty()) return 0;
        out[0] = b;
        return 1;
    }
    std::size_t k = 0;
    if (hole.y0 > b.y0) out[k++] = {b.x0, b.y0, b.x1, hole.y0};
    if (hole.y1 < b.y1) out[k++] = {b.x0, hole.y1, b.x1, b.y1};
    const int y0 = std::max(b.y0, hole.y0), y1 = std::min(b.y1, hole.y1);
    if (hole.x0 > b.x0) out[k++] = {b.x0, y0, hole.x0, y1};
    if (hole.x1 < b.x1) out[k++] = {hole.x1, y0, b.x1, y1};
    return k;
}

// The largest box of a w by h grid whose cells are all filled, and the box that adds most to
// it (the other arm of the cross a tile with rounded corners holds), relative to the grid's
// corner; empty where there is none.
template <class Filled>
std::array<Box, 2> filledBoxes(int w, int h, Filled filled) {
    std::array<Box, 2> best{};
    if (w <= 0 || h <= 0) return best;
    std::vector<char> cells(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] = filled(x, y) ? 1 : 0;
    std::vector<int> height(static_cast<std::size_t>(w), 0), stack;
    // Every largest box stands on some row, as high as its lowest column there and as wide as
    // the columns at least that high beside it: the boxes a stack of column heights gives.
    for (std::size_t pass = 0; pass < 2; ++pass) {
        long most = 0;
        std::fill(height.begin(), height.end(), 0);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                int& hx = height[static_cast<std::size_t>(x)];
                hx = cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] ? hx + 1 : 0;
            }
            stack.clear();
            for (int x = 0; x <= w; ++x) {
                const int hx = x < w ? height[static_cast<std::size_t>(x)] : 0;
                while (!stack.empty() && height[static_cast<std::size_t>(stack.back())] >= hx) {
                    const int top = height[static_cast<std::size_t>(stack.back())];
                    stack.pop_back();
                    const Box c{stack.empty() ? 0 : stack.back() + 1, y + 1 - top, x, y + 1};
                    const long gain = c.area() - (pass == 0 ? 0 : c.common(best[0]).area());
                    if (gain > most) {
                        most = gain;
                        best[pass] = c;
                    }
                }
                stack.push_back(x);
            }
        }
    }
    return best;
}

// Boxes that overlap become the box around both, until none overlaps another; the box around
// a group stays where the first of it was. Looked at top to bottom, a box can only meet those
// that start above its bottom.
inline void separate(std::vector<Box>& boxes) {
    struct Kept {
        Box box;
        std::size_t at;
    };
    thread_local std::vector<Kept> kept;
    kept.clear();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (!boxes[i].empty()) kept.push_back({boxes[i], i});
    for (bool merged = true; merged;) {
        merged = false;
        std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) {
            return a.box.y0 != b.box.y0 ? a.box.y0 < b.box.y0 : a.at < b.at;
        });
        for (std::size_t i = 0; i < kept.size(); ++i) {
            if (kept[i].box.empty()) continue;
            for (std::size_t j = i + 1; j < kept.size() && kept[j].box.y0 < kept[i].box.y1; ++j) {
                if (!kept[i].box.meets(kept[j].box)) continue;
                kept[i].box = kept[i].box.joined(kept[j].box);
                kept[i].at = std::min(kept[i].at, kept[j].at);
                kept[j].box = Box{};
                merged = true;
            }
        }
        if (merged)
            kept.erase(std::remove_if(kept.begin(), kept.end(), [](const Kept& k) { return k.box.empty(); }), kept.end());
    }
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.at < b.at; });
    boxes.resize(kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) boxes[i] = kept[i].box;
}

// The boxes from `first` to `last` joined wherever their columns overlap, onto `out`: the few
// spans a moving shape's changed edges lie in.
inline void joinByColumns(const Box* first, const Box* last, std::vector<Box>& out) {
    thread_local std::vector<Box> byLeft;
    byLeft.clear();
    for (const Box* b = first; b != last; ++b)
        if (!b->empty()) byLeft.push_back(*b);
    std::sort(byLeft.begin(), byLeft.end(), [](const Box& a, const Box& b) { return a.x0 < b.x0; });
    Box span{};
    for (const Box& b : byLeft) {
        if (!span.empty() && b.x0 >= span.x1) {
            out.push_back(span);
            span = Box{};
        }
        span = span.joined(b);
    }
    if (!span.empty()) out.push_back(span);
}

// Boxes that overlap become the box around both, until none overlaps another; past `most`
// boxes, the two whose joining adds the least become one (the first such pair, in order),
// and so on. This runs twice a frame: what each pair would add is kept, with each box's
// cheapest partner, and only what a join changed is worked out again. Each part costs a
// pass over the frame's calls and what covers them, more than the pixels a few more joins add.
inline void settle(std::vector<Box>& boxes, std::size_t most = 6) {
    separate(boxes);
    most = std::max<std::size_t>(most, 1);
    const std::size_t n = boxes.size();
    if (n <= most) return;
    // Kept from call to call: made anew, these were most of what a frame allocates.
    thread_local std::vector<char> gone;
    thread_local std::vector<long> added, area;
    thread_local std::vector<std::size_t> partner, lost;
    gone.assign(n, 0);
    added.assign(n * n, 0);
    auto cost = [&](std::size_t i, std::size_t j) -> long& { return added[i * n + j]; };
    // None is empty now, so the box around two is plain arithmetic.
    area.resize(n);
    for (std::size_t i = 0; i < n; ++i) area[i] = boxes[i].area();
    auto work = [&](std::size_t i, std::size_t j) {
        const Box &a = boxes[i], &b = boxes[j];
        const long around = static_cast<long>(std::max(a.x1, b.x1) - std::min(a.x0, b.x0)) *
                            (std::max(a.y1, b.y1) - std::min(a.y0, b.y0));
        cost(i, j) = cost(j, i) = around - area[i] - area[j];
    };
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) work(i, j);
    // Each box's cheapest partner after it, the first of equals; none: n.
    partner.assign(n, n);
    auto findPartner = [&](std::size_t i) {
        partner[i] = n;
        for (std::size_t j = i + 1; j < n; ++j)
            if (!gone[j] && (partner[i] == n || cost(i, j) < cost(i, partner[i]))) partner[i] = j;
    };
    for (std::size_t i = 0; i < n; ++i) findPartner(i);
    std::size_t count = n;
    while (count > most) {
        std::size_t bi = n;
        for (std::size_t i = 0; i < n; ++i)
            if (!gone[i] && partner[i] < n && (bi == n || cost(i, partner[i]) < cost(bi, partner[bi]))) bi = i;
        // Joined, the box may now overlap others, which join it where the first of them is.
        std::size_t g = bi;
        lost.assign(1, partner[bi]);
        boxes[bi] = boxes[bi].joined(boxes[partner[bi]]);
        area[bi] = boxes[bi].area();
        gone[partner[bi]] = 1;
        --count;
        for (bool more = true; more;) {
            more = false;
            for (std::size_t j = 0; j < n; ++j) {
                if (gone[j] || j == g || !boxes[g].meets(boxes[j])) continue;
                const std::size_t lo = std::min(g, j), hi = std::max(g, j);
                boxes[lo] = boxes[lo].joined(boxes[hi]);
                area[lo] = boxes[lo].area();
                gone[hi] = 1;
                lost.push_back(hi);
                --count;
                g = lo;
                more = true;
                break;
            }
        }
        for (std::size_t j = 0; j < n; ++j)
            if (!gone[j] && j != g) work(std::min(g, j), std::max(g, j));
        for (std::size_t i = 0; i < n; ++i) {
            if (gone[i]) continue;
            const std::size_t p = partner[i];
            const bool stale = i == g || p == g || p == n ||
                               std::find(lost.begin(), lost.end(), p) != lost.end();
            if (stale) findPartner(i);
            else if (i < g && (cost(i, g) < cost(i, p) || (cost(i, g) == cost(i, p) && g < p))) partner[i] = g;
        }
    }
    std::size_t k = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (!gone[i]) boxes[k++] = boxes[i];
    boxes.resize(k);
}

// Where a w by h picture of 0xAARRGGBB pixels puts any ink, as at most `most` boxes of rows
// alike (beside each other, top to bottom): rows with the same inked span share a box, and
// past `most` the two neighbours whose joining adds the least become one. A clear pixel adds
// nothing where it is drawn, so only these boxes change when the picture moves. No ink: none.
inline std::vector<Box> inkBands(const std::uint32_t* px, int w, int h, std::size_t most) {
    std::vector<Box> bands;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = px + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        int l = 0, r = w;
        while (l < w && (row[l] >> 24) == 0) ++l;
        while (r > l && (row[r - 1] >> 24) == 0) --r;
        if (l == r) continue;
        if (!bands.empty() && bands.back().y1 == y && bands.back().x0 == l && bands.back().x1 == r) ++bands.back().y1;
        else bands.push_back({l, y, r, y + 1});
    }
    while (bands.size() > std::max<std::size_t>(most, 1)) {
        std::size_t best = 0;
        long least = -1;
        for (std::size_t i = 0; i + 1 < bands.size(); ++i) {
            const long added = bands[i].joined(bands[i + 1]).area() - bands[i].area() - bands[i + 1].area();
            if (least < 0 || added < least) least = added, best = i;
        }
        bands[best] = bands[best].joined(bands[best + 1]);
        bands.erase(bands.begin() + static_cast<std::ptrdiff_t>(best + 1));
    }
    return bands;
}

// Where a w by h picture of 0xAARRGGBB pixels changes the view when it moves by (dx, dy)
// whole pixels: the pixels that differ between the picture at its old place and at its new
// one (clear pixels alike whatever their colour), as at most `most` boxes relative to the old
// corner. A shape of flat rows sliding sideways changes at its edges, not all over.
inline std::vector<Box> shiftBands(const std::uint32_t* px, int w, int h, int dx, int dy, std::size_t most) {
    auto at = [&](int u, int v) -> std::uint32_t {
        if (u < 0 || v < 0 || u >= w || v >= h) return 0;
        const std::uint32_t p = px[static_cast<std::size_t>(v) * static_cast<std::size_t>(w) + static_cast<std::size_t>(u)];
        return (p >> 24) == 0 ? 0 : p;
    };
    // Cells of a few pixels: in each row of cells, the runs of cells that hold a change, each
    // cut down to the changed pixels in it.
    constexpr int kCell = 8;
    const int x0 = std::min(0, dx), y0 = std::min(0, dy), x1 = std::max(w, w + dx), y1 = std::max(h, h + dy);
    std::vector<Box> boxes;
    for (int cy = y0; cy < y1; cy += kCell) {
        Box run{};
        for (int cx = x0; cx < x1; cx += kCell) {
            Box cell{};
            for (int v = cy; v < std::min(cy + kCell, y1); ++v)
                for (int u = cx; u < std::min(cx + kCell, x1); ++u)
                    if (at(u, v) != at(u - dx, v - dy)) cell = cell.joined(Box{u, v, u + 1, v + 1});
            if (!cell.empty()) {
                run = run.joined(cell);
            } else if (!run.empty()) {
                boxes.push_back(run);
                run = Box{};
            }
        }
        if (!run.empty()) boxes.push_back(run);
    }
    settle(boxes, most);
    return boxes;
}

} // namespace eng::sdl
