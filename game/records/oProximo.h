/*
 * Supplies the base button with its key, row and picture, while acao starts the change of scene
 * and the two event handlers set up and follow the gamepad.
 */
#pragma once
// Key button N, Next: on to the following level.
#include "game/play/oBotaoTecla.h"
#include "game/shell/gamepad.h"

namespace quabrix {

class oProximo : public eng::Object<oProximo, oBotaoTecla>, public ControlSetup {
public:
    static constexpr const char* kName = "oProximo";
    // Passed by reference from both the button and the menu, so the two routes share one count.
    int mPressedNextCount = 0;
    eng::Key tecla() const override { return eng::Key::N; }
    double linhaY() const override { return 0.25; }
    const char* imagem() const override { return "sProximo"; }
    void acao(eng::World& w) override;
    void onCreate(eng::World& w) override;
    void onSystemNotice(eng::World& w, const eng::SystemNotice& n) override;
};

} // namespace quabrix
