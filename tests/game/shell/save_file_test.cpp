// The save file as the shell reads it, and the progress reset.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/shell/oFundoLogo.h"
#include "game/shell/shell.h"
#include "game/testing/game_harness.h"

namespace quabrix {
namespace {

// Returns the raw text of the save, for checks on what is really in the file and not on what a
// read with defaults reports. A file that cannot be opened gives an empty string.
std::string fileText(QuabrixHarness& h) {
    std::ifstream in(h.saveDir() / kSaveGame);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces the whole save with the given text. Binary mode keeps the bytes as they are, and the
// stream closes on return, so the text is on file before the game reads it.
void writeFile(QuabrixHarness& h, const std::string& text) {
    std::ofstream out(h.saveDir() / kSaveGame, std::ios::binary);
    out << text;
}

// Asks for the key itself, because a read with a default cannot tell a missing key from one that
// holds the default value.
bool hasKey(QuabrixHarness& h, const std::string& section, const std::string& key) {
    auto ini = h.storage().open(kSaveGame);
    return ini.keyExists(section, key);
}

// A player well into the game: progress, times, every preference set.
void fillSave(QuabrixHarness& h) {
    // Levels 1 to 11 get the value 2 and level 12 gets 1.
    for (int n = 1; n <= 12; ++n) h.setSaveReal(kSaveGame, "Levels", "Level" + std::to_string(n), n < 12 ? 2 : 1);
    h.setSaveReal(kSaveGame, "Tempo", "room_level3", 95);
    h.setSaveReal(kSaveGame, "Tempo", "Segundos", 42);
    h.setSaveReal(kSaveGame, "Tempo", "Minutos", 17);
    h.setSaveReal(kSaveGame, "Tempo", "Horas", 3);
    // Total is 44262 seconds, while the three parts above say 3:17:42, which is 11862. The
    // mismatch would expose a reset that worked the total out again from the parts.
    h.setSaveReal(kSaveGame, "Tempo", "Total", 12 * 3600 + 17 * 60 + 42);
    h.setSaveString(kSaveGame, "preferencias", "idioma", "portugues");
    h.setSaveString(kSaveGame, "preferencias", "tutorial", "false");
    h.setSaveString(kSaveGame, "preferencias", "modo", "twoPlayersOne");
    h.setSaveString(kSaveGame, "preferencias", "jogador_um", "menina");
    h.setSaveString(kSaveGame, "preferencias", "jogador_dois", "menino");
    h.setSaveString(kSaveGame, "preferencias", "qualificacao", "true");
    h.setSaveString(kSaveGame, "preferencias", "touch", "false");
}

class Reset : public ::testing::Test {
protected:
    // The save is filled before the title scene is entered, because that entry loads the language
    // from it. Afterwards the language in memory is set to differ from the saved one, and
    // passaTela is set to 1, since the reset does nothing while it is 0.
    void SetUp() override {
        fillSave(h);
        h.enterScene(rooms::titulo);
        h.g().passaTela = 1;
        h.g().idioma = "ingles";
    }
    QuabrixHarness h;
};

TEST_F(Reset, KeepsLanguageFirstRunFlagAndTotalsOnly) {
    scr_recomeca(h.world());
    // The fallbacks "?" and -1 differ from the saved values, so a key lost in the reset fails the
    // check and does not pass as its default.
    EXPECT_EQ(h.saveString(kSaveGame, "preferencias", "idioma", "?"), "portugues");
    EXPECT_EQ(h.saveString(kSaveGame, "preferencias", "tutorial", "?"), "false");
    EXPECT_EQ(h.saveReal(kSaveGame, "Tempo", "Segundos", -1), 42);
    EXPECT_EQ(h.saveReal(kSaveGame, "Tempo", "Minutos", -1), 17);
    EXPECT_EQ(h.saveReal(kSaveGame, "Tempo", "Horas", -1), 3);
    EXPECT_EQ(h.saveReal(kSaveGame, "Tempo", "Total", -1), 12 * 3600 + 17 * 60 + 42);
    struct Gone { const char* section; const char* key; };
    const Gone gone[] = {{"Levels", "Level1"},        {"Levels", "Level2"},          {"Levels", "Level12"},
                         {"Tempo", "room_level3"},    {"preferencias", "modo"},      {"preferencias", "jogador_um"},
                         {"preferencias", "jogador_dois"}, {"preferencias", "qualificacao"}, {"preferencias", "touch"}};
    for (const Gone& g : gone) EXPECT_FALSE(hasKey(h, g.section, g.key)) << g.section << "/" << g.key;
    // SetUp left "ingles" in memory, so this shows that the reset takes the language from the
    // save.
    EXPECT_EQ(h.g().idioma, "portugues");
    EXPECT_EQ(h.g().targetRoom, rooms::modo);
    EXPECT_TRUE(h.world().exists<oTransicao>());
}

TEST_F(Reset, LeavesNoOtherFileBehind) {
    scr_recomeca(h.world());
    std::vector<std::string> files;
    // The listing includes subfolders as well as files, so a leftover folder would fail the
    // comparison too.
    for (const auto& e : std::filesystem::directory_iterator(h.saveDir())) files.push_back(e.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{kSaveGame}) << "no half-written or temporary file stays";
    // The search also matches the section header [Levels], so an emptied section may not stay
    // behind either.
    EXPECT_EQ(fileText(h).find("Level"), std::string::npos);
}

TEST_F(Reset, DoesNothingWhileTheTitleIntroRuns) {
    h.g().passaTela = 0;
    // The whole text is compared, so a rewrite that changed the order or the layout of the keys
    // would be noticed as well.
    std::string before = fileText(h);
    scr_recomeca(h.world());
    EXPECT_EQ(fileText(h), before);
    EXPECT_FALSE(h.world().exists<oTransicao>());
    // The save says "portugues"; the unchanged value shows that the language was not loaded again
    // either.
    EXPECT_EQ(h.g().idioma, "ingles");
}

TEST_F(Reset, QuestionAsksInTheCurrentLanguageAndYesResets) {
    struct Case { const char* idioma; const char* question; };
    const Case cases[] = {
        {"ingles", "Do you really want to restart your progress?#All save data will be lost."},
        {"portugues", "Você realmente deseja reiniciar seu progresso?#Todos seus dados salvos serão perdidos."},
    };
    for (const Case& c : cases) {
        h.g().idioma = c.idioma;
        h.dialog().questions.clear();
        // Set afresh for each language, so each question finds its own No.
        h.dialog().answers = {false};
        scr_questao_recomeca(h.world());
        EXPECT_EQ(h.dialog().questions, std::vector<std::string>{c.question});
        EXPECT_TRUE(hasKey(h, "Levels", "Level2")) << "No leaves the progress";
        EXPECT_FALSE(h.world().exists<oTransicao>());
    }
    // The fixture's passaTela of 1 matters here: a Yes leads to the reset, which would otherwise
    // do nothing.
    h.dialog().answers = {true};
    scr_questao_recomeca(h.world());
    EXPECT_FALSE(hasKey(h, "Levels", "Level2"));
    EXPECT_TRUE(h.world().exists<oTransicao>());
}

TEST_F(Reset, QuestionIsNotAskedInAnUnknownLanguageAndClearsBackspace) {
    h.enterScene(15);   // an empty scene: nothing else takes Backspace
    h.keyDown(eng::Key::Backspace);
    // The key counts as held only after a frame has passed, and the ASSERT makes sure there is
    // something to clear.
    h.step();
    ASSERT_TRUE(h.world().keyboard().held(eng::Key::Backspace));
    h.g().idioma = "";
    // A question asked by mistake would be answered Yes and wipe the progress, so the Level2 check
    // below would fail along with the empty list.
    h.dialog().defaultAnswer = true;
    scr_questao_recomeca(h.world());
    EXPECT_TRUE(h.dialog().questions.empty());
    EXPECT_TRUE(hasKey(h, "Levels", "Level2"));
    EXPECT_FALSE(h.world().keyboard().held(eng::Key::Backspace));
}

TEST_F(Reset, DroppedKeysReadAsTheirDefaultsEverywhere) {
    scr_recomeca(h.world());
    // Gives -1 for a type name that is not registered, so a wrong name cannot be taken for a count
    // of zero.
    auto count = [&](const char* type) {
        eng::TypeId t = eng::TypeRegistry::global().find(type);
        return t == eng::kNoType ? -1 : h.world().count(t);
    };
    // The three values are the opposite of the defaults, so the checks pass only if entering the
    // screen really overwrites them.
    h.g().playerMode = "twoPlayersOne";
    h.g().jogadorUm = "menina";
    h.g().jogadorDois = "menino";
    h.enterScene(rooms::modo);   // the game-mode screen loads mode and characters
    EXPECT_EQ(h.g().playerMode, "onePlayer");
    EXPECT_EQ(h.g().jogadorUm, "menino");
    EXPECT_EQ(h.g().jogadorDois, "menina");

    h.enterScene(rooms::titulo);
    h.g().passaTela = 1;
    eng::TypeId tela = eng::TypeRegistry::global().find("oTelaSair");
    ASSERT_NE(tela, eng::kNoType);
    h.world().createType(tela, 0, 0);
    // fillSave had stored qualificacao as "true"; with that key gone, the exit screen makes the
    // rating button again.
    EXPECT_EQ(count("oAvaliar"), 1) << "the exit screen offers Rate again";

    EXPECT_EQ(scr_mundo_atual(h.world()), rooms::menu1) << "level 1 is the only open level";
    EXPECT_EQ(h.saveReal(kSaveGame, "Levels", "Level2", 0), 0);
    EXPECT_EQ(h.saveString(kSaveGame, "preferencias", "touch", "true"), "true");
}

// Takes each damaged text through a whole start of the game: the open page, the logo's request,
// the title scene and then a reset, which has to leave a readable save behind.
TEST(SaveFile, BadContentReadsAsDefaultsAndNeverCrashes) {
    const char* files[] = {
        "",                                                        // empty
        "\x01\x02garbage\xff\xfe[[[\n==\n",                        // garbage
        "[Levels]\nLevel11=abc\nLevel21=\nLevel31=1e999\n",        // text where a number belongs
        "Level11=1\ntutorial=false\nidioma=portugues\n",           // keys outside any section
        "[preferencias\ntutorial=false\n",                          // a broken section line
    };
    for (const char* text : files) {
        QuabrixHarness h;
        writeFile(h, text);
        // None of the number texts may open a page: not "abc", not an empty value, and not 1e999,
        // which is too large for a double.
        EXPECT_EQ(scr_mundo_atual(h.world()), rooms::menu1) << text;
        h.enterScene(rooms::intro);
        h.world().first<oFundoLogo>()->request(h.world());
        // Two of the texts contain tutorial=false, one outside a section and one under a broken
        // section line. Both still lead to the language scene, as an empty file does.
        EXPECT_EQ(h.g().targetRoom, rooms::idioma) << text;
        // Played out: the reset below is not taken while a change of scene runs.
        ASSERT_GT(h.stepUntil([&] { return !h.world().exists<oTransicao>(); }, 60), 0);
        h.enterScene(rooms::titulo);
        EXPECT_EQ(h.g().idioma, "ingles") << text;
        h.g().passaTela = 1;
        scr_recomeca(h.world());
        // The fallbacks are "?" and -1, so the reset must have written "ingles" and a total of 0
        // itself, although the file had no usable values for them.
        EXPECT_EQ(h.saveString(kSaveGame, "preferencias", "idioma", "?"), "ingles");
        EXPECT_EQ(h.saveReal(kSaveGame, "Tempo", "Total", -1), 0);
    }
}

// The second entry finds a save that changed in between, so a language remembered from the first
// entry would fail here.
TEST(SaveFile, TitleEntryLoadsTheLanguageEveryTime) {
    QuabrixHarness h;
    h.enterScene(rooms::titulo);
    EXPECT_EQ(h.g().idioma, "ingles") << "no file: English";
    h.setSaveString(kSaveGame, "preferencias", "idioma", "portugues");
    h.enterScene(rooms::titulo);
    EXPECT_EQ(h.g().idioma, "portugues");
}

} // namespace
} // namespace quabrix
