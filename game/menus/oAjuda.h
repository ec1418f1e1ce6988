#pragma once
// Overlay button: the how-to-play pages.
#include "game/shell/oBotaoMenu.h"

namespace quabrix {

class oAjuda : public eng::Object<oAjuda, oBotaoMenu> {
public:
    static constexpr const char* kName = "oAjuda";
    static constexpr int kItemTitulo = 2, kItemPausa = 5;
    int mPressedHelpCount = 0;

    void onCreate(eng::World& w) override;
    oMenu* menuController(eng::World& w) override;
    int menuItem(eng::World& w) override;
    void perform(eng::World& w) override { acao(w); }
    // The release action; the overlay menus perform their item with it.
    void acao(eng::World& w);
};

} // namespace quabrix
