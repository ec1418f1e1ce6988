#pragma once
// The close icon of the help and credits pictures: a release over it, or pad A, B, Start or
// Select, brings the overlay back as it was.
#include "game/shell/gamepad.h"

namespace quabrix {

class oFechar : public eng::Object<oFechar>, public ControlSetup {
public:
    static constexpr const char* kName = "oFechar";
    void onCreate(eng::World& w) override;
    void onStep(eng::World& w) override;
    void onPointerPressed(eng::World& w) override;
    void onPointerReleased(eng::World& w) override;
    void onPointerOver(eng::World& w) override;
    void onSystemNotice(eng::World& w, const eng::SystemNotice& n) override;
};

} // namespace quabrix
