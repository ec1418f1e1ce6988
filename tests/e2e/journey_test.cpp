// The game as a new player meets it, on the real SDL backend: a fresh install, the logo,
// the language, the title, the game mode, the tutorial and the first levels by keys, pad and
// touch, undo, restart, pause, the options, a quit and a new start that finds the progress,
// the last level and its share link, the progress reset and the exit with Rate.
// Run once in Portuguese and once in English; each screen is saved as a PNG.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "game/menus/menus.h"
#include "game/play/play.h"
#include "game/records/oProximo.h"
#include "game/records/oSubmit.h"
#include "game/records/records.h"
#include "game/select/oMenuFasesNovo.h"
#include "game/select/select.h"
#include "game/shell/oPersonagemFinal.h"
#include "game/shell/oPersonagemFinal2.h"
#include "game/shell/rooms.h"
#include "game/shell/shell.h"
#include "engine/services/settings.h"
#include "tests/e2e/journey.h"

namespace quabrix::e2e {
namespace {

namespace fs = std::filesystem;

struct Language {
    const char* idioma;       // as the save keeps it
    const char* name;         // of the test case and the shot folder
    int flagSteps;            // Right presses from English to this flag
    const char* resetQuestion;
    const char* shareWord;    // a word of the share text in this language
};

const Language kLanguages[] = {
    {"portugues", "Portuguese", 1, "Você realmente deseja reiniciar seu progresso?#Todos seus dados salvos serão perdidos.",
     "fases"},
    {"ingles", "English", 0, "Do you really want to restart your progress?#All save data will be lost.", "levels"},
};

// Named in test listings by its name alone.
void PrintTo(const Language& l, std::ostream* os) { *os << l.name; }

std::string level(int n) { return "Level" + std::to_string(n); }
std::string room(int n) { return "room_level" + std::to_string(n); }

class Journey : public JourneyBase, public ::testing::WithParamInterface<Language> {
protected:
    const Language& lang() const { return GetParam(); }
    std::string shots(const std::string& part) const { return std::string(lang().name) + "/" + part; }

    const std::string& solution(int n) {
        auto it = solutions().find(n);
        if (it == solutions().end()) fail(room(n), "no stored solution");
        return it->second;
    }

    // Into the level from its page: the title card holds, then play can begin.
    void openLevelFromPage(int n) {
        const int page = (n - 1) / 10 + 1;
        waitScene(page + 3);
        auto* cursor = w().first<oMenuFasesNovo>();
        if (!cursor) fail("page " + std::to_string(page), "no level cursor");
        if (cursor->mpos != (n - 1) % 10)
            fail("page " + std::to_string(page), "the cursor stands on item " + std::to_string(cursor->mpos) +
                                                     ", not on level " + std::to_string(n));
        s().tap("Return");
        waitFor([&] { return w().sceneIndex() == n + 16; }, 300, "the fade into level " + std::to_string(n));
        s().step(20);
        s().shot(room(n) + "-title-card");
        settle();
        waitFor([&] { return w().exists<oPlayerArrows>(); }, 10, "player 1 in level " + std::to_string(n));
    }

    // The banner and the end-of-level menu, the level and the next one stored.
    void expectCompleted(int n) {
        waitFor([&] { return w().exists<oFimFase>(); }, 120, "the end-of-level banner of level " + std::to_string(n));
        EXPECT_EQ(s().g().gameOver, 1) << room(n);
        EXPECT_FALSE(w().exists<oPlayerArrows>()) << room(n);
        EXPECT_EQ(s().saveReal("Levels", level(n), 0), 2) << room(n);
        EXPECT_GE(s().saveReal("Levels", level(n + 1), 0), 1) << room(n);
        EXPECT_GE(s().saveReal("Tempo", room(n), -1), 0) << room(n);
        s().step(30);
        s().shot(room(n) + "-end");
    }

    // Next in the end-of-level menu, by key.
    void next(int n) {
        s().tap("N");
        waitScene(n + 17);
        waitFor([&] { return w().exists<oPlayerArrows>(); }, 10, "player 1 in level " + std::to_string(n + 1));
    }

