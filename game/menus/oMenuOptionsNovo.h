#pragma once
// The options overlay's menu: a highlight over its six buttons, moved through jump tables;
// Space or pad A performs the highlighted button.
#include "game/shell/oMenu.h"

namespace quabrix {

class oMenuOptionsNovo : public eng::Object<oMenuOptionsNovo, oMenu> {
public:
    static constexpr const char* kName = "oMenuOptionsNovo";
    void setupMenu(eng::World& w) override;
    void menuAction(eng::World& w) override;
};

} // namespace quabrix
