#pragma once
// The standing figure of player 1's character in the two-player modes; a swap shows at once.
#include "engine/core/instance.h"
#include "engine/core/world.h"

namespace quabrix {

class oJogadorUm : public eng::Object<oJogadorUm> {
public:
    static constexpr const char* kName = "oJogadorUm";
    void onCreate(eng::World& w) override;
    void onDraw(eng::World& w, eng::Canvas& c) override;
};

} // namespace quabrix