    void firstRun();
    void optionsOverlay();
    void gameMode();
    void firstLevels();
    void pauseAndLeave();
    void restartFindsTheProgress();
    void lastLevel();
    void resetProgress();
    void exitAndRate();
};

// Logo, language, title intro.
void Journey::firstRun() {
    start(shots("1-first-run"));
    s().step(20);
    s().shot("logo");
    EXPECT_EQ(w().sceneIndex(), rooms::intro);
    // Nobody touches anything: after six seconds the language choice comes.
    waitScene(rooms::idioma, 7 * 60);
    EXPECT_GE(s().frames(), 6 * 60);
    s().step(5);
    s().shot("language");
    for (int k = 0; k < lang().flagSteps; ++k) s().tap("Right");
    s().shot("language-" + std::string(lang().name));
    s().tap("Return");
    EXPECT_EQ(s().g().idioma, lang().idioma);
    EXPECT_EQ(s().saveString("preferencias", "idioma", "?"), lang().idioma);
    EXPECT_EQ(s().saveString("preferencias", "tutorial", "?"), "false");

    waitScene(rooms::titulo);
    s().step(15);
    s().shot("title-intro");
    EXPECT_EQ(s().g().passaTela, 0) << "the intro is still running";
    waitFor([&] { return s().g().passaTela == 1 && w().exists<oMenuNovo>(); }, 10 * 60, "the title intro to end");
    s().step(10);
    s().shot("main-menu");
    const oMenuNovo* menu = w().first<oMenuNovo>();
    EXPECT_EQ(menu->continuando, 0) << "a fresh install has nothing to continue";
    EXPECT_EQ(menu->mpos, 0);
}

// Options from the main menu: the overlay, how to play, closed again by its icons.
void Journey::optionsOverlay() {
    s().tap("Down");
    ASSERT_EQ(w().first<oMenuNovo>()->mpos, 1);
    s().tap("Return");
    waitFor([&] { auto* o = w().first<oConfiguracoes>(); return o && o->paused == 1; }, 10, "the options overlay");
    EXPECT_FALSE(w().exists<oMenuNovo>()) << "the menu sleeps under the overlay";
    s().step(5);
    s().shot("options");
    auto* items = w().first<oMenuOptionsNovo>();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->mpos, 2) << "the overlay opens on how to play";
    s().tap("Space");
    waitFor([&] { return w().exists<oTelaAjuda>(); }, 10, "the help picture");
    s().step(5);
    s().shot("options-help");
    ASSERT_TRUE(w().exists<oFechar>());
    clickOn(*w().first<oFechar>());
    waitFor([&] { return !w().exists<oTelaAjuda>(); }, 10, "the help picture to close");
    clickOn(*w().first<oConfiguracoes>());
    waitFor([&] { return w().exists<oMenuNovo>(); }, 10, "the main menu back after the options");
    EXPECT_EQ(w().first<oConfiguracoes>()->paused, 0);
    s().step(5);
    s().shot("options-closed");
}

// Play, two players, the characters swapped, one player again, Continue.
void Journey::gameMode() {
    s().tap("Up");
    ASSERT_EQ(w().first<oMenuNovo>()->mpos, 0);
    s().tap("Return");
    waitScene(rooms::modo);
    s().step(5);
    s().shot("game-mode");
    EXPECT_EQ(s().g().playerMode, "onePlayer");

    s().tap("Return");
    EXPECT_EQ(s().g().playerMode, "twoPlayersOne");
    EXPECT_EQ(s().saveString("preferencias", "modo", "?"), "twoPlayersOne");
    s().step(5);
    s().shot("game-mode-two-players");

    s().tap("Down");
    s().tap("Return");
    EXPECT_EQ(s().g().jogadorUm, "menina");
    EXPECT_EQ(s().g().jogadorDois, "menino");
    EXPECT_EQ(s().saveString("preferencias", "jogador_um", "?"), "menina");
    s().step(5);
    s().shot("game-mode-swapped");

    s().tap("Up");
    s().tap("Return");
    EXPECT_EQ(s().g().playerMode, "onePlayer");
    EXPECT_EQ(s().saveString("preferencias", "modo", "?"), "onePlayer");
    s().step(5);
    s().shot("game-mode-one-player");

    s().tap("Down");
    s().tap("Down");
    s().tap("Return");
    waitScene(rooms::menu1);
    s().step(5);
    s().shot("page-1");
}

// The tutorial into level 1, then levels played to their end by keys, pad, touch, and one
// with undo and restart on the way.
void Journey::firstLevels() {
    auto* cursor = w().first<oMenuFasesNovo>();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->mpos, 0);
    s().tap("Return");
    waitScene(rooms::tutorial);
    s().step(5);
    s().shot("tutorial");
    s().tap("Return");
    EXPECT_FALSE(transicaoEmCurso(w())) << "the tutorial holds a moment before it lets go";
    s().step(3 * 60);
    s().shot("tutorial-unlocked");
    s().tap("Return");
    waitFor([&] { return w().sceneIndex() == rooms::level1; }, 300, "level 1 after the tutorial");
    s().step(20);
    s().shot("room_level1-title-card");
    settle();

