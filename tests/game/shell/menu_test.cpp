// The menu controller base and the menu buttons, through small menus of the game's shapes.
#include <gtest/gtest.h>

#include <vector>

#include "game/shell/shell.h"
#include "game/testing/game_harness.h"

namespace quabrix {
namespace {

using eng::Key;
using eng::PadButton;

// The pause menu's shape: jump tables on both axes, Space and pad A, the first three
// items on hit areas.
class tMenuPausa : public eng::Object<tMenuPausa, oMenu> {
public:
    static constexpr const char* kName = "tMenuPausa";
    // One entry per action, holding the item it ran on, so a test can check both how often and
    // where.
    std::vector<int> ran;
    void setupMenu(eng::World&) override {
        menu = {"continuar", "recomecar", "voltarMenu", "conquistas", "rankings", "comoJogar", "info", "sons", "idioma"};
        menuX = {303, 303, 303, 10, 85, 50, 672, 20, 689};
        menuY = {130, 208, 286, 15, 15, 165, 165, 435, 435};
        // Each table is indexed by the current item and gives the next one, so it needs an entry
        // for each of the nine items. The first list serves Up, the second Down: from item 0, Up
        // gives 4 and Down gives 1.
        moveAxis = MenuAxis::perDirection(MenuAxis::Vertical, {4, 0, 1, 7, 7, 3, 8, 5, 6}, {1, 2, 7, 5, 5, 7, 8, 3, 6});
        // The same for the other axis, Left first and then Right: from item 1, Right gives 6, and
        // from item 6, Left gives 0.
        moveAltAxis = MenuAxis::perDirection(MenuAxis::Horizontal, {5, 5, 5, 8, 3, 6, 0, 8, 7}, {6, 6, 6, 4, 0, 0, 5, 8, 3});
        confirmKeys = kConfirmaEspacoA;
        highlights.assign(9, {"sSelecionaMenu", 4});
        layer = MenuLayer::Overlay;
        // The number of items at the end of the list that get no hit area: 9 - 6 leaves the first
        // three.
        botoesSemTouch = 6;
    }
    void menuAction(eng::World&) override { ran.push_back(mpos); }
};

// The end-of-level menu's shape: three wrap items, all on hit areas made at creation.
class tMenuFim : public eng::Object<tMenuFim, oMenu> {
public:
    static constexpr const char* kName = "tMenuFim";
    std::vector<int> ran;
    // Lets a test close the menu from outside through menuGateOpen.
    bool gate = true;
    void setupMenu(eng::World&) override {
        menu = {"proximo", "recomecar", "voltarMenu"};
        menuX = {303, 303, 303};
        menuY = {130, 208, 286};
        moveAxis = MenuAxis::wrap(MenuAxis::Vertical);
        confirmKeys = kConfirmaTodas;
        highlights.assign(3, {"sSelecionaMenu", 4});
        layer = MenuLayer::Overlay;
        botoesSemTouch = 0;
        // The areas exist as soon as the menu is created, before any frame; the list menu below
        // leaves this unset and is stepped once before its areas are checked.
        hitAreasAtCreation = true;
    }
    void menuAction(eng::World&) override { ran.push_back(mpos); }
    bool menuGateOpen(eng::World&) override { return gate; }
};

// A main-menu-like list: items laid out in rows, pointer press runs the item.
class tMenuLista : public eng::Object<tMenuLista, oMenu> {
public:
    static constexpr const char* kName = "tMenuLista";
    std::vector<int> ran;
    void setupMenu(eng::World&) override {
        menu = {"jogar", "opcoes", "sair", "icone1", "icone2"};
        // x, y and space must already be set by the base when this runs. With y at 250 and rows 60
        // apart, the items stand at 250, 310 and 370.
        for (int i = 0; i < 3; ++i) { menuX.push_back(x); menuY.push_back(y + space * i); }
        menuX.insert(menuX.end(), {10, 10});
        menuY.insert(menuY.end(), {15, 90});
        moveAxis = MenuAxis::wrap(MenuAxis::Vertical);
        // Sideways steps link the rows and the icons: from any row Left gives 4 and Right gives 3,
        // and from either icon Left gives 2 and Right gives 0.
        moveAltAxis = MenuAxis::perDirection(MenuAxis::Horizontal, {4, 4, 4, 2, 2}, {3, 3, 3, 0, 0});
        confirmKeys = kConfirmaTodas;
        highlights.assign(5, {"sSelecionaMenu", 4});
        // The two icons get no hit areas, which leaves three. They are covered by buttons such as
        // tIcone.
        botoesSemTouch = 2;
        pointerPressRuns = true;
    }
    void menuAction(eng::World&) override { ran.push_back(mpos); }
};

// A member of the button family standing for item 3 of the list.
class tIcone : public eng::Object<tIcone, oBotaoMenu> {
public:
    static constexpr const char* kName = "tIcone";
    int performed = 0;
    void onCreate(eng::World& w) override {
        // The base comes first, so that the picture and click setting below are the ones that
        // stay.
        oBotaoMenu::onCreate(w);
        sprite = w.sprite("sGooglePlus");
        // This does not bring perform() forward: it still waits for the release.
        click = Click::OnPress;
    }
    // Ties the button to the live list menu; together with menuItem, entering the button moves
    // that menu's selection to 3.
    oMenu* menuController(eng::World& w) override { return w.first<tMenuLista>(); }
    int menuItem(eng::World&) override { return 3; }
    void perform(eng::World&) override { ++performed; }
};

class Menu : public ::testing::Test {
protected:
    // Scene 15 has no placements, so no menu or button of the scene's own mixes with those a test
    // makes.
    void SetUp() override { h.enterScene(15); }
    template <class T> T& make() { return h.world().create<T>(0, 0); }
    // Keys given together go down in the same frame, which is how the tests check the order in
    // which a frame handles a step and a confirm. The second frame lets them up again.
    void press(std::initializer_list<Key> keys) {
        for (Key k : keys) h.keyDown(k);
        h.step();
        for (Key k : keys) h.keyUp(k);
        h.step();
    }
    QuabrixHarness h;
};

// The menu is created at 0, 0 and moves itself to 301, 250, a place worked out from the 832 by 520
// screen. The third row then lies two spaces of 60 lower, at 370.
TEST_F(Menu, ControllerStandsAtTheRowOriginWithItsPadSetUp) {
    auto& m = make<tMenuLista>();
    EXPECT_DOUBLE_EQ(m.x, 832 / 2.0 - 115);
    EXPECT_DOUBLE_EQ(m.y, 520 / 2.0 - 10);
    EXPECT_DOUBLE_EQ(m.space, 60);
    EXPECT_DOUBLE_EQ(m.menuY[2], 250 + 120);
    EXPECT_EQ(m.pad, 1);
    EXPECT_EQ(m.ligaDetectaControle, 1);
}

TEST_F(Menu, PauseTablesTakeTheVerticalStepFirst) {
    struct Case { int from; std::vector<Key> keys; int to; };
    const Case cases[] = {
        {0, {Key::Down, Key::Right}, 6},    // Down 0 -> 1, then Right 1 -> 6
        {0, {Key::Down}, 1},   {0, {Key::Up}, 4},    {0, {Key::Left}, 5},   {3, {Key::Right}, 4},
        {8, {Key::Up, Key::Left}, 0},       // Up 8 -> 6, then Left 6 -> 0
        {6, {Key::Up, Key::Down}, 6},       // opposite keys cancel
        {2, {Key::S}, 7},                   // letters step as the arrows do
    };
    for (const Case& c : cases) {
        // A new menu per case, destroyed at the end, so that two controllers never answer the same
        // keys.
        auto& m = make<tMenuPausa>();
        m.mpos = c.from;
        for (Key k : c.keys) h.keyDown(k);
        h.step();
        for (Key k : c.keys) h.keyUp(k);
        EXPECT_EQ(m.mpos, c.to) << "from " << c.from;
        h.world().destroy(m);
        h.step();
    }
}

TEST_F(Menu, OneStepPerPressHoweverManyKeysOfTheDirection) {
    auto& m = make<tMenuFim>();
    h.keyDown(Key::Down);
    h.keyDown(Key::S);
    h.step();
    EXPECT_EQ(m.mpos, 1) << "Down arrow and S together step once";
    // Ten more frames with both keys down: a step belongs to the press, not to the time held.
    h.step(10);
    EXPECT_EQ(m.mpos, 1) << "a held key does not step again";
    h.keyUp(Key::Down);
    h.keyUp(Key::S);
    h.step();
    press({Key::Down});
    EXPECT_EQ(m.mpos, 2);
    press({Key::Down});
    EXPECT_EQ(m.mpos, 0) << "wraps past the last item";
    press({Key::Up});
    EXPECT_EQ(m.mpos, 2) << "and below the first";
    press({Key::Left, Key::Right});
    EXPECT_EQ(m.mpos, 2) << "keys of an axis the menu does not use are ignored";
}

TEST_F(Menu, DpadStepsOnTheMenusPadOnly) {
    auto& m = make<tMenuFim>();
    h.padConnect(0);
    h.padConnect(1);
    // Pad 0 is connected too, so what rules it out is the menu's own pad number, 1.
    h.padButton(0, PadButton::PadDown, 1);
    h.step();
    EXPECT_EQ(m.mpos, 0);
    h.padButton(1, PadButton::PadDown, 1);
    h.step();
    EXPECT_EQ(m.mpos, 1);
}

TEST_F(Menu, ConfirmRunsTheActionOnTheItemTheStepReached) {
    auto& m = make<tMenuFim>();
    // The step is taken before the confirm in the same frame, so the action sees item 1 and not 0.
    press({Key::Down, Key::Enter});
    EXPECT_EQ(m.ran, std::vector<int>{1});
    press({Key::Space});
    h.padConnect(1);
    h.padButton(1, PadButton::Start, 1);
    h.step();
    EXPECT_EQ(m.ran, (std::vector<int>{1, 1, 1}));
}

TEST_F(Menu, PauseConfirmsWithSpaceAndPadAOnly) {
    auto& m = make<tMenuPausa>();
    h.padConnect(1);
    press({Key::Enter});
    h.padButton(1, PadButton::Start, 1);
    // These two stay down while Face1 is pressed below, and still the list ends with just two
    // entries, one for pad A and one for Space.
    h.padButton(1, PadButton::Face2, 1);
    h.step();
    EXPECT_TRUE(m.ran.empty());
    h.padButton(1, PadButton::Face1, 1);
    h.step();
    press({Key::Space});
    EXPECT_EQ(m.ran, (std::vector<int>{0, 0}));
}

TEST_F(Menu, PointerSelectsAHitAreaWhenItMovesNotWhileItRests) {
    auto& m = make<tMenuFim>();
    ASSERT_EQ(m.botao.size(), 3u) << "made at creation";
    // Item 1 starts at 303, 208, so this is just inside it. No frame has run yet, but the areas
    // are already there to be entered.
    h.mouseAt(310, 210);   // moves onto item 1
    h.step();
    EXPECT_EQ(m.mpos, 1);
    press({Key::Down});
    EXPECT_EQ(m.mpos, 2) << "a pointer resting on item 1 leaves the keys their choice";
    h.step(10);
    EXPECT_EQ(m.mpos, 2);
    h.mouseAt(314, 212);   // a move within the item takes it again
    h.step();
    EXPECT_EQ(m.mpos, 1);
    press({Key::Down, Key::Enter});
    EXPECT_EQ(m.ran, std::vector<int>{2}) << "the action ran on the item the step reached";
    const eng::DrawCall* hl = nullptr;
    for (const auto& c : h.canvas().lastFrame())
        if (c.kind == eng::DrawCall::Sprite && c.sprite == h.world().sprite("sSelecionaMenu")) hl = &c;
    ASSERT_NE(hl, nullptr);
    EXPECT_TRUE(hl->overlay);
    EXPECT_EQ(hl->frame, 4);
    // 520 x 0.55 is 286, the height of item 2, although the pointer still rests on item 1.
    EXPECT_DOUBLE_EQ(hl->y, 520 * 0.55) << "drawn on the item the keys reached";
}

TEST_F(Menu, ClosedGateSuspendsTheHitAreasAndDrawsNothing) {
    auto& m = make<tMenuFim>();
    h.step();
    m.gate = false;
    // The pointer goes onto item 1 while the gate is shut, so neither it nor the keys may change
    // the selection.
    h.mouseAt(310, 210);
    press({Key::Down, Key::Enter});
    EXPECT_EQ(m.mpos, 0);
    EXPECT_TRUE(m.ran.empty());
    EXPECT_FALSE(h.world().exists<oHitMenuNovo>());
    for (const auto& c : h.canvas().lastFrame()) EXPECT_NE(c.kind, eng::DrawCall::Sprite);
    // Kept to compare after reopening: the ids must differ, since the menu makes new areas when it
    // finds none active.
    std::vector<eng::InstanceId> held = m.botao;
    m.gate = true;
    h.step();
    EXPECT_NE(m.botao, held) << "none was active any more: a fresh set";
    EXPECT_EQ(h.world().count<oHitMenuNovo>(), 3);
    EXPECT_EQ(m.mpos, 0) << "areas made under a resting pointer take nothing";
    // A move of two pixels inside item 1 is enough; the selection follows movement, not position.
    h.mouseAt(312, 210);
    h.step();
    EXPECT_EQ(m.mpos, 1);
}

TEST_F(Menu, HeldHitAreasComeBackWhileAnyHitAreaIsActive) {
    auto& m = make<tMenuFim>();
    std::vector<eng::InstanceId> held = m.botao;
    // Because some hit area is active, the menu wakes its own and keeps their ids. Without this
    // one it would make a new set, as the closed-gate test shows.
    h.world().create<oHitMenuNovo>(600, 400);   // someone else's, active
    for (eng::InstanceId id : held) h.world().deactivate(*h.world().find(id));
    h.step();
    EXPECT_EQ(m.botao, held);
    for (eng::InstanceId id : held) EXPECT_NE(h.world().find(id), nullptr);
}

TEST_F(Menu, FreshHitAreasWhenNoneIsActiveInTheScene) {
    auto& m = make<tMenuLista>();
    h.step();
    ASSERT_EQ(m.botao.size(), 3u) << "the three list items, not the two icons";
    std::vector<eng::InstanceId> old = m.botao;
    // Suspends every hit area in the scene, so the menu cannot take the path that wakes the old
    // ones.
    h.world().deactivate<oHitMenuNovo>();   // as an overlay leaves them
    h.step();
    EXPECT_NE(m.botao, old);
    EXPECT_EQ(h.world().count<oHitMenuNovo>(), 3);
}

TEST_F(Menu, ListPressRunsOnThePressAndIconsOnlyOnRelease) {
    auto& m = make<tMenuLista>();
    auto& icon = h.world().create<tIcone>(10, 15);
    h.step();
    // Row 1 stands at 301, 310, so the pointer is at 306, 315.
    h.mouseAt(m.menuX[1] + 5, m.menuY[1] + 5);
    h.mouseDown();
    h.step();
    EXPECT_EQ(m.ran, std::vector<int>{1}) << "on the press itself";
    h.mouseUp();
    h.step();
    EXPECT_EQ(m.ran, std::vector<int>{1});

    h.mouseAt(20, 25);   // enter the icon
    h.step();
    EXPECT_EQ(m.mpos, 3);
    h.mouseDown();
    h.step();
    // The press shows the icon's second picture and nothing more; the action and the return to the
    // first picture come with the release.
    EXPECT_EQ(icon.imageIndex, 1);
    EXPECT_EQ(icon.performed, 0);
    h.mouseUp();
    h.step();
    EXPECT_EQ(icon.performed, 1);
    EXPECT_EQ(icon.imageIndex, 0);
    EXPECT_EQ(m.ran, std::vector<int>{1}) << "an icon is not a hit-area item";
    // Down goes from 3 to 4 although the pointer has not left the icon, just as with the hit
    // areas.
    press({Key::Down});
    EXPECT_EQ(m.mpos, 4) << "resting on an icon does not hold the selection";
}

TEST_F(Menu, IconClickPlaysOnlyThroughTheSoundGate) {
    make<tMenuLista>();
    h.world().create<tIcone>(10, 15);
    eng::SoundId click = h.world().sound("xClick");
    auto clicks = [&] {
        int n = 0;
        for (const auto& s : h.audioBackend().started) n += s.sound == click;
        return n;
    };
    h.clickAt(20, 25);
    EXPECT_EQ(clicks(), 0) << "no music, no click";
    h.g().musica = h.world().sound("xMusicaTitulo");
    // The gate needs a track that is really playing, so setting the global is followed by starting
    // the sound. The total is then 1, as the first click was not held back for later.
    h.world().audio().play(h.g().musica, 1, true);
    h.clickAt(20, 25);
    EXPECT_EQ(clicks(), 1);
}

TEST_F(Menu, SuspendedControllerKeepsItsSelection) {
    auto& m = make<tMenuFim>();
    press({Key::Down});
    // A suspended menu drops the keys pressed meanwhile instead of saving them up: after waking,
    // one Down takes it from 1 to 2.
    h.world().deactivate(m);
    press({Key::Down});
    press({Key::Enter});
    EXPECT_EQ(m.mpos, 1);
    EXPECT_TRUE(m.ran.empty());
    h.world().activate(m);
    press({Key::Down});
    EXPECT_EQ(m.mpos, 2);
}

} // namespace
} // namespace quabrix
