#pragma once
// Opening and closing an overlay over a frozen scene (the pause, the title settings).
#include <vector>

#include "engine/core/world.h"

namespace quabrix {

struct WidgetSobreposicao {
    eng::TypeId tipo;
    double x, y;
    bool destroiAoFechar;   // else suspended on closing, and reactivated at the next opening
};

// Effect and music ducking under the sound gate, a snapshot of the scene into `sprite`,
// everything but the owner suspended (the `mantidos` types kept running), then each widget
// reactivated or created in order, then the menu controller likewise at (0, 0).
void scr_abre_sobreposicao(eng::World& w, eng::Instance& dono, eng::PictureId& sprite,
                           const std::vector<WidgetSobreposicao>& widgets, eng::TypeId menu,
                           const std::vector<eng::TypeId>& mantidos);
// Effect and music back under the gate, everything reactivated, the snapshot freed, the
// widgets suspended or destroyed (their virtual keys first), the menu controller destroyed.
void scr_fecha_sobreposicao(eng::World& w, eng::Instance& dono, eng::PictureId& sprite,
                            const std::vector<WidgetSobreposicao>& widgets, eng::TypeId menu);

} // namespace quabrix
