#pragma once
// A flag of the first-run language choice: released, it chooses "portugues".
#include "engine/core/world.h"
#include "game/shell/oBotaoMenu.h"

namespace quabrix {

class oPortugues : public eng::Object<oPortugues, oBotaoMenu> {
public:
    static constexpr const char* kName = "oPortugues";
    static constexpr int kItem = 1;
    static constexpr const char* kLingua = "portugues";
    int mPressedPortugueseCount = 0;

    void onCreate(eng::World& w) override;
    oMenu* menuController(eng::World& w) override;
    int menuItem(eng::World&) override { return kItem; }
    void perform(eng::World& w) override;
};

} // namespace quabrix
