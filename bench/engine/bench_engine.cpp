// The cost of one frame: 300 instances, two squares walking among walls, collision queries.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/storage/ini_file.h"

namespace {

using namespace eng;

class bWall : public Object<bWall> {
public:
    static constexpr const char* kName = "bWall";
    void onCreate(World&) override { setMask(0, 0, 52, 52); solid = true; }
};

class bWalker : public Object<bWalker> {
public:
    static constexpr const char* kName = "bWalker";
    void onCreate(World&) override { setMask(0, 0, 52, 52); contactWith(bWall::typeId()); hspeed = 4; }
    void onStep(World& w) override {
        if (World::aligned(*this) && !w.placeFree(*this, x + 52 * (hspeed >= 0 ? 1 : -1), y, {bWall::typeId()}))
            hspeed = -hspeed;
        benchmark::DoNotOptimize(w.instanceAtPoint(x + 26, y + 26, bWall::typeId()));
    }
    void onContact(World&, Instance&) override { hspeed = -hspeed; }
};

class bIdle : public Object<bIdle> {
public:
    static constexpr const char* kName = "bIdle";
    void onStep(World&) override { imageAngle += 1; }
};

void BM_Frame(benchmark::State& state) {
    SpriteRegistry sprites;
    FontRegistry fonts;
    SoundRegistry sounds;
    NullCanvas canvas;
    SilentAudioBackend backend(sounds);
    Audio audio(sounds, backend);
    Platform p;
    p.canvas = &canvas;
    p.audio = &audio;
    p.sprites = &sprites;
    p.fonts = &fonts;
    p.seed = 1;
    World w(p);
    // A 16x10 border of walls (48), two walkers, the rest idle scenery: 300 in all.
    int made = 0;
    for (int c = 0; c < 16; ++c) { w.create<bWall>(c * 52, 0); w.create<bWall>(c * 52, 9 * 52); made += 2; }
    for (int r = 1; r < 9; ++r) { w.create<bWall>(0, r * 52); w.create<bWall>(15 * 52, r * 52); made += 2; }
    w.create<bWalker>(52, 52);
    w.create<bWalker>(52 * 7, 52 * 4);
    made += 2;
    for (; made < 300; ++made) w.create<bIdle>(made, made);
    InputFrame in;
    for (auto _ : state) w.step(in);
}
// Goal: at most 50 microseconds a frame.
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

// A scene opens the save a dozen times while it stays unchanged: an open after the first
// costs next to nothing, whatever the save's size (5 KiB, as played; 15 MiB, past any real
// one). Goal: a few microseconds.
void BM_OpenUnchangedSave(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "quabrix-bench-XXXXXX").string();
    if (::mkdtemp(dir.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        std::ofstream out(dir + "/SaveGame.sav");
        out << "[Levels]\n";
        for (std::size_t written = 0, n = 1; written < static_cast<std::size_t>(state.range(0)); ++n) {
            const std::string line = "Level" + std::to_string(n) + " = 2\n";
            out << line;
            written += line.size();
        }
    }
    {
        Storage storage(dir);
        benchmark::DoNotOptimize(storage.open("SaveGame.sav").readReal("Levels", "Level1", 0));
        for (auto _ : state) benchmark::DoNotOptimize(storage.open("SaveGame.sav").readReal("Levels", "Level1", 0));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OpenUnchangedSave)->Arg(5 << 10)->Arg(15 << 20)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
