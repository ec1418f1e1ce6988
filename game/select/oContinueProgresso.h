#pragma once
// The Continue control of the game-mode screen (item 2): on to the furthest open page.
#include "engine/core/world.h"
#include "game/shell/oBotaoMenu.h"

namespace quabrix {

class oContinueProgresso : public eng::Object<oContinueProgresso, oBotaoMenu> {
public:
    static constexpr const char* kName = "oContinueProgresso";
    int mundoAtual = 0;   // the page Continue went to

    void onCreate(eng::World& w) override;
    oMenu* menuController(eng::World& w) override;
    int menuItem(eng::World&) override { return 2; }
    void perform(eng::World& w) override;
};

} // namespace quabrix
