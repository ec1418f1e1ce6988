// The first-run language choice.
#include <gtest/gtest.h>

#include "game/shell/oIngles.h"
#include "game/shell/oMenuIdiomaNovo.h"
#include "game/shell/oPortugues.h"
#include "game/shell/shell.h"
#include "game/testing/game_harness.h"

namespace quabrix {
namespace {

using eng::Key;

class Language : public ::testing::Test {
protected:
    // Leaves the scene one frame old with English selected, item 0. The pointers are checked with
    // ASSERT because the tests use them without looking again.
    void SetUp() override {
        h.enterScene(rooms::idioma);
        menu = h.world().first<oMenuIdiomaNovo>();
        ASSERT_NE(menu, nullptr) << "the scene's start-up makes the menu";
        ASSERT_NE(h.world().first<oIngles>(), nullptr);
        ASSERT_NE(h.world().first<oPortugues>(), nullptr);
        h.step();
    }
    // Holds the keys down together for one frame and releases them in a second, so a later press
    // of the same key counts as a new one.
    void press(std::initializer_list<Key> keys) {
        for (Key k : keys) h.keyDown(k);
        h.step();
        for (Key k : keys) h.keyUp(k);
        h.step();
    }
    // Counts from the harness's creation, not from the last call.
    int clicks() {
        int n = 0;
        for (const auto& s : h.audioBackend().started) n += s.sound == h.world().sound("xClick");
        return n;
    }
    QuabrixHarness h;
    oMenuIdiomaNovo* menu = nullptr;
};

TEST_F(Language, RightThenEnterChoosesPortugueseAndGoesToTheTitle) {
    press({Key::Right});
    EXPECT_EQ(menu->mpos, 1);
    EXPECT_EQ(h.world().first<oPortugues>()->imageIndex, 1);
    EXPECT_EQ(h.world().first<oIngles>()->imageIndex, 0);
    press({Key::Enter});
    EXPECT_EQ(h.saveString(kSaveGame, "preferencias", "idioma", "?"), "portugues");
    // This stored value is what makes the logo skip the language choice on the next run, so it has
    // to be written along with the language.
    EXPECT_EQ(h.saveString(kSaveGame, "preferencias", "tutorial", "?"), "false");
    EXPECT_EQ(h.g().idioma, "portugues");
    ASSERT_EQ(h.analytics().events.size(), 1u);
    EXPECT_EQ(h.analytics().events[0].action, "button_press_portuguese");
    EXPECT_EQ(h.analytics().events[0].value, 1);
    EXPECT_EQ(h.g().targetRoom, rooms::titulo);
    EXPECT_EQ(clicks(), 1) << "the click sounds although no music plays";
    // The choice only starts the fade; the scene itself changes some frames later, well within
    // these 30.
    h.stepUntil([&] { return h.world().sceneIndex() == rooms::titulo; }, 30);
    EXPECT_EQ(h.world().sceneIndex(), rooms::titulo);
    EXPECT_EQ(h.g().idioma, "portugues") << "the title loads the stored choice";
}

TEST_F(Language, LeftAndRightSwitchFlagsOtherKeysDoNothing) {
    // With two flags a step either way wraps to the other one, so Left from 0 and Right from 0
    // both give 1. Left and Right together cancel out, and the vertical keys have no effect.
    struct Case { std::vector<Key> keys; int from, to; };
    const Case cases[] = {
        {{Key::Left}, 0, 1}, {{Key::Right}, 1, 0}, {{Key::A}, 0, 1}, {{Key::D}, 0, 1},
        {{Key::Left, Key::Right}, 0, 0}, {{Key::Up}, 0, 0}, {{Key::Down}, 1, 1}, {{Key::W}, 0, 0}, {{Key::S}, 0, 0},
    };
    for (const Case& c : cases) {
        // Set by hand so that a case does not depend on where the one before it ended.
        menu->mpos = c.from;
        for (Key k : c.keys) h.keyDown(k);
        h.step();
        for (Key k : c.keys) h.keyUp(k);
        h.step();
        EXPECT_EQ(menu->mpos, c.to) << "from " << c.from;
    }
    // Moving the highlight stores and reports nothing; that takes a confirm or a click.
    EXPECT_TRUE(h.analytics().events.empty());
}

TEST_F(Language, PointerOnAFlagChoosesItWhateverIsSelected) {
    press({Key::Right});
    // English stands at 256, 128, so this point is 40 pixels inside it. Portuguese is selected at
    // that moment, which shows that the click goes by the flag under the pointer and not by mpos.
    h.clickAt(256 + 40, 128 + 40);
    EXPECT_EQ(h.saveString(kSaveGame, "preferencias", "idioma", "?"), "ingles");
    EXPECT_EQ(h.analytics().actions(), std::vector<std::string>{"button_press_english"});
    EXPECT_EQ(h.world().first<oIngles>()->mPressedEnglishCount, 1);
    EXPECT_EQ(h.g().targetRoom, rooms::titulo);
}

TEST_F(Language, PointerEnteringAFlagMovesTheHighlightLeavingKeepsIt) {
    h.mouseAt(480 + 40, 128 + 40);
    h.step();
    EXPECT_EQ(menu->mpos, 1);
    // A point outside both flags: leaving one does not reset the selection, so the keys carry on
    // from Portuguese.
    h.mouseAt(700, 450);
    h.step();
    EXPECT_EQ(menu->mpos, 1);
    const eng::DrawCall* hl = nullptr;
    for (const auto& c : h.canvas().lastFrame())
        if (c.kind == eng::DrawCall::Sprite && c.sprite == h.world().sprite("sSelecionaIdioma")) hl = &c;
    ASSERT_NE(hl, nullptr);
    EXPECT_FALSE(hl->overlay);
    // The highlight is drawn at the Portuguese flag's own corner, in scene coordinates because it
    // is not on the overlay.
    EXPECT_DOUBLE_EQ(hl->x, 480);
    EXPECT_DOUBLE_EQ(hl->y, 128);
}

TEST_F(Language, EachConfirmKeyChoosesTheSelectedFlag) {
    for (int k = 0; k < 4; ++k) {
        // A choice starts a scene change and writes the save, so each key needs a game of its own;
        // the fixture's is left alone here.
        QuabrixHarness fresh;
        fresh.enterScene(rooms::idioma);
        fresh.step();
        fresh.padConnect(1);
        switch (k) {
        case 0: fresh.keyDown(Key::Enter); break;
        case 1: fresh.keyDown(Key::Space); break;
        case 2: fresh.padButton(1, eng::PadButton::Face1, 1); break;
        case 3: fresh.padButton(1, eng::PadButton::Start, 1); break;
        }
        fresh.step();
        EXPECT_EQ(fresh.g().idioma, "ingles") << k;
        EXPECT_EQ(fresh.analytics().events.size(), 1u) << k;
        EXPECT_TRUE(fresh.world().exists<oTransicao>()) << k;
    }
}

TEST(LanguageScene, FreshInstallRunsLogoLanguageTitle) {
    QuabrixHarness h;
    h.enterScene(rooms::intro);
    // The logo waits 360 frames and the fade needs 12 more, 372 in all, so 400 frames end safely
    // inside the language scene.
    h.step(400);
    ASSERT_EQ(h.world().sceneIndex(), rooms::idioma);
    h.keyDown(Key::Enter);
    h.step();
    h.keyUp(Key::Enter);
    h.step(20);
    EXPECT_EQ(h.world().sceneIndex(), rooms::titulo);
    EXPECT_TRUE(scr_musica_tocando(h.world())) << "the title track starts with the title";
    EXPECT_EQ(h.g().musica, h.world().sound("xMusicaTitulo"));

    QuabrixHarness later;   // a second run on another install: the file is what matters
    // Only the tutorial value is stored, not a language, and that is enough to go from the logo to
    // the title.
    later.setSaveString(kSaveGame, "preferencias", "tutorial", "false");
    later.enterScene(rooms::intro);
    later.step(400);
    EXPECT_EQ(later.world().sceneIndex(), rooms::titulo);
}

} // namespace
} // namespace quabrix
