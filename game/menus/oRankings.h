#pragma once
// Overlay button: the provider's leaderboards screen, or a sign-in.
#include "game/shell/oBotaoMenu.h"

namespace quabrix {

class oRankings : public eng::Object<oRankings, oBotaoMenu> {
public:
    static constexpr const char* kName = "oRankings";
    static constexpr int kItemTitulo = 1, kItemPausa = 4;
    int mPressedLeaderboardCount = 0;

    void onCreate(eng::World& w) override;
    oMenu* menuController(eng::World& w) override;
    int menuItem(eng::World& w) override;
    void perform(eng::World& w) override { acao(w); }
    // The release action; the overlay menus perform their item with it.
    void acao(eng::World& w);
};

} // namespace quabrix
