/*
 * Reduces a parsed layout to a grid of cells and decides whether it can be played, stopping at the
 * first broken rule. The grid is built first, with the checks it needs itself; then pieces are
 * counted, and the grid is flooded from the player with the gate shut and again with it open. The
 * exit, edge, key and scenery rules are read off those floods. Errors point at a placement's own
 * line where there is one, else at the grid row or the line above the grid. No pushes are tried,
 * so passing does not prove that the boxes can be solved.
 */
#include "game/layouts/level_rules.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace quabrix {

namespace {

// What a placed object counts as in the checks. The two goal looks are kept apart so that a level
// mixing them can be refused.
enum class Role { Wall, Gate, Box, Goal1, Goal2, Exit, Marker, Player, Scenery, Other, Forbidden };

Role roleOf(const std::string& type) {
    static const std::map<std::string, Role> roles = {
        {"oParede", Role::Wall},          {"oPortaoFechado", Role::Gate},
        {"oMonte", Role::Box},            {"oFechado", Role::Goal1},
        {"oFechado2", Role::Goal2},       {"oSaidaFase", Role::Exit},
        {"oFinal", Role::Marker},         {"oPlayerArrows", Role::Player},
        {"oMoitaInterna", Role::Scenery}, {"oCamelo", Role::Scenery},
        {"oArvorezinha1", Role::Scenery}, {"oObstaculoInterno1Mundo5", Role::Scenery},
        {"oAnimaAgua", Role::Scenery},
        // Made by play itself; a layout that places them starts a level half played.
        {"oPlayerArrows2", Role::Forbidden}, {"oAberto", Role::Forbidden},
        {"oAberto2", Role::Forbidden},       {"oPortaoAberto", Role::Forbidden},
        {"oSeta", Role::Forbidden},
    };
    // A name missing from the table becomes Other and leaves no trace in the grid. A new type that
    // blocks the way must therefore be listed above, or its cell counts as floor.
    auto it = roles.find(type);
    return it == roles.end() ? Role::Other : it->second;
}

bool takesPlay(Role r) { return r != Role::Other && r != Role::Forbidden; }

std::string cellText(int column, int row) {
    std::string text = "(";
    text += std::to_string(column);
    text += ", ";
    text += std::to_string(row);
    text += ")";
    return text;
}

// What has been put in one cell so far. The pointers lead into the layout's placements, so the
// layout must outlive this record.
struct CellContent {
    std::vector<std::pair<Role, const eng::LayoutPlacement*>> items;
    bool has(Role r) const {
        return std::any_of(items.begin(), items.end(), [r](const auto& i) { return i.first == r; });
    }
};

// Pairs that may share a cell: a box or a player on a goal tile, the end marker on a wall or
// on the gate, scenery beside nothing that plays.
bool canShare(Role a, Role b) {
    // Tries the pair both ways round, so the order of placements in the file does not matter. Two
    // of the same role never match, which refuses two boxes in one cell.
    auto pair = [&](Role x, Role y) { return (a == x && b == y) || (a == y && b == x); };
    return pair(Role::Box, Role::Goal1) || pair(Role::Box, Role::Goal2) || pair(Role::Player, Role::Goal1) ||
           pair(Role::Player, Role::Goal2) || pair(Role::Marker, Role::Wall) || pair(Role::Marker, Role::Gate);
}

}  // namespace

// Keys are placed from the nearest edges and the undo squares from the middle, so they follow the
// view's size. In a view 832 by 520, player 1's left key covers y 370 to 440 and the undo squares
// start at x 251 and 511.
std::vector<ScreenRect> onScreenKeyRects(int w, int h) {
    return {
        {10, 15, 70, 70},                            // H
        {10, h - 150, 70, 70},  {150, h - 150, 70, 70},  // player 1 left, right
        {80, h - 220, 70, 70},  {80, h - 80, 70, 70},    // player 1 up, down
        {w - 75, 95, 70, 70},                        // T
        {10, 95, 70, 70},                            // P
        {w - 75, 5, 70, 70},                         // Enter
        {w - 220, h - 150, 70, 70}, {w - 80, h - 150, 70, 70},  // player 2 left, right
        {w - 150, h - 220, 70, 70}, {w - 150, h - 80, 70, 70},  // player 2 up, down
        {w / 2 - 165, h - 80, 70, 70},               // undo squares
        {w / 2 + 95, h - 80, 70, 70},
    };
}

