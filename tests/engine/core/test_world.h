#pragma once
// A bare world for engine tests: no game, no assets but the few sprites a test adds.
#include <memory>

#include "engine/core/world.h"
#include "engine/testing/recording.h"

namespace eng::test {

struct BareWorld {
    SpriteRegistry sprites;
    FontRegistry fonts;
    SoundRegistry sounds;
    RecordingCanvas canvas;
    std::unique_ptr<RecordingAudioBackend> backend;
    std::unique_ptr<Audio> audio;
    std::unique_ptr<World> world;
    InputFrame input;

    BareWorld() {
        sprites.add({"sQuad", 4, 52, 52, 0, 0, 4, "none.png"});
        sprites.add({"sButton", 1, 100, 40, 50, 20, 1, "none.png"});
        sounds.add({"xShort", false, 100, "a.wav"});
        sounds.add({"xTrack", true, 45000, "b.wav"});
        backend = std::make_unique<RecordingAudioBackend>(sounds);
        audio = std::make_unique<Audio>(sounds, *backend, 4);
        Platform p;
        p.canvas = &canvas;
        p.audio = audio.get();
        p.sprites = &sprites;
        p.fonts = &fonts;
        p.seed = 7;
        world = std::make_unique<World>(p);
    }
    // One frame with the given one-shot key events; held state persists in `input`.
    void step(std::vector<KeyEvent> keys = {}) {
        InputFrame f = input;
        f.keys = std::move(keys);
        world->step(f);
        input.notices.clear();
    }
    World& w() { return *world; }
};

} // namespace eng::test
