#pragma once
// The pause menu: a highlight over the nine controls of the pause overlay, moved through
// jump tables; Space or pad A performs the selected control's own release action. The three
// key buttons get pointer hit areas; Enter, Start and B belong to the pause controller.
#include "game/shell/oMenu.h"

namespace quabrix {

class oMenuPauseNovo : public eng::Object<oMenuPauseNovo, oMenu> {
public:
    static constexpr const char* kName = "oMenuPauseNovo";
    void setupMenu(eng::World& w) override;
    void menuAction(eng::World& w) override;
    // Its hit areas go with it: each opening of the pause makes a fresh menu.
    void onDestroy(eng::World& w) override;
};

} // namespace quabrix
