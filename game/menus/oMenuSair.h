#pragma once
// The exit screen's menu: Rate (until rated), Yes and No, by keys and gamepad.
#include "game/shell/oMenu.h"

namespace quabrix {

class oMenuSair : public eng::Object<oMenuSair, oMenu> {
public:
    static constexpr const char* kName = "oMenuSair";
    void setupMenu(eng::World& w) override;
    void menuAction(eng::World& w) override;
};

} // namespace quabrix
