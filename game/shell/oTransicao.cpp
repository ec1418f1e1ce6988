#include "game/shell/oTransicao.h"

#include <algorithm>
#include <cstdio>

#include "game/common/globals.h"
#include "game/shell/shell.h"

namespace quabrix {

namespace {
// Drawn over every other overlay.
constexpr int kProfundidadeFade = -1000000;

std::string numero(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}
} // namespace

bool transicaoEmCurso(eng::World& w) {
    // A fade that something else put to sleep still owes its change: it counts too.
    return w.existsSuspended<oTransicao>() || w.existsSuspended<oTransicaoSlide>() ||
           w.existsSuspended<oTransicaoSlideVolta>();
}

void scr_transicao(eng::World& w, RoomIndex target) {
    // One action, one change of scene: a second request while one runs would stack two.
    // Callers ask transicaoEmCurso first, so a refused request has no click or event either.
    if (transicaoEmCurso(w)) return;
    G(w).targetRoom = target;
    w.create<oTransicao>(0, 0);
}

void oTransicao::onCreate(eng::World& w) {
    persistent = true;
    depth = kProfundidadeFade;
    double W = w.sceneWidth(), H = w.sceneHeight();
    xTexto1 = W / 2;
    yTexto1 = H / 2 - 50;
    xTexto2 = W / 2;
    yTexto2 = H / 2;
}

void oTransicao::onAlarm(eng::World&, int index) {
    if (index == 0) liberaFadeOut = 1;
}

const std::string& oTransicao::nomeMundo(int world) const {
    switch (world) {
    case 1: return mundo1;
    case 2: return mundo2;
    case 3: return mundo3;
    case 4: return mundo4;
    default: return mundo5;
    }
}

void oTransicao::onDrawOverlay(eng::World& w, eng::Canvas& c) {
    Globals& g = G(w);
    fadeAlpha = std::clamp(fadeAlpha + fadeState * fadeSpeed, 0.0, 1.0);
    w.log().write("Nível do fadeAlpha: " + numero(fadeAlpha));

    if (fadeAlpha == 1) {
        if (liberaFadeOut) {
            w.gotoScene(g.targetRoom);
            w.activateAll();
            fadeState = -1;
        } else {
            fadeState = 0;
            w.deactivateAllBut(*this);
        }
    }
    if (fadeAlpha == 0 && fadeState == -1) {
        w.destroy(*this);
        return;   // the rest of this frame would be drawn at opacity 0
    }

    c.fillRect(0, 0, w.sceneWidth(), w.sceneHeight(), eng::kBlack, fadeAlpha);

    if (isLevelRoom(g.targetRoom)) {
        int level = levelOfRoom(g.targetRoom);
        std::string linha;
        if (g.idioma == "ingles") linha = "Level " + std::to_string(level);
        else if (g.idioma == "portugues") linha = "Fase " + std::to_string(level);
        if (!linha.empty()) {
            eng::FontId f = w.font("fInterface");
            c.drawText(f, nomeMundo(worldOfLevel(level)), xTexto1, yTexto1, eng::HAlign::Center,
                       eng::VAlign::Middle, cor1, fadeAlpha);
            c.drawText(f, linha, xTexto2, yTexto2, eng::HAlign::Center, eng::VAlign::Middle, cor2, fadeAlpha);
        }
        if (io) {
            alarm[0] = static_cast<int>(tempoEspera * w.frameRate());
            io = 0;
        }
    } else {
        alarm[0] = 1;
    }
}

} // namespace quabrix
