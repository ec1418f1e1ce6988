#pragma once
// The swap control of the game-mode screen (item 1). In one-player mode it is player 1's
// own figure, so the player swaps by touching it; in the two-player modes it is the swap
// picture between the two figures.
#include "engine/core/world.h"
#include "game/shell/oBotaoMenu.h"

namespace quabrix {

class oChangePlayer : public eng::Object<oChangePlayer, oBotaoMenu> {
public:
    static constexpr const char* kName = "oChangePlayer";
    double posX = 0, posY = 0;               // its place at creation
    double posXplayer = 0, posYplayer = 0;   // player 1's figure, inside the swap square

    bool mostraTroca(eng::World& w) const;   // it shows sChangePlayer

    void onCreate(eng::World& w) override;
    void onDraw(eng::World& w, eng::Canvas& c) override;
    void onPointerPressed(eng::World& w) override;
    oMenu* menuController(eng::World& w) override;
    int menuItem(eng::World&) override { return 1; }
    void perform(eng::World& w) override;
};

} // namespace quabrix
