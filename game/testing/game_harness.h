#pragma once
// The headless harness with the whole game installed.
#include <string>

#include "engine/testing/harness.h"
#include "game/common/game.h"
#include "game/common/globals.h"

namespace quabrix {

inline eng::HarnessOptions gameOptions(std::uint32_t seed = 12345) {
    eng::HarnessOptions o;
    o.seed = seed;
    o.setup = [](eng::World& w) { installGame(w, GameConfig{defaultDataDir()}); };
    return o;
}

// A harness with the game installed, on a fresh save folder.
class QuabrixHarness : public eng::GameHarness {
public:
    explicit QuabrixHarness(std::uint32_t seed = 12345) : eng::GameHarness(gameOptions(seed)) {}
    Globals& g() { return G(world()); }

    // A level's track playing, so the sound gate is open; the sounds are registered when the
    // build made none.
    void playLevelMusic() {
        registerSound("xMusicaFase1", true);
        for (const char* s : {"xClick", "xPause", "xAbriu", "xFimFase"}) registerSound(s, false);
        g().musica = sounds().find("xMusicaFase1");
        audio().play(g().musica, 10, true);
    }
    // How many times a sound was started.
    int timesStarted(const std::string& name) {
        const eng::SoundId s = sounds().find(name);
        int n = 0;
        for (const auto& st : audioBackend().started) n += st.sound == s;
        return n;
    }

private:
    void registerSound(const std::string& name, bool music) {
        if (sounds().find(name) == eng::kNoSound) sounds().add({name, music, music ? 600000 : 500, ""});
    }
};

} // namespace quabrix
