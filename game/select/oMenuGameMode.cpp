/*
 * Gives the three controls of the screen a keyboard and gamepad menu. A confirmed item goes to
 * scr_menu_game_mode, while the gamepad's back buttons become a Backspace in onStep, which
 * onKeyPressed turns into the request for the title.
 */
#include "game/select/oMenuGameMode.h"

#include "game/select/select.h"
#include "game/select/voltar.h"

namespace quabrix {

void oMenuGameMode::setupMenu(eng::World& w) {
    const double cx = w.sceneWidth() / 2.0, cy = w.sceneHeight() / 2.0;
    // The four lists share one order, which must match the controls' menuItem values 0, 1 and 2.
    menu = {"gameMode", "changePlayer", "continue"};
    menuX = {cx - 35, cx - 35, cx - 115};
    menuY = {cy - 120, cy, cy + 150};
    highlights = {{"sSelecionaConquistas", 0}, {"sSelecionaConquistas", 0}, {"sSelecionaMenu", 4}};
    mpos = 0;
    moveAxis = MenuAxis::wrap(MenuAxis::Vertical);
    moveAltAxis = MenuAxis::none();
    confirmKeys = kConfirmaTodas;
    layer = MenuLayer::Overlay;
    botoesSemTouch = -1;   // the controls take the pointer themselves
}

void oMenuGameMode::menuAction(eng::World& w) { scr_menu_game_mode(w, *this); }

void oMenuGameMode::onStep(eng::World& w) {
    simulaVoltar(w, pad, key_voltar, false);
    oMenu::onStep(w);
}

void oMenuGameMode::onKeyPressed(eng::World& w, eng::Key k) {
    if (k == eng::Key::Backspace) pedeTitulo(w);
}

} // namespace quabrix
