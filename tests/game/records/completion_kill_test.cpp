// A run killed at any moment of a level completion: after a restart the level's progress
// and its time are both in the save, or neither is.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/gfx/gfx.h"
#include "engine/services/fake_services.h"
#include "engine/services/local_services.h"
#include "engine/storage/ini_file.h"
#include "game/common/game.h"
#include "game/play/play.h"
#include "game/records/records.h"

namespace quabrix {
namespace {

namespace fs = std::filesystem;

// The game on the folder as the program builds it: the real storage, local services file
// and analytics file. The game is installed once; each run starts afresh on the folder.
struct GameRun {
    eng::SpriteRegistry sprites;
    eng::FontRegistry fonts;
    eng::SoundRegistry sounds;
    eng::NullCanvas canvas;
    eng::SilentAudioBackend audioBackend{sounds};
    eng::Audio audio{sounds, audioBackend};
    fs::path dir;
    std::optional<eng::Storage> storage;
    std::optional<eng::LocalGameServices> services;
    std::optional<eng::LocalAnalytics> analytics;
    eng::FakeBrowser browser;
    eng::FakeDialog dialog;
    eng::FakeSystemInfo system;
    std::unique_ptr<eng::World> world;

    explicit GameRun(fs::path folder) : dir(std::move(folder)) {
        start();
        eng::Platform p;
        p.canvas = &canvas;
        p.audio = &audio;
        p.storage = &*storage;
        p.services = &*services;
        p.analytics = &*analytics;
        p.browser = &browser;
        p.dialog = &dialog;
        p.system = &system;
        p.sprites = &sprites;
        p.fonts = &fonts;
        p.seed = 1;
        world = std::make_unique<eng::World>(p);
        installGame(*world, GameConfig{defaultDataDir()});
    }

    // What a new run of the program finds: nothing but the files in the folder.
    void start() {
        analytics.reset();
        services.reset();
        storage.reset();
        storage.emplace(dir);
        storage->setWarningSink([](const std::string&) {});
        services.emplace(*storage, eng::LocalGameServices::LanguageGetter{},
                         eng::LocalGameServices::Presenter{});
        analytics.emplace(*storage);
    }

    int firstLevelToPlay() {
        auto ini = storage->open("SaveGame.sav");
        for (int n = 1; n <= 100; ++n)
            if (ini.readReal("Levels", "Level" + std::to_string(n), 0) != 2) return n;
        return 0;
    }

    // Level n played in n seconds, then its exit reached.
    void complete(int n) {
        eng::World& w = *world;
        w.enterSceneNow(n + 16);
        oClock* clock = w.first<oClock>();
        auto* player = w.first<oPlayerArrows>();
        eng::Instance* exit = nullptr;
        for (eng::Instance* e : w.all(oSaidaFase::typeId()))
            if (eng::World::aligned(*e)) exit = e;
        if (!clock || !player || !exit) ::_exit(3);
        clock->levelTime = n;
        clock->totalTime += n;
        scr_conclui_fase(w, *player, *exit);
    }
};

// What a restart finds: every completed level has its time, no time lacks its level, and
// the total is the sum of the times.
::testing::AssertionResult progressAndTimesTogether(const fs::path& dir, int& completed) {
    eng::Storage storage(dir);
    auto ini = storage.open("SaveGame.sav");
    double sum = 0;
    completed = 0;
    for (int n = 1; n <= 100; ++n) {
        const bool done = ini.readReal("Levels", "Level" + std::to_string(n), 0) == 2;
        const double time = ini.readReal("Tempo", "room_level" + std::to_string(n), -1);
        if (done != (time >= 0))
            return ::testing::AssertionFailure()
                   << "level " << n << (done ? " is completed without its time" : " has a time but is not completed");
        if (done && time != n) return ::testing::AssertionFailure() << "level " << n << " holds time " << time;
        if (done) {
            sum += time;
            ++completed;
        }
    }
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".tmp.") != std::string::npos)
            return ::testing::AssertionFailure() << entry.path() << " is left from a killed run";
    const double total = ini.readReal("Tempo", "Total", 0);
    if (total != sum) return ::testing::AssertionFailure() << "total " << total << " for level times of " << sum;
    return ::testing::AssertionSuccess();
}

TEST(CompletionKilled, ProgressAndTimeAreSavedTogetherWhateverTheMomentOfTheKill) {
    const fs::path dir = fs::temp_directory_path() / ("quabrix-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    GameRun game(dir);
    std::mt19937 random(20261227);
    // Each run says when a completion begins; the kill comes during or just after the first,
    // second or third of its completions, at a random moment. A completion takes a
    // millisecond or less here.
    std::uniform_int_distribution<int> nth(1, 3), delayUs(0, 1500);
    int completed = 0, rounds = 0, played = 0;
    for (int kill = 0; kill < 100; ++kill) {
        int begins[2];
        ASSERT_EQ(::pipe(begins), 0);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(begins[0]);
            game.start();
            while (const int n = game.firstLevelToPlay()) {
                if (::write(begins[1], "c", 1) != 1) ::_exit(4);
                game.complete(n);
            }
            ::_exit(0);
        }
        ::close(begins[1]);
        const int wanted = nth(random);
        int begun = 0;
        char byte = 0;
        while (begun < wanted && ::read(begins[0], &byte, 1) == 1) ++begun;
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        ::close(begins[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(begun > 0 && (WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)))
            << "the run failed before it was killed";
        ASSERT_TRUE(progressAndTimesTogether(dir, completed)) << "after kill " << kill + 1;
        played += begun - 1;
        if (completed == 100) {   // all played: start again on a fresh save
            for (const auto& entry : fs::directory_iterator(dir)) fs::remove(entry.path());
            ++rounds;
        }
    }
    EXPECT_GE(completed + rounds * 100, played) << "completions that were over before the kill are lost";
    fs::remove_all(dir);
}

} // namespace
} // namespace quabrix
