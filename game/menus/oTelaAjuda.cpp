#include "game/menus/oTelaAjuda.h"

#include "game/common/globals.h"

namespace quabrix {

namespace {
constexpr int kPaginas = 3;
// Pages interleave the languages: English on even frames, Portuguese on odd ones.
int primeiroQuadro(eng::World& w) { return G(w).idioma == "portugues" ? 1 : 0; }
constexpr double kAlturaBarra = 90;   // presses up there belong to the close icon
} // namespace

void oTelaAjuda::onCreate(eng::World& w) {
    sprite = w.sprite("sTelaAjuda");
    imageIndex = primeiroQuadro(w);
    imageSpeed = 0;
    depth = -10000;
    scr_configura_controle(w, *this);
}

void oTelaAjuda::proximaPagina(eng::World& w) {
    const int base = primeiroQuadro(w);
    const int pagina = (static_cast<int>(imageIndex) - base) / 2;
    imageIndex = base + ((pagina + 1) % kPaginas) * 2;
}

void oTelaAjuda::paginaAnterior(eng::World& w) {
    const int base = primeiroQuadro(w);
    const int pagina = (static_cast<int>(imageIndex) - base) / 2;
    imageIndex = base + ((pagina + kPaginas - 1) % kPaginas) * 2;
}

void oTelaAjuda::onStep(eng::World& w) {
    if (w.pointer().pressed() && w.pointer().y() >= kAlturaBarra) proximaPagina(w);
    // The keyboard turns the pages with the keys that move sideways in the menus.
    const eng::Keyboard& kb = w.keyboard();
    if (w.gamepads().pressed(pad, eng::PadButton::PadRight) || kb.pressed(eng::Key::Right) ||
        kb.pressed(eng::Key::D))
        proximaPagina(w);
    if (w.gamepads().pressed(pad, eng::PadButton::PadLeft) || kb.pressed(eng::Key::Left) ||
        kb.pressed(eng::Key::A))
        paginaAnterior(w);
}

void oTelaAjuda::onSystemNotice(eng::World& w, const eng::SystemNotice& n) { scr_detecta_controle(w, *this, n); }

} // namespace quabrix
