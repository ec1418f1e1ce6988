#pragma once
// What the journeys share: the stored solutions, moves played by keys, pad or touch, and
// waiting for screens, with failures that say where the run stood.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "tests/e2e/session.h"

namespace quabrix::e2e {

// "N moves" per line of data/solutions.txt: udlr walk, UDLR push, for player 1.
const std::map<int, std::string>& solutions();

// Controller buttons in SDL's numbering (checked against the backend's names at start).
namespace padButton {
constexpr int A = 0, B = 1, Back = 4, Start = 6, ShoulderL = 9, ShoulderR = 10, Up = 11, Down = 12, Left = 13,
              Right = 14;
}

// How a move is made: the keyboard (W A S D), the controller's d-pad, or the on-screen keys.
enum class Hand { Keys, Pad, Touch };

// The run stops with this message (gtest reports it as the failure).
[[noreturn]] void fail(const std::string& where, const std::string& what);

class JourneyBase : public ::testing::Test {
protected:
    JourneyBase();
    ~JourneyBase() override;

    Session& s() { return *session_; }
    eng::World& w() { return session_->world(); }

    // Starts the program on the save folder (a quit first, if it runs); shots go under `shots`.
    void start(const std::string& shots);
    // The program ends, as closing its window would; every picture it asked for was there.
    void quit();

    void waitFor(const std::function<bool()>& pred, int maxFrames, const std::string& what);
    // The scene is entered and its fade is over.
    void waitScene(int scene, int maxFrames = 600);
    // Any fade or slide in progress has ended.
    void settle(int maxFrames = 600);

    // One cell for player 1, by the given hand; waits until everything on the grid stands.
    void move(char c, Hand hand);
    void play(const std::string& moves, Hand hand, const std::string& level);
    // The pointer pressed and let go over the middle of an instance's box.
    void clickOn(const eng::Instance& i);
    // A tap on the on-screen key that stands for this key.
    void touchKey(eng::Key k);

    // A pad button pressed for one frame and let go (SDL's numbering).
    void padTap(int button);

    std::filesystem::path saveDir;
    std::unique_ptr<Session> session_;
    std::int64_t framesBefore = 0;   // stepped by the sessions already ended
};

} // namespace quabrix::e2e
