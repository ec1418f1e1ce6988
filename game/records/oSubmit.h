#pragma once
// Key button S, Share: opens the share link after the last level.
#include "game/play/oBotaoTecla.h"

namespace quabrix {

class oSubmit : public eng::Object<oSubmit, oBotaoTecla> {
public:
    static constexpr const char* kName = "oSubmit";
    int mPressedShareCount = 0;
    eng::Key tecla() const override { return eng::Key::S; }
    double linhaY() const override { return 0.25; }
    const char* imagem() const override { return "sSubmit"; }
    void acao(eng::World& w) override;
};

} // namespace quabrix
