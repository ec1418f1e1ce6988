#pragma once
// Small level scenes for tests, written as grid rows in the characters of the scene legend.
#include <string>
#include <vector>

#include "engine/testing/harness.h"

namespace quabrix {

struct FaseTeste {
    std::vector<std::string> grid;              // rows of up to 16 cells, padded with empty cells
    std::string nome = "room_level1";           // the scene's name (the level it plays as)
    bool servicos = true;                       // oControl, oClock and oPause after the grid
    std::vector<std::string> linhas;            // more layout lines ("place TYPE X Y"), after those
};

// Adds the scene to the harness's world and enters it; returns its scene index.
// Throws std::runtime_error with the layout's error when the text does not parse.
int entraFaseTeste(eng::GameHarness& h, const FaseTeste& fase);
// The same with the defaults.
int entraFaseTeste(eng::GameHarness& h, const std::vector<std::string>& grid);

// The layout text the fixture builds (for a failing test's message).
std::string textoFaseTeste(const FaseTeste& fase);

} // namespace quabrix
