#pragma once
// The game-mode screen: loads the player mode and the two characters, makes the screen's
// controls and menu, and draws the mode title and the player labels.
#include <string>

#include "engine/core/instance.h"
#include "engine/core/world.h"

namespace quabrix {

class oGameMode : public eng::Object<oGameMode> {
public:
    static constexpr const char* kName = "oGameMode";
    std::string selecaoModoJogador, personagemUm, personagemDois;   // as read from the save

    void onCreate(eng::World& w) override;
    void onDraw(eng::World& w, eng::Canvas& c) override;
};

} // namespace quabrix