int gridRowLine(const eng::Layout& layout, int row, int fallback) {
    if (row >= 0 && row < static_cast<int>(layout.grid.size())) return layout.gridFirstLine + row;
    return fallback;
}

std::variant<LevelGrid, eng::LayoutError> buildLevelGrid(const eng::Layout& layout, const std::string& file) {
    LevelGrid level;
    level.columns = layout.width / eng::kLayoutCell;
    level.rows = layout.height / eng::kLayoutCell;
    level.cells.assign(static_cast<std::size_t>(level.columns * level.rows), CellKind::Floor);
    const int wholeFileLine = layout.gridFirstLine > 0 ? layout.gridFirstLine - 1 : 1;
    auto fail = [&](int line, std::string message) -> std::variant<LevelGrid, eng::LayoutError> {
        return eng::LayoutError{file, line, std::move(message)};
    };

    // Runs parallel to the level's cells and serves only the sharing check. A cell of the level
    // keeps a single kind, so boxes, goals and the marker go into fields of their own.
    std::vector<CellContent> content(level.cells.size());
    const eng::LayoutPlacement* firstPlayer = nullptr;
    const eng::LayoutPlacement* firstGate = nullptr;
    const eng::LayoutPlacement* firstMarker = nullptr;
    const eng::LayoutPlacement* firstGoal[2] = {nullptr, nullptr};
    for (const auto& p : layout.placements) {
        const Role role = roleOf(p.type);
        if (role == Role::Forbidden) return fail(p.line, p.type + " is made during play and cannot be placed");
        if (!takesPlay(role)) continue;
        const double cx = p.x / eng::kLayoutCell, cy = p.y / eng::kLayoutCell;
        // A position half a cell off gives a fraction such as 1.5 and is refused. The bounds must
        // be tested before the index is computed: column -1 of row 1 would otherwise become the
        // last cell of row 0.
        if (cx != std::floor(cx) || cy != std::floor(cy) || !level.inside(static_cast<int>(cx), static_cast<int>(cy)))
            return fail(p.line, p.type + " at (" + std::to_string(static_cast<int>(p.x)) + ", " +
                                    std::to_string(static_cast<int>(p.y)) + ") is not on a cell of the grid");
        const int cell = level.index(static_cast<int>(cx), static_cast<int>(cy));
        auto& here = content[static_cast<std::size_t>(cell)];
        // The newcomer is compared with everything already in the cell, so a stack of three needs
        // every pair to be allowed. A box and a player on one goal tile fail, since those two
        // cannot share.
        for (const auto& [other, where] : here.items)
            if (!canShare(role, other))
                return fail(p.line, p.type + " and " + where->type + " cannot share the cell " +
                                        cellText(level.column(cell), level.row(cell)));
        here.items.emplace_back(role, &p);
        switch (role) {
            case Role::Wall: level.cells[static_cast<std::size_t>(cell)] = CellKind::Wall; break;
            case Role::Gate:
                if (firstGate) return fail(p.line, "a second closed gate oPortaoFechado; a level has exactly one");
                firstGate = &p;
                level.gate = cell;
                level.cells[static_cast<std::size_t>(cell)] = CellKind::Gate;
                break;
            case Role::Exit:
                level.exits.push_back(cell);
                level.cells[static_cast<std::size_t>(cell)] = CellKind::Exit;
                break;
            case Role::Box: level.boxes.push_back(cell); break;
            case Role::Goal1:
            case Role::Goal2: {
                const int look = role == Role::Goal1 ? 1 : 2;
                if (!firstGoal[look - 1]) firstGoal[look - 1] = &p;
                // Looks at the slot of the other look: look 1 reads index 1 and look 2 reads index
                // 0.
                if (firstGoal[2 - look])
                    return fail(p.line, "goal tiles of both looks (oFechado and oFechado2); a level uses one");
                level.goalLook = look;
                level.goals.push_back(cell);
                break;
            }
            case Role::Marker:
                if (firstMarker) return fail(p.line, "a second end marker oFinal; a level has exactly one");
                firstMarker = &p;
                // The cell's kind is left alone, so a marker on a wall or gate does not open it,
                // whichever of the two was placed first.
                level.marker = cell;
                break;
            case Role::Player:
                if (firstPlayer) return fail(p.line, "a second player 1 oPlayerArrows; a level has exactly one");
                firstPlayer = &p;
                level.player = cell;
                break;
            case Role::Scenery: level.scenery.push_back(cell); break;
            default: break;
        }
    }
    // Absences can be told only after every placement has been read. Past these tests player, gate
    // and marker are real cells, which lets later code index with them without testing for -1;
    // boxes and goals may still be empty.
    if (!firstPlayer) return fail(wholeFileLine, "no player 1 oPlayerArrows; a level has exactly one");
    if (!firstGate) return fail(wholeFileLine, "no closed gate oPortaoFechado; a level has exactly one");
    if (!firstMarker) return fail(wholeFileLine, "no end marker oFinal; a level has exactly one");
    if (level.exits.empty()) return fail(wholeFileLine, "no exit oSaidaFase; a level needs at least one");
    return level;
}

