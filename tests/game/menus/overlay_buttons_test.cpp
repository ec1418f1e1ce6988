// The six overlay buttons shared by the pause and the title options: the sound switch, the
// language switch, the service buttons, their pointer selection and their pressed looks.
#include "menus_fixture.h"

namespace quabrix::testing {
namespace {

using eng::Key;
using eng::PadButton;

// Drives the buttons with a simulated pointer on an open pause or title options overlay, then
// checks what a use leaves behind: global state, audio, the saved preference, events and drawn
// frames. The fixture adds nothing to MenusTest. Each test enters a scene and opens the overlay
// first, since the buttons are looked up as live instances. ServiceButtons runs one body over four
// combinations of button and sign-in state.
class OverlayButtons : public MenusTest {};

// A clicaSom of 0 lets sound through and 1 silences it, and the switch's frame shows the same
// number. The reference sons is taken at the first opening and used again after the reopening, so
// the test relies on the button instance outliving a closed pause.
TEST_F(OverlayButtons, SoundOffSilencesMusicAndEffectsUntilSwitchedOn) {
    level();
    openPause();
    auto& sons = only<oSons>();
    EXPECT_EQ(sons.imageIndex, 0);
    EXPECT_EQ(h.g().clicaSom, 0);
    clickOn(sons);
    EXPECT_EQ(h.g().clicaSom, 1);
    EXPECT_EQ(sons.imageIndex, 1);
    EXPECT_TRUE(w().audio().isPaused(h.g().musica));
    EXPECT_FALSE(scr_musica_tocando(w()));
    EXPECT_EQ(lastValue("button_press_music_off"), 1);

    // Closing and opening again: no pause sound, and the switch still shows off.
    const int pauses = started("xPause"), clicks = started("xClick");
    h.tap(Key::Enter);
    h.step();
    openPause();
    EXPECT_EQ(started("xPause"), pauses);
    EXPECT_EQ(only<oSons>().imageIndex, 1);
    clickOn(only<oAjuda>());   // its click goes through the sound gate too
    EXPECT_EQ(started("xClick"), clicks);
    // The help picture opened by the click above puts the overlay to sleep, sound switch included,
    // so it has to be closed before sons can be clicked.
    clickOn(only<oFechar>());

    clickOn(sons);
    EXPECT_EQ(h.g().clicaSom, 0);
    EXPECT_EQ(sons.imageIndex, 0);
    EXPECT_TRUE(scr_musica_tocando(w())) << "the paused track resumed";
    EXPECT_EQ(lastValue("button_press_music_on"), 1);
    h.tap(Key::Enter);
    EXPECT_EQ(started("xPause"), pauses + 1);
}

// Switching off pauses the track, and stopAll then leaves nothing to resume, so switching on must
// start the current musica itself. Exactly one start is added and it is the music, which also
// shows that the switch plays no click here.
TEST_F(OverlayButtons, SwitchingOnStartsAStoppedTrackFromTheStartThenDucksIt) {
    level();
    openPause();
    clickOn(only<oSons>());
    // A change to a scene with another track stops everything and starts nothing.
    w().audio().stopAll();
    h.g().musica = w().sound("xMusicaFase2");
    const std::size_t starts = h.audioBackend().started.size();
    clickOn(only<oSons>());
    ASSERT_EQ(h.audioBackend().started.size(), starts + 1);
    const auto& s = h.audioBackend().started.back();
    EXPECT_EQ(s.sound, h.g().musica);
    EXPECT_TRUE(s.loop);
    EXPECT_TRUE(scr_musica_tocando(w()));
    h.step(40);
    EXPECT_NEAR(w().audio().gain(h.g().musica), 0.3, 1e-9) << "ducked while the pause stays open";
}

// The audio is paused before the overlay opens and the test never writes clicaSom, so the 1 must
// come from the setup of the overlay. Opening first would create the switch while the music still
// plays.
TEST_F(OverlayButtons, NewSwitchTakesTheOffStateFromTheSilentMusic) {
    level();
    w().audio().pauseAll();
    openPause();
    EXPECT_EQ(only<oSons>().imageIndex, 1);
    EXPECT_EQ(h.g().clicaSom, 1);
}

// The switch and the pictures number the languages in opposite ways: English is frame 1 on the
// switch but frame 0 on sContinuar, and Portuguese is 0 on the switch and 1 on the pictures.
TEST_F(OverlayButtons, LanguageSwitchFlipsEveryCaptionFromTheNextFrameAndIsSaved) {
    level();
    openPause();
    auto& idioma = only<oIdioma>();
    EXPECT_EQ(idioma.imageIndex, 1) << "English in use";
    h.step();
    EXPECT_TRUE(h.canvas().drewText("Sounds"));
    EXPECT_EQ(drawn("sContinuar", true).at(0).frame, 0);

    clickOn(idioma);
    EXPECT_EQ(h.g().idioma, "portugues");
    EXPECT_EQ(pref("idioma"), "portugues");
    EXPECT_EQ(idioma.imageIndex, 0);
    EXPECT_EQ(lastValue("button_press_portuguese"), 1);
    for (const char* t : {"Sons", "Idioma", "Como jogar", "Info"}) EXPECT_TRUE(h.canvas().drewText(t)) << t;
    EXPECT_FALSE(h.canvas().drewText("Sounds"));
    EXPECT_EQ(drawn("sJogoPausado", false).at(0).frame, 1);
    for (const char* b : {"sContinuar", "sRecomecarPause", "sVoltarMenu"}) EXPECT_EQ(drawn(b, true).at(0).frame, 1) << b;

    clickOn(idioma);
    EXPECT_EQ(h.g().idioma, "ingles");
    EXPECT_EQ(pref("idioma"), "ingles");
    EXPECT_EQ(lastValue("button_press_english"), 1);
    EXPECT_TRUE(h.canvas().drewText("Language"));
}

struct ServiceCase {
    const char* name;
    bool achievements;   // else leaderboards
    bool signedIn;
};

class ServiceButtons : public OverlayButtons, public ::testing::WithParamInterface<ServiceCase> {};

TEST_P(ServiceButtons, ShowTheScreenOrSignInAndCountEveryUse) {
    const ServiceCase& c = GetParam();
    h.services().isSignedIn = c.signedIn;
    level();
    openPause();
    eng::Instance& button = c.achievements ? static_cast<eng::Instance&>(only<oConquistas>())
                                           : static_cast<eng::Instance&>(only<oRankings>());
    clickOn(button);
    clickOn(button);
    using K = eng::FakeGameServices::Kind;
    // Being signed out outranks the choice of button: AchievementsSignedOut expects SignIn for
    // both clicks, not ShowAchievements.
    const K expected = !c.signedIn ? K::SignIn : c.achievements ? K::ShowAchievements : K::ShowLeaderboards;
    ASSERT_EQ(h.services().calls.size(), 2u);
    for (const auto& call : h.services().calls) EXPECT_EQ(call.kind, expected);
    const char* action = c.achievements ? "button_press_achievements" : "button_press_leaderboard";
    EXPECT_EQ(events(action), 2);
    // The event value is a running use count, so the second click sends 2 even when both clicks
    // led to the sign-in.
    EXPECT_EQ(lastValue(action), 2);
    EXPECT_EQ(started("xClick"), 0) << "service buttons make no sound";
}

INSTANTIATE_TEST_SUITE_P(Buttons, ServiceButtons,
                         ::testing::Values(ServiceCase{"AchievementsSignedIn", true, true},
                                           ServiceCase{"AchievementsSignedOut", true, false},
                                           ServiceCase{"LeaderboardsSignedIn", false, true},
                                           ServiceCase{"LeaderboardsSignedOut", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Entering a button selects its row in the menu of the overlay that holds it.
TEST_F(OverlayButtons, PointerEnteringSelectsThePauseItems) {
    // The pause has three items of its own before these buttons, so oConquistas is row 3 here and
    // row 0 in the title options.
    const std::pair<const char*, int> rows[] = {{"oConquistas", 3}, {"oRankings", 4}, {"oAjuda", 5},
                                                {"oCreditos", 6},   {"oSons", 7},     {"oIdioma", 8}};
    level();
    openPause();
    for (const auto& [type, item] : rows) {
        pointTo(*w().first(eng::TypeRegistry::global().find(type)));
        EXPECT_EQ(w().first<oMenuPauseNovo>()->mpos, item) << type;
        pointAway();
    }
}

TEST_F(OverlayButtons, PointerEnteringSelectsTheOptionsItemsOnTheTitle) {
    const std::pair<const char*, int> rows[] = {{"oConquistas", 0}, {"oRankings", 1}, {"oAjuda", 2},
                                                {"oCreditos", 3},   {"oSons", 4},     {"oIdioma", 5}};
    title();
    h.g().options = 1;
    h.step();
    for (const auto& [type, item] : rows) {
        pointTo(*w().first(eng::TypeRegistry::global().find(type)));
        EXPECT_EQ(w().first<oMenuOptionsNovo>()->mpos, item) << type;
        pointAway();
    }
}

TEST_F(OverlayButtons, PressedLookClearsOnHoverOnlyForTheServiceButtons) {
    level();
    openPause();
    auto& ajuda = only<oAjuda>();
    auto& conquistas = only<oConquistas>();
    // Each button is pressed, released off the button and then hovered. Both keep frame 1 after
    // the release; the hover resets oConquistas to 0 while oAjuda stays at 1.
    for (eng::Instance* b : {static_cast<eng::Instance*>(&ajuda), static_cast<eng::Instance*>(&conquistas)}) {
        pressOn(*b);
        EXPECT_EQ(b->imageIndex, 1);
        h.mouseAt(400, 300);
        releaseHere();
        EXPECT_EQ(b->imageIndex, 1) << "released elsewhere: nothing performed";
        pointTo(*b);
    }
    EXPECT_EQ(ajuda.imageIndex, 1) << "help keeps its pressed look while hovered";
    EXPECT_EQ(conquistas.imageIndex, 0);
    EXPECT_FALSE(w().exists<oTelaAjuda>());
    EXPECT_TRUE(h.services().calls.empty());
}

TEST_F(OverlayButtons, ReleaseOverAButtonPerformsItWhereverThePressBegan) {
    level();
    openPause();
    // The press lands away from the buttons, so the one event counted below can only come from the
    // release.
    h.mouseAt(400, 300);
    h.mouseDown();
    h.step();
    pointTo(only<oRankings>());
    releaseHere();
    EXPECT_EQ(events("button_press_leaderboard"), 1);
}

} // namespace
} // namespace quabrix::testing
