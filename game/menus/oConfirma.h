#pragma once
// Yes on the exit screen: ends the program.
#include "game/shell/oBotaoMenu.h"

namespace quabrix {

class oConfirma : public eng::Object<oConfirma, oBotaoMenu> {
public:
    static constexpr const char* kName = "oConfirma";
    int mPressedConfirmaSaidaCount = 0;

    void onCreate(eng::World& w) override;
    oMenu* menuController(eng::World& w) override;
    int menuItem(eng::World& w) override;
    void perform(eng::World& w) override;
};

} // namespace quabrix
