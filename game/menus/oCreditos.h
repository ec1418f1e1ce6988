#pragma once
// Overlay button: the credits picture.
#include "game/shell/oBotaoMenu.h"

namespace quabrix {

class oCreditos : public eng::Object<oCreditos, oBotaoMenu> {
public:
    static constexpr const char* kName = "oCreditos";
    static constexpr int kItemTitulo = 3, kItemPausa = 6;
    int mPressedCreditsCount = 0;

    void onCreate(eng::World& w) override;
    oMenu* menuController(eng::World& w) override;
    int menuItem(eng::World& w) override;
    void perform(eng::World& w) override { acao(w); }
    // The release action; the overlay menus perform their item with it.
    void acao(eng::World& w);
};

} // namespace quabrix
