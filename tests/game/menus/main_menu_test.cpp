// The title's main menu: its two layouts, keys and jump tables, pointer and the social icons.
#include "menus_fixture.h"

namespace quabrix::testing {
namespace {

using eng::Key;
using eng::PadButton;

// Adds the geometry of the text list to the shared fixture. Tests that need progress write it to
// the save before title(), because the menu picks its layout when it starts. Item indices depend
// on that layout: Options is 1 on a fresh install and 2 with progress, where New game takes the
// slot after Continue.
class MainMenu : public MenusTest {
protected:
    // Looked up again on each call, so that no reference is kept while a scene change or a screen
    // on top takes the menu away. It needs a live menu: call it after title().
    oMenuNovo& menu() { return *w().first<oMenuNovo>(); }
    double rowX() { return w().sceneWidth() / 2.0 - 115; }
    // Rows are 60 apart: row 0 starts 10 above the middle of the scene, row 2 starts 110 below it.
    // The fixture's plain labels are 50 tall, which leaves a gap of 10 between them.
    double rowY(int k) { return w().sceneHeight() / 2.0 - 10 + 60 * k; }
};

TEST_F(MainMenu, FreshInstallShowsPlayOptionsExitWithPlaySelected) {
    title();
    EXPECT_EQ(menu().continuando, 0);
    // Three text items and the two social icons. The icons are instances of their own, so the
    // label loop below stops at 3.
    EXPECT_EQ(menu().itemCount(), 5);
    EXPECT_EQ(menu().mpos, 0);
    const char* labels[] = {"sTextoJogar", "sTextoOpcoes", "sTextoSair"};
    for (int k = 0; k < 3; ++k) {
        auto d = drawn(labels[k], false);
        ASSERT_EQ(d.size(), 1u) << labels[k];
        EXPECT_EQ(d[0].frame, 0);
        EXPECT_EQ(d[0].x, rowX());
        EXPECT_EQ(d[0].y, rowY(k));
    }
    EXPECT_TRUE(drawn("sTextoContinuar", false).empty());
    auto hl = drawn("sSelecionaMenu", false);
    ASSERT_EQ(hl.size(), 1u);
    EXPECT_EQ(hl[0].frame, 4);
    EXPECT_EQ(hl[0].y, rowY(0));
}

TEST_F(MainMenu, AnyLevel2ValueButZeroIsProgress) {
    // 0.25 shows that the value is not cut to a whole number first, -1 that its sign does not
    // matter. One harness lives through the loop, so each round overwrites the Level2 of the round
    // before and enters the title anew.
    const std::pair<double, int> cases[] = {{0, 0}, {0.25, 1}, {1, 1}, {2, 1}, {-1, 1}};
    for (const auto& [value, continuing] : cases) {
        setLevel(2, value);
        title();
        EXPECT_EQ(menu().continuando, continuing) << value;
        EXPECT_EQ(menu().itemCount(), continuing ? 6 : 5) << value;
    }
}

TEST_F(MainMenu, ProgressOffersContinueAndNewGameInTheSavedLanguage) {
    setLevel(2, 1);
    h.setSaveString("SaveGame.sav", "preferencias", "idioma", "portugues");
    title();
    EXPECT_EQ(menu().continuando, 1);
    EXPECT_EQ(h.g().idioma, "portugues");
    const char* labels[] = {"sTextoContinuar", "sTextoNovoJogo", "sTextoOpcoes", "sTextoSair"};
    for (int k = 0; k < 4; ++k) {
        auto d = drawn(labels[k], false);
        ASSERT_EQ(d.size(), 1u) << labels[k];
        // The label pictures hold one frame per language: 1 for portugues, 0 for ingles.
        EXPECT_EQ(d[0].frame, 1);
        EXPECT_EQ(d[0].y, rowY(k));
    }
}

// One row of a jump table: the selection is put on from, and one frame with the keys held must
// bring it to to. keys must not be empty, as the failure message reads its first entry.
struct Move {
    int from;
    std::vector<Key> keys;   // pressed in one frame
    int to;
};
struct LayoutCase {
    // Becomes the end of the generated test name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    // 0 writes nothing, which leaves the save as a fresh install has it.
    double level2;
    std::vector<Move> moves;
};

class MainMenuMoves : public MainMenu, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(MainMenuMoves, KeysWrapVerticallyAndJumpSideways) {
    if (GetParam().level2 > 0) setLevel(2, GetParam().level2);
    title();
    for (const Move& m : GetParam().moves) {
        // Set directly, so the rows do not depend on each other and a wrong jump in one does not
        // shift the next.
        menu().mpos = m.from;
        for (Key k : m.keys) h.keyDown(k);
        h.step();
        // Let go before the next row, or these keys would still be down when its own are pressed.
        for (Key k : m.keys) h.keyUp(k);
        EXPECT_EQ(menu().mpos, m.to) << "from " << m.from << " with " << m.keys.size() << " key(s), first "
                                     << static_cast<int>(m.keys.front());
    }
}

// With progress Exit is 3 and the icons are 4 and 5; without it Exit is 2 and the icons are 3 and
// 4. In both layouts Left from an icon leads to Exit and Right from an icon to item 0. Up together
// with W is one step, from 2 to 1, not two. Down with Right from 0 ends on the first icon, 4,
// where Down alone would stop at 1.
INSTANTIATE_TEST_SUITE_P(
    Layouts, MainMenuMoves,
    ::testing::Values(
        LayoutCase{"WithProgress", 2,
                   {{0, {Key::Up}, 5}, {5, {Key::Down}, 0}, {3, {Key::Down}, 4}, {2, {Key::W}, 1},
                    {2, {Key::S}, 3}, {1, {Key::Left}, 5}, {3, {Key::A}, 5}, {4, {Key::Left}, 3},
                    {5, {Key::Left}, 3}, {5, {Key::Right}, 0}, {4, {Key::D}, 0}, {2, {Key::Right}, 4},
                    {2, {Key::Up, Key::Down}, 2}, {2, {Key::Left, Key::Right}, 2}, {2, {Key::Up, Key::W}, 1},
                    {0, {Key::Down, Key::Right}, 4}}},
        LayoutCase{"WithoutProgress", 0,
                   {{0, {Key::Up}, 4}, {4, {Key::Down}, 0}, {2, {Key::Down}, 3}, {0, {Key::Left}, 4},
                    {3, {Key::Left}, 2}, {4, {Key::Left}, 2}, {1, {Key::Right}, 3}, {4, {Key::Right}, 0},
                    {3, {Key::Right}, 0}, {1, {Key::Up, Key::Down}, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Five items here, so the selection goes 0 to 1, back to 0, wraps to 4, and Right from that last
// icon returns to 0. Start then confirms Play.
TEST_F(MainMenu, GamepadDpadAndStartWorkLikeKeys) {
    title();
    pad(PadButton::PadDown);
    EXPECT_EQ(menu().mpos, 1);
    pad(PadButton::PadUp);
    pad(PadButton::PadUp);
    EXPECT_EQ(menu().mpos, 4);
    pad(PadButton::PadRight);
    EXPECT_EQ(menu().mpos, 0);
    pad(PadButton::Start);
    EXPECT_TRUE(fadeTo(rooms::modo));
}

// What confirming each item does, with and without progress.
struct ActionCase {
    const char* name;
    bool progress;
    // Index in the layout that progress selects: Exit is 2 without it and 3 with it.
    int item;
    Key key;
};

class MainMenuActions : public MainMenu, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(MainMenuActions, ConfirmPerformsTheSelectedItem) {
    const ActionCase& c = GetParam();
    if (c.progress) setLevel(2, 2);
    title();
    const int clicksBefore = started("xClick");
    // Read before the key is pressed, since confirming Exit puts the menu to sleep. Choosing the
    // checks by name lets one body serve both layouts.
    const std::string name = menu().menu[static_cast<std::size_t>(c.item)];
    menu().mpos = c.item;
    h.tap(c.key);
    if (name == "jogar" || name == "continuar") {
        EXPECT_TRUE(fadeTo(rooms::modo));
    } else if (name == "opcoes") {
        EXPECT_EQ(h.g().options, 1);
        // The confirm raises the options flag; the overlay is checked after a further frame, which
        // gives it time to answer the flag.
        h.step();
        EXPECT_EQ(only<oConfiguracoes>().paused, 1);
    } else if (name == "sair") {
        EXPECT_TRUE(w().exists<oTelaSair>());
        EXPECT_FALSE(w().exists<oMenuNovo>()) << "the menu sleeps under the exit screen";
    } else if (name == "googlePlus") {
        EXPECT_EQ(h.browser().urls, std::vector<std::string>{h.g().settings->get("socialPageGooglePlus")});
        EXPECT_EQ(lastValue("button_press_google_plus"), 1);
    } else if (name == "facebook") {
        EXPECT_EQ(h.browser().urls, std::vector<std::string>{h.g().settings->get("socialPageFacebook")});
        EXPECT_EQ(lastValue("button_press_facebook"), 1);
    }
    EXPECT_EQ(started("xClick"), clicksBefore) << "the menu's own items make no click";
}

// New game, item 1 with progress, has no row here: it asks a question first, and the body above
// has no branch for it.
INSTANTIATE_TEST_SUITE_P(
    Items, MainMenuActions,
    ::testing::Values(ActionCase{"PlayByEnter", false, 0, Key::Enter}, ActionCase{"OptionsBySpace", false, 1, Key::Space},
                      ActionCase{"ExitByEnter", false, 2, Key::Enter},
                      ActionCase{"GooglePlusNewGame", false, 3, Key::Enter},
                      ActionCase{"FacebookNewGame", false, 4, Key::Space},
                      ActionCase{"ContinueBySpace", true, 0, Key::Space}, ActionCase{"OptionsContinuing", true, 2, Key::Enter},
                      ActionCase{"ExitContinuing", true, 3, Key::Space},
                      ActionCase{"GooglePlusContinuing", true, 4, Key::Enter},
                      ActionCase{"FacebookContinuing", true, 5, Key::Enter}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenu, NewGameAsksInTheLanguageAndNoLeavesTheMenuLive) {
    setLevel(2, 1);
    title();
    // Set before the key, because the question is asked and answered within the tap.
    h.dialog().answers = {false};
    menu().mpos = 1;
    h.tap(Key::Enter);
    ASSERT_EQ(h.dialog().questions.size(), 1u);
    EXPECT_EQ(h.dialog().questions[0], "Do you really want to restart your progress?#All save data will be lost.");
    // -1 is what a missing key reads as. A 1 here means the old progress still stands, and the -1
    // further down means Level2 was removed, not set to 0.
    EXPECT_EQ(h.saveReal("SaveGame.sav", "Levels", "Level2", -1), 1) << "nothing reset";
    EXPECT_FALSE(w().exists<oTransicao>());
    h.tap(Key::Down);
    EXPECT_EQ(menu().mpos, 2) << "still live";

    h.dialog().answers = {true};
    // The Down key left the selection on Options, so it has to go back to New game.
    menu().mpos = 1;
    h.tap(Key::Space);
    EXPECT_EQ(h.saveReal("SaveGame.sav", "Levels", "Level2", -1), -1) << "progress gone";
    EXPECT_TRUE(fadeTo(rooms::modo));
}

// A save damaged to hold no language we know reads as the default one: the menu has its
// labels and New game still asks.
TEST_F(MainMenu, AnUnknownLanguageInTheSaveReadsAsEnglish) {
    setLevel(2, 1);
    h.setSaveString("SaveGame.sav", "preferencias", "idioma", "klingon");
    title();
    EXPECT_EQ(h.g().idioma, "ingles");
    for (const char* label : {"sTextoContinuar", "sTextoNovoJogo", "sTextoOpcoes", "sTextoSair"}) {
        auto d = drawn(label, false);
        ASSERT_EQ(d.size(), 1u) << label;
        EXPECT_EQ(d[0].frame, 0) << label;
    }
    // The question takes its text by language too, so the fallback has to reach it as well as the
    // labels.
    h.dialog().answers = {false};
    menu().mpos = 1;
    h.tap(Key::Enter);
    ASSERT_EQ(h.dialog().questions.size(), 1u);
    EXPECT_EQ(h.dialog().questions[0], "Do you really want to restart your progress?#All save data will be lost.");
}

TEST_F(MainMenu, PointerPressOnALabelPerformsItAtOnce) {
    title();
    // 100 right of and 20 below the corner of row 2, well inside a label of 226 by 50.
    h.mouseAt(rowX() + 100, rowY(2) + 20);   // on Exit
    h.mouseDown();
    h.step();
    EXPECT_TRUE(w().exists<oTelaSair>()) << "on the press, no release needed";
}

TEST_F(MainMenu, TouchOnALabelPerformsItLikeThePointer) {
    title();
    h.touchDown(7, rowX() + 100, rowY(0) + 20);   // on Play
    h.step();
    EXPECT_TRUE(fadeTo(rooms::modo));
    EXPECT_EQ(menu().mpos, 0);
}

TEST_F(MainMenu, PointerMovingOntoALabelSelectsItButARestingOneLeavesTheKeysAlone) {
    title();
    h.mouseAt(rowX() + 100, rowY(1) + 20);
    h.step();
    EXPECT_EQ(menu().mpos, 1);
    h.tap(Key::Down);
    EXPECT_EQ(menu().mpos, 2) << "the pointer rests on item 1";
    h.step(30);
    EXPECT_EQ(menu().mpos, 2);
    // A move of 4 that stays on the same label is enough to take the selection back: the menu
    // reacts to movement, not to where the pointer is.
    h.mouseAt(rowX() + 104, rowY(1) + 20);
    h.step();
    EXPECT_EQ(menu().mpos, 1) << "moved within the label";
}

// Under a real window the mouse often rests over Play: the keys still choose, and Enter
// opens what they chose.
TEST_F(MainMenu, ARestingPointerOverPlayLetsEnterOpenTheItemTheKeysReached) {
    title();
    h.mouseAt(rowX() + 100, rowY(0) + 20);
    h.step();
    h.tap(Key::Down);
    EXPECT_EQ(menu().mpos, 1);
    h.tap(Key::Enter);
    h.step();
    ASSERT_TRUE(w().exists<oConfiguracoes>());
    EXPECT_EQ(w().first<oConfiguracoes>()->paused, 1) << "Options, not Play";
    EXPECT_FALSE(w().exists<oTransicao>());
}

TEST_F(MainMenu, IconActsOnTheReleaseAndClicksOnThePress) {
    title();
    auto& icon = only<oGooglePlus>();
    pointTo(icon);
    EXPECT_EQ(menu().mpos, 3) << "entering the icon selects it";
    const int clicks = started("xClick");
    pressOn(icon);
    EXPECT_EQ(icon.imageIndex, 1);
    EXPECT_EQ(started("xClick"), clicks + 1);
    EXPECT_TRUE(h.browser().urls.empty()) << "nothing on the press";
    releaseHere();
    EXPECT_EQ(icon.imageIndex, 0);
    EXPECT_EQ(h.browser().urls, std::vector<std::string>{h.g().settings->get("socialPageGooglePlus")});
    EXPECT_EQ(lastValue("button_press_google_plus"), 1);
    EXPECT_EQ(w().log().lines().back(), "Apertou o botão Google Plus");
}

TEST_F(MainMenu, IconPressReleasedElsewhereStaysPressedUntilPerformedFromTheKeys) {
    setLevel(2, 1);
    title();
    auto& icon = only<oFacebook>();
    pointTo(icon);
    EXPECT_EQ(menu().mpos, 5);
    pressOn(icon);
    // The move and the release fall in the same frame, so the icon meets the release with the
    // pointer already off it.
    h.mouseAt(600, 20);
    releaseHere();
    EXPECT_EQ(icon.imageIndex, 1);
    EXPECT_TRUE(h.browser().urls.empty());
    EXPECT_EQ(menu().mpos, 5) << "an icon does not hold the selection, but nothing moved it";
    h.tap(Key::Enter);
    EXPECT_EQ(icon.imageIndex, 0);
    EXPECT_EQ(h.browser().urls.size(), 1u);
    h.tap(Key::Enter);
    // Two for the two Enter presses: the press that was released elsewhere added nothing to the
    // counter.
    EXPECT_EQ(lastValue("button_press_facebook"), 2) << "keys and pointer count on the icon's counter";
}

} // namespace
} // namespace quabrix::testing
