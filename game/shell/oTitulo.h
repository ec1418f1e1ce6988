#pragma once
// The title logo: plays its animation, brings the cover figures after its first run, and
// once the intro is over opens the exit confirmation on Backspace or gamepad Select.
#include "engine/core/world.h"
#include "game/shell/gamepad.h"

namespace quabrix {

class oTitulo : public eng::Object<oTitulo>, public ControlSetup {
public:
    static constexpr const char* kName = "oTitulo";
    static constexpr int kQuadroRepouso = 64;
    // The tag line fades in from this frame of the logo, under the letters.
    static constexpr int kQuadroLema = 40;
    static constexpr double kAbaixoLema = 70;

    int criaPersonagem = 1;
    int key_voltar = 0;

    void onCreate(eng::World& w) override;
    void onAlarm(eng::World& w, int index) override;
    void onStep(eng::World& w) override;
    void onKeyHeld(eng::World& w, eng::Key k) override;
    void onSystemNotice(eng::World& w, const eng::SystemNotice& n) override;
    void onAnimationEnd(eng::World& w) override;
    void onDraw(eng::World& w, eng::Canvas& c) override;

    // The steps of the exit confirmation's opening, with the logo suspended last.
    void abreSaida(eng::World& w);
};

} // namespace quabrix
