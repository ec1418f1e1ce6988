/*
 * Turns pad state into simulated key presses and reads the touch-control preference. The latch
 * belongs to the caller and needs one variable per key, kept between frames.
 */
#include "game/play/funil.h"

#include <string>

#include "engine/storage/ini_file.h"
#include "game/common/globals.h"
#include "game/shell/shell.h"

namespace quabrix {

void funilTecla(eng::World& w, bool ativo, eng::Key k, int& trava) {
    if (ativo) {
        w.keyboard().simulatePress(k);
        if (trava == 0) w.log().write("Controle pressionou a tecla " + std::to_string(static_cast<int>(k)));
        trava = 1;
    } else if (trava == 1) {
        // Reached only if this funnel pressed the key, so an idle pad does not release a key held
        // on the keyboard. Three active frames give three presses, one log line and, afterwards,
        // one release.
        w.keyboard().simulateRelease(k);
        w.log().write("Controle soltou a tecla " + std::to_string(static_cast<int>(k)));
        trava = 0;
    }
}

int carregaTouchControls(eng::World& w) {
    auto ini = w.storage().open(kSaveGame);
    const std::string touch = ini.readString("preferencias", "touch", "true");
    ini.close();
    // A missing entry means shown; any stored text other than "true" means hidden.
    return touch == "true" ? 1 : 0;
}

} // namespace quabrix
