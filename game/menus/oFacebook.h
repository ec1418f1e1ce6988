#pragma once
// Title icon: the maker's page on the other social network.
#include "game/shell/oBotaoMenu.h"

namespace quabrix {

class oFacebook : public eng::Object<oFacebook, oBotaoMenu> {
public:
    static constexpr const char* kName = "oFacebook";
    int mPressedFacebookCount = 0;

    void onCreate(eng::World& w) override;
    oMenu* menuController(eng::World& w) override;
    int menuItem(eng::World& w) override;
    void perform(eng::World& w) override;   // also the main menu's item, without the click
    void onDraw(eng::World&, eng::Canvas&) override {}
    void onDrawOverlay(eng::World& w, eng::Canvas& c) override { drawSelf(w, c); }
};

} // namespace quabrix
