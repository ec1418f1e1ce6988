#pragma once
// A flag of the first-run language choice: released, it chooses "ingles".
#include "engine/core/world.h"
#include "game/shell/oBotaoMenu.h"

namespace quabrix {

class oIngles : public eng::Object<oIngles, oBotaoMenu> {
public:
    static constexpr const char* kName = "oIngles";
    static constexpr int kItem = 0;
    static constexpr const char* kLingua = "ingles";
    int mPressedEnglishCount = 0;

    void onCreate(eng::World& w) override;
    oMenu* menuController(eng::World& w) override;
    int menuItem(eng::World&) override { return kItem; }
    void perform(eng::World& w) override;
};

} // namespace quabrix
