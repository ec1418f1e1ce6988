#pragma once
// Solves a level under the game's rules: boxes are pushed one cell at a time, two in a row
// do not move, nothing passes the closed gate; once every goal tile is covered the boxes
// freeze, the gate opens and the player must still walk out through it to an exit.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
    int moves = 0;             // the fewest steps, walks and pushes, into the exit among fewest-push solutions
    int boxChanges = 0;        // the fewest turns to another box among fewest-push solutions
    int subProblems = 0;       // parts of that solution that share no box with the others
    int awayPushes = 0;        // pushes of that solution taking a box further from every goal tile
    std::size_t states = 0;    // distinct states met proving the minimum
    std::string solution;      // a fewest-move one of the fewest-push solutions: udlr walks, UDLR pushes
    std::string problem;       // why there is no solution
};

// The fewest pushes; then, among the solutions with that many, the fewest moves (the stored
// solution) and the fewest box changes, with the measures read off the fewest-change one.
Result solve(const LevelGrid& level, const Options& options = {});

// A person's first try: greedy best-first on the summed push distances of the boxes to their
// nearest goal tiles. Returns the states expanded until solved, or `cap` when it gets no further.
std::size_t greedyEffort(const LevelGrid& level, std::size_t cap);

// Cuts of a push sequence (the box each push moves, by name) after which no box that has
// moved moves again: the solution falls into that many plus one independent parts.
int independentParts(const std::vector<int>& boxOfPush);

struct ReplayResult {
    bool ok = false;
    std::string error;
    int pushes = 0, moves = 0, boxChanges = 0;
};

// Plays a stored solution from the start: every step must do what its letter says (walk or
// push), the last goal tile must freeze the boxes, and the last step must enter an exit.
ReplayResult replay(const LevelGrid& level, std::string_view moves);

}  // namespace quabrix::solver
