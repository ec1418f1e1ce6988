#pragma once
// Overlay button: the sound switch (music and effects together; never saved).
#include "game/shell/oBotaoMenu.h"

namespace quabrix {

class oSons : public eng::Object<oSons, oBotaoMenu> {
public:
    static constexpr const char* kName = "oSons";
    static constexpr int kItemTitulo = 4, kItemPausa = 7;
    int mPressedMusicOffCount = 0;
    int mPressedMusicOnCount = 0;

    void onCreate(eng::World& w) override;
    oMenu* menuController(eng::World& w) override;
    int menuItem(eng::World& w) override;
    void perform(eng::World& w) override { acao(w); }
    // The release action; the overlay menus perform their item with it.
    void acao(eng::World& w);
    // Keeps the music ducked while the overlay holding it is open.
    void onStep(eng::World& w) override;
};

} // namespace quabrix
