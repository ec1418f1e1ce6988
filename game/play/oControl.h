#pragma once
// The on-screen keys of a level: adds them at the start and draws their pictures on the
// overlay layer; the players set the frames every frame.
#include <array>

#include "engine/core/world.h"

namespace quabrix {

class oControl : public eng::Object<oControl> {
public:
    static constexpr const char* kName = "oControl";
    int s_control = 0;
    int s_left = 0, s_right = 0, s_up = 0, s_down = 0, s_t = 0, s_p = 0, s_z = 0;
    int s_leftTwo = 0, s_rightTwo = 0, s_upTwo = 0, s_downTwo = 0, s_zDois = 0;

    void onCreate(eng::World& w) override;
    void onDraw(eng::World&, eng::Canvas&) override {}
    void onDrawOverlay(eng::World& w, eng::Canvas& c) override;

private:
    // Looked up once: the overlay is drawn every frame.
    enum Figura { control, arrowLeft, arrowRight, arrowUp, arrowDown, recomecar, playerMode, undo, pause, kFiguras };
    std::array<eng::SpriteId, kFiguras> figuras_{};   // from the creation on
};

} // namespace quabrix
