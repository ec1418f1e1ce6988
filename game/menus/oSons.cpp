/*
 * Switches all audio on and off and keeps the button's picture in step with that state. The global
 * clicaSom is 0 for sound on and 1 for off, and imageIndex carries the same value. Creation
 * derives both from the music, and each press then flips them.
 */
#include "game/menus/oSons.h"

#include <string>

#include "game/common/globals.h"
#include "game/menus/botoes_sobreposicao.h"
#include "game/menus/oConfiguracoes.h"
#include "game/play/oPause.h"
#include "game/shell/shell.h"

namespace quabrix {

void oSons::onCreate(eng::World& w) {
    oBotaoMenu::onCreate(w);
    hasPressedFrame = false;
    mPressedMusicOffCount = mPressedMusicOnCount = 0;
    // The switch shows what the music is doing: silenced by an earlier switch, or playing.
    Globals& g = G(w);
    if (scr_musica_tocando(w)) {
        g.clicaSom = 0;
        imageIndex = 0;
    } else {
        g.clicaSom = 1;
        imageIndex = 1;
    }
}

oMenu* oSons::menuController(eng::World& w) { return menuDaSobreposicao(w); }
int oSons::menuItem(eng::World& w) { return itemDaSobreposicao(w, kItemTitulo, kItemPausa); }

// The level is requested again on every step from the overlay's own paused value. If both overlays
// exist, the settings one is applied last.
void oSons::onStep(eng::World& w) {
    if (auto* p = w.first<oPause>()) scr_ajusta_musica(w, p->paused, 500);
    if (auto* c = w.first<oConfiguracoes>()) scr_ajusta_musica(w, c->paused, 500);
}

void oSons::acao(eng::World& w) {
    Globals& g = G(w);
    eng::Audio& audio = w.audio();
    // Gives 0 when there is no music handle, so the audio engine is not asked about an invalid
    // sound.
    auto pausada = [&] { return g.musica != eng::kNoSound && audio.isPaused(g.musica) ? 1 : 0; };
    w.log().write("Valor clicaSom: " + std::to_string(g.clicaSom));
    if (g.clicaSom == 0) {
        g.clicaSom = 1;
        audio.pauseAll();
        imageIndex = 1;
        w.log().write("Pause música: " + std::to_string(pausada()));
        w.log().write("Parou de tocar música!!");
        scr_envia_evento(w, "button_press_music_off", mPressedMusicOffCount);
        return;
    }
    g.clicaSom = 0;
    imageIndex = 0;
    // Music that was paused continues where it stopped. Music that is neither paused nor playing
    // is started afresh, looping at full gain. If it is already playing, only the switch state
    // changes.
    if (pausada()) {
        audio.resumeAll();
        w.log().write("Continuou a tocar música!!");
    } else if (g.musica != eng::kNoSound && !audio.isPlaying(g.musica)) {
        audio.play(g.musica, 10, true);
        audio.setGain(g.musica, 1, 0);
        w.log().write("Começou a tocar música!!");
    }
    w.log().write("Pausa música: " + std::to_string(pausada()));
    scr_envia_evento(w, "button_press_music_on", mPressedMusicOnCount);
}

} // namespace quabrix
