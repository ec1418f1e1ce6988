#pragma once
// Key button E, Restart: the level again through the fade.
#include "game/play/oBotaoTecla.h"

namespace quabrix {

class oRecomecarPause : public eng::Object<oRecomecarPause, oBotaoTecla> {
public:
    static constexpr const char* kName = "oRecomecarPause";
    int mPressedRestartFromPauseCount = 0;
    eng::Key tecla() const override { return eng::Key::E; }
    double linhaY() const override { return 0.40; }
    const char* imagem() const override { return "sRecomecarPause"; }
    void acao(eng::World& w) override;
};

} // namespace quabrix
