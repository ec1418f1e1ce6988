// What a player's machine may do to the game, on the real backend: a damaged save, no sound
// device, a controller pulled out mid-move, the window resized or minimised while the
// screen changes. The game goes on, keeps what it can and loses nothing it need not.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <sstream>

#include "engine/sdl/test_support.h"
#include "game/menus/menus.h"
#include "game/play/play.h"
#include "game/select/oAvancaMundo.h"
#include "game/select/oGameMode.h"
#include "game/select/oMenuFasesNovo.h"
#include "game/select/oPlayerMode.h"
#include "game/select/oVoltaMundo.h"
#include "game/shell/oTransicao.h"
#include "game/shell/oTransicaoSlide.h"
#include "game/shell/rooms.h"
#include "game/shell/shell.h"
#include "tests/e2e/journey.h"

namespace quabrix::e2e {
namespace {

namespace fs = std::filesystem;

// Binary mode brings the bytes back exactly as stored, NULs included, which the comparison of the
// kept copy with the original depends on. A file that cannot be opened gives an empty string.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The save folder may not exist yet when a test plants a file, so it is made first. The stream is
// a temporary and closes at the end of its statement, so the bytes are on disk when this returns.
void writeBytes(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// The way into the game that these tests share. toMainMenu launches and must come first;
// toLevelSelect expects the main menu with its cursor on the first item; toLevel1 calls
// toLevelSelect itself, so a test calls one or the other.
class Robustness : public JourneyBase {
protected:
    // From the logo to a live main menu; the language chosen first if the game asks.
    void toMainMenu(const std::string& shots = "") {
        start(shots);
        s().step(5);
        s().tap("Return");
        // Whether the language is asked depends on the save, so either scene is accepted here and
        // the choice is answered below if it came up.
        waitFor([&] { return w().sceneIndex() == rooms::idioma || w().sceneIndex() == rooms::titulo; }, 120,
                "the language choice or the title");
        if (w().sceneIndex() == rooms::idioma) {
            settle();
            s().tap("Return");   // English
        }
        waitScene(rooms::titulo);
        // Being in the title scene is not enough: the menu appears later, and a key tapped before
        // it is live would not reach it. The limit is 600 frames, ten seconds at 60 a second.
        waitFor([&] { return s().g().passaTela == 1 && w().exists<oMenuNovo>(); }, 10 * 60, "the main menu");
    }

    // Play (or Continue), then Continue on the game-mode screen.
    void toLevelSelect() {
        s().tap("Return");
        waitScene(rooms::modo);
        s().tap("Down");
        s().tap("Down");
        s().tap("Return");
        // The page object can exist while the transition is still running, so both are checked
        // before a caller presses the next key.
        waitFor([&] { return w().exists<oMenuFasesNovo>() && !transicaoEmCurso(w()); }, 600, "a level-select page");
    }

    // Level 1 through the tutorial, from page 1.
    void toLevel1() {
        toLevelSelect();
        s().tap("Return");
        waitScene(rooms::tutorial);
        // The tutorial stays up for 182 frames, three seconds and two frames, before Return is
        // expected to close it.
        s().step(3 * 60 + 2);
        s().tap("Return");
        waitScene(rooms::level1);
        // Callers take the player's pointer straight after this, so it has to exist by the time
        // the method returns.
        waitFor([&] { return w().exists<oPlayerArrows>(); }, 10, "player 1");
    }
};

// --- damaged save files -----------------------------------------------------------------------

struct Damage {
    // Doubles as the suffix of the test's name, which GoogleTest limits to letters, digits and
    // underscores.
    const char* name;
    // A function rather than a string, so the ten-megabyte case is built when its test runs and
    // not at program start.
    std::function<std::string()> bytes;
    int afterLogo;          // the scene the logo leads to: the language choice or the title
    const char* idioma;     // the language the game then speaks
    double level1;          // "Level1" as the game reads it
    bool copyKept;          // something could not be read: a copy is kept aside before the rewrite
};

// Readable entries placed ahead of the overlong line in TenMegabyteLine: Portuguese and Level1=2
// must survive although a later line cannot be read.
const std::string kGoodStart = "[preferencias]\nidioma=portugues\ntutorial=false\n[Levels]\nLevel1=2\n";

const Damage kDamages[] = {
    {"BinaryGarbage",
     [] {
         // A fixed seed gives the same 65536 bytes in each run, so a failure can be repeated.
         std::mt19937 bits(7);
         std::string out(64 * 1024, '\0');
         for (char& c : out) c = static_cast<char>(bits() & 0xff);
         return out;
     },
     rooms::idioma, "ingles", 0, true},
    {"TenMegabyteLine", [] { return kGoodStart + "Level2=" + std::string(10 << 20, '7') + "\nLevel3=1\n"; },
     rooms::titulo, "portugues", 2, true},
    {"MissingBrackets", [] { return std::string("Levels]\nLevel1=2\n[preferencias\nidioma=portugues\ntutorial=false\n"); },
     rooms::idioma, "ingles", 0, true},
    {"TextForNumbers",
     [] {
         // These lines are well formed and just hold words where numbers belong. Level1=two
         // therefore reads as the default 0, the language is still taken, and no copy is set
         // aside.
         return std::string("[Levels]\nLevel1=two\nLevel2=1x\n[preferencias]\nidioma=portugues\ntutorial=false\n"
                            "[Tempo]\nTotal=lots\nSegundos=many\n");
     },
     rooms::titulo, "portugues", 0, false},
    {"NulBytes",
     [] { return std::string("[preferencias]\nidioma=portu\0gues\ntutorial=false\n[Levels]\nLevel1=2\n\0\0\0\n", 65); },
     rooms::titulo, "ingles", 2, true},
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failures; without it
// the struct would appear as raw bytes.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class DamagedSave : public Robustness, public ::testing::WithParamInterface<Damage> {};

// Plants the damage, plays through screens that write the save, quits, and then judges the files
// left on disk. The same route serves all kinds of damage; the table says where it may branch.
TEST_P(DamagedSave, TheGameStartsPlaysAndSavesCleanKeepingWhatItCouldNotRead) {
    const Damage& d = GetParam();
    const std::string original = d.bytes();
    writeBytes(saveDir / "SaveGame.sav", original);

    start("");
    s().step(5);
    s().tap("Return");
    waitFor([&] { return w().sceneIndex() == d.afterLogo; }, 120, "the scene after the logo");
    // Asked before the language choice or the game-mode screen writes anything, so this is the
    // game's reading of the damaged file itself.
    EXPECT_EQ(s().saveReal("Levels", "Level1", 0), d.level1);
    if (w().sceneIndex() == rooms::idioma) {
        settle();
        s().tap("Return");   // English, and the first write of the save
    }
    waitScene(rooms::titulo);
    waitFor([&] { return w().exists<oMenuNovo>(); }, 10 * 60, "the main menu");
    EXPECT_EQ(s().g().idioma, d.idioma);

    // Two players: the game-mode screen writes the save.
    s().tap("Return");
    waitScene(rooms::modo);
    s().tap("Return");
    // None of the readable inputs holds a modo entry, so twoPlayersOne must have been written by
    // this Return. The default "?" makes a missing entry fail.
    EXPECT_EQ(s().saveString("preferencias", "modo", "?"), "twoPlayersOne");
    s().tap("Down");
    s().tap("Down");
    s().tap("Return");
    waitFor([&] { return w().exists<oMenuFasesNovo>() && !transicaoEmCurso(w()); }, 600, "a level-select page");
    // Into whatever level the cursor offers, and a few steps there.
    s().tap("Return");
    // Progress and the tutorial setting differ from one kind of damage to the next, so the test
    // takes whichever scene comes and plays on from there.
    waitFor([&] { return isLevelRoom(w().sceneIndex()) || w().sceneIndex() == rooms::tutorial; }, 300,
            "a level or the tutorial");
    if (w().sceneIndex() == rooms::tutorial) {
        settle();
        s().step(3 * 60 + 2);
        s().tap("Return");
    }
    waitFor([&] { return isLevelRoom(w().sceneIndex()) && w().exists<oPlayerArrows>() && !transicaoEmCurso(w()); },
            300, "play to begin");
    // A tap takes two frames itself, so each key gets 16. Whether the player can move that way is
    // not checked; the game has to carry on regardless.
    for (const char* k : {"D", "S", "A", "W"}) {
        s().tap(k);
        s().step(14);
    }
    quit();

    // The save now reads clean, and nothing the damaged file held is lost for good.
    const std::string now = readBytes(saveDir / "SaveGame.sav");
    // The limit equals the size of the BinaryGarbage input, so a rewrite that carried that garbage
    // along would fail, as would one keeping the ten-megabyte line.
    EXPECT_LT(now.size(), 64u * 1024) << "the rewrite carries no junk";
    EXPECT_EQ(now.find('\0'), std::string::npos);
    {
        // A new Storage on the same folder reads what reached the disk, independent of anything
        // the finished session held in memory.
        eng::Storage storage(saveDir);
        auto ini = storage.open("SaveGame.sav");
        EXPECT_EQ(ini.readString("preferencias", "modo", "?"), "twoPlayersOne") << now;
        EXPECT_EQ(ini.readString("preferencias", "idioma", "ingles"), d.idioma) << now;
        // With "?" as the default, a missing entry fails. Where the damaged file's own tutorial
        // entry could not be read, the game must have written one during play.
        EXPECT_EQ(ini.readString("preferencias", "tutorial", "?"), "false") << now;
        EXPECT_EQ(ini.readReal("Levels", "Level1", 0), d.level1) << now;
        ini.close();
    }
    EXPECT_EQ(fs::exists(saveDir / "SaveGame.sav.damaged"), d.copyKept);
    if (d.copyKept) {
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both strings on failure, ten
        // megabytes each in the worst case.
        EXPECT_TRUE(readBytes(saveDir / "SaveGame.sav.damaged") == original) << "the copy is the original";
    }
    EXPECT_FALSE(fs::exists(saveDir / "SaveGame.sav.damaged.2")) << "one copy, not one per write";
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedSave, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// --- no sound device ----------------------------------------------------------------------------

TEST_F(Robustness, WithoutASoundDeviceTheGamePlaysSilentlyWithTheSameMusicLogic) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string because the setenv below may invalidate the pointer that getenv
    // returned.
    const std::string keep = before ? before : "";
    // Has to be set before the game starts, since the audio driver is chosen when the backend is
    // built. useTestDrivers does not overwrite an existing value, so this one stands.
    setenv("SDL_AUDIODRIVER", "no-such-sound-system", 1);
    toMainMenu();
    // Put back as soon as the game is up, so that later tests in the same process get their usual
    // driver. A variable that was set but empty ends up unset.
    if (keep.empty()) unsetenv("SDL_AUDIODRIVER");
    else setenv("SDL_AUDIODRIVER", keep.c_str(), 1);

    bool said = false;
    for (const std::string& m : s().warnings()) said = said || m.find("no sound device") != std::string::npos;
    EXPECT_TRUE(said) << "the player is told once why there is no sound";
    EXPECT_TRUE(scr_musica_tocando(w())) << "the title music counts as playing";
    toLevel1();
    s().step(30);
    EXPECT_TRUE(scr_musica_tocando(w()));
    move(solutions().at(1)[0], Hand::Keys);
}

// --- a controller pulled out ----------------------------------------------------------------------

TEST_F(Robustness, AControllerPulledOutMidMoveLeavesThePlayerOnACellAndTheKeysWorking) {
    toMainMenu();
    toLevel1();
    auto* p = w().first<oPlayerArrows>();
    const double x0 = p->x, y0 = p->y;
    const char first = solutions().at(1)[0];
    // Upper and lower case letters of a solution map to the same direction, and whatever is not
    // up, down or left counts as right.
    const int button = first == 'u' || first == 'U' ? padButton::Up
                     : first == 'd' || first == 'D' ? padButton::Down
                     : first == 'l' || first == 'L' ? padButton::Left
                                                   : padButton::Right;
    s().plugPad();
    // A few frames let the backend poll the controller's arrival before a button is pressed on it.
    s().step(3);
    s().pad()->setButton(button, true);
    waitFor([&] { return p->hspeed != 0 || p->vspeed != 0; }, 10, "the d-pad to set player 1 off");
    // Four more frames carry the player off its starting cell. The assertion below guards the
    // setup: unplugging while aligned would not test an interrupted move.
    s().step(4);
    ASSERT_FALSE(eng::World::aligned(*p)) << "pulled out between two cells";
    s().unplugPad();
    // Long enough for the step in progress to finish, and for a player that kept walking to be
    // caught by the distance check.
    s().step(60);
    EXPECT_EQ(s().backend().padCount(), 0);
    EXPECT_TRUE(eng::World::aligned(*p));
    // A cell is 52 pixels wide and high. One step changes x or y by 52, so the sum is 52; a second
    // step in the same direction would give 104.
    EXPECT_EQ(std::abs(p->x - x0) + std::abs(p->y - y0), 52) << "one cell, not a walk that never stops";
    EXPECT_EQ(p->hspeed, 0);
    EXPECT_EQ(p->vspeed, 0);

    // The keyboard carries on, and the controller works again when it comes back.
    move(solutions().at(1)[1], Hand::Keys);
    s().plugPad();
    s().step(3);
    // The solution is followed in order, move 0 by the interrupted controller, move 1 by the keys
    // and move 2 here, so each starts from the cell the last one reached.
    move(solutions().at(1)[2], Hand::Pad);
}

// --- the window changed while the screen changes ------------------------------------------------

struct WindowChange {
    const char* name;
    bool duringSlide;   // a page slide; else the fade from the title to the game mode
    bool minimise;      // else resized
};

const WindowChange kWindowChanges[] = {
    {"ResizedDuringAFade", false, false},
    {"MinimisedDuringAFade", false, true},
    {"ResizedDuringASlide", true, false},
    {"MinimisedDuringASlide", true, true},
};

void PrintTo(const WindowChange& c, std::ostream* os) { *os << c.name; }

class WindowDuringChange : public Robustness, public ::testing::WithParamInterface<WindowChange> {};

// Tells a blank picture from a drawn one, stopping at the first pixel that differs from the first.
// An image without pixels also counts as uniform.
bool uniform(const eng::sdl::testing::Image& img) {
    for (const eng::Color& c : img.pixels)
        if (!(c == img.pixels.front())) return false;
    return true;
}

TEST_P(WindowDuringChange, TheChangeCompletesAndThePictureAndPointerFollowTheWindow) {
    const WindowChange& c = GetParam();
    toMainMenu(std::string("window/") + c.name);
    int target = rooms::modo;
    if (c.duringSlide) {
        toLevelSelect();
        ASSERT_EQ(w().sceneIndex(), rooms::menu1);
        clickOn(*w().first<oAvancaMundo>());
        // The arrow on the first page leads to the next scene index, which is the next page.
        target = rooms::menu1 + 1;
        ASSERT_TRUE(w().exists<oTransicaoSlide>());
    } else {
        s().tap("Return");
        ASSERT_TRUE(w().exists<oTransicao>());
    }
    // Four frames in, the transition is neither just begun nor finished; the assertion stops the
    // test if timing changes make it end sooner.
    s().step(4);
    ASSERT_TRUE(transicaoEmCurso(w())) << "the change is under way";
    if (c.minimise) {
        ASSERT_TRUE(eng::sdl::testing::pushWindowMinimised(true));
        // A second and a half of frames at 60 a second run while minimised, so the transition has
        // to advance without a visible window.
        s().step(90);
        s().shot("while-minimised");
        ASSERT_TRUE(eng::sdl::testing::pushWindowMinimised(false));
    } else {
        // The shape differs from the picture's on purpose: 1200/832 is about 1.44 and 600/520
        // about 1.15, so a click that ignored the view's placement in the window would miss.
        ASSERT_TRUE(eng::sdl::testing::resizeWindow(1200, 600));
    }
    waitScene(target);
    s().step(10);
    // Saved beside the test's save file because the check below needs a picture whether or not a
    // shot folder is set.
    std::string shot = (saveDir / "after.png").string();
    ASSERT_EQ(s().backend().screenshot(shot), "");
    s().shot("after");
    const eng::sdl::testing::Image img = eng::sdl::testing::readPng(shot);
    // The session opens its window at scale 1, so after minimising and restoring it must be 832 by
    // 520 again.
    EXPECT_EQ(img.width, c.minimise ? 832 : 1200);
    EXPECT_EQ(img.height, c.minimise ? 520 : 600);
    EXPECT_FALSE(uniform(img)) << "the new screen is drawn";

    // A click lands where the picture shows the button.
    if (c.duringSlide) {
        ASSERT_TRUE(w().exists<oVoltaMundo>());
        clickOn(*w().first<oVoltaMundo>());
        waitScene(rooms::menu1);
    } else {
        // The mode before the click is remembered because the test needs a change, whichever mode
        // was current.
        const std::string modo = s().g().playerMode;
        ASSERT_TRUE(w().exists<oPlayerMode>());
        clickOn(*w().first<oPlayerMode>());
        EXPECT_NE(s().g().playerMode, modo);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowDuringChange, ::testing::ValuesIn(kWindowChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// --- a pause while minimised --------------------------------------------------------------------

TEST_F(Robustness, PausingWhileMinimisedShowsThePauseMenuWhenTheWindowComesBack) {
    toMainMenu("window/pause-minimised");
    toLevel1();
    ASSERT_TRUE(eng::sdl::testing::pushWindowMinimised(true));
    // Two frames let the backend take in the minimise event before Return asks for the pause.
    s().step(2);
    s().tap("Return");
    waitFor([&] { return w().exists<oMenuPauseNovo>(); }, 10, "the pause menu");
    s().step(30);
    ASSERT_TRUE(eng::sdl::testing::pushWindowMinimised(false));
    s().step(5);
    s().shot("paused-after-restore");
    s().tap("Return");
    waitFor([&] { return !w().exists<oMenuPauseNovo>(); }, 10, "the pause to close");
    // A real move after the pause shows that play resumed, not merely that the menu went away.
    move(solutions().at(1)[0], Hand::Keys);
}

// --- random input through SDL itself -----------------------------------------------------------

// What the headless random run cannot reach: SDL's own events, the window changing size, a
// controller coming and going, all through the real backend.
TEST_F(Robustness, ThreeThousandFramesOfRandomSdlEventsFromALevel) {
    toMainMenu("random");
    toLevel1();
    // The fixed seed repeats the run on a given standard library. All draws share this generator,
    // so adding or removing one changes everything that follows it.
    std::mt19937 rng(99);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    // No Backspace: it would soon leave the level this run is about.
    const char* keys[] = {"Return", "Space", "W", "A", "S", "D", "Up", "Down", "Left", "Right",
                          "Z", "U", "P", "T", "H", "N", "C", "E", "M", "Escape"};
    // Mirrors which keys are down, so that choosing a held key sends its release instead of a
    // second press.
    std::vector<bool> held(std::size(keys), false);
    bool finger = false, button = false;
    int restarts = 0;
    std::set<int> scenes;
    for (int frame = 0; frame < 3000; ++frame) {
        // A random key can end the game, after which step does nothing. Starting again keeps the
        // remaining frames useful, and the key, finger and button states are cleared because the
        // new run starts with nothing pressed.
        if (w().ended()) {
            toMainMenu();
            held.assign(held.size(), false);
            finger = button = false;
            ++restarts;
        }
        // The chances set how often things happen over 3000 frames: about 600 key changes here,
        // about 12 controller changes and 6 resizes further down.
        if (chance(0.2)) {
            const std::size_t k = static_cast<std::size_t>(pick(static_cast<int>(std::size(keys))));
            held[k] = !held[k];
            if (held[k]) s().keyDown(keys[k]);
            else s().keyUp(keys[k]);
        }
        const double x = pick(832), y = pick(520);
        if (chance(0.04)) {
            finger = !finger;
            if (finger) s().fingerDown(3, x, y);
            else s().fingerUp(3, x, y);
        }
        if (chance(0.04)) {
            button = !button;
            eng::sdl::testing::pushMouseMotion(x, y);
            eng::sdl::testing::pushMouseButton(x, y, button);
        }
        if (chance(0.004)) {
            if (s().pad()) s().unplugPad();
            else s().plugPad();
        }
        if (s().pad() && chance(0.1)) s().pad()->setButton(pick(15), chance(0.5));
        // Widths run from 400 to 1599 and heights from 300 to 999, so the window becomes both
        // smaller and larger than the picture.
        if (chance(0.002)) eng::sdl::testing::resizeWindow(400 + pick(1200), 300 + pick(700));
        if (chance(0.002)) eng::sdl::testing::pushWindowMinimised(chance(0.5));
        // Whatever was pushed above is still queued, so one frame may have to handle several kinds
        // of input together.
        s().step();
        scenes.insert(w().sceneIndex());
    }
    // Printed for the reader and not asserted; the test's demand is that the run gets this far.
    std::cout << "random SDL events: " << scenes.size() << " scenes seen, ended in " << w().sceneName() << ", "
              << restarts << " restarts\n";
    // The run may stop while minimised, so the window is restored before the last picture.
    eng::sdl::testing::pushWindowMinimised(false);
    s().step(2);
    s().shot("end");
}

} // namespace
} // namespace quabrix::e2e