namespace {

// Cells the player can get to with the gate open, nearest first.
std::vector<int> walkingOrder(const LevelGrid& level, int from, bool gateOpen = true) {
    std::vector<bool> seen(level.cells.size(), false);
    std::vector<int> order{from};
    seen[static_cast<std::size_t>(from)] = true;
    const int dc[4] = {1, -1, 0, 0}, dr[4] = {0, 0, 1, -1};
    // A breadth-first search in which the result is also the queue. The vector grows while it is
    // being walked, so the loop goes by index; push_back may move the elements and would leave an
    // iterator dangling.
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int cell = order[i];
        for (int d = 0; d < 4; ++d) {
            const int c = level.column(cell) + dc[d], r = level.row(cell) + dr[d];
            // Tested before the index is made, or a step left from column 0 would land at the end
            // of the row above.
            if (!level.inside(c, r)) continue;
            const int next = level.index(c, r);
            const CellKind kind = level.at(next);
            if (seen[static_cast<std::size_t>(next)] || kind == CellKind::Wall) continue;
            if (kind == CellKind::Gate && !gateOpen) continue;
            // Marked when queued, not when visited, so a cell reached from two sides is listed
            // once.
            seen[static_cast<std::size_t>(next)] = true;
            order.push_back(next);
        }
    }
    return order;
}

}  // namespace

std::vector<bool> reachableCells(const LevelGrid& level, int from, bool gateOpen) {
    std::vector<bool> seen(level.cells.size(), false);
    for (int cell : walkingOrder(level, from, gateOpen)) seen[static_cast<std::size_t>(cell)] = true;
    return seen;
}

