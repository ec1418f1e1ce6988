/*
 * Gives a pad its dead zone and button threshold at set-up, and again when a notice reports it
 * discovered. Set-up raises the flag that the notice handler tests first, so notices that come
 * before it are ignored.
 */
#include "game/shell/gamepad.h"

#include <string>

#include "engine/services/services.h"

namespace quabrix {

namespace {
constexpr double kZonaMorta = 0.5;
constexpr double kLimiarBotao = 0.1;

void ajustaPad(eng::World& w, int pad) {
    w.gamepads().setAxisDeadzone(pad, kZonaMorta);
    w.gamepads().setButtonThreshold(pad, kLimiarBotao);
}
} // namespace

void scr_configura_controle(eng::World& w, ControlSetup& self) {
    self.ligaDetectaControle = 1;
    self.pad = w.system().osType() == eng::OsType::Windows ? 0 : 1;
    ajustaPad(w, self.pad);
}

void scr_detecta_controle(eng::World& w, const ControlSetup& self, const eng::SystemNotice& notice) {
    if (!self.ligaDetectaControle) return;
    bool discovered = notice.kind == eng::NoticeKind::GamepadDiscovered;
    w.log().write(std::string("Event = ") + (discovered ? "gamepad discovered" : "gamepad lost"));
    w.log().write("Pad = " + std::to_string(notice.pad));
    // The pad tuned is the one named in the notice, which may differ from self.pad.
    if (discovered) ajustaPad(w, notice.pad);
}

} // namespace quabrix
