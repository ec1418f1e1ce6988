/*
 * Turns rows of characters into a scene the harness can run. The fixture is first written out as
 * layout text, which then goes through the engine's own parser with the scene legend. The
 * resulting placements become a scene definition that is added to the world and entered. Object
 * types are looked up by name, so they must be registered before a scene is built.
 */
#include "game/testing/fixture.h"

#include <stdexcept>

#include "engine/layout/layout.h"
#include "game/common/game.h"

namespace quabrix {

namespace {
const eng::Legend& legenda() {
    // Read and parsed on first use, then shared by later calls.
    static const eng::Legend legend = [] {
        const std::string file = defaultDataDir() + "/scenes/legend.txt";
        return eng::parseLegend(eng::readTextFile(file), file);
    }();
    return legend;
}
} // namespace

std::string textoFaseTeste(const FaseTeste& fase) {
    std::string text = "scene " + fase.nome + "\nsize 832 520\ngrid\n";
    for (std::string row : fase.grid) {
        // A row "ab" gets 14 '~' cells; a row of 16 or more passes unchanged.
        if (row.size() < 16) row.append(16 - row.size(), '~');
        text += row + "\n";
    }
    text += "end\n";
    if (fase.servicos) text += "place oControl 0 0\nplace oClock 0 0\nplace oPause 0 0\n";
    for (const std::string& l : fase.linhas) text += l + "\n";
    return text;
}

int entraFaseTeste(eng::GameHarness& h, const FaseTeste& fase) {
    const std::string text = textoFaseTeste(fase);
    auto parsed = eng::parseLayout(text, legenda(), "fixture");
    if (auto* err = std::get_if<eng::LayoutError>(&parsed)) throw std::runtime_error(err->text() + "\n" + text);
    const eng::Layout& layout = std::get<eng::Layout>(parsed);
    eng::SceneDef def;
    def.name = layout.sceneName;
    def.width = layout.width;
    def.height = layout.height;
    for (const eng::LayoutPlacement& p : layout.placements) {
        const eng::TypeId t = eng::TypeRegistry::global().find(p.type);
        // Thrown before addScene, so a failed fixture leaves no half-built scene in the world.
        if (t == eng::kNoType) throw std::runtime_error("fixture: unknown object type " + p.type);
        def.placements.push_back({t, p.x, p.y});
    }
    const int index = h.world().addScene(std::move(def));
    h.enterScene(index);
    return index;
}

int entraFaseTeste(eng::GameHarness& h, const std::vector<std::string>& grid) {
    FaseTeste fase;
    fase.grid = grid;
    return entraFaseTeste(h, fase);
}

} // namespace quabrix
