// The small routines every part of the game calls.
#include <string>

#include "engine/services/services.h"
#include "engine/storage/ini_file.h"
#include "game/common/globals.h"
#include "game/shell/shell.h"

namespace quabrix {

// A paused track counts as not playing, and so does having no track set.
bool scr_musica_tocando(eng::World& w) {
    eng::SoundId m = G(w).musica;
    if (m == eng::kNoSound) return false;
    return w.audio().isPlaying(m) && !w.audio().isPaused(m);
}

// Effects follow the music: when the track is stopped or paused they stay silent too.
void scr_toca_efeito(eng::World& w, const std::string& sound) {
    if (!scr_musica_tocando(w)) return;
    w.audio().play(sound, 1, false);
}

void scr_ajusta_musica(eng::World& w, int flag, int fadeMs) {
    eng::SoundId m = G(w).musica;
    if (m == eng::kNoSound) return;
    // Flag 1 lowers the track to 0.3; any other value restores full gain.
    w.audio().setGain(m, flag == 1 ? 0.3 : 1.0, fadeMs);
}

RoomIndex scr_mundo_atual(eng::World& w) {
    RoomIndex mundo = rooms::menu1;
    w.log().write("Abriu level 1!");
    double inicio[10] = {};
    {
        auto ini = w.storage().open(kSaveGame);
        for (int k = 1; k <= 9; ++k) inicio[k] = ini.readReal("Levels", "Level" + std::to_string(10 * k + 1), 0);
        ini.close();
    }
    // Level 10k + 1 opens page k + 1, and the last nonzero entry wins even across gaps: with
    // Level31 set, k = 3 gives scene 7, "room_menu4".
    for (int k = 1; k <= 9; ++k) {
        if (inicio[k] != 0) {
            mundo = rooms::menu1 + k;
            w.log().write("Abriu level " + std::to_string(10 * k + 1) + "!");
        }
    }
    return mundo;
}

void scr_envia_evento(eng::World& w, const std::string& action, int& counter) {
    // The counter belongs to the caller and is raised before sending, so a counter at 0 reports 1.
    ++counter;
    w.analytics().sendEvent("ui_action", action, "extended", counter);
}

void scr_define_idioma(eng::World& w, const std::string& lingua, int& counter, bool primeiraEscolha) {
    {
        auto ini = w.storage().open(kSaveGame);
        ini.writeString("preferencias", "idioma", lingua);
        if (primeiraEscolha) ini.writeString("preferencias", "tutorial", "false");
        ini.close();
    }
    G(w).idioma = lingua;
    // Another language would still be saved and made current, but without an event.
    if (lingua == "ingles") scr_envia_evento(w, "button_press_english", counter);
    else if (lingua == "portugues") scr_envia_evento(w, "button_press_portuguese", counter);
}

void scr_profundidade_linha(eng::Instance& self, int offset) {
    for (int r = 0; r <= 9; ++r) {
        // Only an exact row position matches: y = 156 is row 3 and gives depth -3, or -4 with
        // offset 1. Lower rows get smaller depths and so are drawn in front; between rows the last
        // depth stays.
        if (self.y == 52.0 * r) {
            self.depth = -r - offset;
            return;
        }
    }
}

} // namespace quabrix
