#pragma once
// The headless harness with the whole game installed.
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
};

} // namespace quabrix
