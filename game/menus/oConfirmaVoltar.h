#pragma once
// No on the exit screen (the back icon, top right): back to the title as it was. Pad B too.
#include "game/shell/gamepad.h"
#include "game/shell/oBotaoMenu.h"

namespace quabrix {

class oConfirmaVoltar : public eng::Object<oConfirmaVoltar, oBotaoMenu>, public ControlSetup {
public:
    static constexpr const char* kName = "oConfirmaVoltar";

    void onCreate(eng::World& w) override;
    void onStep(eng::World& w) override;
    void onSystemNotice(eng::World& w, const eng::SystemNotice& n) override;
    oMenu* menuController(eng::World& w) override;
    int menuItem(eng::World& w) override;
    void perform(eng::World& w) override;
};

} // namespace quabrix
