/*
 * Runs two separate effects: falling drops kept in gotas, and a sprite animation that an alarm
 * replays. Each step moves the drops, removes those that have left the scene and adds a burst
 * while habilitaClima is 1.
 */
#include "game/shell/oChuva.h"

#include <algorithm>

#include "game/common/globals.h"

namespace quabrix {

namespace {
constexpr int kTamanhoChuva = 854;
constexpr eng::Color kCinzaClaro{192, 192, 192};
constexpr int kGotasPorRajada = 3;
} // namespace

void oChuva::onCreate(eng::World& w) {
    sprite = w.sprite("sChuva");
    imageIndex = 0;
    imageSpeed = 0;
    G(w).habilitaClima = 1;
    w.random().randomize();
    alarm[0] = w.frameRate() + w.random().range(0, 3) * w.frameRate();
}

void oChuva::onAlarm(eng::World& w, int index) {
    if (index != 0) return;
    w.random().randomize();
    // The alarm arms itself again, one to six times frameRate() ahead: at 60 frames, a draw of 2
    // gives 60 + 120 = 180.
    alarm[0] = w.frameRate() + w.random().range(0, 5) * w.frameRate();
    imageIndex = 0;
    imageSpeed = (w.random().range(0, 5) + 5) * 0.1;
}

void oChuva::onAnimationEnd(eng::World&) {
    imageIndex = 0;
    // Holds frame 0 until the next alarm sets a speed again.
    imageSpeed = 0;
}

void oChuva::onStep(eng::World& w) {
    double bottom = w.sceneHeight();
    for (Gota& g : gotas) g.y += g.speed;
    // A drop's upper end is y - length, so it is removed only when its whole streak is below the
    // scene.
    gotas.erase(std::remove_if(gotas.begin(), gotas.end(), [&](const Gota& g) { return g.y - g.length > bottom; }),
                gotas.end());
    // When habilitaClima is no longer 1, new drops stop but those in the air fall to the end.
    if (G(w).habilitaClima == 1) burst(w, kTamanhoChuva);
}

void oChuva::burst(eng::World& w, int size) {
    for (int i = 0; i < kGotasPorRajada; ++i)
        gotas.push_back({w.random().real(0, size), -w.random().real(0, 40), w.random().real(8, 14),
                         w.random().real(8, 16)});
}

// Above every instance of the scene.
void oChuva::onDrawOverlay(eng::World&, eng::Canvas& c) {
    for (const Gota& g : gotas) c.drawLine(g.x, g.y - g.length, g.x - 2, g.y, 1, kCinzaClaro, 0.6);
}

} // namespace quabrix
