/*
 * Fades the logo in from black and then leaves for the next scene. The alarm, a start key and a
 * pointer press all lead to request, which lets only the first through, reads the saved preference
 * and picks the scene to open.
 */
#include "game/shell/oFundoLogo.h"

#include <algorithm>

#include "engine/services/services.h"
#include "engine/services/settings.h"
#include "engine/storage/ini_file.h"
#include "game/common/globals.h"
#include "game/shell/shell.h"

namespace quabrix {

void oFundoLogo::onCreate(eng::World& w) {
    sprite = w.sprite("sFundoLogo");
    fadeAlpha = 1;
    fadeState = -1;
    fadeSpeed = 0.03;
    // Neither is awaited: an absent provider or analytics service holds nothing up.
    if (!w.services().signedIn()) w.services().signIn();
    const eng::Settings* s = G(w).settings;
    w.analytics().start(s ? s->getOr("analyticsProperty", "") : "");
    alarm[0] = 6 * w.frameRate();
    scr_configura_controle(w, *this);
}

void oFundoLogo::onAlarm(eng::World& w, int index) {
    if (index == 0) request(w);
}

void oFundoLogo::onStep(eng::World& w) {
    // These read held keys, so one already down when the screen opens counts too. request is then
    // called on each step until the key is let go.
    key_inicio = w.keyboard().held(eng::Key::Space) || w.keyboard().held(eng::Key::Enter) ||
                 w.gamepads().held(pad, eng::PadButton::Face1) || w.gamepads().held(pad, eng::PadButton::Start);
    if (key_inicio) request(w);
}

void oFundoLogo::onGlobalPointerPressed(eng::World& w) { request(w); }

void oFundoLogo::onSystemNotice(eng::World& w, const eng::SystemNotice& n) { scr_detecta_controle(w, *this, n); }

void oFundoLogo::request(eng::World& w) {
    if (requested) return;
    // Set before the transition is asked for, so that a held key or the alarm cannot start a
    // second one.
    requested = true;
    {
        auto ini = w.storage().open(kSaveGame);
        // A save without this entry reads as "true" and so leads to the language choice.
        selecaoIdioma = ini.readString("preferencias", "tutorial", "true");
        ini.close();
    }
    scr_transicao(w, selecaoIdioma == "true" ? rooms::idioma : rooms::titulo);
}

void oFundoLogo::onDrawOverlay(eng::World& w, eng::Canvas& c) {
    if (fadeAlpha <= 0) return;
    // The fade advances once per draw: from 1, at 0.03 a draw, the black is gone on the 34th,
    // where the clamp stops the value at 0.
    fadeAlpha = std::clamp(fadeAlpha + fadeState * fadeSpeed, 0.0, 1.0);
    if (fadeAlpha > 0) c.fillRect(0, 0, w.sceneWidth(), w.sceneHeight(), eng::kBlack, fadeAlpha);
}

} // namespace quabrix
