// The title: the logo's intro, the rising figures, the title menu and the back key.
#include <gtest/gtest.h>

#include "game/shell/oTitulo.h"
#include "game/shell/shell.h"
#include "game/testing/game_harness.h"

namespace quabrix {
namespace {

// The logo's animation ends on frame 65; the figures then rise from y 500 to 188.
constexpr int kLogoEnds = 65;
// The figures appear on frame 65 and stop 40 frames later, so they cover their 312 pixels at 7.8 a
// frame on average.
constexpr int kIntroEnds = 105;

// Looks the type up by name, so types that the tests know only as strings can be counted too. A
// name the registry does not know gives -1, which no test expects, so a misspelt type cannot pass
// for a count of 0. Suspended instances are not counted.
int countOf(QuabrixHarness& h, const char* type) {
    eng::TypeId t = eng::TypeRegistry::global().find(type);
    return t == eng::kNoType ? -1 : h.world().count(t);
}

// Each test of this fixture gets a harness of its own and starts on a title scene that has not
// stepped yet; the frame numbers in the tests count from there.
class Title : public ::testing::Test {
protected:
    void SetUp() override {
        h.g().passaTela = 1;   // as left by an earlier visit
        h.enterScene(rooms::titulo);
        logo = h.world().first<oTitulo>();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use logo without
        // checking it again.
        ASSERT_NE(logo, nullptr);
    }
    QuabrixHarness h;
    // Points at the logo of the first visit, not at one that a later enterScene builds.
    oTitulo* logo = nullptr;
};

TEST_F(Title, IntroBringsTheFiguresThenTheMenu) {
    // SetUp left a 1 here, so the 0 shows that entering the scene resets it.
    EXPECT_EQ(h.g().passaTela, 0);
    // Frame 64 is the last one without figures; the single step below is frame 65, on which they
    // must exist.
    h.step(kLogoEnds - 1);
    EXPECT_FALSE(h.world().exists<oPersonagemCapa>());
    h.step();
    auto* left = h.world().first<oPersonagemCapa>();
    auto* right = h.world().first<oPersonagemCapa2>();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_DOUBLE_EQ(logo->imageIndex, oTitulo::kQuadroRepouso);
    EXPECT_EQ(logo->imageSpeed, 0);
    EXPECT_DOUBLE_EQ(left->x, -35);
    EXPECT_DOUBLE_EQ(left->y, 500);
    EXPECT_DOUBLE_EQ(right->x, 832 - 335);
    EXPECT_DOUBLE_EQ(left->imageAngle, 3);
    EXPECT_DOUBLE_EQ(right->imageAngle, -3);
    // Only the range of the starting frame is checked for this pair, whereas the final figures
    // further down must start on exactly 0.
    EXPECT_GE(left->imageIndex, 0);
    EXPECT_LE(left->imageIndex, 11);
    EXPECT_DOUBLE_EQ(left->imageSpeed, 0.2);

    // 105 - 65 - 1 = 39 steps end on frame 104 with the figures still moving. The next step stops
    // them, sets passaTela and brings the menu, all in frame 105.
    h.step(kIntroEnds - kLogoEnds - 1);
    EXPECT_EQ(h.g().passaTela, 0);
    EXPECT_FALSE(left->stopped());
    h.step();
    EXPECT_EQ(h.g().passaTela, 1);
    EXPECT_TRUE(left->stopped());
    EXPECT_TRUE(right->stopped()) << "the pair stops in the same frame";
    EXPECT_DOUBLE_EQ(left->y, 188);
    for (const char* t : {"oConfiguracoes", "oMenuNovo", "oGooglePlus", "oFacebook"})
        EXPECT_EQ(countOf(h, t), 1) << t;
    h.step(30);
    EXPECT_DOUBLE_EQ(left->y, 188);
    for (const char* t : {"oConfiguracoes", "oMenuNovo", "oGooglePlus", "oFacebook"})
        EXPECT_EQ(countOf(h, t), 1) << "made once: " << t;
}

TEST_F(Title, FiguresComeOncePerVisitAlthoughTheLogoReplays) {
    h.step(kLogoEnds + 300);
    EXPECT_DOUBLE_EQ(logo->imageIndex, 1) << "five seconds later the logo replays from frame 0";
    // A second full run of the animation ends on the resting frame again, the moment at which the
    // figures were made the first time. The counts of 1 show that this happens once per visit.
    h.step(kLogoEnds);
    EXPECT_DOUBLE_EQ(logo->imageIndex, oTitulo::kQuadroRepouso);
    EXPECT_EQ(h.world().count<oPersonagemCapa>(), 1);
    EXPECT_EQ(h.world().count<oPersonagemCapa2>(), 1);
}

TEST_F(Title, BackDuringTheIntroOpensNothingAndReleasesBackspace) {
    h.padConnect(1);
    h.keyDown(eng::Key::Backspace);
    h.padButton(1, eng::PadButton::Select, 1);
    h.step(20);
    // The test never lets go of the key, so it is the game that has cleared it. Frame 20 is well
    // before the menu, when back must have no effect.
    EXPECT_FALSE(h.world().keyboard().held(eng::Key::Backspace));
    EXPECT_EQ(countOf(h, "oTelaSair"), 0);
    EXPECT_TRUE(logo->active());
}

TEST_F(Title, SelectHeldThroughTheIntroOpensTheExitAsSoonAsTheMenuIsThere) {
    h.padConnect(1);
    h.padButton(1, eng::PadButton::Select, 1);
    // The button went down before the first frame, so the exit must answer to a button that is
    // held and not only to a fresh press. In frame 105 the logo has stepped before the menu
    // appears; the request takes effect in frame 106.
    h.step(kIntroEnds);
    EXPECT_EQ(h.g().passaTela, 1);
    EXPECT_EQ(countOf(h, "oTelaSair"), 0) << "the menu comes after the logo's step";
    h.step();
    EXPECT_EQ(countOf(h, "oTelaSair"), 1);
    EXPECT_EQ(countOf(h, "oConfirmaVoltar"), 1);
    EXPECT_FALSE(logo->active());
    EXPECT_EQ(h.world().count<oPersonagemCapa>(), 0) << "the title is suspended under the exit screen";
    EXPECT_EQ(countOf(h, "oMenuNovo"), 0);
}

TEST_F(Title, ExitScreenFreezesTheLogosTimerUntilTheTitleIsBack) {
    h.step(kIntroEnds + 10);
    int left = logo->alarm[0];
    h.keyDown(eng::Key::Backspace);
    h.step();
    // Let go here, so that the step after the title's return does not meet a held key.
    h.keyUp(eng::Key::Backspace);
    ASSERT_FALSE(logo->active());
    h.step(100);
    // The frame that opened the exit screen still took one tick, the hundred after it none. With
    // 250 left before the key, the alarm reads 249 throughout and 248 after the first step back on
    // the title.
    EXPECT_EQ(logo->alarm[0], left - 1);
    h.world().destroyAll(eng::TypeRegistry::global().find("oTelaSair"));
    h.world().destroyAll(eng::TypeRegistry::global().find("oConfirmaVoltar"));
    // Wakes the suspended title types and leaves the rest asleep, which is why oMusica still
    // counts 0 below.
    ativaObjetosTitulo(h.world());
    EXPECT_TRUE(logo->active());
    EXPECT_EQ(h.world().count<oPersonagemCapa>(), 1);
    EXPECT_EQ(h.world().count<oMusica>(), 0) << "the music controller is not a title object";
    h.step();
    EXPECT_EQ(logo->alarm[0], left - 2);
}

TEST_F(Title, EnteringAgainReplaysTheWholeIntro) {
    h.step(kIntroEnds);
    ASSERT_EQ(h.g().passaTela, 1);
    h.enterScene(rooms::modo);
    EXPECT_EQ(h.g().passaTela, 1) << "kept after leaving";
    h.enterScene(rooms::titulo);
    // The reset belongs to entering the title, not to leaving it: the value was still 1 in the
    // other scene.
    EXPECT_EQ(h.g().passaTela, 0);
    h.step(kIntroEnds);
    EXPECT_EQ(h.g().passaTela, 1);
    EXPECT_EQ(countOf(h, "oMenuNovo"), 1);
}

// The tag line is a picture of its own, in the language of the run, under the resting logo.
TEST(TitleTagLine, FadesInUnderTheLogoInTheLanguageInUse) {
    struct Case { const char* idioma; int frame; };
    for (const Case c : {Case{"ingles", 0}, Case{"portugues", 1}}) {
        SCOPED_TRACE(c.idioma);
        QuabrixHarness h;
        // Must come before enterScene, so that the language is already in the save when the title
        // is built.
        h.setSaveString("SaveGame.sav", "preferencias", "idioma", c.idioma);
        h.enterScene(rooms::titulo);
        const eng::SpriteId lema = h.world().sprite("sTituloLema");
        ASSERT_NE(lema, eng::kNoSprite);
        // Picks the tag line's sprite out of the last drawn frame. The calls are copied, so a
        // result stays usable after further steps.
        auto tagLines = [&] {
            std::vector<eng::DrawCall> out;
            for (const auto& d : h.canvas().lastFrame())
                if (d.kind == eng::DrawCall::Sprite && d.sprite == lema) out.push_back(d);
            return out;
        };
        h.step(20);
        EXPECT_TRUE(tagLines().empty()) << "not while the letters drop in";
        // 20 + 65 = frame 85, twenty frames after the logo came to rest: the fade-in must be over
        // and the alpha a full 1.
        h.step(kLogoEnds);
        const auto shown = tagLines();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].frame, c.frame);
        EXPECT_DOUBLE_EQ(shown[0].alpha, 1);
        EXPECT_DOUBLE_EQ(shown[0].x, 416);
        EXPECT_DOUBLE_EQ(shown[0].y, 110 + oTitulo::kAbaixoLema);
    }
}

