// Ten thousand frames of random input from each kind of scene: keys, the mouse, touches, a
// controller plugged and pulled, all at once and in any order. The game must not crash, and
// must not pile up instances, pictures or on-screen keys. Runs headless, so the sanitizer
// build can afford it; every run is the same run, from a fixed seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <memory>
#include <random>

#include "game/shell/rooms.h"
#include "game/shell/shell.h"
#include "game/testing/game_harness.h"

namespace quabrix::e2e {
namespace {

using eng::Key;
using eng::PadAxis;
using eng::PadButton;

struct SceneKind {
    const char* name;
    int scene;
    bool progress;   // a save with 99 levels done (every page and level can be reached), else fresh
};

const SceneKind kKinds[] = {
    {"Logo", rooms::intro, false},          {"LanguageChoice", rooms::idioma, false},
    {"Title", rooms::titulo, true},         {"GameMode", rooms::modo, true},
    {"LevelSelect", rooms::menu1 + 4, true}, {"Tutorial", rooms::tutorial, false},
    {"Level", rooms::level1 + 36, true},    {"LastLevel", rooms::level100, true},
};

void PrintTo(const SceneKind& k, std::ostream* os) { *os << k.name; }

constexpr int kFrames = 10000;
// Away from its own kind of scene this long, the run goes back to it (once no fade runs).
constexpr int kAwayFrames = 120;

const Key kKeys[] = {Key::Enter, Key::Space, Key::Backspace, Key::W, Key::A, Key::S, Key::D, Key::Up, Key::Down,
                     Key::Left, Key::Right, Key::Z, Key::U, Key::P, Key::T, Key::H, Key::N, Key::C, Key::E,
                     Key::M, Key::Escape};
const PadButton kButtons[] = {PadButton::Face1, PadButton::Face2, PadButton::Face3, PadButton::Face4,
                              PadButton::Start, PadButton::Select, PadButton::ShoulderL, PadButton::ShoulderR,
                              PadButton::PadUp, PadButton::PadDown, PadButton::PadLeft, PadButton::PadRight};
const PadAxis kAxes[] = {PadAxis::LeftH, PadAxis::LeftV};

bool sameKind(int a, int b) {
    if (isLevelRoom(a) || isLevelRoom(b)) return isLevelRoom(a) && isLevelRoom(b);
    if (a >= rooms::menu1 && a <= rooms::menu10) return b >= rooms::menu1 && b <= rooms::menu10;
    return a == b;
}

class Player {
public:
    explicit Player(std::uint32_t seed) : rng_(seed) {}

    // This frame's input: a few things change, the rest stays as it was.
    void play(QuabrixHarness& h) {
        auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; };
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); };
        auto coord = [&](double max) { return std::uniform_real_distribution<double>(-20, max + 20)(rng_); };

        if (chance(0.25)) {
            const std::size_t k = static_cast<std::size_t>(pick(static_cast<int>(std::size(kKeys))));
            held_[k] = !held_[k];
            if (held_[k]) h.keyDown(kKeys[k]);
            else h.keyUp(kKeys[k]);
        }
        if (chance(0.01)) letGoKeys(h);
        if (chance(0.05)) h.mouseAt(coord(832), coord(520));
        if (chance(0.04)) {
            mouse_ = !mouse_;
            if (mouse_) h.mouseDown();
            else h.mouseUp();
        }
        if (chance(0.03)) {
            const long long id = 1 + pick(3);
            const std::size_t t = static_cast<std::size_t>(id - 1);
            if (touch_[t]) {
                if (chance(0.5)) h.touchMove(id, coord(832), coord(520));
                else { h.touchUp(id); touch_[t] = false; }
            } else {
                h.touchDown(id, coord(832), coord(520));
                touch_[t] = true;
            }
        }
        if (chance(0.003)) {
            const int pad = pick(2);
            const std::size_t p = static_cast<std::size_t>(pad);
            pads_[p] = !pads_[p];
            if (pads_[p]) h.padConnect(pad);
            else h.padDisconnect(pad);
        }
        for (int pad = 0; pad < 2; ++pad) {
            if (!pads_[static_cast<std::size_t>(pad)]) continue;
            if (chance(0.08))
                h.padButton(pad, kButtons[pick(static_cast<int>(std::size(kButtons)))], chance(0.5) ? 1 : 0);
            if (chance(0.04))
                h.padAxis(pad, kAxes[pick(2)], std::uniform_real_distribution<double>(-1, 1)(rng_));
        }
    }

    void letGoKeys(QuabrixHarness& h) {
        for (std::size_t k = 0; k < std::size(kKeys); ++k)
            if (held_[k]) h.keyUp(kKeys[k]);
        held_.fill(false);
    }

    // Everything let go, as a new harness starts with nothing held.
    void forget() {
        held_.fill(false);
        touch_.fill(false);
        pads_.fill(false);
        mouse_ = false;
    }

private:
    std::mt19937 rng_;
    std::array<bool, std::size(kKeys)> held_{};
    std::array<bool, 3> touch_{};
    std::array<bool, 2> pads_{};
    bool mouse_ = false;
};

std::unique_ptr<QuabrixHarness> boot(const SceneKind& kind) {
    auto h = std::make_unique<QuabrixHarness>(4242);
    if (kind.progress) {
        for (int n = 1; n <= 99; ++n) h->setSaveReal("SaveGame.sav", "Levels", "Level" + std::to_string(n), 2);
        h->setSaveReal("SaveGame.sav", "Levels", "Level100", 1);
        h->setSaveString("SaveGame.sav", "preferencias", "tutorial", "false");
    }
    h->enterScene(kind.scene);
    return h;
}

class RandomInput : public ::testing::TestWithParam<SceneKind> {};

TEST_P(RandomInput, TenThousandFramesLeaveNoCrashAndNothingPiledUp) {
    const SceneKind& kind = GetParam();
    Player player(20240501u + static_cast<std::uint32_t>(kind.scene));
    auto h = boot(kind);
    h->step(30);
    const std::size_t freshInstances = h->world().instanceCount();

    int away = 0, restarts = 0, returns = 0, framesAtHome = 0;
    std::size_t most = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        player.play(*h);
        h->step();
        eng::World& w = h->world();
        most = std::max(most, w.instanceCount());
        if (w.ended()) {
            // The exit screen said yes: the player starts the game again.
            h = boot(kind);
            player.forget();
            ++restarts;
            continue;
        }
        if (sameKind(w.sceneIndex(), kind.scene)) {
            away = 0;
            ++framesAtHome;
        } else if (++away > kAwayFrames && !transicaoEmCurso(w)) {
            player.letGoKeys(*h);
            h->step();
            h->enterScene(kind.scene);
            away = 0;
            ++returns;
        }
    }
    std::cout << "[ " << kind.name << " ] frames at home " << framesAtHome << ", returns " << returns
              << ", restarts " << restarts << ", most instances " << most << "\n";

    // Back in the scene with nothing held: what a fresh entry holds, no more.
    player.letGoKeys(*h);
    h->mouseUp();
    for (long long id = 1; id <= 3; ++id) h->touchUp(id);
    h->step();
    ASSERT_GE(h->stepUntil([&] { return !transicaoEmCurso(h->world()); }, 600), 0);
    h->enterScene(kind.scene);
    h->step(30);
    EXPECT_LE(h->world().instanceCount(), freshInstances + 40) << "instances piled up";
    EXPECT_EQ(h->canvas().livePictures(), 0u) << "a snapshot outlived its overlay";
    EXPECT_LT(most, 2000u);
}

INSTANTIATE_TEST_SUITE_P(SceneKinds, RandomInput, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quabrix::e2e
