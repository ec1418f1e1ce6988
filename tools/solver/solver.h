#pragma once
// Solves a level under the game's rules: boxes are pushed one cell at a time, two in a row
// do not move, nothing passes the closed gate; once every goal tile is covered the boxes
// freeze, the gate opens and the player must still walk out through it to an exit.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/layouts/level_rules.h"

namespace quabrix::solver {

inline constexpr int kMaxBoxes = 10;
inline constexpr int kMaxCells = 192;

struct Options {
    bool lowerBound = true;                // A* with the box-to-goal matching bound; off: breadth-first
    std::size_t maxStates = 6'000'000;     // give up beyond this many distinct states
};

struct Result {
    bool solved = false;
    bool gaveUp = false;       // the state limit was reached before an answer
    int pushes = 0;            // the minimum
    int moves = 0;             // steps of the solution found, walks and pushes, into the exit
    int boxChanges = 0;        // how often the solution turns to another box
    std::size_t states = 0;    // distinct states met
    std::string solution;      // udlr walks, UDLR pushes
    std::string problem;       // why there is no solution
};

Result solve(const LevelGrid& level, const Options& options = {});

struct ReplayResult {
    bool ok = false;
    std::string error;
    int pushes = 0, moves = 0, boxChanges = 0;
};

// Plays a stored solution from the start: every step must do what its letter says (walk or
// push), the last goal tile must freeze the boxes, and the last step must enter an exit.
ReplayResult replay(const LevelGrid& level, std::string_view moves);

}  // namespace quabrix::solver
