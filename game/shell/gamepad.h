#pragma once
// Gamepad set-up shared by every object that reads a pad. Input objects inherit
// ControlSetup (next to their eng::Object base), so `pad` and `ligaDetectaControle` are
// their own fields:
//   class oTitulo : public eng::Object<oTitulo>, public ControlSetup { ... };
#include "engine/core/world.h"

namespace quabrix {

struct ControlSetup {
    int ligaDetectaControle = 0;   // answers gamepad notices once set up
    int pad = 0;                   // the pad every read of this instance uses
};

// In the creation handler, before any pad read: pad 0 on Windows, 1 elsewhere; that pad gets
// dead zone 0.5 and button threshold 0.1.
void scr_configura_controle(eng::World& w, ControlSetup& self);

// The handler of gamepad notices: a discovered pad gets the same dead zone and threshold;
// the instance's own pad never changes.
void scr_detecta_controle(eng::World& w, const ControlSetup& self, const eng::SystemNotice& notice);

} // namespace quabrix
