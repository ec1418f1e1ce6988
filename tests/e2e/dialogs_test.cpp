// The program's own boxes as a player meets them, in both languages: the progress-reset
// question from the main menu, the local boards and achievements from the options, and the
// window closed while the question is up.
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/test_support.h"
#include "game/menus/menus.h"
#include "game/shell/rooms.h"
#include "game/shell/shell.h"
#include "tests/e2e/journey.h"

namespace quabrix::e2e {
namespace {

namespace fs = std::filesystem;
using eng::sdl::ModalPanel;
using eng::sdl::testing::pushKey;

struct Words {
    const char* idioma;
    const char* name;
};

const Words kWords[] = {{"ingles", "English"}, {"portugues", "Portuguese"}};

void PrintTo(const Words& w, std::ostream* os) { *os << w.name; }

std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class Dialogs : public JourneyBase, public ::testing::WithParamInterface<Words> {
protected:
    const Words& words() const { return GetParam(); }

    // Level 1 done, so the main menu offers Continue and New game asks first.
    void startWithProgress() {
        {
            eng::Storage storage(saveDir);
            auto ini = storage.open("SaveGame.sav");
            ini.writeReal("Levels", "Level1", 2);
            ini.writeReal("Levels", "Level2", 1);
            ini.writeReal("Tempo", "room_level1", 42);
            ini.writeReal("Tempo", "Total", 42);
            ini.writeString("preferencias", "idioma", words().idioma);
            ini.writeString("preferencias", "tutorial", "false");
            ini.close();
        }
        SessionOptions o;
        o.saveDir = saveDir;
        o.shotDir = shotRoot() / ("dialogs-" + std::string(words().name));
        o.gameDialogs = true;
        session_ = std::make_unique<Session>(o);
        s().services().postScore("qx-board-world-1", 62003);
        s().services().postAchievement("qx-achievement-level-3", 100);
        s().services().postAchievement("qx-achievement-half-hour", 40);
        s().step(10);
        s().tap("Return");   // past the logo
        waitScene(rooms::titulo);
        waitFor([&] { return s().g().passaTela == 1 && w().exists<oMenuNovo>(); }, 10 * 60, "the main menu");
        ASSERT_EQ(w().first<oMenuNovo>()->continuando, 1);
        s().step(5);
    }

    // While a box is up: `each` runs before every frame it shows; a box left up too long
    // fails the test and is closed.
    void whileUp(const std::function<void(int frame, const ModalPanel& box)>& each) {
        s().backend().setModalFrameHook([this, each](int frame) {
            const ModalPanel* box = s().backend().modalPanel();
            ASSERT_NE(box, nullptr);
            ++boxFrames;
            each(frame, *box);
            if (frame == 600) {
                ADD_FAILURE() << "the box stayed up";
                pushKey("Escape", true);
            }
        });
    }

    int boxFrames = 0;
};

TEST_P(Dialogs, TheResetQuestionAndTheBoardsInTheGamesOwnLook) {
    startWithProgress();
    const std::string saveBefore = fileText(saveDir / "SaveGame.sav");

    // New game: the question; the player looks, moves to yes, then thinks better of it.
    whileUp([&](int f, const ModalPanel& box) {
        if (f == 2) {
            EXPECT_EQ(box.focused(), 0) << "the question opens on no";
            s().shot("question");
        }
        if (f == 3) pushKey("Right", true);
        if (f == 5) {
            EXPECT_EQ(box.focused(), 1);
            s().shot("question-on-yes");
        }
        if (f == 6) pushKey("Escape", true);
    });
    s().tap("Down");
    s().tap("Return");
    EXPECT_GT(boxFrames, 6);
    EXPECT_EQ(fileText(saveDir / "SaveGame.sav"), saveBefore) << "no: the progress stays";
    s().step(30);
    EXPECT_EQ(w().sceneIndex(), rooms::titulo) << "and the menu goes on as it was";
    ASSERT_TRUE(w().exists<oMenuNovo>());
    s().shot("main-menu-after-no");

    // Options, then the boards and the achievements from their icons.
    s().tap("Down");
    s().tap("Return");
    waitFor([&] { auto* o = w().first<oConfiguracoes>(); return o && o->paused == 1; }, 10, "the options overlay");
    s().step(5);
    for (bool boards : {true, false}) {
        boxFrames = 0;
        std::size_t rows = 0;
        whileUp([&](int f, const ModalPanel& box) {
            if (f == 2) {
                rows = box.listRows();
                s().shot(boards ? "leaderboards" : "achievements");
            }
            if (f == 3) pushKey("Return", true);
        });
        if (boards) clickOn(*w().first<oRankings>());
        else clickOn(*w().first<oConquistas>());
        EXPECT_GT(boxFrames, 2) << (boards ? "boards" : "achievements");
        EXPECT_EQ(rows, boards ? 7u : 15u) << "every board and achievement of the settings is listed";
    }
    s().backend().setModalFrameHook({});
    s().step(5);
    s().shot("options-after-the-boards");
    quit();
}

// A window closed, or the program told to stop, while the question is up: the answer is no,
// the frame loop ends at once and the save is as it was.
TEST_P(Dialogs, EndingTheProgramWhileTheQuestionIsUpKeepsTheSave) {
    for (bool signal : {false, true}) {
        SCOPED_TRACE(signal ? "SIGTERM" : "the window closed");
        // SDL turns the signal into a quit only where it may catch signals.
        if (signal) setenv("SDL_NO_SIGNAL_HANDLERS", "0", 1);
        startWithProgress();
        const std::string saveBefore = fileText(saveDir / "SaveGame.sav");
        const std::string recordsBefore = fileText(saveDir / "services.json");
        whileUp([&](int f, const ModalPanel&) {
            if (f == 2) pushKey("Right", true);   // on yes: the quit must not take it
            if (f == 4) {
                if (signal) std::raise(SIGTERM);
                else eng::sdl::testing::pushQuit();
            }
        });
        eng::sdl::LoopOptions lo;
        lo.maxFrames = 600;
        lo.paced = false;
        lo.beforeStep = [&](std::int64_t frame, eng::InputFrame& in) {
            if (frame == 1) in.keys.push_back({eng::Key::Down, true});
            if (frame == 3) in.keys.push_back({eng::Key::Down, false});
            if (frame == 5) in.keys.push_back({eng::Key::Enter, true});
        };
        const eng::sdl::LoopStats stats = eng::sdl::runLoop(s().backend(), w(), lo);
        if (signal) setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
        EXPECT_TRUE(stats.quit);
        EXPECT_LT(stats.steps, 10) << "the loop ends right after the box";
        EXPECT_GT(boxFrames, 4);
        quit();
        EXPECT_EQ(fileText(saveDir / "SaveGame.sav"), saveBefore);
        EXPECT_EQ(fileText(saveDir / "services.json"), recordsBefore);
        fs::remove_all(saveDir);
        boxFrames = 0;
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, Dialogs, ::testing::ValuesIn(kWords),
                         [](const ::testing::TestParamInfo<Words>& i) { return std::string(i.param.name); });

} // namespace
} // namespace quabrix::e2e