    // Level 1 by keys, in the character chosen last (the girl after the swap).
    const std::string& one = solution(1);
    move(one[0], Hand::Keys);
    s().shot("room_level1-playing");
    play(one.substr(1), Hand::Keys, room(1));
    expectCompleted(1);
    next(1);

    // Level 2 with a controller: plugged in at the level's start, d-pad moves, A for Next.
    s().plugPad();
    s().step(3);
    EXPECT_EQ(s().backend().padCount(), 1);
    play(solution(2), Hand::Pad, room(2));
    expectCompleted(2);
    padTap(padButton::A);
    waitScene(rooms::level1 + 2);
    s().unplugPad();
    s().step(3);
    EXPECT_EQ(s().backend().padCount(), 0);

    // Level 3 on the on-screen keys, and Next by a touch on its button.
    waitFor([&] { return w().exists<oPlayerArrows>(); }, 10, "player 1 in level 3");
    EXPECT_EQ(s().g().touchControls, 1) << "the on-screen keys are on for a new player";
    s().shot("room_level3-touch-keys");
    play(solution(3), Hand::Touch, room(3));
    expectCompleted(3);
    ASSERT_TRUE(w().exists<oProximo>());
    touchKey(eng::Key::N);
    waitScene(rooms::level1 + 3);

    // Level 4: two moves, one undone, then a restart, then the whole solution.
    waitFor([&] { return w().exists<oPlayerArrows>(); }, 10, "player 1 in level 4");
    const std::string& four = solution(4);
    const oPlayerArrows* p = w().first<oPlayerArrows>();
    const double startX = p->x, startY = p->y;
    move(four[0], Hand::Keys);
    p = w().first<oPlayerArrows>();
    const double afterOneX = p->x, afterOneY = p->y;
    move(four[1], Hand::Keys);
    s().tap("Z");
    waitFor([&] { auto* q = w().first<oPlayerArrows>(); return q && q->x == afterOneX && q->y == afterOneY; }, 30,
            "undo to take player 1 back one cell");
    s().shot("room_level4-undone");
    s().tap("T");
    waitFor([&] { auto* q = w().first<oPlayerArrows>(); return q && q->x == startX && q->y == startY; }, 120,
            "the restart to put player 1 back at the start");
    settle();
    s().step(2);
    play(four, Hand::Keys, room(4));
    expectCompleted(4);
    next(4);
}

// Level 5: paused and resumed, a few moves, then back to the level select unfinished.
void Journey::pauseAndLeave() {
    const std::string& five = solution(5);
    move(five[0], Hand::Keys);
    s().tap("Return");
    waitFor([&] { return w().exists<oMenuPauseNovo>(); }, 10, "the pause menu");
    s().step(5);
    s().shot("room_level5-paused");
    const oClock* clock = w().first<oClock>();
    ASSERT_NE(clock, nullptr);
    const double counted = clock->levelTime;
    s().step(3 * 60);
    EXPECT_EQ(clock->levelTime, counted) << "the clock stands still while paused";
    EXPECT_EQ(s().g().contaTempo, 0);
    s().tap("Return");
    waitFor([&] { return !w().exists<oMenuPauseNovo>() && w().exists<oPlayerArrows>(); }, 30, "the pause to close");
    move(five[1], Hand::Keys);
    s().tap("BackSpace");
    waitScene(rooms::menu1);
    s().step(5);
    s().shot("page-1-after-level-5");
    EXPECT_EQ(s().saveReal("Levels", level(5), 0), 1) << "left unfinished, still open";
    EXPECT_EQ(s().saveReal("Levels", level(6), 0), 0);
}

