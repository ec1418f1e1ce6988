#pragma once
// The standing figure of player 2's character in the two-player modes; a swap shows at once.
#include "engine/core/instance.h"
#include "engine/core/world.h"

namespace quabrix {

class oJogadorDois : public eng::Object<oJogadorDois> {
public:
    static constexpr const char* kName = "oJogadorDois";
    void onCreate(eng::World& w) override;
    void onDraw(eng::World& w, eng::Canvas& c) override;
};

} // namespace quabrix
