#pragma once
// What makes a parsed layout a playable level, and the level reduced to a grid of cells
// for the solver and the checker.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/layout/layout.h"

namespace quabrix {

enum class CellKind : std::uint8_t { Floor, Wall, Gate, Exit };

struct LevelGrid {
    int columns = 16, rows = 10;
    std::vector<CellKind> cells;   // row-major; Floor also stands for cells outside the walls
    std::vector<int> boxes;        // cell indices, in placement order
    std::vector<int> goals;        // uncovered goal tiles of the level's one look
    std::vector<int> exits;
    std::vector<int> scenery;      // cells holding grid scenery (passable, never to be reached)
    int player = -1;
    int gate = -1;
    int marker = -1;
    int goalLook = 1;              // 1: oFechado, 2: oFechado2

    int index(int column, int row) const { return row * columns + column; }
    int column(int cell) const { return cell % columns; }
    int row(int cell) const { return cell / columns; }
    bool inside(int column, int row) const { return column >= 0 && row >= 0 && column < columns && row < rows; }
    CellKind at(int cell) const { return cells[static_cast<std::size_t>(cell)]; }
};

struct ScreenRect {
    int x, y, w, h;
};

// The on-screen keys and undo squares drawn over the view while the touch keys are shown.
std::vector<ScreenRect> onScreenKeyRects(int viewWidth, int viewHeight);

// The grid model, with the checks that the model itself needs: play objects on cells of
// the grid, one player, one gate, one end marker, at least one exit, goal tiles of one look,
// no two things in one cell that cannot share it.
std::variant<LevelGrid, eng::LayoutError> buildLevelGrid(const eng::Layout& layout, const std::string& file);

// Every rule a level must keep to be played: the model's checks, the level's service
// objects, boxes as many as goal tiles with one uncovered, the end marker above an exit,
// the exit out of reach until the gate opens and within reach after, nothing reachable
// under an on-screen key or at the edge of the scene, scenery off the reachable cells,
// and room beside player 1 for player 2.
std::optional<eng::LayoutError> checkLevelRules(const eng::Layout& layout, const std::string& file);

// Cells the player can get to from `from` walking over anything but walls (and the gate
// while it is closed); boxes count as passable since they can be pushed away.
std::vector<bool> reachableCells(const LevelGrid& level, int from, bool gateOpen);

// The layout line that wrote a row of the grid (or the fallback when there is no such row).
int gridRowLine(const eng::Layout& layout, int row, int fallback);

}  // namespace quabrix