// Comparing whole vectors checks order and number as well as names, so a change to the list of
// title types has to be made here too.
TEST(TitleObjects, AreTheSevenTitleTypesInOrder) {
    QuabrixHarness h;
    std::vector<std::string> names;
    for (eng::TypeId t : objetosTitulo()) names.push_back(eng::TypeRegistry::global().info(t).name);
    EXPECT_EQ(names, (std::vector<std::string>{"oConfiguracoes", "oTitulo", "oPersonagemCapa", "oPersonagemCapa2",
                                               "oMenuNovo", "oGooglePlus", "oFacebook"}));
}

TEST(FinalFigures, StartOnFrameZeroAndMakeNothingWhenTheyStop) {
    QuabrixHarness h;
    h.enterScene(15);
    auto& a = h.world().create<oPersonagemFinal>(-35, 500);
    auto& b = h.world().create<oPersonagemFinal2>(497, 500);
    EXPECT_EQ(a.imageIndex, 0);
    EXPECT_EQ(b.imageIndex, 0);
    EXPECT_DOUBLE_EQ(a.imageAngle, 3);
    EXPECT_DOUBLE_EQ(b.imageAngle, -3);
    // Taken after both figures exist, so the equal count at the end means that they neither vanish
    // nor bring a menu. Sixty steps exceed the 40 that the title's pair needs for the same rise.
    std::size_t n = h.world().instanceCount();
    h.step(60);
    EXPECT_TRUE(a.stopped());
    EXPECT_DOUBLE_EQ(b.y, 188);
    EXPECT_EQ(h.world().instanceCount(), n);
    EXPECT_EQ(h.g().passaTela, 0);
}

} // namespace
} // namespace quabrix
