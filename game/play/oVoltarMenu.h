#pragma once
// Key button M, Back: to the furthest open level-select page.
#include "game/play/oBotaoTecla.h"

namespace quabrix {

class oVoltarMenu : public eng::Object<oVoltarMenu, oBotaoTecla> {
public:
    static constexpr const char* kName = "oVoltarMenu";
    int mPressedReturnMenuCount = 0;
    eng::Key tecla() const override { return eng::Key::M; }
    double linhaY() const override { return 0.55; }
    const char* imagem() const override { return "sVoltarMenu"; }
    void acao(eng::World& w) override;
};

} // namespace quabrix
