// The title options overlay: opening from the main menu, its menu, its drawing and its
// close controls.
#include "menus_fixture.h"

namespace quabrix::testing {
namespace {

using eng::Key;
using eng::PadButton;

// Helpers to open the overlay from the main menu and close it again. The controller, overlay(), is
// there on the title even while closed, and its paused field tells whether it is open. The
// overlay's own menu exists just while it is open, which is why menu() gives a pointer that can be
// null.
class OptionsOverlay : public MenusTest {
protected:
    double W() { return w().sceneWidth(); }
    double H() { return w().sceneHeight(); }
    oConfiguracoes& overlay() { return *w().first<oConfiguracoes>(); }
    oMenuOptionsNovo* menu() { return w().first<oMenuOptionsNovo>(); }
    bool open() { return overlay().paused == 1; }
    // Options chosen in the main menu with the keys.
    void openFromMenu() {
        oMenuNovo& m = *w().first<oMenuNovo>();
        // Options is the second item from the end of the text list, whatever the layout: 3 text
        // items give index 1, 4 give index 2.
        m.mpos = m.itensLista() - 2;
        h.tap(Key::Enter);
        h.step();
        ASSERT_TRUE(open());
    }
    // The icon's corner is 75 from the right edge and 15 from the top, and 20 further in both ways
    // lies inside it. Taking the pointer away afterwards keeps it from resting on what wakes
    // underneath.
    void releaseOnCloseIcon() {
        h.mouseAt(W() - 75 + 20, 15 + 20);
        h.mouseDown();
        h.step();
        releaseHere();
        pointAway();
    }
};

TEST_F(OptionsOverlay, OptionsOpensItOverAFrozenTitle) {
    title();
    const int pauses = started("xPause");
    openFromMenu();
    EXPECT_EQ(started("xPause"), pauses + 1);
    EXPECT_EQ(lastValue("button_press_config"), 1);
    // The frozen title is one kept picture, drawn in place of the instances that are asleep.
    // Closing has to free it, which the closing test checks with a count of 0.
    EXPECT_EQ(h.canvas().livePictures(), 1u);
    EXPECT_FALSE(w().exists<oMenuNovo>());
    EXPECT_FALSE(w().exists<oTitulo>());
    EXPECT_FALSE(w().exists<oGooglePlus>());
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(menu()->mpos, 2) << "how to play";
    // Places on the right and at the bottom are counted from the far edges, so the table follows
    // the scene's size.
    const std::pair<const char*, std::pair<double, double>> places[] = {
        {"oSons", {20, H() - 85}},          {"oIdioma", {W() - 143, H() - 85}}, {"oConquistas", {10, 15}},
        {"oRankings", {85, 15}},            {"oAjuda", {280, H() / 2 - 95}},    {"oCreditos", {W() - 390, H() / 2 - 95}}};
    for (const auto& [type, at] : places) {
        // Looked up by name at run time, because a table of strings cannot choose a template
        // argument.
        eng::Instance* b = w().first(eng::TypeRegistry::global().find(type));
        ASSERT_NE(b, nullptr) << type;
        EXPECT_EQ(b->x, at.first) << type;
        EXPECT_EQ(b->y, at.second) << type;
    }
    // Gives the music time to sink to its lower gain; the change is not expected at once.
    h.step(40);
    EXPECT_NEAR(w().audio().gain(h.g().musica), 0.3, 1e-9);
}

TEST_F(OptionsOverlay, DrawsVeilCaptionsHeaderAndCloseIconInTheLanguage) {
    title();
    openFromMenu();
    h.step();
    EXPECT_EQ(texts(), (std::vector<std::string>{"Sounds", "Language", "How to play", "Info"}));
    const auto t = h.canvas().texts();
    // The caption is centred under its button: 280 plus half of the 110 wide picture is 335. On
    // the right, W - 390 plus 55 gives W - 335. Those buttons end at H / 2 + 15, so a caption at H
    // / 2 + 34 starts 19 lower.
    EXPECT_EQ(t[2].x, 335);
    EXPECT_EQ(t[3].x, W() - 335);
    EXPECT_EQ(t[3].y, H() / 2 + 34) << "clear of the highlight around the buttons above";
    EXPECT_EQ(drawn("sTextoConfiguracoes", false).at(0).frame, 0);
    auto close = drawn("sFechar", true);
    ASSERT_EQ(close.size(), 1u);
    EXPECT_EQ(close[0].x, W() - 75);
    // One matching rectangle in the frame is enough. Its far corner must be the scene's, so a veil
    // that covers just a part does not count.
    bool veil = false;
    for (const auto& c : h.canvas().lastFrame())
        veil |= c.kind == eng::DrawCall::Rect && c.alpha == 0.8 && c.x2 == W() && c.y2 == H();
    EXPECT_TRUE(veil);

    // clickOn() runs a frame after the click, so the texts read next are already drawn in the new
    // language.
    clickOn(only<oIdioma>());
    EXPECT_EQ(texts(), (std::vector<std::string>{"Sons", "Idioma", "Como jogar", "Info"}));
    EXPECT_EQ(drawn("sTextoConfiguracoes", false).at(0).frame, 1);
}

enum class Close { PadStart, PadB, CloseIcon, Backspace, Escape };

class OptionsCloses : public OptionsOverlay, public ::testing::WithParamInterface<Close> {};

TEST_P(OptionsCloses, ItsControlsCloseItAndTheTitleGoesOn) {
    title();
    openFromMenu();
    // Taken after the opening, whose own pause sound would otherwise be counted with the closing
    // one.
    const int pauses = started("xPause");
    switch (GetParam()) {
    case Close::PadStart: pad(PadButton::Start); break;
    case Close::PadB: pad(PadButton::Face2); break;
    case Close::CloseIcon: releaseOnCloseIcon(); break;
    // Held as a player holds a key: one press closes the overlay and no more.
    case Close::Backspace: h.keyDown(Key::Backspace); h.step(6); h.keyUp(Key::Backspace); h.step(); break;
    case Close::Escape: h.keyDown(Key::Escape); h.step(6); h.keyUp(Key::Escape); h.step(); break;
    }
    EXPECT_FALSE(open());
    EXPECT_FALSE(w().exists<oTelaSair>()) << "the title's back key did not hear the closing Backspace";
    EXPECT_EQ(events("button_press_unconfig"), 1);
    EXPECT_EQ(started("xPause"), pauses + 1);
    EXPECT_EQ(menu(), nullptr);
    EXPECT_FALSE(w().exists<oSons>()) << "the buttons sleep until the next opening";
    EXPECT_EQ(h.canvas().livePictures(), 0u);
    ASSERT_TRUE(w().exists<oMenuNovo>());
    EXPECT_EQ(w().first<oMenuNovo>()->mpos, 1) << "still on Options";
    // The woken menu stands on Options, so a press that leaked through would open the overlay
    // again within these frames and raise the config count to 2.
    h.step(5);
    EXPECT_FALSE(open()) << "the closing press does not reach the woken menu";
    EXPECT_EQ(events("button_press_config"), 1);
    h.step(40);
    EXPECT_NEAR(w().audio().gain(h.g().musica), 1, 1e-9);
}

// No name function is given, so the tests are numbered 0 to 4 in this order; a control put in the
// middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Controls, OptionsCloses,
                         ::testing::Values(Close::PadStart, Close::PadB, Close::CloseIcon, Close::Backspace,
                                           Close::Escape));

// The controller already exists here, so its controls could answer. No unconfig event may appear
// for an overlay that was not open.
TEST_F(OptionsOverlay, CloseControlsDoNothingWhileClosed) {
    title();
    pad(PadButton::Face2);
    releaseOnCloseIcon();
    h.tap(Key::Escape);
    h.step();
    EXPECT_FALSE(open());
    EXPECT_EQ(events("button_press_config"), 0);
    EXPECT_EQ(events("button_press_unconfig"), 0);
}

TEST_F(OptionsOverlay, KeysMoveThroughTheJumpTables) {
    struct M {
        int from;
        std::vector<Key> keys;
        int to;
    };
    // The tables are not symmetric: Up from 2 gives 1, but Down from 1 gives 4. Down with Right
    // from 2 ends on 5, through 4 or through 3, so both keys count. Up with Down from 2 stays on
    // 2, where following one jump after the other would give 4 or 0: opposite keys cancel out.
    const M moves[] = {
        {0, {Key::Down}, 4}, {0, {Key::Up}, 4}, {0, {Key::Right}, 1}, {0, {Key::Left}, 5},
        {1, {Key::S}, 4},    {1, {Key::W}, 4},  {1, {Key::D}, 2},     {1, {Key::A}, 0},
        {2, {Key::Down}, 4}, {2, {Key::Up}, 1}, {2, {Key::Right}, 3}, {2, {Key::Left}, 1},
        {3, {Key::Down}, 5}, {3, {Key::Up}, 1}, {3, {Key::Right}, 2}, {3, {Key::Left}, 2},
        {4, {Key::Down}, 0}, {4, {Key::Up}, 0}, {4, {Key::Right}, 5}, {4, {Key::Left}, 5},
        {5, {Key::Down}, 0}, {5, {Key::Up}, 3}, {5, {Key::Right}, 0}, {5, {Key::Left}, 4},
        {2, {Key::Down, Key::Right}, 5},        {2, {Key::Up, Key::Down}, 2},
    };
    title();
    openFromMenu();
    for (const M& m : moves) {
        menu()->mpos = m.from;
        keys(m.keys);
        EXPECT_EQ(menu()->mpos, m.to) << "from " << m.from << ", first key " << static_cast<int>(m.keys[0]);
    }
}

TEST_F(OptionsOverlay, SpaceOrPadAPerformsTheItemOnItsButtonsCounter) {
    title();
    openFromMenu();
    menu()->mpos = 1;
    h.tap(Key::Space);
    clickOn(only<oRankings>());
    // Put back on the leaderboard item, since pointing at a button can move the selection. Key,
    // click and pad then add up to 3 on one counter.
    menu()->mpos = 1;
    pad(PadButton::Face1);
    EXPECT_EQ(events("button_press_leaderboard"), 3);
    EXPECT_EQ(lastValue("button_press_leaderboard"), 3);
}

// Enter is the key that opened the overlay from the main menu; inside, it performs nothing, and
// item 4 leaves no event.
TEST_F(OptionsOverlay, EnterAndSelectDoNothingWhileOpen) {
    title();
    openFromMenu();
    menu()->mpos = 4;
    h.tap(Key::Enter);
    pad(PadButton::Select);
    EXPECT_TRUE(open());
    EXPECT_FALSE(w().exists<oTelaSair>());
    EXPECT_EQ(events("button_press_music_off"), 0);
    EXPECT_FALSE(w().exists<oTransicao>());
}

TEST_F(OptionsOverlay, EveryOpeningStartsOnHowToPlayAndButtonsKeepTheirState) {
    title();
    openFromMenu();
    clickOn(only<oSons>());   // sound off
    // Moved off the starting item before closing, so that finding 2 after the next opening shows a
    // reset and not a leftover.
    menu()->mpos = 0;
    releaseOnCloseIcon();
    openFromMenu();
    EXPECT_EQ(menu()->mpos, 2);
    EXPECT_EQ(only<oSons>().imageIndex, 1) << "one button serves every opening";
    EXPECT_EQ(w().count<oSons>(), 1);
    EXPECT_EQ(lastValue("button_press_config"), 2);
}

TEST_F(OptionsOverlay, WithSoundOffOpeningAndClosingAreSilentAndTheDuckingStays) {
    title();
    openFromMenu();
    // The gain has to reach 0.3 while the sound is still on; the last check then shows that
    // closing with the sound off leaves it there.
    h.step(40);
    clickOn(only<oSons>());
    // Counted once the sound is off, so the first opening's pause sound is already included and
    // any later start would show.
    const int pauses = started("xPause");
    releaseOnCloseIcon();
    openFromMenu();
    releaseOnCloseIcon();
    EXPECT_EQ(started("xPause"), pauses);
    h.step(40);
    EXPECT_NEAR(w().audio().gain(h.g().musica), 0.3, 1e-9) << "nothing brought the gain back";
}

} // namespace
} // namespace quabrix::testing
