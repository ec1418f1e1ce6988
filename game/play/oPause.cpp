#include "game/play/oPause.h"

#include "game/common/globals.h"
#include "game/play/oClock.h"
#include "game/play/oContinuar.h"
#include "game/play/oRecomecarPause.h"
#include "game/play/oVoltarMenu.h"
#include "game/play/teclas_toque.h"
#include "game/shell/shell.h"

namespace quabrix {

namespace {
// Widgets of the menus part, found by name so the pause works before they are built.
eng::TypeId tipo(const char* nome) { return eng::TypeRegistry::global().find(nome); }

void teclasDaPausa(eng::World& w, bool adiciona) {
    const Globals& g = G(w);
    if (!g.touchControls) return;
    // Enter stays: a tap on it closes the pause.
    if (g.playerMode == "twoPlayersOne") {
        auto grupos = {GrupoTeclas::H, GrupoTeclas::jogadorUm, GrupoTeclas::T, GrupoTeclas::P, GrupoTeclas::jogadorDois};
        adiciona ? scr_adiciona_teclas_toque(w, grupos) : scr_remove_teclas_toque(w, grupos);
    } else {
        auto grupos = {GrupoTeclas::H, GrupoTeclas::jogadorUm, GrupoTeclas::T, GrupoTeclas::P};
        adiciona ? scr_adiciona_teclas_toque(w, grupos) : scr_remove_teclas_toque(w, grupos);
    }
}
} // namespace

std::vector<WidgetSobreposicao> oPause::widgets(eng::World& w) {
    const double W = w.sceneWidth(), H = w.sceneHeight();
    return {
        {tipo("oSons"), 20, H - 85, false},
        {tipo("oIdioma"), W - 143, H - 85, false},
        {oVoltarMenu::typeId(), 0, 0, true},
        {oContinuar::typeId(), 0, 0, true},
        {oRecomecarPause::typeId(), 0, 0, true},
        {tipo("oAjuda"), 50, H / 2 - 95, false},
        {tipo("oCreditos"), W - 160, H / 2 - 95, false},
        {tipo("oConquistas"), 10, 15, false},
        {tipo("oRankings"), 85, 15, false},
    };
}

void oPause::onCreate(eng::World& w) {
    depth = 10000;   // the dimmed level lies under the overlay's widgets
    sprite = eng::kNoPicture;
    canvas_ = &w.canvas();
    G(w).pausado = 0;
    paused = 0;
    mPressedPauseCount = mPressedUnPauseCount = 0;
    scr_configura_controle(w, *this);
}

oPause::~oPause() {
    // Leaving the level while paused ends the controller with its scene: the snapshot goes too.
    if (canvas_ && sprite != eng::kNoPicture) canvas_->freePicture(sprite);
}

void oPause::onStep(eng::World& w) {
    Globals& g = G(w);
    const eng::Gamepads& gp = w.gamepads();
    if (paused == 1 && (gp.pressed(pad, eng::PadButton::Start) || gp.pressed(pad, eng::PadButton::Face2)))
        g.pausado = g.pausado ? 0 : 1;
    // The pause would put a running fade to sleep with the level, and the fade's change
    // would come again later: it does not open while the scene is changing.
    if (g.pausado == 1 && paused == 0 && transicaoEmCurso(w)) g.pausado = 0;
    if (g.pausado == 1) {
        paused = paused ? 0 : 1;
        g.pausado = 0;
        if (paused) abre(w);
        else fecha(w);
    }
}

void oPause::abre(eng::World& w) {
    teclasDaPausa(w, false);
    scr_abre_sobreposicao(w, *this, sprite, widgets(w), tipo("oMenuPauseNovo"), {oClock::typeId()});
    G(w).contaTempo = 0;
    scr_envia_evento(w, "button_press_pause", mPressedPauseCount);
}

void oPause::fecha(eng::World& w) {
    scr_fecha_sobreposicao(w, *this, sprite, widgets(w), tipo("oMenuPauseNovo"));
    // The players wake in this frame: the pad's Start or B that closed the pause is not
    // theirs to take again as Enter or as a restart.
    w.gamepads().clear();
    G(w).contaTempo = 1;
    if (oClock* relogio = w.first<oClock>()) relogio->armaSegundo(w);
    teclasDaPausa(w, true);
    scr_envia_evento(w, "button_press_unpause", mPressedUnPauseCount);
}

void oPause::onKeyHeld(eng::World& w, eng::Key k) {
    if (k == eng::Key::Backspace) volta(w);
}

void oPause::volta(eng::World& w) {
    // Held through a change already under way: Backspace stays held and asks again afterwards.
    if (transicaoEmCurso(w)) return;
    scr_ajusta_musica(w, 0, 500);
    const RoomIndex destino = scr_mundo_atual(w);
    w.keyboard().clear(eng::Key::Backspace);   // one press, one request
    scr_transicao(w, destino);
}

void oPause::onSystemNotice(eng::World& w, const eng::SystemNotice& n) { scr_detecta_controle(w, *this, n); }

void oPause::onDraw(eng::World& w, eng::Canvas& c) {
    if (paused != 1) return;
    const Globals& g = G(w);
    const double W = w.sceneWidth(), H = w.sceneHeight();
    if (sprite != eng::kNoPicture) c.drawPicture(sprite, 0, 0, 1);
    c.fillRect(0, 0, W, H, eng::kBlack, 0.8);
    if (g.touchControls) c.drawSprite(w.sprite("sPause"), 1, W - 75, 15, 1, 1, 0, eng::kWhite, 1);
    c.drawSprite(w.sprite("sBarraPause"), 0, 0, H, 1, 1, 0, eng::kWhite, 1);
    int lingua;
    if (g.idioma == "ingles") lingua = 0;
    else if (g.idioma == "portugues") lingua = 1;
    else return;
    struct Legenda { const char* texto[2]; double x, y; };
    const Legenda legendas[] = {
        {{"Sounds", "Sons"}, 81, H - 105},
        {{"Language", "Idioma"}, W - 81, H - 105},
        // Low enough to keep clear of the highlight around the two big buttons above.
        {{"How to play", "Como jogar"}, 105, H / 2 + 34},
        {{"Info", "Info"}, W - 105, H / 2 + 34},
    };
    const eng::FontId fonte = w.font("fSuperSmall");
    for (const Legenda& l : legendas)
        c.drawText(fonte, l.texto[lingua], l.x, l.y, eng::HAlign::Center, eng::VAlign::Middle, eng::kWhite, 1);
    c.drawSprite(w.sprite("sJogoPausado"), lingua, W / 2, 70, 1, 1, 0, eng::kWhite, 1);
}

void oPause::onKeyPressed(eng::World& w, eng::Key k) {
    if (k == eng::Key::Enter) G(w).pausado = G(w).pausado ? 0 : 1;
}

} // namespace quabrix