std::optional<eng::LayoutError> checkLevelRules(const eng::Layout& layout, const std::string& file) {
    auto built = buildLevelGrid(layout, file);
    if (auto* e = std::get_if<eng::LayoutError>(&built)) return *e;
    const LevelGrid& level = std::get<LevelGrid>(built);
    const int wholeFileLine = layout.gridFirstLine > 0 ? layout.gridFirstLine - 1 : 1;
    auto fail = [&](int line, std::string message) { return eng::LayoutError{file, line, std::move(message)}; };
    auto cellLine = [&](int cell) { return gridRowLine(layout, level.row(cell), wholeFileLine); };

    // These objects have no role in the grid, so building it did not notice them and they are
    // counted here.
    for (const char* service : {"oControl", "oClock", "oPause", "oMusica"}) {
        const auto n = std::count_if(layout.placements.begin(), layout.placements.end(),
                                     [&](const eng::LayoutPlacement& p) { return p.type == service; });
        if (n != 1)
            return fail(wholeFileLine, std::string(n == 0 ? "no " : "more than one ") + service +
                                           "; a level holds exactly one");
    }

    if (level.goals.empty()) return fail(wholeFileLine, "no goal tile");
    if (level.boxes.size() != level.goals.size())
        return fail(wholeFileLine, std::to_string(level.boxes.size()) + " boxes for " +
                                       std::to_string(level.goals.size()) + " goal tiles; they must match");
    // The list holds covered and uncovered goal tiles alike; one without a box on it is enough.
    const bool anyUncovered = std::any_of(level.goals.begin(), level.goals.end(), [&](int g) {
        return std::find(level.boxes.begin(), level.boxes.end(), g) == level.boxes.end();
    });
    if (!anyUncovered) return fail(wholeFileLine, "every goal tile starts under a box; the gate would open at once");

    // With 16 columns, a marker in cell 20 (column 4, row 1) looks at cell 36 (column 4, row 2).
    // The row test must come first in the condition below, because for a marker in the last row
    // this index lies past the end.
    const int below = level.marker + level.columns;
    if (level.row(level.marker) + 1 >= level.rows || level.at(below) != CellKind::Exit)
        return fail(cellLine(level.marker), "the end marker oFinal must stand one cell above an exit");

    // Boxes do not block either flood, so an exit barred only by a box counts as reachable with
    // the gate shut and the level is refused.
    const auto closed = reachableCells(level, level.player, false);
    const auto open = reachableCells(level, level.player, true);
    for (int exit : level.exits)
        if (closed[static_cast<std::size_t>(exit)])
            return fail(cellLine(exit), "the exit at " + cellText(level.column(exit), level.row(exit)) +
                                            " can be reached before the gate opens");
    // Only the exit under the marker has to be within reach; other exits may stay cut off even
    // with the gate open.
    if (!open[static_cast<std::size_t>(below)])
        return fail(cellLine(below), "the exit below the end marker cannot be reached through the open gate");

    // Nearest cells first, so that a leak is reported where the room opens.
    const auto keys = onScreenKeyRects(layout.width, layout.height);
    for (int cell : walkingOrder(level, level.player)) {
        const int c = level.column(cell), r = level.row(cell);
        // Exits are not excepted, so the one under the marker, already known to be reachable,
        // cannot lie at the edge either.
        if (c == 0 || r == 0 || c == level.columns - 1 || r == level.rows - 1)
            return fail(cellLine(cell), "the cell " + cellText(c, r) +
                                            " can be reached and lies at the edge of the scene, open to the outside");
        const int x = c * eng::kLayoutCell, y = r * eng::kLayoutCell;
        // Touching sides do not count as overlap: a key covering x 80 to 150 leaves a cell
        // starting at 150 free.
        for (const auto& k : keys)
            if (x < k.x + k.w && k.x < x + eng::kLayoutCell && y < k.y + k.h && k.y < y + eng::kLayoutCell)
                return fail(cellLine(cell),
                            "the cell " + cellText(c, r) + " can be reached but lies under an on-screen key");
    }
    // Scenery leaves its cell as floor and the flood walks through it, so walls have to keep the
    // players away from it.
    for (int cell : level.scenery)
        if (open[static_cast<std::size_t>(cell)])
            return fail(cellLine(cell), "scenery at " + cellText(level.column(cell), level.row(cell)) +
                                            " stands on a cell the players can reach");

    // Player 2 appears right, left, below or above player 1, on a free cell without a box.
    const int pc = level.column(level.player), pr = level.row(level.player);
    bool roomForTwo = false;
    for (auto [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        if (!level.inside(pc + dc, pr + dr)) continue;
        const int n = level.index(pc + dc, pr + dr);
        const CellKind k = level.at(n);
        // A goal tile counts as free. An exit needs no test: one beside the player would have been
        // reached with the gate shut and refused above.
        if (k == CellKind::Wall || k == CellKind::Gate) continue;
        if (std::find(level.boxes.begin(), level.boxes.end(), n) != level.boxes.end()) continue;
        roomForTwo = true;
    }
    if (!roomForTwo) return fail(cellLine(level.player), "player 1 has no free cell beside it for player 2");
    return std::nullopt;
}

}  // namespace quabrix
