// The game-mode screen: player mode, characters, its menu, Continue and the way back.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/select/oChangePlayer.h"
#include "game/select/oContinueProgresso.h"
#include "game/select/oGameMode.h"
#include "game/select/oJogadorDois.h"
#include "game/select/oJogadorUm.h"
#include "game/select/oMenuGameMode.h"
#include "game/select/oPlayerMode.h"
#include "select_fixture.h"

namespace quabrix::testing {
namespace {

using eng::Key;

// Opens scene 3 on a prepared save, works its three controls by key, pointer or gamepad, and
// compares the globals, the stored preferences and the last drawn frame. The menu's mpos selects
// the control: 0 is the player mode, 1 the character swap and 2 Continue. Preferences have to be
// stored before the scene is entered, because entering loads them into the globals. A control acts
// the same way whether the menu confirms it or the pointer is released over it, so several tests
// use both routes. Places are measured from the scene's centre, so they hold for any scene size.
class GameMode : public SelectTest {
protected:
    double cx() { return w().sceneWidth() / 2.0; }
    double cy() { return w().sceneHeight() / 2.0; }
    oMenuGameMode& menu() { return *w().first<oMenuGameMode>(); }
    oChangePlayer& swap() { return *w().first<oChangePlayer>(); }
    oPlayerMode& mode() { return *w().first<oPlayerMode>(); }
    // The two figures exist only in the two-player modes, so the tests expect either 0 or 2 here.
    // With one player the swap control shows the character itself.
    int figures() { return w().count<oJogadorUm>() + w().count<oJogadorDois>(); }

    // Texts of the last frame with their places.
    struct Text { std::string text; double x, y; };
    // The order of drawing is kept, and the tests rely on it: the title comes first and the player
    // labels follow.
    std::vector<Text> texts() {
        std::vector<Text> out;
        for (const auto& c : h.canvas().texts()) out.push_back({c.text, c.x, c.y});
        return out;
    }
    void release(const eng::Instance& i) {   // the pointer let go over it
        h.mouseAt(midX(i), midY(i));
        h.mouseUp();
        h.step();
    }
};

// With nothing saved, the defaults are one player, the boy for player 1 and the girl for player 2.
// The single label stands on the centre line, whereas two labels move 80 to either side.
TEST_F(GameMode, FreshSaveShowsOnePlayerWithTheBoy) {
    enter(3);
    EXPECT_EQ(h.g().playerMode, "onePlayer");
    EXPECT_EQ(h.g().jogadorUm, "menino");
    EXPECT_EQ(h.g().jogadorDois, "menina");
    EXPECT_EQ(figures(), 0);
    EXPECT_EQ(mode().imageIndex, 0);
    EXPECT_EQ(swap().sprite, w().sprite("sPlayer"));
    EXPECT_EQ(swap().x, cx() - 25);
    EXPECT_EQ(swap().y, cy() + 10);
    EXPECT_EQ(swap().imageSpeed, 0.3);
    auto t = texts();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, "1 Player");
    EXPECT_EQ(t[0].x, cx());
    EXPECT_EQ(t[0].y, cy() - 144) << "raised clear of the mode control's highlight";
    EXPECT_EQ(t[1].text, "Player 1");
    EXPECT_EQ(t[1].x, cx());
    EXPECT_EQ(t[1].y, cy() - 20);
}

// One saved mode and language, with what the screen has to show for them. An empty text list means
// that nothing at all is written, not that the texts go unchecked.
struct LoadCase {
    std::string modo, idioma;
    int frame;                          // of the mode picture
    std::vector<std::string> texts;     // title, then labels
    int figures;
};
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.modo << " in " << c.idioma; }


class LoadedMode : public GameMode, public ::testing::WithParamInterface<LoadCase> {};

// The mode is kept exactly as saved, even when the screen does not know it. The language is set
// before entering so that the first frame is already drawn in it.
TEST_P(LoadedMode, ShowsTheSavedModeInTheLanguage) {
    const LoadCase& c = GetParam();
    h.setSaveString("SaveGame.sav", "preferencias", "modo", c.modo);
    h.g().idioma = c.idioma;
    enter(3);
    EXPECT_EQ(h.g().playerMode, c.modo);
    EXPECT_EQ(mode().imageIndex, c.frame);
    EXPECT_EQ(figures(), c.figures);
    std::vector<std::string> shown;
    for (const auto& t : texts()) shown.push_back(t.text);
    EXPECT_EQ(shown, c.texts);
    // The two-player layout is checked only where both figures and three texts are expected. This
    // leaves out the one-player rows and the row in frances, which has its two figures but no
    // labels to measure.
    if (c.figures == 2 && c.texts.size() == 3) {
        EXPECT_EQ(swap().sprite, w().sprite("sChangePlayer"));
        EXPECT_EQ(swap().x, cx() - 35);
        EXPECT_EQ(w().first<oJogadorUm>()->x, cx() - 104);
        EXPECT_EQ(w().first<oJogadorDois>()->x, cx() + 52);
        auto t = texts();
        ASSERT_EQ(t.size(), 3u);
        EXPECT_EQ(t[1].x, cx() - 80);
        EXPECT_EQ(t[2].x, cx() + 80);
    }
}

