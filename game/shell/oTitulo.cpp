/*
 * Plays the logo, rests it at kQuadroRepouso and replays it on each alarm; the first end of the
 * animation also creates the two cover figures. When oPersonagemCapa stops it sets passaTela to 1,
 * and from then on Backspace or Select can open the exit screen through abreSaida.
 */
#include "game/shell/oTitulo.h"

#include <algorithm>
#include <string>

#include "game/common/globals.h"
#include "game/shell/oPersonagemCapa.h"
#include "game/shell/oPersonagemCapa2.h"
#include "game/shell/por_nome.h"
#include "game/shell/shell.h"

namespace quabrix {

void oTitulo::onCreate(eng::World& w) {
    sprite = w.sprite("sTitulo");
    imageIndex = 0;
    imageSpeed = 1;
    // Must be 0 before the figures rise, or oPersonagemCapa::onStop returns early and the title
    // menu is not created.
    G(w).passaTela = 0;
    criaPersonagem = 1;
    scr_configura_controle(w, *this);
}

void oTitulo::onAlarm(eng::World&, int index) {
    if (index != 0) return;
    imageIndex = 0;
    imageSpeed = 1;
}

void oTitulo::onStep(eng::World& w) {
    key_voltar = w.gamepads().held(pad, eng::PadButton::Select) ? 1 : 0;
    if (key_voltar) {
        w.log().write("Select pressionado no titulo");
        abreSaida(w);
    }
}

void oTitulo::onKeyHeld(eng::World& w, eng::Key k) {
    if (k == eng::Key::Backspace) abreSaida(w);
}

void oTitulo::onSystemNotice(eng::World& w, const eng::SystemNotice& n) { scr_detecta_controle(w, *this, n); }

void oTitulo::onAnimationEnd(eng::World& w) {
    imageSpeed = 0;
    imageIndex = kQuadroRepouso;
    // Five seconds counted in frames, after which onAlarm restarts the logo.
    alarm[0] = 5 * w.frameRate();
    if (criaPersonagem == 1) {
        w.create<oPersonagemCapa>(-35, w.sceneHeight() - 20);
        w.create<oPersonagemCapa2>(w.sceneWidth() - 335, w.sceneHeight() - 20);
        criaPersonagem = 0;
    }
}

void oTitulo::onDraw(eng::World& w, eng::Canvas& c) {
    drawSelf(w, c);
    // Opacity grows by an eighth per frame: frame 44 gives 0.5, frame 48 gives 1, and min holds it
    // there up to the resting frame 64.
    const double alpha = std::min(1.0, (imageIndex - kQuadroLema) / 8.0);
    const std::string& idioma = G(w).idioma;
    if (alpha <= 0 || (idioma != "ingles" && idioma != "portugues")) return;
    c.drawSprite(w.sprite("sTituloLema"), idioma == "portugues" ? 1 : 0, x, y + kAbaixoLema, 1, 1, 0, eng::kWhite, alpha);
}

void oTitulo::abreSaida(eng::World& w) {
    if (transicaoEmCurso(w)) return;   // it would put the fade to sleep under it
    w.keyboard().clear(eng::Key::Backspace);
    // Until the title menu exists the request is dropped, though the key has already been cleared.
    if (G(w).passaTela != 1) return;
    suspendeTituloParaSaida(w, *this);
    criaPorNome(w, "oTelaSair", 0, 0);
    criaPorNome(w, "oConfirmaVoltar", w.sceneWidth() - 75, 15);
    w.deactivate(*this);
}

} // namespace quabrix
