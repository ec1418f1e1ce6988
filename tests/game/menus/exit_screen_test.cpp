// The exit screen of the title: its two layouts, Yes, No, Rate and the thank-you picture.
#include <set>

#include "menus_fixture.h"

namespace quabrix::testing {
namespace {

using eng::Key;
using eng::PadButton;

class ExitScreen : public MenusTest {
protected:
    double W() { return w().sceneWidth(); }
    double H() { return w().sceneHeight(); }
    // This is the flag that choosing Rate saves. Call it before title, so that the exit screen is
    // built with it.
    void rated() { h.setSaveString("SaveGame.sav", "preferencias", "qualificacao", "true"); }
    // The title's Exit item, chosen from the keys.
    void openFromMenu() {
        oMenuNovo& m = *w().first<oMenuNovo>();
        // Exit is the last item, so its index follows from the length of the list.
        m.mpos = m.itensLista() - 1;
        h.tap(Key::Enter);
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(w().exists<oTelaSair>());
    }
    // Dereferences at once, so call it only while an oMenuSair exists.
    oMenuSair& menu() { return *w().first<oMenuSair>(); }
    bool titleAwake() {
        for (eng::TypeId t : objetosTitulo())
            if (!w().exists(t)) return false;
        return true;
    }
    // The pictures the last frame drew, on either layer.
    std::set<eng::SpriteId> shown() {
        // A set tells which pictures appear, not how often, where or in what order.
        std::set<eng::SpriteId> out;
        for (const auto& c : h.canvas().lastFrame())
            if (c.kind == eng::DrawCall::Sprite) out.insert(c.sprite);
        return out;
    }
};

TEST_F(ExitScreen, NotRatedOffersRateYesAndNoWithThePlea) {
    title();
    openFromMenu();
    EXPECT_EQ(only<oTelaSair>().qualifica, 0);
    EXPECT_EQ(only<oAvaliar>().x, W() / 2 - 100);
    EXPECT_EQ(only<oConfirma>().x, W() / 2 + 30);
    EXPECT_EQ(only<oConfirma>().y, H() / 2 - 70);
    EXPECT_EQ(only<oConfirmaVoltar>().x, W() - 75);
    // With Rate present the items are 0 Rate, 1 Yes and 2 No, and the screen opens on Yes.
    EXPECT_EQ(menu().mpos, 1) << "Yes";
    EXPECT_FALSE(titleAwake());
    h.step();
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "Do you really want to exit?", "Rate", "Yes", "No",
                           "If you like this game,\nplease leave a gentle review\nat Google Play Store"}));
    auto hl = drawn("sSelecionaConquistas", true);
    ASSERT_EQ(hl.size(), 1u);
    // The highlight stands at the x of oConfirma, which ties the drawn selection to item 1.
    EXPECT_EQ(hl[0].x, W() / 2 + 30);
}

TEST_F(ExitScreen, RatedOffersOnlyYesCentredAndNo) {
    rated();
    // Like the rated flag, the language is saved before the title is built.
    h.setSaveString("SaveGame.sav", "preferencias", "idioma", "portugues");
    title();
    openFromMenu();
    EXPECT_FALSE(w().exists<oAvaliar>());
    EXPECT_EQ(only<oConfirma>().x, W() / 2 - 30);
    // Without Rate the items are 0 Yes and 1 No, so Yes is still selected on opening although its
    // index has changed.
    EXPECT_EQ(menu().mpos, 0);
    h.step();
    EXPECT_EQ(texts(), (std::vector<std::string>{"Deseja realmente sair?", "Sim", "Não"}));
    const auto t = h.canvas().texts();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[1].x, W() / 2);
}

struct ExitMove {
    int from;
    Key key;
    int to;
};
struct ExitLayout {
    const char* name;
    bool rated;
    std::vector<ExitMove> moves;
};

class ExitScreenMoves : public ExitScreen, public ::testing::WithParamInterface<ExitLayout> {};

TEST_P(ExitScreenMoves, KeysWrapSidewaysAndJumpUpOrDown) {
    if (GetParam().rated) rated();
    title();
    openFromMenu();
    for (const ExitMove& m : GetParam().moves) {
        // Each move starts from a position set directly, so a wrong result does not carry over
        // into the next one.
        menu().mpos = m.from;
        h.tap(m.key);
        EXPECT_EQ(menu().mpos, m.to) << "from " << m.from << " key " << static_cast<int>(m.key);
    }
}

