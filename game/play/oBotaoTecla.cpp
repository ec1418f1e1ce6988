/*
 * Runs a key button from creation to destruction. Creation places an on-screen key over the
 * picture, holding that key switches to the pressed look, and releasing it runs the member's
 * action. Destruction takes the on-screen key away again.
 */
#include "game/play/oBotaoTecla.h"

#include "game/common/globals.h"
#include "game/play/teclas_toque.h"

namespace quabrix {

void oBotaoTecla::onCreate(eng::World& w) {
    teclaVirtual = w.addVirtualKey(tecla(), kLarguraSobreposicao * 0.5 - kLargura / 2,
                                   w.sceneHeight() * linhaY(), kLargura, kAltura);
    apertado = 0;
}

void oBotaoTecla::removeTecla(eng::World& w) {
    if (teclaVirtual != eng::kNoVirtualKey) w.removeVirtualKey(teclaVirtual);
    // Forgetting the id lets removeTecla run by hand and again from onDestroy without removing
    // twice.
    teclaVirtual = eng::kNoVirtualKey;
}

void oBotaoTecla::onDestroy(eng::World& w) { removeTecla(w); }

void oBotaoTecla::onKeyHeld(eng::World&, eng::Key k) {
    if (k == tecla()) apertado = 1;
}

void oBotaoTecla::onStep(eng::World& w) {
    if (!w.keyboard().anyHeld()) apertado = 0;
}

void oBotaoTecla::onDrawOverlay(eng::World& w, eng::Canvas& c) {
    const std::string& idioma = G(w).idioma;
    int frame;
    if (idioma == "ingles") frame = 0;
    else if (idioma == "portugues") frame = 1;
    else return;
    // Frames 0 and 1 are the plain looks and 2 and 3 the pressed ones, so a pressed Portuguese
    // button shows 1 + 2 = 3.
    if (apertado == 1) frame += 2;
    c.drawSprite(w.sprite(imagem()), frame, w.sceneWidth() * 0.5 - kLargura / 2, w.sceneHeight() * linhaY(), 1, 1,
                 0, eng::kWhite, 1);
}

void oBotaoTecla::onKeyReleased(eng::World& w, eng::Key k) {
    if (k == tecla()) acao(w);
}

} // namespace quabrix
