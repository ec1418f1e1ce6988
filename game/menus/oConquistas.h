#pragma once
// Overlay button: the provider's achievements screen, or a sign-in.
#include "game/shell/oBotaoMenu.h"

namespace quabrix {

class oConquistas : public eng::Object<oConquistas, oBotaoMenu> {
public:
    static constexpr const char* kName = "oConquistas";
    static constexpr int kItemTitulo = 0, kItemPausa = 3;
    int mPressedAchievementsCount = 0;

    void onCreate(eng::World& w) override;
    oMenu* menuController(eng::World& w) override;
    int menuItem(eng::World& w) override;
    void perform(eng::World& w) override { acao(w); }
    // The release action; the overlay menus perform their item with it.
    void acao(eng::World& w);
};

} // namespace quabrix
