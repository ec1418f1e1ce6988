// The end-of-level screen: its menu, its key buttons and where they lead.
#include <algorithm>

#include "game/shell/shell.h"
#include "records_test.h"

namespace quabrix {
namespace {

using eng::Key;

// Completes a small level and then works its end screen through the keyboard and the pointer,
// checking which scene is asked for, which analytics events are sent and which item is
// highlighted. The menu and the key buttons lead to the same places by different routes: the menu
// acts when a confirm key is pressed, a button when its own key is released. The tests keep the
// two apart by their events, since restarting or going back from the menu sends none. A test calls
// termina first, or walks to the exit itself when a key must already be down on arrival.
class EndScreen : public RecordsTest {
protected:
    // Scene index of the level being completed; Next is expected at this index plus 1 and Restart
    // at the index itself.
    int cena = -1;

    // Completes a small level playing as `nome` and stops on its end screen.
    void termina(const std::string& nome = "room_level1") {
        cena = entra(kSaidaAoLado, nome);
        andaParaSaida();
        // A failed ASSERT leaves just this helper, not the test that called it.
        ASSERT_TRUE(w().exists<oMenuFimFaseNovo>());
    }
    oMenuFimFaseNovo& menu() { return *w().first<oMenuFimFaseNovo>(); }
    // The keys go down before a single step, so the menu sees them in the same frame. The release
    // gets a frame of its own, which lets the same key be pressed again and lets the buttons react
    // to it.
    void aperta(std::initializer_list<Key> teclas) {
        for (Key k : teclas) h.keyDown(k);
        h.step();
        for (Key k : teclas) h.keyUp(k);
        h.step();
    }
    std::vector<std::string> eventos() { return h.analytics().actions(); }
    // The item's hit area, a little inside its top-left corner.
    void ponteiroSobre(int item) {
        // Items begin 113 pixels left of the centre and lie 0.15 of the scene height apart: item 0
        // at 0.25, item 1 at 0.40, item 2 at 0.55.
        h.mouseAt(w().sceneWidth() * 0.5 - 113 + 20, w().sceneHeight() * (0.25 + 0.15 * item) + 20);
    }
};

struct NavCase {
    const char* name;
    std::vector<std::vector<Key>> frames;   // keys pressed together, frame by frame
    int mpos;
};

class EndMenuNavigation : public EndScreen, public ::testing::WithParamInterface<NavCase> {};

TEST_P(EndMenuNavigation, UpAndDownWrapOverTheThreeItems) {
    termina();
    for (const auto& frame : GetParam().frames) {
        for (Key k : frame) h.keyDown(k);
        h.step();
        for (Key k : frame) h.keyUp(k);
        h.step();
    }
    EXPECT_EQ(menu().mpos, GetParam().mpos);
}

// The highlight starts at 0. Up wraps to 2; S, Down, Down goes 1, 2 and back to 0. Opposite
// directions cancel out, and two keys for one direction count as one step.
INSTANTIATE_TEST_SUITE_P(
    Keys, EndMenuNavigation,
    ::testing::Values(NavCase{"UpFromTheTopWraps", {{Key::Up}}, 2},
                      NavCase{"DownFromTheBottomWraps", {{Key::S}, {Key::Down}, {Key::Down}}, 0},
                      NavCase{"BothDirectionsTogetherStay", {{Key::Up, Key::Down}}, 0},
                      NavCase{"ArrowAndLetterOfOneDirectionStepOnce", {{Key::Down, Key::S}}, 1},
                      NavCase{"LeftAndRightAreNotMenuKeys", {{Key::Left}, {Key::D}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndScreen, ConfirmingNextCountsOnTheNextButtonAndGoesToTheFollowingScene) {
    termina();
    aperta({Key::Enter});
    EXPECT_EQ(h.g().targetRoom, cena + 1);
    EXPECT_TRUE(w().exists<oTransicao>());
    ASSERT_EQ(h.analytics().events.size(), 1u);
    EXPECT_EQ(h.analytics().events[0].action, "button_press_next");
    EXPECT_EQ(h.analytics().events[0].value, 1);
    // The count is kept on the button even when the menu confirms, so both routes add to one
    // number.
    EXPECT_EQ(w().first<oProximo>()->mPressedNextCount, 1);
}

TEST_F(EndScreen, DownAndConfirmInOneFrameRestartWithoutAnEvent) {
    termina();
    // The move is applied before the confirm: the highlight goes from 0 to 1 and Restart is what
    // gets confirmed, not Next.
    aperta({Key::Down, Key::Space});
    EXPECT_EQ(h.g().targetRoom, cena);
    EXPECT_TRUE(w().exists<oTransicao>());
    EXPECT_TRUE(eventos().empty());
}

TEST_F(EndScreen, ConfirmingBackGoesToTheFurthestPageWithoutAnEvent) {
    // An open level 21 moves the furthest page forward, so the result differs from that of a fresh
    // save.
    h.setSaveReal("SaveGame.sav", "Levels", "Level21", 1);
    termina();
    // Up from the first item wraps to the last one, which is Back.
    aperta({Key::Up});
    aperta({Key::Enter});
    EXPECT_EQ(h.g().targetRoom, 6);   // page 3 holds level 21
    EXPECT_TRUE(eventos().empty());
}

struct ButtonCase {
    Key tecla;
    const char* evento;
    int alvo;   // relative to the level's scene; 100 for the furthest page
};

class EndButtons : public EndScreen, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(EndButtons, ReleasingTheButtonsKeyActsAndCounts) {
    termina();
    h.keyDown(GetParam().tecla);
    h.step();
    EXPECT_FALSE(w().exists<oTransicao>());   // buttons act on release
    h.keyUp(GetParam().tecla);
    h.step();
    // 100 is a marker and not an offset: the furthest page depends on the save, so it is asked for
    // here.
    const int esperado = GetParam().alvo == 100 ? scr_mundo_atual(w()) : cena + GetParam().alvo;
    EXPECT_EQ(h.g().targetRoom, esperado);
    EXPECT_EQ(eventos(), (std::vector<std::string>{GetParam().evento}));
}

INSTANTIATE_TEST_SUITE_P(Keys, EndButtons,
                         ::testing::Values(ButtonCase{Key::N, "button_press_next", 1},
                                           ButtonCase{Key::E, "button_press_restart_from_pause", 0},
                                           ButtonCase{Key::M, "button_press_return_menu", 100}));

TEST_F(EndScreen, KeyHeldWhileReachingTheExitDoesNotActOnRelease) {
    entra(kSaidaAoLado);
    // N goes down before the Next button exists. Completion forgets held keys, so the later
    // release must not look like a press of that button.
    h.keyDown(Key::N);
    h.step();
    h.keyDown(Key::D);
    h.step();
    ASSERT_TRUE(w().exists<oProximo>());
    h.keyUp(Key::D);
    h.keyUp(Key::N);
    h.step(3);
    EXPECT_FALSE(w().exists<oTransicao>());
    EXPECT_TRUE(eventos().empty());
}

TEST_F(EndScreen, PointerMovingOntoAnItemSelectsItAndTheKeysMoveOnFromThere) {
    termina();
    ponteiroSobre(1);
    h.step();
    EXPECT_EQ(menu().mpos, 1);
    // From the item under the pointer, 1, down to 2. The pointer still lies over item 1 but has
    // not moved, so it must not pull the highlight back.
    aperta({Key::Down});
    EXPECT_EQ(menu().mpos, 2) << "the pointer rests: the keys' choice holds";
    aperta({Key::Up});
    // A confirm in the frame of a move acts on the item the keys reached.
    aperta({Key::Down, Key::Enter});
    EXPECT_EQ(h.g().targetRoom, scr_mundo_atual(w()));
}

TEST_F(EndScreen, EnterNoLongerPausesAndBackspaceDoesNothing) {
    termina();
    h.keyDown(Key::Backspace);
    h.step(10);
    h.keyUp(Key::Backspace);
    h.step();
    EXPECT_FALSE(w().exists<oTransicao>());
    EXPECT_EQ(h.g().pausado, 0);
    aperta({Key::Up});
    aperta({Key::Enter});   // confirms Back instead of pausing
    EXPECT_FALSE(w().exists<oContinuar>());
    EXPECT_EQ(h.g().targetRoom, scr_mundo_atual(w()));
}

TEST_F(EndScreen, LastLevelSharesFromTheMenuAndTheButtonOnOneCounter) {
    termina("room_level100");
    // On the last level the first item is Share. The screen stays, so it can be confirmed again.
    aperta({Key::Enter});
    aperta({Key::Enter});
    EXPECT_FALSE(w().exists<oTransicao>());   // sharing leaves the screen as it is
    // S is also the menu's Down key: it moves the highlight, and its release shares.
    aperta({Key::S});
    EXPECT_EQ(menu().mpos, 1);
    EXPECT_EQ(h.browser().urls.size(), 3u);
    EXPECT_EQ(h.browser().urls.back(), linkCompartilha(w()));
    std::vector<double> valores;
    for (const auto& e : h.analytics().events) {
        EXPECT_EQ(e.action, "button_press_share");
        valores.push_back(e.value);
    }
    // Two confirms from the menu and one release of the button's key give one rising count, not a
    // separate count for each route.
    EXPECT_EQ(valores, (std::vector<double>{1, 2, 3}));
}

TEST_F(EndScreen, ShareButtonPressedByPointerKeepsTheHighlightOnShare) {
    termina("room_level100");
    ponteiroSobre(0);
    h.mouseDown();
    h.step();
    h.mouseUp();
    h.step();
    EXPECT_EQ(menu().mpos, 0);
    // One click opens one address, even though the pointer also has the menu's first item
    // highlighted.
    EXPECT_EQ(h.browser().urls.size(), 1u);
}

} // namespace
} // namespace quabrix
