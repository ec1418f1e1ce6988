#pragma once
// The thank-you picture after Rate: the next pad button or pointer touch ends the program.
#include "game/shell/gamepad.h"

namespace quabrix {

class oTelaObrigado : public eng::Object<oTelaObrigado>, public ControlSetup {
public:
    static constexpr const char* kName = "oTelaObrigado";
    void onCreate(eng::World& w) override;
    void onStep(eng::World& w) override;
    void onSystemNotice(eng::World& w, const eng::SystemNotice& n) override;
};

} // namespace quabrix
