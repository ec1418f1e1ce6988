#pragma once
// The fade that carries out every change of scene asked for through scr_transicao.
#include <string>

#include "engine/core/world.h"

namespace quabrix {

class oTransicao : public eng::Object<oTransicao> {
public:
    static constexpr const char* kName = "oTransicao";

    double fadeAlpha = 0;
    double fadeState = 1;      // 1 darkening, 0 holding black, -1 clearing
    double fadeSpeed = 0.08;
    int liberaFadeOut = 0;     // set by timer 0: the scene may change
    int io = 1;                // the level hold is still to be armed
    double tempoEspera = 2;    // seconds from the request to the change, for a level
    eng::Color cor1{0, 128, 128};
    eng::Color cor2 = eng::kWhite;
    double xTexto1 = 0, yTexto1 = 0, xTexto2 = 0, yTexto2 = 0;
    std::string mundo1 = "Grass land", mundo2 = "Sand land", mundo3 = "Candy land",
                mundo4 = "Patch land", mundo5 = "Pixel land";

    void onCreate(eng::World& w) override;
    void onAlarm(eng::World& w, int index) override;
    void onDraw(eng::World&, eng::Canvas&) override {}
    void onDrawOverlay(eng::World& w, eng::Canvas& c) override;

    const std::string& nomeMundo(int world) const;
};

} // namespace quabrix