// With three items, Left from 0 wraps to 2 and Right from 2 wraps to 0, while the up and down
// moves listed go from Rate or Yes to No, and from No to Yes. With two items, each listed key
// leads to the other one.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ExitScreenMoves,
    ::testing::Values(ExitLayout{"NotRated", false,
                                 {{0, Key::Left, 2}, {2, Key::Right, 0}, {1, Key::Right, 2}, {0, Key::Up, 2},
                                  {1, Key::Down, 2}, {2, Key::W, 1}, {2, Key::S, 1}}},
                      ExitLayout{"Rated", true,
                                 {{0, Key::Left, 1}, {0, Key::Right, 1}, {1, Key::Right, 0}, {0, Key::Up, 1},
                                  {1, Key::Down, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExitScreen, RateFromTheKeysSavesTheFlagOpensTheStoreOnceAndThanks) {
    title();
    openFromMenu();
    // Counted with the screen already open, so only sounds started by the choice itself are
    // compared.
    const int clicks = started("xClick");
    h.tap(Key::Left);   // Rate
    ASSERT_EQ(menu().mpos, 0);
    h.tap(Key::Enter);
    EXPECT_EQ(pref("qualificacao"), "true");
    EXPECT_EQ(h.browser().urls, std::vector<std::string>{h.g().settings->get("storePage")});
    EXPECT_EQ(events("button_press_rate"), 1);
    EXPECT_EQ(lastValue("button_press_rate"), 1);
    EXPECT_EQ(started("xClick"), clicks) << "Rate clicks only on its button's press";
    EXPECT_TRUE(w().exists<oTelaObrigado>());
    EXPECT_FALSE(w().exists<oTelaSair>());
    EXPECT_FALSE(w().exists<oMenuSair>());
    // Further frames with the thank-you picture shown must not open the store again.
    h.step(5);
    EXPECT_EQ(h.browser().urls.size(), 1u);

    for (Key k : {Key::Enter, Key::Space, Key::Backspace, Key::Escape}) h.tap(k);
    EXPECT_FALSE(w().ended()) << "no keyboard key acts on the thank-you picture";
    pad(PadButton::Face4);
    EXPECT_TRUE(w().ended());
}

class ThankYou : public ExitScreen, public ::testing::WithParamInterface<PadButton> {};

TEST_P(ThankYou, EndsOnThisPadButton) {
    title();
    openFromMenu();
    h.tap(Key::Left);
    h.tap(Key::Enter);
    ASSERT_TRUE(w().exists<oTelaObrigado>());
    // Three idle frames show that neither time nor the Enter that chose Rate ends the program, so
    // the end can be put down to the pad button.
    h.step(3);
    EXPECT_FALSE(w().ended());
    pad(GetParam());
    EXPECT_TRUE(w().ended());
}

INSTANTIATE_TEST_SUITE_P(SixButtons, ThankYou,
                         ::testing::Values(PadButton::Face1, PadButton::Face2, PadButton::Face3, PadButton::Face4,
                                           PadButton::Start, PadButton::Select));

TEST_F(ExitScreen, RateByPointerClicksOnThePressAndActsOnTheRelease) {
    title();
    openFromMenu();
    auto& rate = only<oAvaliar>();
    pointTo(rate);
    EXPECT_EQ(menu().mpos, 0);
    const int clicks = started("xClick");
    // The press makes the sound but saves nothing yet; the flag and the store page wait for the
    // release.
    pressOn(rate);
    EXPECT_EQ(started("xClick"), clicks + 1);
    EXPECT_EQ(pref("qualificacao"), "<none>");
    releaseHere();
    EXPECT_EQ(pref("qualificacao"), "true");
    EXPECT_EQ(h.browser().urls.size(), 1u);
    EXPECT_TRUE(w().exists<oTelaObrigado>());
    // The release that brought up the picture must not end the program as well; that takes a new
    // press.
    EXPECT_FALSE(w().ended());
    h.mouseDown();
    h.step();
    EXPECT_TRUE(w().ended()) << "a touch ends the program";
}

TEST_F(ExitScreen, YesEndsTheProgramWithItsEvent) {
    title();
    openFromMenu();
    const int clicks = started("xClick");
    // Yes is selected on opening, so Space alone confirms it.
    h.tap(Key::Space);
    EXPECT_TRUE(w().ended());
    EXPECT_EQ(lastValue("button_press_confirma_saida"), 1);
    EXPECT_EQ(started("xClick"), clicks);
    EXPECT_EQ(w().log().lines().back(), "Apertou o botão de confirmação de saída");
}

// The three ways to choose No. KeysNo first moves the selection there, while PadB works with Yes
// still selected.
enum class Back { KeysNo, PadB, ReleaseOnIcon };

class ExitScreenBack : public ExitScreen, public ::testing::WithParamInterface<Back> {};

TEST_P(ExitScreenBack, NoBringsTheTitleBackAsItWas) {
    picture("sFundoTitulo", 1, 832, 520);
    setLevel(2, 1);
    title();
    const std::set<eng::SpriteId> before = shown();
    // Without this check the comparison at the end could pass with the backdrop missing both
    // times.
    ASSERT_TRUE(before.count(w().sprite("sFundoTitulo")));
    openFromMenu();   // Exit is item 3
    // Sounds and events are counted after the screen has opened, so the comparison covers only the
    // way back.
    const int clicks = started("xClick");
    const std::size_t eventsBefore = h.analytics().events.size();
    switch (GetParam()) {
    case Back::KeysNo:
        h.tap(Key::Right);
        ASSERT_EQ(menu().mpos, 2);
        h.tap(Key::Enter);
        break;
    case Back::PadB: pad(PadButton::Face2); break;
    case Back::ReleaseOnIcon: clickOn(only<oConfirmaVoltar>()); break;
    }
    EXPECT_EQ(started("xClick"), clicks + 1) << "No clicks";
    for (const char* gone : {"oTelaSair", "oAvaliar", "oConfirma", "oMenuSair", "oConfirmaVoltar"})
        EXPECT_EQ(w().count(eng::TypeRegistry::global().find(gone)), 0) << gone;
    EXPECT_TRUE(titleAwake());
    EXPECT_EQ(w().first<oMenuNovo>()->mpos, 3) << "Exit still selected";
    EXPECT_EQ(h.analytics().events.size(), eventsBefore) << "No sends no event";
    h.step();
    EXPECT_EQ(shown(), before) << "everything the title showed, its backdrop too";
    // Moving from 3 to 2 shows that the restored menu takes keys again, beyond merely existing.
    h.tap(Key::Up);
    EXPECT_EQ(w().first<oMenuNovo>()->mpos, 2) << "the menu is live again";
    // The pointer goes to a spot on the first item, 10 below the middle of the scene, and the
    // selection must jump from 2 to 0.
    h.mouseAt(w().sceneWidth() / 2.0 - 15, w().sceneHeight() / 2.0 - 10 + 20);
    h.step();
    EXPECT_EQ(w().first<oMenuNovo>()->mpos, 0) << "with fresh hit areas";
}

TEST_F(ExitScreen, NoByPadBDrawsTheMenuLabelsOnItsOwnFrame) {
    title();
    openFromMenu();
    // The press and a single step are done by hand instead of with pad, so the frame examined is
    // the one that handles the button. Each label must be in it exactly once, neither missing nor
    // drawn twice.
    h.padButton(kPad, PadButton::Face2, 1);
    h.step();
    ASSERT_FALSE(w().exists<oTelaSair>());
    for (const char* label : {"sTextoJogar", "sTextoOpcoes", "sTextoSair"})
        EXPECT_EQ(drawn(label, false).size(), 1u) << label;
}

TEST_F(ExitScreen, OpeningAndDismissingAgainLeavesNothingBehind) {
    title();
    openFromMenu();
    pad(PadButton::Face2);
    h.step(2);
    // Counted after one full opening and dismissal, so whatever the first round leaves for good is
    // part of the base; three more rounds must add nothing to it.
    const std::size_t settled = w().instanceCount();
    for (int i = 0; i < 3; ++i) {
        openFromMenu();
        pad(PadButton::Face2);
        h.step(2);
    }
    EXPECT_EQ(w().instanceCount(), settled);
}

INSTANTIATE_TEST_SUITE_P(Controls, ExitScreenBack, ::testing::Values(Back::KeysNo, Back::PadB, Back::ReleaseOnIcon));

TEST_F(ExitScreen, BackspaceOpensItOnlyOnceAndDoesNothingWhileShown) {
    title();
    // Holding the key for five frames must open one screen, not one per frame. It is then released
    // so that the tap that follows counts as a new press.
    h.keyDown(Key::Backspace);
    h.step(5);
    EXPECT_EQ(w().count<oTelaSair>(), 1);
    h.keyUp(Key::Backspace);
    h.step();
    h.tap(Key::Backspace);
    EXPECT_EQ(w().count<oTelaSair>(), 1);
    EXPECT_EQ(w().count<oConfirmaVoltar>(), 1);
}

} // namespace
} // namespace quabrix::testing
