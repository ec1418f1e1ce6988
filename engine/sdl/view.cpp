/*
 * Fits a view into a window with one scale for both axes, then uses the resulting rectangle to map
 * window points back.
 */
#include "engine/sdl/view.h"

#include <algorithm>

namespace eng::sdl {

ViewRect letterbox(double windowW, double windowH, double viewW, double viewH) {
    if (windowW <= 0 || windowH <= 0 || viewW <= 0 || viewH <= 0) return {0, 0, 0, 0};
    // The tighter axis decides: 832 by 520 in a 1664 by 1200 window gives min(2, 2.3) = 2, so 1664
    // by 1040 with bars of 80 above and below.
    double scale = std::min(windowW / viewW, windowH / viewH);
    ViewRect r;
    r.w = viewW * scale;
    r.h = viewH * scale;
    r.x = (windowW - r.w) / 2;
    r.y = (windowH - r.h) / 2;
    return r;
}

ScenePoint windowToScene(const ViewRect& r, double wx, double wy, double viewW, double viewH) {
    // An empty rectangle would divide by zero, so the point comes back unchanged.
    if (r.w <= 0 || r.h <= 0) return {wx, wy};
    return {(wx - r.x) * viewW / r.w, (wy - r.y) * viewH / r.h};
}

} // namespace eng::sdl
