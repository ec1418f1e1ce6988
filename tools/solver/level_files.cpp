/*
 * Reads level files into grids, and derives from a grid a text for spotting repeats and a message
 * about crowded buttons. A level passes through reading, parsing, the scene name test and the
 * level rules before its grid is built, and the first layout error stops it and is returned. The
 * shape text and the button check both look at the cells the player can reach with the gate open.
 */
#include "tools/solver/level_files.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace quabrix::levels {

eng::Legend loadLegend(const std::string& sceneDir) {
    const std::string path = sceneDir + "/legend.txt";
    return eng::parseLegend(eng::readTextFile(path), path);
}

std::string levelPath(const std::string& sceneDir, int level) {
    return sceneDir + "/room_level" + std::to_string(level) + ".txt";
}

std::variant<LevelGrid, eng::LayoutError> parseLevel(const std::string& text, const std::string& file,
                                                     const eng::Legend& legend, const std::string& sceneName) {
    auto parsed = eng::parseLayout(text, legend, file);
    if (auto* e = std::get_if<eng::LayoutError>(&parsed)) return *e;
    const auto& layout = std::get<eng::Layout>(parsed);
    if (layout.sceneName != sceneName)
        return eng::LayoutError{file, 1, "the scene is named '" + layout.sceneName + "', expected '" + sceneName + "'"};
    if (auto e = checkLevelRules(layout, file)) return *e;
    return buildLevelGrid(layout, file);
}

std::variant<LevelGrid, eng::LayoutError> loadLevel(const std::string& sceneDir, int level, const eng::Legend& legend) {
    const std::string path = levelPath(sceneDir, level);
    std::string text;
    // A read failure arrives as an exception and leaves as a returned error, so callers handle it
    // like a parse error.
    try {
        text = eng::readTextFile(path);
    } catch (const eng::LayoutFileError& e) {
        return e.error();
    }
    return parseLevel(text, path, legend, "room_level" + std::to_string(level));
}

std::string canonicalShape(const LevelGrid& level) {
    const auto open = reachableCells(level, level.player, true);
    // The bounds start inverted, so the first open cell sets all four. Cropping to them makes the
    // text independent of where the level sits in its grid.
    int c0 = level.columns, c1 = -1, r0 = level.rows, r1 = -1;
    for (int cell = 0; cell < static_cast<int>(open.size()); ++cell)
        if (open[static_cast<std::size_t>(cell)]) {
            c0 = std::min(c0, level.column(cell));
            c1 = std::max(c1, level.column(cell));
            r0 = std::min(r0, level.row(cell));
            r1 = std::max(r1, level.row(cell));
        }
    const int w = c1 - c0 + 1, h = r1 - r0 + 1;
    auto symbol = [&](int c, int r) {
        const int cell = level.index(c0 + c, r0 + r);
        if (!open[static_cast<std::size_t>(cell)]) return '#';
        const bool box = std::count(level.boxes.begin(), level.boxes.end(), cell) > 0;
        const bool goal = std::count(level.goals.begin(), level.goals.end(), cell) > 0;
        // The order of these tests decides what shows where things coincide: the player hides the
        // gate and exit signs, and those hide a box or goal.
        if (cell == level.player) return goal ? '+' : '@';
        if (level.at(cell) == CellKind::Gate) return 'G';
        if (level.at(cell) == CellKind::Exit) return 'X';
        return box ? (goal ? '*' : '$') : (goal ? '.' : ' ');
    };
    std::string best;
    for (int t = 0; t < 8; ++t) {
        const bool turn = t & 4;   // swap the axes
        const int ow = turn ? h : w, oh = turn ? w : h;
        // The size comes first so that layouts with the same run of cells stay apart, such as 2x6
        // and 3x4.
        std::string s = std::to_string(ow) + "x" + std::to_string(oh) + ":";
        for (int y = 0; y < oh; ++y)
            for (int x = 0; x < ow; ++x) {
                // x and y walk the turned picture, sx and sy the original. With w = 3, h = 2 and t
                // = 5, the picture is 2 wide and 3 high, and its corner (0, 0) reads the original
                // cell (2, 0).
                int sx = turn ? y : x, sy = turn ? x : y;
                if (t & 1) sx = w - 1 - sx;
                if (t & 2) sy = h - 1 - sy;
                s.push_back(symbol(sx, sy));
            }
        if (best.empty() || s < best) best = s;
    }
    return best;
}

std::vector<ScreenButton> screenButtons(int w, int h) {
    constexpr int kCorner = 26, kKey = 6;
    std::vector<ScreenButton> buttons = {
        {{10, 15, 70, 70}, kCorner, "the corner button H"},
        {{10, 95, 70, 70}, kCorner, "the corner button P"},
        {{w - 75, 95, 70, 70}, kCorner, "the corner button T"},
        {{w - 75, 5, 70, 80}, kCorner, "the corner button Enter"},   // its key at 5, the pause sign at 15
    };
    // Player 1's and player 2's arrows and the undo squares, as the touch keys take them.
    const auto keys = onScreenKeyRects(w, h);
    for (const auto& k : keys) {
        // Only the first four entries are corner buttons, and the list grows in this loop. A key
        // wholly inside one of them is already covered by that button's wider margin, so it is not
        // listed again.
        const bool corner = std::any_of(buttons.begin(), buttons.begin() + 4, [&](const ScreenButton& b) {
            return k.x >= b.rect.x && k.y >= b.rect.y && k.x + k.w <= b.rect.x + b.rect.w && k.y + k.h <= b.rect.y + b.rect.h;
        });
        if (!corner) buttons.push_back({k, kKey, "an on-screen key"});
    }
    return buttons;
}

std::string buttonClearance(const LevelGrid& level) {
    const int cell = eng::kLayoutCell;
    const auto buttons = screenButtons(level.columns * cell, level.rows * cell);
    const auto open = reachableCells(level, level.player, true);
    for (int i = 0; i < static_cast<int>(open.size()); ++i) {
        if (!open[static_cast<std::size_t>(i)]) continue;
        const int x = level.column(i) * cell, y = level.row(i) * cell;
        for (const auto& b : buttons) {
            const auto& r = b.rect;
            // Both spans must overlap, and touching the edge of the margin counts as clear. With
            // cells of 52 pixels, the first corner button reaches to x = 10 + 70 + 26 = 106, so
            // column 2 at 104 is too close and column 3 at 156 is not.
            if (x < r.x + r.w + b.margin && r.x - b.margin < x + cell && y < r.y + r.h + b.margin &&
                r.y - b.margin < y + cell) {
                const CellKind k = level.at(i);
                const char* what = k == CellKind::Gate ? "the gate" : k == CellKind::Exit ? "the exit"
                                   : std::count(level.goals.begin(), level.goals.end(), i) ? "a goal tile"
                                                                                           : "the floor";
                return std::string(what) + " at (" + std::to_string(level.column(i)) + ", " +
                       std::to_string(level.row(i)) + ") lies under or within " + std::to_string(b.margin) + " pixels of " +
                       b.name;
            }
        }
    }
    return {};
}

}  // namespace quabrix::levels
