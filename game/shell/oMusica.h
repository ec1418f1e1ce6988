#pragma once
// The music controller: on each entry of a scene that holds one it picks the track and
// starts it when it changed and music was audible; in a level it keeps the gain following
// the pause.
#include <array>
#include <string>

#include "engine/core/world.h"

namespace quabrix {

class oMusica : public eng::Object<oMusica> {
public:
    static constexpr const char* kName = "oMusica";

    int musicaTocando = 0;
    std::array<std::string, 3> musicaFase{"xMusicaFase1", "xMusicaFase2", "xMusicaFase3"};
    int numeroMusicasFase = 2;

    void onCreate(eng::World& w) override;
    void onStep(eng::World& w) override;
    void onDraw(eng::World&, eng::Canvas&) override {}
};

// The track a scene asks for by its name, or empty when the scene has none of its own.
// Levels draw one of the three level tracks.
std::string musicaDaCena(eng::World& w, const std::string& sceneName, const oMusica& self);

} // namespace quabrix