// A new start of the program on the same save: straight to the title, Continue offered,
// the progress and times as they were; level 5 played to its end adds to the totals.
void Journey::restartFindsTheProgress() {
    std::map<std::string, double> before;
    for (int n = 1; n <= 4; ++n) before[room(n)] = s().saveReal("Tempo", room(n), -1);
    for (const char* k : {"Segundos", "Minutos", "Horas", "Total"}) before[k] = s().saveReal("Tempo", k, -1);
    quit();

    start(shots("2-second-start"));
    s().step(10);
    s().tap("Return");   // past the logo
    waitScene(rooms::titulo);
    waitFor([&] { return s().g().passaTela == 1 && w().exists<oMenuNovo>(); }, 10 * 60, "the title intro to end");
    EXPECT_EQ(s().g().idioma, lang().idioma);
    EXPECT_EQ(w().first<oMenuNovo>()->continuando, 1);
    s().step(5);
    s().shot("main-menu-continue");
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(s().saveReal("Levels", level(n), 0), 2) << level(n);
        EXPECT_EQ(s().saveReal("Tempo", room(n), -1), before[room(n)]) << room(n);
    }
    EXPECT_EQ(s().saveReal("Levels", level(5), 0), 1);

    s().tap("Return");   // Continue
    waitScene(rooms::modo);
    s().tap("Down");
    s().tap("Down");
    s().tap("Return");
    openLevelFromPage(5);
    const oClock* clock = w().first<oClock>();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->tempoTotal, before["Total"]) << "the clock starts from the stored total";
    s().step(2 * 60);   // a little thinking
    play(solution(5), Hand::Keys, room(5));
    expectCompleted(5);
    const double total = s().saveReal("Tempo", "Total", -1);
    EXPECT_GE(total, before["Total"] + 2);
    EXPECT_EQ(total, s().saveReal("Tempo", room(5), -1) + before["Total"]);
    EXPECT_EQ(std::fmod(total, 60), s().saveReal("Tempo", "Segundos", -1));
}

// The last level from a save that has the 99 before it done: the final screen with both
// figures, the overall board and the last achievements, and the share link.
void Journey::lastLevel() {
    quit();
    fs::remove_all(saveDir);
    {
        eng::Storage storage(saveDir);
        auto ini = storage.open("SaveGame.sav");
        for (int n = 1; n <= 99; ++n) {
            ini.writeReal("Levels", level(n), 2);
            ini.writeReal("Tempo", room(n), 60 + n);
        }
        ini.writeReal("Levels", level(100), 1);
        ini.writeString("preferencias", "idioma", lang().idioma);
        ini.writeString("preferencias", "tutorial", "false");
        // One hour, 59 minutes and 57 seconds: the last level crosses the two hours.
        ini.writeReal("Tempo", "Horas", 1);
        ini.writeReal("Tempo", "Minutos", 59);
        ini.writeReal("Tempo", "Segundos", 57);
        ini.writeReal("Tempo", "Total", 7197);
        ini.close();
    }
    start(shots("3-last-level"));
    s().tap("Return");
    waitScene(rooms::titulo);
    waitFor([&] { return s().g().passaTela == 1 && w().exists<oMenuNovo>(); }, 10 * 60, "the title intro to end");
    s().tap("Return");
    waitScene(rooms::modo);
    s().tap("Down");
    s().tap("Down");
    s().tap("Return");
    openLevelFromPage(100);
    s().step(3 * 60);   // three seconds of thought take the total past two hours
    play(solution(100), Hand::Keys, room(100));
    expectCompleted(100);
    EXPECT_EQ(s().saveReal("Levels", "Level101", 0), 1);
    EXPECT_TRUE(w().exists<oPersonagemFinal>() && w().exists<oPersonagemFinal2>()) << "the final figures";
    EXPECT_TRUE(w().exists<oSubmit>()) << "Share instead of Next";
    EXPECT_FALSE(w().exists<oProximo>());
    const eng::Settings& settings = *s().g().settings;
    const double total = s().saveReal("Tempo", "Total", -1);
    EXPECT_GE(total, 7200);
    EXPECT_EQ(s().services().bestScore(settings.get("rankingTempoTotal")), static_cast<std::int64_t>(total) * 1000);
    EXPECT_TRUE(s().services().bestScore(settings.get("rankingGeral")).has_value());
    EXPECT_TRUE(s().services().bestScore(settings.get("rankingMundo5")).has_value());
    for (const char* a : {"conquistaFase100", "conquistaFinal", "conquistaDuasHoras"})
        EXPECT_TRUE(s().services().achievementEarned(settings.get(a)).has_value()) << a;

    s().tap("S");
    ASSERT_EQ(s().browser().urls.size(), 1u);
    const std::string& url = s().browser().urls[0];
    EXPECT_EQ(url.rfind("https://" + settings.get("shareHost") + "/intent/tweet?", 0), 0u) << url;
    for (const std::string& part : {std::string("original_referer="), std::string("text="),
                                    std::string("hashtags="), "url=" + eng::urlEncode(settings.get("shareUrl")),
                                    std::string(lang().shareWord)})
        EXPECT_NE(url.find(part), std::string::npos) << part << " in " << url;
    EXPECT_TRUE(eng::isSafeHttpsUrl(eng::encodeBlanks(url))) << url;
    s().step(5);
    s().shot("shared");
}

