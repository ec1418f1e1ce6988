#pragma once
// The end-of-level menu: its three items are the key buttons Next (or Share), Restart and
// Back; it adds keyboard and gamepad selection, a highlight and pointer hover.
#include "game/shell/oMenu.h"

namespace quabrix {

class oMenuFimFaseNovo : public eng::Object<oMenuFimFaseNovo, oMenu> {
public:
    static constexpr const char* kName = "oMenuFimFaseNovo";
    void setupMenu(eng::World& w) override;
    void menuAction(eng::World& w) override;
};

} // namespace quabrix
