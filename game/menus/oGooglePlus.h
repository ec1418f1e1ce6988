#pragma once
// Title icon: the maker's page on one social network.
#include "game/shell/oBotaoMenu.h"

namespace quabrix {

class oGooglePlus : public eng::Object<oGooglePlus, oBotaoMenu> {
public:
    static constexpr const char* kName = "oGooglePlus";
    int mPressedGooglePlusCount = 0;

    void onCreate(eng::World& w) override;
    oMenu* menuController(eng::World& w) override;
    int menuItem(eng::World& w) override;
    void perform(eng::World& w) override;   // also the main menu's item, without the click
    void onDraw(eng::World&, eng::Canvas&) override {}
    void onDrawOverlay(eng::World& w, eng::Canvas& c) override { drawSelf(w, c); }
};

} // namespace quabrix
