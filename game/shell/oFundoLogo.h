#pragma once
// The logo screen: clears from black, starts the outside services, and after six seconds,
// a start key or a press goes on to the language choice (first run) or the title.
#include <string>

#include "engine/core/world.h"
#include "game/shell/gamepad.h"

namespace quabrix {

class oFundoLogo : public eng::Object<oFundoLogo>, public ControlSetup {
public:
    static constexpr const char* kName = "oFundoLogo";

    double fadeAlpha = 1;
    double fadeState = -1;
    double fadeSpeed = 0.03;
    int key_inicio = 0;
    std::string selecaoIdioma;
    bool requested = false;   // the screen asks to leave only once

    void onCreate(eng::World& w) override;
    void onAlarm(eng::World& w, int index) override;
    void onStep(eng::World& w) override;
    void onGlobalPointerPressed(eng::World& w) override;
    void onSystemNotice(eng::World& w, const eng::SystemNotice& n) override;
    void onDrawOverlay(eng::World& w, eng::Canvas& c) override;

    void request(eng::World& w);
};

} // namespace quabrix
