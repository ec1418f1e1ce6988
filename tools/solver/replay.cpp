/*
 * Plays a string of moves on a level letter by letter and either confirms that it ends on an exit
 * or stops at the first illegal step with a message. The player cell, the box list and the frozen
 * flag carry the state between steps: once the goals are covered, the gate opens and pushing ends.
 * Counts are kept on the way, so a failed result still holds those up to the bad step.
 */
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tools/solver/solver.h"

namespace quabrix::solver {

ReplayResult replay(const LevelGrid& level, std::string_view moves) {
    ReplayResult r;
    std::vector<int> boxes = level.boxes;
    // Yields boxes.size() when no box is there. The list is never reordered, so an index names the
    // same box throughout.
    auto boxAt = [&](int cell) {
        return static_cast<int>(std::find(boxes.begin(), boxes.end(), cell) - boxes.begin());
    };
    auto covered = [&] {
        return std::all_of(level.goals.begin(), level.goals.end(),
                           [&](int g) { return boxAt(g) < static_cast<int>(boxes.size()); });
    };
    bool frozenBoxes = false;
    int player = level.player, lastBox = -1;
    const int dc[4] = {0, 0, -1, 1}, dr[4] = {-1, 1, 0, 0};
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const char m = moves[i];
        const char* walks = "udlr";
        const char* pushes = "UDLR";
        const char* w = std::strchr(walks, m);
        const char* p = std::strchr(pushes, m);
        const std::string at = "step " + std::to_string(i + 1) + " '" + std::string(1, m) + "'";
        // strchr also finds the terminating zero of its string, so a zero character has to be
        // refused separately.
        if (m == '\0' || (!w && !p)) {
            r.error = at + ": not a move letter";
            return r;
        }
        const int d = static_cast<int>(w ? w - walks : p - pushes);
        auto passable = [&](int c, int rr) {
            if (!level.inside(c, rr)) return false;
            const CellKind k = level.at(level.index(c, rr));
            return k != CellKind::Wall && (k != CellKind::Gate || frozenBoxes);
        };
        const int pc = level.column(player) + dc[d], pr = level.row(player) + dr[d];
        if (!passable(pc, pr)) {
            r.error = at + ": walks into a wall or the closed gate";
            return r;
        }
        const int target = level.index(pc, pr);
        const int box = boxAt(target);
        const bool hitsBox = box < static_cast<int>(boxes.size());
        if (hitsBox != (p != nullptr)) {
            r.error = at + (hitsBox ? ": meets a box but is written as a walk" : ": is written as a push but meets no box");
            return r;
        }
        if (hitsBox) {
            if (frozenBoxes) {
                r.error = at + ": pushes a box after the boxes froze";
                return r;
            }
            const int bc = pc + dc[d], br = pr + dr[d];
            // The gate needs no test of its own here: the boxes are not frozen yet, so passable
            // already refuses it.
            if (!passable(bc, br) || level.at(level.index(bc, br)) == CellKind::Exit ||
                boxAt(level.index(bc, br)) < static_cast<int>(boxes.size())) {
                r.error = at + ": the box cannot move there";
                return r;
            }
            // Pushing boxes 0, 0, 1, 0 counts 2 changes; the first push counts none because
            // lastBox is still -1.
            if (lastBox >= 0 && box != lastBox) ++r.boxChanges;
            lastBox = box;
            boxes[static_cast<std::size_t>(box)] = level.index(bc, br);
            ++r.pushes;
            // Only a push can change which goals are covered, so walks skip this test.
            if (covered()) frozenBoxes = true;
        }
        player = target;
        ++r.moves;
        if (level.at(player) == CellKind::Exit) {
            if (i + 1 != moves.size()) {
                r.error = at + ": reaches the exit before the last step";
                return r;
            }
            r.ok = true;
            return r;
        }
    }
    r.error = frozenBoxes ? "the moves end before the exit" : "the moves end before every goal tile is covered";
    return r;
}

}  // namespace quabrix::solver
