#pragma once
// The tutorial picture before level 1: locked for three seconds, then a confirm key, pad A or
// Start, or a tap anywhere goes on to level 1.
#include "game/shell/gamepad.h"

namespace quabrix {

class oTelaTutorial : public eng::Object<oTelaTutorial>, public ControlSetup {
public:
    static constexpr const char* kName = "oTelaTutorial";
    static constexpr int kSegundosTrava = 3;
    int liberaPassa = 0;   // 1 once going on is allowed

    void onCreate(eng::World& w) override;
    void onAlarm(eng::World& w, int index) override;
    void onStep(eng::World& w) override;
    void onGlobalPointerReleased(eng::World& w) override;
    void onSystemNotice(eng::World& w, const eng::SystemNotice& n) override;

private:
    void segue(eng::World& w);
};

} // namespace quabrix
