#pragma once
// Key button C, Continue: a request to close the pause.
#include "game/play/oBotaoTecla.h"

namespace quabrix {

class oContinuar : public eng::Object<oContinuar, oBotaoTecla> {
public:
    static constexpr const char* kName = "oContinuar";
    int mPressedResumeCount = 0;   // kept, never sent
    eng::Key tecla() const override { return eng::Key::C; }
    double linhaY() const override { return 0.25; }
    const char* imagem() const override { return "sContinuar"; }
    void acao(eng::World& w) override;
};

} // namespace quabrix
