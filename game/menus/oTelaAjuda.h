#pragma once
// The how-to-play pages over an open overlay: three pages, turned by a press below the top
// bar or the d-pad. English pages are frames 0, 2, 4; Portuguese 1, 3, 5.
#include "game/shell/gamepad.h"

namespace quabrix {

class oTelaAjuda : public eng::Object<oTelaAjuda>, public ControlSetup {
public:
    static constexpr const char* kName = "oTelaAjuda";
    void onCreate(eng::World& w) override;
    void onStep(eng::World& w) override;
    void onSystemNotice(eng::World& w, const eng::SystemNotice& n) override;
    void proximaPagina(eng::World& w);
    void paginaAnterior(eng::World& w);
};

} // namespace quabrix
