#pragma once
// The first-run language menu: two flags, Left/Right, the four confirm keys.
#include "engine/core/world.h"
#include "game/shell/oMenu.h"

namespace quabrix {

class oMenuIdiomaNovo : public eng::Object<oMenuIdiomaNovo, oMenu> {
public:
    static constexpr const char* kName = "oMenuIdiomaNovo";
    void setupMenu(eng::World& w) override;
    void menuAction(eng::World& w) override;
    void afterMove(eng::World& w) override;   // the selected flag shows frame 1
};

} // namespace quabrix
