#pragma once
// Overlay button: the language switch. Frame 1 while English is in use, 0 for Portuguese.
#include "game/shell/oBotaoMenu.h"

namespace quabrix {

class oIdioma : public eng::Object<oIdioma, oBotaoMenu> {
public:
    static constexpr const char* kName = "oIdioma";
    static constexpr int kItemTitulo = 5, kItemPausa = 8;
    int mPressedEnglishCount = 0;
    int mPressedPortugueseCount = 0;

    void onCreate(eng::World& w) override;
    oMenu* menuController(eng::World& w) override;
    int menuItem(eng::World& w) override;
    void perform(eng::World& w) override { acao(w); }
    // The release action; the overlay menus perform their item with it.
    void acao(eng::World& w);
};

} // namespace quabrix