// Mode and language fail independently. An unknown language drops the texts but keeps frame 1 and
// both figures, while the unknown soloMode falls back to frame 0 with neither texts nor figures.
INSTANTIATE_TEST_SUITE_P(
    Modes, LoadedMode,
    ::testing::Values(LoadCase{"onePlayer", "portugues", 0, {"1 Jogador", "Jogador 1"}, 0},
                      LoadCase{"twoPlayersOne", "ingles", 1, {"2 Players", "Player 1", "Player 2"}, 2},
                      LoadCase{"twoPlayersTwo", "ingles", 2, {"2 Players Individual", "Player 1", "Player 2"}, 2},
                      LoadCase{"twoPlayersTwo", "portugues", 2,
                               {"2 Jogadores Individual", "Jogador 1", "Jogador 2"}, 2},
                      LoadCase{"twoPlayersOne", "frances", 1, {}, 2},   // only the picture
                      LoadCase{"soloMode", "ingles", 0, {}, 0}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Each toggle has to change the global, the saved preference and the figures together, and play
// one click. The swap control changes its picture as well, and starts that picture on its resting
// frame.
TEST_F(GameMode, ModeToggleSwitchesSavesAndShowsTheFigures) {
    musicPlaying();
    enter(3);
    clickOn(mode());
    EXPECT_EQ(h.g().playerMode, "twoPlayersOne");
    EXPECT_EQ(pref("modo"), "twoPlayersOne");
    EXPECT_EQ(figures(), 2);
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(h.canvas().drewText("2 Players"));
    EXPECT_EQ(swap().sprite, w().sprite("sChangePlayer"));
    EXPECT_EQ(swap().imageIndex, 0);

    clickOn(mode());
    EXPECT_EQ(h.g().playerMode, "onePlayer");
    EXPECT_EQ(pref("modo"), "onePlayer");
    EXPECT_EQ(figures(), 0);
    EXPECT_EQ(clicks(), 2);
}

// The control still answers with a click in this mode, so the click count alone does not prove a
// change. Pointer and Enter are both tried, since they reach the toggle by different ways.
TEST_F(GameMode, IndividualTwoPlayerModeCannotBeLeftFromHere) {
    h.setSaveString("SaveGame.sav", "preferencias", "modo", "twoPlayersTwo");
    musicPlaying();
    enter(3);
    clickOn(mode());
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(h.g().playerMode, "twoPlayersTwo");
    EXPECT_EQ(figures(), 2);
    menu().mpos = 0;
    h.tap(Key::Enter);
    EXPECT_EQ(clicks(), 2);
    EXPECT_EQ(h.g().playerMode, "twoPlayersTwo");
    EXPECT_EQ(pref("modo"), "twoPlayersTwo");
}

// Both characters are swapped and saved even though only the first is on screen, so a later change
// to two players finds a matching pair. The second swap restores the starting pair.
TEST_F(GameMode, SwapInOnePlayerModeShowsTheGirlAndSavesBothCharacters) {
    enter(3);
    clickOn(swap());
    EXPECT_EQ(h.g().jogadorUm, "menina");
    EXPECT_EQ(h.g().jogadorDois, "menino");
    EXPECT_EQ(pref("jogador_um"), "menina");
    EXPECT_EQ(pref("jogador_dois"), "menino");
    EXPECT_EQ(swap().sprite, w().sprite("sPlayer2"));

    clickOn(swap());
    EXPECT_EQ(pref("jogador_um"), "menino");
    EXPECT_EQ(pref("jogador_dois"), "menina");
    EXPECT_EQ(swap().sprite, w().sprite("sPlayer"));
}

// The figures already exist when the swap happens, so they have to change their sprites in place.
// Player 1 turns from sPlayer to sPlayer2, and player 2 the other way.
TEST_F(GameMode, SwapShowsAtOnceOnBothFigures) {
    h.setSaveString("SaveGame.sav", "preferencias", "modo", "twoPlayersOne");
    enter(3);
    clickOn(swap());
    EXPECT_EQ(w().first<oJogadorUm>()->sprite, w().sprite("sPlayer2"));
    EXPECT_EQ(w().first<oJogadorDois>()->sprite, w().sprite("sPlayer"));
}

// Each character is flipped by its own value: robo becomes menino, and player 2 goes from menina
// to menino. Both players therefore hold the boy after this one swap.
TEST_F(GameMode, AnUnknownCharacterBecomesTheBoyOnTheFirstSwap) {
    h.setSaveString("SaveGame.sav", "preferencias", "jogador_um", "robo");
    enter(3);
    EXPECT_EQ(h.g().jogadorUm, "robo");
    menu().mpos = 1;
    h.tap(Key::Space);
    EXPECT_EQ(h.g().jogadorUm, "menino");
    EXPECT_EQ(pref("jogador_um"), "menino");
    EXPECT_EQ(pref("jogador_dois"), "menino");
}

// The press only sets frame 1, and the swap itself waits for a release over the control. A release
// elsewhere leaves both the character and the frame alone; the next completed swap, here by key,
// returns the frame to 0.
TEST_F(GameMode, PressedSwapLookStaysUntilTheNextSwap) {
    h.setSaveString("SaveGame.sav", "preferencias", "modo", "twoPlayersOne");
    enter(3);
    h.mouseAt(midX(swap()), midY(swap()));
    h.mouseDown();
    h.step();
    EXPECT_EQ(swap().imageIndex, 1);
    h.mouseAt(10, 10);
    h.mouseUp();
    h.step();
    EXPECT_EQ(swap().imageIndex, 1) << "released elsewhere";
    EXPECT_EQ(h.g().jogadorUm, "menino");
    menu().mpos = 1;
    h.tap(Key::Enter);
    EXPECT_EQ(h.g().jogadorUm, "menina");
    EXPECT_EQ(swap().imageIndex, 0);
}

TEST_F(GameMode, PressOnTheFigureInOnePlayerModeHasNoPressedLook) {
    enter(3);
    // Starting from 2 tells the outcomes apart: a pressed look would set frame 1, while plain
    // animation adds the speed of 0.3 and gives 2.3.
    swap().imageIndex = 2;
    h.mouseAt(midX(swap()), midY(swap()));
    h.mouseDown();
    h.step();
    EXPECT_EQ(swap().sprite, w().sprite("sPlayer"));
    EXPECT_NEAR(swap().imageIndex, 2.3, 1e-9) << "the figure goes on animating";
}

// --- the menu ------------------------------------------------------------------------------

struct NavCase {
    int from;
    std::vector<Key> keys;
    int to;
};
void PrintTo(const NavCase& c, std::ostream* os) { *os << "from " << c.from << " to " << c.to; }


class MenuNav : public GameMode, public ::testing::WithParamInterface<NavCase> {};

TEST_P(MenuNav, UpAndDownWrapOverTheThreeControls) {
    enter(3);
    // Set after entering, because the menu starts on 0 each time the screen opens.
    menu().mpos = GetParam().from;
    for (Key k : GetParam().keys) h.keyDown(k);
    h.step();
    EXPECT_EQ(menu().mpos, GetParam().to);
}

// W and Up together count as one step: from 1 they give 0, where two steps would have wrapped
// round to 2. W with Down cancels out, and the sideways keys do nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuNav,
    ::testing::Values(NavCase{0, {Key::Up}, 2}, NavCase{2, {Key::Down}, 0}, NavCase{1, {Key::S}, 2},
                      NavCase{1, {Key::W, Key::Up}, 0}, NavCase{0, {Key::W, Key::Down}, 0},
                      NavCase{0, {Key::Left}, 0}, NavCase{0, {Key::D}, 0}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The highlight is not one picture moved about. The mode control and Continue use different
// sprites, and Continue's uses frame 4, so each position has to be checked with its own sprite
// name.
TEST_F(GameMode, MenuStartsOnTheModeControlAndDrawsItsHighlightOverIt) {
    enter(3);
    EXPECT_EQ(menu().mpos, 0);
    auto h0 = drawn("sSelecionaConquistas", true);
    ASSERT_EQ(h0.size(), 1u);
    EXPECT_EQ(h0[0].x, cx() - 35);
    EXPECT_EQ(h0[0].y, cy() - 120);
    menu().mpos = 2;
    h.step();
    auto h2 = drawn("sSelecionaMenu", true);
    ASSERT_EQ(h2.size(), 1u);
    EXPECT_EQ(h2[0].frame, 4);
    EXPECT_EQ(h2[0].x, cx() - 115);
    EXPECT_EQ(h2[0].y, cy() + 150);
}

// Movement is handled before the confirm. Down takes the menu from 0 to 1 and Enter then acts on
// 1; in the other order the player mode would have changed instead.
TEST_F(GameMode, StepAndConfirmInOneFrameActOnTheItemReached) {
    musicPlaying();
    enter(3);
    h.keyDown(Key::Down);
    h.keyDown(Key::Enter);
    h.step();
    EXPECT_EQ(h.g().jogadorUm, "menina") << "the swap, not the mode toggle";
    EXPECT_EQ(h.g().playerMode, "onePlayer");
    EXPECT_EQ(clicks(), 1);
}

TEST_F(GameMode, GamepadConfirmTogglesTheMode) {
    enter(3);
    const int pad = menu().pad;
    h.padConnect(pad);
    h.padButton(pad, eng::PadButton::Face1, 1);
    h.step();
    EXPECT_EQ(h.g().playerMode, "twoPlayersOne");
}

// The menu is put on Continue first, so a click that followed the old selection would start a
// fade. The last check rules that out.
TEST_F(GameMode, PointerActsOnTheControlUnderItWhateverIsSelected) {
    enter(3);
    menu().mpos = 2;
    clickOn(mode());
    EXPECT_EQ(menu().mpos, 0) << "entering the control selected it";
    EXPECT_EQ(h.g().playerMode, "twoPlayersOne");
    EXPECT_FALSE(anyFade());
}

// Only entering a control selects it. The extra step after the key gives the resting pointer a
// chance to pull the highlight back to 1, and it has to stay on 2.
TEST_F(GameMode, KeysMoveTheHighlightAwayFromAControlThePointerRestsOn) {
    enter(3);
    pointTo(swap());
    EXPECT_EQ(menu().mpos, 1);
    h.tap(Key::Down);
    h.step();
    EXPECT_EQ(menu().mpos, 2);
}

// Level 11 opens page 2, which is scene 5. The music is on, so the missing click belongs to
// Continue itself and not to the sound setting.
TEST_F(GameMode, ContinueByMenuOrPointerGoesToTheFurthestPageWithoutAClick) {
    setLevel(11, 1);
    musicPlaying();
    enter(3);
    menu().mpos = 2;
    h.tap(Key::Enter);
    EXPECT_TRUE(fadeTo(5));
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(menu().mundoAtual, 5);
    ASSERT_GT(h.stepUntil([&] { return w().sceneIndex() == 5; }, 100), 0);

    enter(3);
    // The fade of this new visit has to end first, so that the fade checked below comes from the
    // pointer and not from the arrival.
    h.stepUntil([&] { return !anyFade(); }, 100);
    clickOn(*w().first<oContinueProgresso>());
    EXPECT_TRUE(fadeTo(5));
    EXPECT_EQ(clicks(), 0);
}

TEST_F(GameMode, BackspaceGoesBackToTheTitle) {
    enter(3);
    h.keyDown(Key::Backspace);
    h.step();
    EXPECT_TRUE(fadeTo(2));
    EXPECT_EQ(clicks(), 0);
    // Keeping the key down over several frames must not disturb the fade to the title that is
    // already running.
    h.step(5);   // still held
    ASSERT_GT(h.stepUntil([&] { return w().sceneIndex() == 2; }, 100), 0);
    EXPECT_TRUE(h.analytics().events.empty());
}

// Both buttons run through the same steps. Scene 3 is still current after three held frames,
// because the fade has to cover the screen before the scene changes.
TEST_F(GameMode, HoldingSelectOrBActsAsBackspace) {
    for (auto button : {eng::PadButton::Select, eng::PadButton::Face2}) {
        enter(3);
        h.stepUntil([&] { return !anyFade(); }, 100);
        const int pad = menu().pad;
        h.padConnect(pad);
        h.padButton(pad, button, 1);
        h.step(3);
        EXPECT_TRUE(fadeTo(2));
        EXPECT_EQ(w().sceneIndex(), 3) << "no change before the screen is black";
        h.padButton(pad, button, 0);
        ASSERT_GT(h.stepUntil([&] { return w().sceneIndex() == 2; }, 100), 0);
    }
}

// The globals still hold the old choices when the file is deleted. The second entry has to load
// them afresh, since values left from the first would show twoPlayersOne again.
TEST_F(GameMode, ProgressResetBringsBackTheDefaults) {
    h.setSaveString("SaveGame.sav", "preferencias", "modo", "twoPlayersOne");
    h.setSaveString("SaveGame.sav", "preferencias", "jogador_um", "menina");
    enter(3);
    ASSERT_EQ(h.g().playerMode, "twoPlayersOne");
    ASSERT_TRUE(h.storage().deleteFile("SaveGame.sav"));
    enter(3);
    EXPECT_EQ(h.g().playerMode, "onePlayer");
    EXPECT_EQ(h.g().jogadorUm, "menino");
    EXPECT_EQ(figures(), 0);
}

} // namespace
} // namespace quabrix::testing
