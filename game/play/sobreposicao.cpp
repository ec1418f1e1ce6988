/*
 * Freezes a scene beneath an overlay and later sets it running again. Opening takes the picture
 * first, suspends the scene, then wakes or creates the widgets and the menu; closing wakes
 * everything before it puts the overlay away. The caller's sprite variable carries the snapshot
 * from one call to the other, so both need the same variable and matching widgets.
 */
#include "game/play/sobreposicao.h"

#include "game/play/oBotaoTecla.h"
#include "game/shell/shell.h"

namespace quabrix {

namespace {
// The scene holds one of this type, active or suspended: it serves again.
bool reativa(eng::World& w, eng::TypeId t) {
    w.activate(t);
    return w.exists(t);
}
} // namespace

void scr_abre_sobreposicao(eng::World& w, eng::Instance& dono, eng::PictureId& sprite,
                           const std::vector<WidgetSobreposicao>& widgets, eng::TypeId menu,
                           const std::vector<eng::TypeId>& mantidos) {
    if (scr_musica_tocando(w)) {
        scr_toca_efeito(w, "xPause");
        scr_ajusta_musica(w, 1, 500);
    }
    // A picture left from an earlier opening is freed here, since the next line overwrites its
    // only handle in this variable.
    if (sprite != eng::kNoPicture) w.canvas().freePicture(sprite);
    sprite = w.canvas().snapshotScene();
    // Must follow the snapshot, which is meant to show the instances suspended here.
    w.deactivateAllBut(dono);
    for (eng::TypeId t : mantidos)
        if (t != eng::kNoType) w.activate(t);
    for (const WidgetSobreposicao& wd : widgets) {
        if (wd.tipo == eng::kNoType) continue;
        if (!reativa(w, wd.tipo)) w.createType(wd.tipo, wd.x, wd.y);
    }
    if (menu != eng::kNoType && !reativa(w, menu)) w.createType(menu, 0, 0);
}

void scr_fecha_sobreposicao(eng::World& w, eng::Instance&, eng::PictureId& sprite,
                            const std::vector<WidgetSobreposicao>& widgets, eng::TypeId menu) {
    if (scr_musica_tocando(w)) {
        scr_toca_efeito(w, "xPause");
        scr_ajusta_musica(w, 0, 500);
    }
    w.activateAll();
    if (sprite != eng::kNoPicture) {
        w.canvas().freePicture(sprite);
        sprite = eng::kNoPicture;
    }
    // activateAll has just woken the kept widgets too, so they are suspended again.
    for (const WidgetSobreposicao& wd : widgets)
        if (wd.tipo != eng::kNoType && !wd.destroiAoFechar) w.deactivate(wd.tipo);
    for (const WidgetSobreposicao& wd : widgets) {
        if (wd.tipo == eng::kNoType || !wd.destroiAoFechar) continue;
        for (eng::Instance* i : w.all(wd.tipo)) {
            // The cast gives null for a widget that is not a key button, which is then destroyed
            // without this step.
            if (auto* botao = dynamic_cast<oBotaoTecla*>(i)) botao->removeTecla(w);
            w.destroy(*i);
        }
    }
    if (menu != eng::kNoType) w.destroyAll(menu);
}

} // namespace quabrix
