#pragma once
// The title's main menu: Continue or Play, New game, Options, Exit, and the two social icons
// as two more items. Live only once the title intro is over (passaTela).
#include "game/shell/oMenu.h"

namespace quabrix {

class oMenuNovo : public eng::Object<oMenuNovo, oMenu> {
public:
    static constexpr const char* kName = "oMenuNovo";

    int continuando = 0;                  // level 2 open or completed when the menu was made
    std::vector<std::string> rotulos;     // label picture of each list item

    // The two icons' item numbers in this layout.
    int itemGooglePlus() const { return continuando ? 4 : 3; }
    int itemFacebook() const { return continuando ? 5 : 4; }
    int itensLista() const { return itemCount() - 2; }

    void setupMenu(eng::World& w) override;
    void menuAction(eng::World& w) override;
    bool menuGateOpen(eng::World& w) override;
    void drawItems(eng::World& w, eng::Canvas& c) override;
};

} // namespace quabrix
