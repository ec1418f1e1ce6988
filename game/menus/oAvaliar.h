#pragma once
// Rate on the exit screen: remembers the rating, opens the store page, thanks the player.
#include "game/shell/oBotaoMenu.h"

namespace quabrix {

class oAvaliar : public eng::Object<oAvaliar, oBotaoMenu> {
public:
    static constexpr const char* kName = "oAvaliar";
    int mPressedRateCount = 0;

    void onCreate(eng::World& w) override;
    oMenu* menuController(eng::World& w) override;
    int menuItem(eng::World&) override { return 0; }
    void perform(eng::World& w) override;
};

} // namespace quabrix
