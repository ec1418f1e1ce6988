#pragma once
// A world with the scene names of the game but nothing in them: enough for the progress and
// time rules, which read only the scene's name, the save file and the services.
#include <string>

#include "engine/testing/harness.h"

namespace quabrix::testing {

inline eng::HarnessOptions bareWorldOptions() {
    eng::HarnessOptions o;
    o.loadAssets = false;
    o.setup = [](eng::World& w) {
        for (int i = 0; i < 117; ++i) {
            eng::SceneDef def;
            def.name = i >= 17 ? "room_level" + std::to_string(i - 16) : "room_other" + std::to_string(i);
            w.addScene(def);
        }
    };
    return o;
}

class BareWorld : public eng::GameHarness {
public:
    BareWorld() : eng::GameHarness(bareWorldOptions()) {}
    void enterLevel(int n) { enterScene(n + 16); }
    double level(int n) { return saveReal("SaveGame.sav", "Levels", "Level" + std::to_string(n), -1); }
    void setLevel(int n, double v) { setSaveReal("SaveGame.sav", "Levels", "Level" + std::to_string(n), v); }
    void setLevelTime(int n, double s) {
        setSaveReal("SaveGame.sav", "Tempo", "room_level" + std::to_string(n), s);
    }
};

} // namespace quabrix::testing