// Back to the title and New game: the question in the player's language, yes, and only the
// language and the play-time totals are left.
void Journey::resetProgress() {
    const double total = s().saveReal("Tempo", "Total", -1);
    s().tap("M");
    waitScene(rooms::menu10);
    s().tap("BackSpace");   // a page goes back to the title
    waitScene(rooms::titulo);
    waitFor([&] { return w().exists<oMenuNovo>(); }, 10 * 60, "the main menu");
    ASSERT_EQ(w().first<oMenuNovo>()->continuando, 1);
    s().step(5);
    s().shot("main-menu-before-reset");
    s().dialog().answers = {true};
    s().tap("Down");   // New game
    s().tap("Return");
    ASSERT_EQ(s().dialog().questions.size(), 1u);
    EXPECT_EQ(s().dialog().questions[0], lang().resetQuestion);
    waitScene(rooms::modo);
    EXPECT_EQ(s().saveReal("Levels", level(1), -1), -1);
    EXPECT_EQ(s().saveReal("Levels", level(2), -1), -1);
    EXPECT_EQ(s().saveReal("Tempo", room(100), -1), -1);
    EXPECT_EQ(s().saveReal("Tempo", "Total", -1), total);
    EXPECT_EQ(s().saveString("preferencias", "idioma", "?"), lang().idioma);
    EXPECT_EQ(s().saveString("preferencias", "tutorial", "?"), "false");
    s().step(5);
    s().shot("game-mode-after-reset");
}

// The exit screen from the title: Rate opens the store page and thanks; a touch ends it all.
void Journey::exitAndRate() {
    s().tap("BackSpace");
    waitScene(rooms::titulo);
    waitFor([&] { return w().exists<oMenuNovo>(); }, 10 * 60, "the main menu");
    EXPECT_EQ(w().first<oMenuNovo>()->continuando, 0) << "nothing to continue after the reset";
    s().tap("Down");
    s().tap("Down");   // Exit
    s().tap("Return");
    waitFor([&] { return w().exists<oTelaSair>(); }, 10, "the exit screen");
    s().step(5);
    s().shot("exit-screen");
    s().tap("Left");   // Rate
    s().tap("Return");
    ASSERT_FALSE(s().browser().urls.empty());
    EXPECT_EQ(s().browser().urls.back(), s().g().settings->get("storePage"));
    EXPECT_EQ(s().saveString("preferencias", "qualificacao", "?"), "true");
    waitFor([&] { return w().exists<oTelaObrigado>(); }, 10, "the thanks screen");
    s().step(5);
    s().shot("thanks");
    s().click(416, 260);
    EXPECT_TRUE(w().ended()) << "the program ends";
}

TEST_P(Journey, FromAFreshInstallToTheShareLinkAndTheExit) {
    std::error_code ec;
    fs::remove_all(shotRoot() / lang().name, ec);
    ASSERT_EQ(eng::sdl::VirtualPad::buttonA(), padButton::A);
    ASSERT_EQ(eng::sdl::VirtualPad::buttonStart(), padButton::Start);
    ASSERT_EQ(eng::sdl::VirtualPad::buttonDpadLeft(), padButton::Left);
    const auto wall = std::chrono::steady_clock::now();
    const std::clock_t cpu = std::clock();
    firstRun();
    optionsOverlay();
    gameMode();
    firstLevels();
    pauseAndLeave();
    restartFindsTheProgress();
    lastLevel();
    resetProgress();
    exitAndRate();

    const std::int64_t frames = framesBefore + s().frames();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    std::printf("journey: %s, %lld frames in %.1f s (%.2f ms a frame, %.1f s of CPU)\n", lang().name,
                static_cast<long long>(frames), seconds, 1000 * seconds / static_cast<double>(frames),
                static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC);
}

INSTANTIATE_TEST_SUITE_P(Languages, Journey, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quabrix::e2e
