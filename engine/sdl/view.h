#pragma once
// Where the 832-by-520 view lands in a window of any size, and back: pure arithmetic, so
// pointer mapping can be checked without a window.
namespace eng::sdl {

constexpr int kViewWidth = 832;
constexpr int kViewHeight = 520;

struct ViewRect {
    double x = 0, y = 0, w = kViewWidth, h = kViewHeight;
};

// The largest view of the same shape that fits, centred; the rest is black bars.
ViewRect letterbox(double windowW, double windowH, double viewW = kViewWidth, double viewH = kViewHeight);

struct ScenePoint {
    double x, y;
};

// A window position in scene pixels. Points over the bars map outside the view.
ScenePoint windowToScene(const ViewRect& r, double wx, double wy, double viewW = kViewWidth,
                         double viewH = kViewHeight);

} // namespace eng::sdl
