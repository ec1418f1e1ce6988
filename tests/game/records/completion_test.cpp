// Reaching the exit: the level turns into its end screen.
#include <algorithm>
#include <set>

#include "game/shell/oPersonagemFinal.h"
#include "game/shell/oPersonagemFinal2.h"
#include "records_test.h"

namespace quabrix {
namespace {

using eng::Key;

// Walks a player into the exit of a level and checks what completion leaves behind: the end
// screen's objects, the stored progress and times, the posts to the services, the sound and the
// on-screen keys. Saved values, language, player mode and sounds are set up before the level is
// entered. A key is then held and the harness stepped frame by frame, because completion runs on
// the first frame of overlap. Results are read back from the world, the save and the service log.
// Parameterised fixtures repeat the same walk for the banner, the sound gate and the touch keys.
class Completion : public RecordsTest {};

TEST_F(Completion, FirstFrameOfOverlapWithAnAlignedExitEndsPlay) {
    entra(kSaidaAoLado);
    h.keyDown(Key::D);
    h.step();   // the player is 4 pixels into its move, overlapping the exit
    Globals& g = h.g();
    EXPECT_EQ(g.gameOver, 1);
    EXPECT_EQ(g.contaTempo, 0);
    EXPECT_FALSE(w().exists<oPlayerArrows>());
    EXPECT_FALSE(w().exists<oPause>());   // suspended for the rest of the scene
    ASSERT_TRUE(w().exists<oFimFase>());
    EXPECT_EQ(w().first<oFimFase>()->x, w().sceneWidth() / 2.0);
    EXPECT_EQ(w().first<oFimFase>()->y, w().sceneHeight() / 2.0);
    EXPECT_EQ(w().count<oMenuFimFaseNovo>(), 1);
    EXPECT_EQ(w().count<oProximo>(), 1);
    EXPECT_EQ(w().count<oRecomecarPause>(), 1);
    EXPECT_EQ(w().count<oVoltarMenu>(), 1);
    EXPECT_FALSE(w().exists<oSubmit>());
    // In the save, 2 marks a completed level and 1 an open one, so the successor is opened by the
    // same completion.
    EXPECT_EQ(fase(1), 2);
    EXPECT_EQ(fase(2), 1);
    // Held at the exit, forgotten: no release reaches anyone.
    EXPECT_FALSE(w().keyboard().held(Key::D));
}

TEST_F(Completion, TheBannerStandsInFrontOfTheWholeLevelOnItsFirstDrawnFrame) {
    h.enterScene(17);   // level 1 has trees on its top row, drawn in front of their row
    h.step(5);
    // Created by hand after the level has run for five frames, so the next step is the first frame
    // that draws it.
    auto& banner = w().create<oFimFase>(w().sceneWidth() / 2.0, w().sceneHeight() / 2.0);
    h.step();
    const auto& calls = h.canvas().lastFrame();
    // The banner is recognised by its sprite among the scene's own draws; overlay draws are a
    // separate layer and do not count.
    auto it = std::find_if(calls.begin(), calls.end(), [&](const eng::DrawCall& c) {
        return c.kind == eng::DrawCall::Sprite && c.sprite == banner.sprite && !c.overlay;
    });
    ASSERT_NE(it, calls.end());
    // The calls stand in drawing order, so anything after the banner's entry would cover it.
    EXPECT_TRUE(std::none_of(it + 1, calls.end(), [](const eng::DrawCall& c) { return !c.overlay; }))
        << "something of the scene is drawn over the banner";
}

TEST_F(Completion, ExitOffTheGridCompletesNothing) {
    FaseTeste f;
    f.grid = {"######", "#@---#", "######"};
    // Cells are 52 pixels wide: 110 is 2 * 52 + 6, so the exit sits 6 pixels off the grid in x
    // while its y is on row 1.
    f.linhas = {"place oSaidaFase 110 52"};
    entra(f);
    h.keyDown(Key::D);
    // The three free cells right of the player span 156 pixels, which is 39 frames at 4 pixels
    // each, so 40 frames are enough to pass over the exit.
    h.step(40);
    EXPECT_EQ(h.g().gameOver, 0);
    EXPECT_TRUE(w().exists<oPlayerArrows>());
    EXPECT_FALSE(w().exists<oFimFase>());
    // The helper returns -1 when the key is absent, so this shows that nothing was stored, not
    // even an open level.
    EXPECT_EQ(fase(1), -1);
}

TEST_F(Completion, PlayerTwoCompletesAndPlayerOneIsRemoved) {
    h.g().playerMode = "twoPlayersOne";
    entra({"######", "#@-X-#", "######"});   // player 2 appears right of player 1
    // Gives player 2 a frame to appear before its key is pressed; it then stands in the free cell
    // next to the exit.
    h.step();
    ASSERT_TRUE(w().exists<oPlayerArrows2>());
    // This key moves player 2 while player 1 stays where it is, so player 1 is removed by the
    // completion and not by reaching the exit itself.
    h.keyDown(Key::Right);
    h.step();
    EXPECT_EQ(h.g().gameOver, 1);
    EXPECT_FALSE(w().exists<oPlayerArrows>());
    EXPECT_FALSE(w().exists<oPlayerArrows2>());
    EXPECT_TRUE(w().exists<oFimFase>());
    EXPECT_EQ(w().count<oProximo>(), 1);
    EXPECT_EQ(fase(1), 2);
}

TEST_F(Completion, ExitArrowsRemovedAtOnce) {
    FaseTeste f;
    f.grid = kSaidaAoLado;
    // Two arrows, so that removing just the first one found would not pass.
    f.linhas = {"place oSeta 208 0", "place oSeta 260 0"};
    entra(f);
    ASSERT_EQ(w().count<oSeta>(), 2);
    h.keyDown(Key::D);
    h.step();
    EXPECT_EQ(w().count<oSeta>(), 0);
}

struct BannerCase {
    const char* cena;
    const char* idioma;
    double frame;
    // True for the last level, where it stands for several checks at once: both figures are there,
    // Share is there and Next is not.
    bool figuras;
};

class Banner : public RecordsTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(Banner, FrameByLevelAndLanguageAndTheFinalFigures) {
    const BannerCase& c = GetParam();
    h.g().idioma = c.idioma;
    entra(kSaidaAoLado, c.cena);
    h.keyDown(Key::D);
    h.step();
    const oFimFase* banner = w().first<oFimFase>();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->imageIndex, c.frame);
    // A speed of 0 holds the chosen frame; otherwise the banner would animate through the other
    // languages' and levels' frames.
    EXPECT_EQ(banner->imageSpeed, 0);
    EXPECT_EQ(w().exists<oPersonagemFinal>(), c.figuras);
    EXPECT_EQ(w().exists<oPersonagemFinal2>(), c.figuras);
    if (c.figuras) {
        EXPECT_EQ(w().first<oPersonagemFinal>()->x, -35);
        // Measured from the right edge, so the check follows the width of the scene.
        EXPECT_EQ(w().first<oPersonagemFinal2>()->x, w().sceneWidth() - 335);
    }
    // The last level offers Share in place of Next.
    EXPECT_EQ(w().exists<oSubmit>(), c.figuras);
    EXPECT_EQ(w().exists<oProximo>(), !c.figuras);
}

// Frames 0 and 1 are English and Portuguese on an ordinary level, 2 and 3 the same languages on
// level 100. Level 99 is there to show that the final figures do not come one level early.
INSTANTIATE_TEST_SUITE_P(Levels, Banner,
                         ::testing::Values(BannerCase{"room_level7", "ingles", 0, false},
                                           BannerCase{"room_level99", "portugues", 1, false},
                                           BannerCase{"room_level100", "ingles", 2, true},
                                           BannerCase{"room_level100", "portugues", 3, true}));

TEST_F(Completion, TimesOfThisAttemptAreSavedEvenWhenSlower) {
    // The parts and the total agree before play: 1 minute 58 seconds is 118 seconds. Adding 3
    // gives 121, which is 2 minutes 1 second, so the seconds must carry into the minutes.
    for (auto [key, v] : {std::pair{"Segundos", 58.0}, {"Minutos", 1.0}, {"Horas", 0.0}, {"Total", 118.0},
                          {"room_level1", 1.0}})
        h.setSaveReal("SaveGame.sav", "Tempo", key, v);
    entra(kSaidaAoLado);
    // At 60 frames a second, 180 frames make three seconds; the 5 spare ones get past the third
    // tick and stay well short of the fourth.
    h.step(3 * 60 + 5);   // three counted seconds
    andaParaSaida();
    EXPECT_EQ(tempo("room_level1"), 3);   // slower than the stored 1, stored all the same
    EXPECT_EQ(tempo("Total"), 121);
    EXPECT_EQ(tempo("Segundos"), 1);
    EXPECT_EQ(tempo("Minutos"), 2);
    EXPECT_EQ(tempo("Horas"), 0);
    const auto& log = w().log().lines();
    EXPECT_NE(std::find(log.begin(), log.end(), "Tempo total em milissegundos: 121000"), log.end());
    // Boards take milliseconds, so the 121 stored seconds are posted as 121000.
    const std::string total = "postScore " + servicoId(w(), "rankingTempoTotal") + " 121000";
    const auto posts = h.services().log();
    EXPECT_NE(std::find(posts.begin(), posts.end(), total), posts.end());
}

TEST_F(Completion, LastOfAWorldPostsItsBoardWithTheSumOfItsTimes) {
    // Levels 1 to 19 get 10 seconds each; level 20 has no time yet and must add its own 2 seconds
    // from this attempt to the world's sum.
    for (int n = 1; n <= 19; ++n) h.setSaveReal("SaveGame.sav", "Tempo", "room_level" + std::to_string(n), 10);
    h.setSaveReal("SaveGame.sav", "Tempo", "Total", 500);
    entra(kSaidaAoLado, "room_level20");
    h.step(2 * 60 + 5);
    andaParaSaida();
    // The whole log is compared, so order counts: the level's achievement, the total time (500 + 2
    // seconds), then the world's board (190 + 2 seconds). The total is too short for a play-time
    // achievement.
    const std::vector<std::string> expected = {
        "postAchievement " + servicoId(w(), "conquistaFase20") + " 100",
        "postScore " + servicoId(w(), "rankingTempoTotal") + " 502000",
        "postScore " + servicoId(w(), "rankingMundo1") + " " + std::to_string((19 * 10 + 2) * 1000),
    };
    EXPECT_EQ(h.services().log(), expected);
}

TEST_F(Completion, NothingPostedWhileTheProviderIsUnavailable) {
    h.services().isAvailable = false;
    // A total this high is past the play-time thresholds, so an available provider would have had
    // several things to receive.
    h.setSaveReal("SaveGame.sav", "Tempo", "Total", 20000);
    entra(kSaidaAoLado, "room_level100");
    andaParaSaida();
    EXPECT_TRUE(h.services().calls.empty());
    EXPECT_EQ(fase(100), 2);
    // The walk to the exit takes less than a counted second, so the total stays as it was, while
    // progress is still stored.
    EXPECT_EQ(tempo("Total"), 20000);
}

struct SoundCase {
    bool musica;
    int vezes;
};

class CompletionSound : public RecordsTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(CompletionSound, PlaysOnlyThroughTheSoundGate) {
    // Registered in both cases, so a count of 0 comes from the closed gate and not from an unknown
    // sound.
    registraSom("xFimFase");
    if (GetParam().musica) tocaMusica();
    entra(kSaidaAoLado);
    andaParaSaida();
    EXPECT_EQ(vezesTocado("xFimFase"), GetParam().vezes);
    EXPECT_TRUE(w().exists<oFimFase>());
}

INSTANTIATE_TEST_SUITE_P(Gate, CompletionSound, ::testing::Values(SoundCase{true, 1}, SoundCase{false, 0}));

// Which on-screen keys are left once the end screen stands.
std::multiset<Key> teclasVirtuais(eng::World& w) {
    // A multiset ignores the order of the entries but still shows a key that was registered twice.
    std::multiset<Key> out;
    for (const auto& e : w.virtualKeys().entries()) out.insert(e.key);
    return out;
}

struct TouchCase {
    const char* modo;
    const char* touch;
    std::multiset<Key> restantes;
};

class CompletionTouchKeys : public RecordsTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(CompletionTouchKeys, PlayKeysGoOnlyTheEndButtonsKeysStay) {
    // The preference is text, not a number, and is stored before the level is entered so that the
    // level's keys are set up by it.
    h.setSaveString("SaveGame.sav", "preferencias", "touch", GetParam().touch);
    h.g().playerMode = GetParam().modo;
    // The exit is left of player 1, which leaves the cell on the right free for player 2 and makes
    // A the key that completes the level.
    entra({"######", "#X@--#", "######"});   // player 2, if any, appears on the right
    h.step();
    h.keyDown(Key::A);
    h.step();
    ASSERT_EQ(h.g().gameOver, 1);
    EXPECT_EQ(teclasVirtuais(w()), GetParam().restantes);
}

// N, E and M belong to the end screen's buttons and must survive, or a touch player could not
// leave the screen. Both player modes end with the same set.
INSTANTIATE_TEST_SUITE_P(
    Modes, CompletionTouchKeys,
    ::testing::Values(TouchCase{"onePlayer", "true", {Key::N, Key::E, Key::M}},
                      TouchCase{"twoPlayersOne", "true", {Key::N, Key::E, Key::M}},
                      // Hidden keys: only the level's H key was there, and it stays.
                      TouchCase{"onePlayer", "false", {Key::H, Key::N, Key::E, Key::M}}));

} // namespace
} // namespace quabrix
