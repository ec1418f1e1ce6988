/*
 * Fills a world from the data folder: object types first, then the settings, then one scene per
 * room. The types must be registered before the scenes load, because each layout names its objects
 * and the names are turned into type ids on the spot. A missing or broken file ends the
 * installation with an exception.
 */
#include "game/common/game.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/layout/layout.h"
#include "engine/services/settings.h"
#include "game/common/globals.h"
#include "game/layouts/level_rules.h"
#include "game/shell/rooms.h"
#include "game/shell/shell.h"

namespace quabrix {

std::string defaultDataDir() {
    if (const char* env = std::getenv("QUABRIX_DATA_DIR")) return env;
    return QUABRIX_DATA_DIR_DEFAULT;
}

namespace {

eng::Legend loadLegend(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) throw std::runtime_error(file.string() + ": missing: the grid characters of the levels");
    return eng::parseLegend(eng::readTextFile(file.string()), file.string());
}

eng::SceneDef loadScene(RoomIndex index, const std::filesystem::path& scenesDir, const eng::Legend& legend) {
    eng::SceneDef def;
    def.name = roomName(index);
    // The index is captured by value because the callback outlives this call. It is set before the
    // early return below, so scenes without a name get their startup too.
    def.startup = [index](eng::World& w) { shellSceneStartup(w, index); };
    if (def.name.empty()) return def;   // the two reserved scenes hold nothing

    std::filesystem::path file = scenesDir / (def.name + ".txt");
    if (!std::filesystem::exists(file)) throw std::runtime_error(file.string() + ": missing: the layout of " + def.name);
    const std::string fileName = file.string();

    auto parsed = eng::parseLayout(eng::readTextFile(fileName), legend, fileName);
    if (auto* err = std::get_if<eng::LayoutError>(&parsed)) throw std::runtime_error(err->text());
    const eng::Layout& layout = std::get<eng::Layout>(parsed);

    // A layout may leave its scene name out, but one that is given must match the room, which
    // catches a file saved under another room's name.
    if (!layout.sceneName.empty() && layout.sceneName != def.name)
        throw std::runtime_error(fileName + ":0: scene " + layout.sceneName + " in the file of " + def.name);
    // Only level rooms are held to these rules; a menu has no player, gate or exit and would fail
    // them.
    if (isLevelRoom(index)) {
        if (auto err = checkLevelRules(layout, fileName)) throw std::runtime_error(err->text());
    }

    def.width = layout.width;
    def.height = layout.height;
    for (const eng::LayoutPlacement& p : layout.placements) {
        // The level rules let names they don't know pass, so a misspelt type is caught here, with
        // its line.
        eng::TypeId t = eng::TypeRegistry::global().find(p.type);
        if (t == eng::kNoType)
            throw std::runtime_error(fileName + ":" + std::to_string(p.line) + ": unknown object type " + p.type);
        def.placements.push_back({t, p.x, p.y});
    }
    return def;
}

} // namespace

void installGame(eng::World& w, const GameConfig& config) {
    registerShellTypes();
    registerPlayTypes();
    registerRecordsTypes();
    registerSelectTypes();
    registerMenusTypes();

    std::filesystem::path data(config.dataDir);
    Globals& g = G(w);
    auto settings = std::make_shared<eng::Settings>(eng::Settings::load(data / "settings.txt"));
    // A page that could never be opened is named now, not found out by a click that does nothing.
    settings->requireHttpsUrls({"storePage", "socialPageGooglePlus", "socialPageFacebook", "shareUrl"});
    g.settingsGuardadas = settings;
    g.settings = settings.get();

    std::filesystem::path scenes = data / "scenes";
    eng::Legend legend = loadLegend(scenes / "legend.txt");
    // Scenes are added in index order, so their order follows the room numbers.
    for (RoomIndex i = 0; i < rooms::count; ++i) w.addScene(loadScene(i, scenes, legend));
}

} // namespace quabrix
