#pragma once
// The mode control of the game-mode screen (item 0): shows the player mode and toggles
// between one and two players on a release.
#include "engine/core/world.h"
#include "game/shell/oBotaoMenu.h"

namespace quabrix {

class oPlayerMode : public eng::Object<oPlayerMode, oBotaoMenu> {
public:
    static constexpr const char* kName = "oPlayerMode";
    void onCreate(eng::World& w) override;
    void onDraw(eng::World& w, eng::Canvas& c) override;
    oMenu* menuController(eng::World& w) override;
    int menuItem(eng::World&) override { return 0; }
    void perform(eng::World& w) override;
};

} // namespace quabrix
