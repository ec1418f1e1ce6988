// Time to prove all 100 levels: rules, the fewest-push search and the replay of each stored
// solution, as levelcheck does it. Aim: within 60 seconds.

#include <chrono>
#include <cstdio>
#include <string>

#include "tools/solver/level_files.h"
#include "tools/solver/solver.h"

using namespace quabrix;

// Takes the scene folder and the solutions file as optional arguments, in that order. The exit
// status is 1 as soon as one level fails, yet the loop still goes through the rest, so one run
// reports every failure.
int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : QUABRIX_DATA_DIR "/scenes";
    const std::string solutionsPath = argc > 2 ? argv[2] : QUABRIX_DATA_DIR "/solutions.txt";
    const auto legend = levels::loadLegend(dir);
    const auto stored = levels::readSolutions(solutionsPath);
    // Started after the legend and the stored solutions are read, so the total covers the levels
    // alone. Each level's own time includes loading its file.
    const auto begin = std::chrono::steady_clock::now();
    double slowest = 0;
    int slowestLevel = 0, failed = 0;
    std::size_t states = 0;
    for (int n = 1; n <= 100; ++n) {
        const auto t0 = std::chrono::steady_clock::now();
        auto loaded = levels::loadLevel(dir, n, legend);
        bool ok = std::holds_alternative<LevelGrid>(loaded);
        if (ok) {
            const auto& grid = std::get<LevelGrid>(loaded);
            const auto r = solver::solve(grid);
            states += r.states;
            auto s = stored.find(n);
            // The stored solution must need exactly as many pushes as the search found: if the
            // search finds 12, a replay of 14 fails. The test against end() has to come before s
            // is read.
            ok = r.solved && s != stored.end() && solver::replay(grid, s->second).pushes == r.pushes;
        }
        failed += !ok;
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (t > slowest) {
            slowest = t;
            slowestLevel = n;
        }
    }
    const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::printf("levelcheck: 100 levels verified in %.2f s (goal 60 s), %zu states, slowest level %d at %.2f s, %d failed\n",
                total, states, slowestLevel, slowest, failed);
    return failed ? 1 : 0;
}
