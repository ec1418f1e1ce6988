// The scene catalogue built from the layouts.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "game/common/game.h"
#include "game/shell/shell.h"
#include "game/testing/game_harness.h"

namespace quabrix {
namespace {

namespace fs = std::filesystem;

// Levels follow one offset: level n sits at index 16 + n, so level 1 is 17, level 7 is 23 and
// level 100 is 116, the last of 117. The menu pages do the same with 3 + n, so page 10 is 13.
TEST(Catalogue, HoldsTheHundredAndSeventeenScenesByName) {
    QuabrixHarness h;
    ASSERT_EQ(h.world().sceneCount(), 117);
    struct Case { int index; const char* name; };
    const Case cases[] = {{0, "room_intro"},     {1, "room_idioma"},    {2, "room_titulo"},
                          {3, "room_modo"},      {4, "room_menu1"},     {13, "room_menu10"},
                          {14, "room_tutorial"}, {15, ""},              {16, ""},
                          {17, "room_level1"},   {23, "room_level7"},   {116, "room_level100"}};
    for (const Case& c : cases) EXPECT_EQ(h.world().sceneDef(c.index).name, c.name) << c.index;
    // The two nameless scenes still take up an index each, which keeps the level offset intact.
    // They hold no placements, and the menu tests enter scene 15 for that reason, as a blank
    // stage.
    EXPECT_TRUE(h.world().sceneDef(15).placements.empty());
    EXPECT_TRUE(h.world().sceneDef(16).placements.empty());
    ASSERT_NE(h.g().settings, nullptr);
}

TEST(Catalogue, ShellScenesHoldWhatTheyMust) {
    QuabrixHarness h;
    struct Case { RoomIndex scene; std::vector<std::string> types; std::vector<std::string> absent; };
    const Case cases[] = {
        {rooms::intro, {"oFundoLogo"}, {"oMusica"}},
        {rooms::idioma, {"oIngles", "oPortugues", "oMenuIdiomaNovo"}, {}},
        {rooms::titulo, {"oTitulo", "oMusica"}, {}},
    };
    // The counts are taken straight after entering, with no frame run, so the types must be there
    // from the scene's start-up. Types are looked up by their registered name, so a renamed type
    // has to be changed in these strings too.
    for (const Case& c : cases) {
        h.enterScene(c.scene);
        for (const auto& t : c.types)
            EXPECT_EQ(h.world().count(eng::TypeRegistry::global().find(t)), 1) << c.scene << " " << t;
        for (const auto& t : c.absent)
            EXPECT_EQ(h.world().count(eng::TypeRegistry::global().find(t)), 0) << c.scene << " " << t;
    }
}

// A data folder of our own: a copy of the real one, with the scene files a test writes over it.
class OwnData : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> n{0};
        // The process id keeps test programs running side by side apart, and the counter separates
        // the tests within one process: the first gets a name ending in -0, the next -1.
        dir = fs::temp_directory_path() / ("quabrix-catalogue-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        copyRealData();
    }
    // Wipes the folder before copying, so a loop can call it between cases and the damage done for
    // one case does not leak into the next.
    void copyRealData() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(fs::path(defaultDataDir()), dir, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& scene, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before install() reads it.
        std::ofstream(dir / "scenes" / (scene + ".txt")) << text;
    }
    // The message of the error installing the game throws, or empty.
    std::string install() {
        eng::HarnessOptions o;
        std::string path = dir.string();
        o.setup = [path](eng::World& w) { installGame(w, GameConfig{path}); };
        try {
            eng::GameHarness h(o);
            EXPECT_EQ(h.world().sceneCount(), 117);
            // Reached when nothing was thrown, so an empty string means the whole catalogue was
            // built. Exceptions not derived from runtime_error pass through and fail the test.
            return {};
        } catch (const std::runtime_error& e) {
            return e.what();
        }
    }
    fs::path dir;
};

TEST_F(OwnData, AMissingLayoutOrLegendIsNamed) {
    // The untouched copy must install first; otherwise the errors below could come from the copy
    // and not from the removed file.
    EXPECT_EQ(install(), "");
    for (const char* file : {"room_level42.txt", "room_tutorial.txt", "legend.txt"}) {
        copyRealData();
        fs::remove(dir / "scenes" / file);
        std::string err = install();
        EXPECT_NE(err.find((dir / "scenes" / file).string() + ": missing"), std::string::npos) << file << ": " << err;
    }
}

TEST_F(OwnData, BrokenLayoutsNameTheirFileAndLine) {
    struct Case { const char* scene; const char* text; const char* where; const char* what; };
    const Case cases[] = {
        {"room_titulo", "scene room_titulo\nsize 832 520\nplace oNadaDisso 0 0\n", "room_titulo.txt:3:", "oNadaDisso"},
        {"room_intro", "scene room_intro\nsize 832 520\nplace oFundoLogo 0\n", "room_intro.txt:3:", ""},
        {"room_idioma", "# fine so far\nscene room_titulo\n", "room_idioma.txt:", "room_titulo"},
        {"room_level5", "scene room_level5\nsize 832 520\n", "room_level5.txt:", ""},   // no player, no gate
    };
    for (const Case& c : cases) {
        copyRealData();
        write(c.scene, c.text);
        std::string err = install();
        EXPECT_NE(err.find((dir / "scenes" / "").string() + c.where), std::string::npos) << c.scene << ": " << err;
        // An empty "what" is found in any string, so those cases rest on the file position alone.
        EXPECT_NE(err.find(c.what), std::string::npos) << c.scene << ": " << err;
    }
}

TEST_F(OwnData, MissingSettingsIsAnError) {
    fs::remove(dir / "settings.txt");
    EXPECT_NE(install().find("settings.txt"), std::string::npos);
}

} // namespace
} // namespace quabrix
