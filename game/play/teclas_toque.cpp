// The on-screen keys of play, by group, each kept in its global handle.
#include "game/play/teclas_toque.h"

#include <algorithm>

#include "game/common/globals.h"

namespace quabrix {

namespace {

struct TeclaToque {
    GrupoTeclas grupo;
    eng::Key tecla;
    double x, y;   // from the left or right edge, from the top or bottom: see `ancora`
    eng::VirtualKeyId Globals::*handle;
};

constexpr double W = kLarguraSobreposicao, H = kAlturaSobreposicao;
using K = eng::Key;
using G_ = GrupoTeclas;

const TeclaToque kTeclas[] = {
    {G_::H, K::H, 10, 15, &Globals::key_control},
    {G_::jogadorUm, K::A, 10, H - 150, &Globals::key_left},
    {G_::jogadorUm, K::D, 150, H - 150, &Globals::key_right},
    {G_::jogadorUm, K::W, 80, H - 220, &Globals::key_up},
    {G_::jogadorUm, K::S, 80, H - 80, &Globals::key_down},
    {G_::T, K::T, W - 75, 95, &Globals::key_t},
    {G_::P, K::P, 10, 95, &Globals::key_p},
    {G_::Enter, K::Enter, W - 75, 5, &Globals::key_enter},
    {G_::jogadorDois, K::Left, W - 220, H - 150, &Globals::key_leftTwo},
    {G_::jogadorDois, K::Right, W - 80, H - 150, &Globals::key_rightTwo},
    {G_::jogadorDois, K::Up, W - 150, H - 220, &Globals::key_upTwo},
    {G_::jogadorDois, K::Down, W - 150, H - 80, &Globals::key_downTwo},
};

bool listado(std::initializer_list<GrupoTeclas> grupos, GrupoTeclas g) {
    return std::find(grupos.begin(), grupos.end(), g) != grupos.end();
}

} // namespace

void scr_adiciona_teclas_toque(eng::World& w, std::initializer_list<GrupoTeclas> grupos) {
    Globals& g = G(w);
    for (const TeclaToque& t : kTeclas) {
        if (!listado(grupos, t.grupo)) continue;
        eng::VirtualKeyId& handle = g.*t.handle;
        // A group is never doubled: the old key of the same handle goes first.
        if (handle != eng::kNoVirtualKey) w.removeVirtualKey(handle);
        handle = w.addVirtualKey(t.tecla, t.x, t.y, 70, 70);
    }
}

void scr_remove_teclas_toque(eng::World& w, std::initializer_list<GrupoTeclas> grupos) {
    Globals& g = G(w);
    for (const TeclaToque& t : kTeclas) {
        if (!listado(grupos, t.grupo)) continue;
        eng::VirtualKeyId& handle = g.*t.handle;
        if (handle != eng::kNoVirtualKey) w.removeVirtualKey(handle);
        handle = eng::kNoVirtualKey;
    }
}

} // namespace quabrix
