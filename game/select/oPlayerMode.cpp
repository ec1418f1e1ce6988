#include "game/select/oPlayerMode.h"

#include "game/common/globals.h"
#include "game/select/figuras.h"
#include "game/select/oMenuGameMode.h"
#include "game/select/select.h"

namespace quabrix {

namespace {
// The frame of each mode; -1 keeps the frame for a mode the screen does not know.
int quadroDoModo(const std::string& modo) {
    if (modo == "onePlayer") return 0;
    if (modo == "twoPlayersOne") return 1;
    if (modo == "twoPlayersTwo") return 2;
    return -1;
}
} // namespace

void oPlayerMode::onCreate(eng::World& w) {
    oBotaoMenu::onCreate(w);
    hasPressedFrame = false;   // its frame shows the mode
    click = Click::None;       // the toggle clicks
    const std::string& modo = G(w).playerMode;
    if (int q = quadroDoModo(modo); q >= 0) imageIndex = q;
    if (modo == "onePlayer") removeFiguras(w);
    if (modo == "twoPlayersOne" || modo == "twoPlayersTwo") criaFiguras(w);
}

void oPlayerMode::onDraw(eng::World& w, eng::Canvas& c) {
    if (int q = quadroDoModo(G(w).playerMode); q >= 0) imageIndex = q;
    drawSelf(w, c);
}

oMenu* oPlayerMode::menuController(eng::World& w) { return w.first<oMenuGameMode>(); }

void oPlayerMode::perform(eng::World& w) { alternaModoJogador(w); }

} // namespace quabrix
