/*
 * Fixes how an INI save is read, changed and written back, on good, odd and damaged files. Tests
 * put bytes into a temporary folder, open them through a Storage and look at the values, the bytes
 * on disk and the collected warnings. Changes reach the disk when the file object is closed or
 * destroyed, so writing is often done in a block of its own before the file is opened again. The
 * table of damages serves two tests: reading must leave the bytes alone, and changing must first
 * keep a copy of them.
 */
#include "engine/storage/ini_file.h"
#include "tests/engine/storage/temp_folder.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace eng {
namespace {

using test::TempFolder;
using namespace std::string_literals;

class IniFileTest : public ::testing::Test {
protected:
    IniFileTest() : storage(folder.path()) {
        storage.setWarningSink([this](const std::string& m) { warnings.push_back(m); });
    }
    // The folder is declared before the storage because members are built in this order and the
    // storage takes the folder's path.
    TempFolder folder;
    Storage storage;
    std::vector<std::string> warnings;
};

// Compares bytes because == calls 0.0 and -0.0 equal and would miss a lost sign.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(IniFileTest, RealsReadBackAsTheSameValue) {
    // Values that a short or careless format would change: 0.1 and 1/3 have no exact binary form,
    // 4.9e-324 is the smallest double above zero, and DBL_MAX is the largest. 9007199254740993 is
    // 2^53 + 1 and is already rounded to ...992 here, so that is what must come back.
    const double values[] = {0.0, -0.0, 2.0, 0.1, 1e300, -3.5, 18000.5, 1.0 / 3.0,
                             DBL_MIN, DBL_MAX, 4.9e-324, 9007199254740993.0};
    {
        IniFile f = storage.open("SaveGame.sav");
        for (std::size_t i = 0; i < std::size(values); ++i)
            f.writeReal("Tempo", "k" + std::to_string(i), values[i]);
    }
    // The default 77 used below is none of the values, so a lost key cannot pass for a stored one.
    IniFile f = storage.open("SaveGame.sav");
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_TRUE(sameBits(f.readReal("Tempo", "k" + std::to_string(i), 77), values[i]))
            << "value " << values[i];
}

TEST_F(IniFileTest, WholeNumbersAreWrittenPlainly) {
    {
        IniFile f = storage.open("SaveGame.sav");
        f.writeReal("Levels", "Level1", 2);
        f.writeReal("Tempo", "Total", 18000);
        f.writeReal("Tempo", "room_level3", 0.1);
    }
    // 18000 gets no fraction or exponent, and 0.1 is written in its short form although its binary
    // value is not exactly 0.1.
    const std::string text = folder.get("SaveGame.sav");
    EXPECT_NE(text.find("Level1 = 2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Total = 18000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("room_level3 = 0.1\n"), std::string::npos) << text;
}

TEST_F(IniFileTest, NumberKeyHoldingSomethingElseReadsAsDefault) {
    struct Case { const char* stored; std::optional<double> expected; };
    // The whole trimmed value must be one finite decimal number. "12abc" is not taken as 12 nor
    // "0x10" as 16, and "1e999" is too large for a double. The C function strtod would accept
    // "inf", "nan" and the hexadecimal form, so its answer alone would not do.
    const Case cases[] = {
        {"two", std::nullopt},   {"", std::nullopt},      {"inf", std::nullopt},
        {"-inf", std::nullopt},  {"nan", std::nullopt},   {"1e999", std::nullopt},
        {"12abc", std::nullopt}, {"0x10", std::nullopt},  {"1 2", std::nullopt},
        {"true", std::nullopt},  {"7", 7.0},              {"  7.25  ", 7.25},
        {"-0.5", -0.5},          {"2.000000", 2.0},       {"1e3", 1000.0},
    };
    for (const Case& c : cases) {
        folder.put("SaveGame.sav", std::string("[Levels]\nLevel1=") + c.stored + "\n");
        IniFile f = storage.open("SaveGame.sav");
        // -9 is not among the stored numbers, so getting it can only mean the default.
        EXPECT_EQ(f.readReal("Levels", "Level1", -9), c.expected.value_or(-9))
            << "stored \"" << c.stored << "\"";
    }
}

TEST_F(IniFileTest, StringsReadBackAsStored) {
    // The line is split at its first '=', so the value of url is "a=b=c".
    folder.put("SaveGame.sav", "[preferencias]\nidioma=portugues\nurl=a=b=c\nLevel=2\n");
    IniFile f = storage.open("SaveGame.sav");
    EXPECT_EQ(f.readString("preferencias", "idioma", "ingles"), "portugues");
    EXPECT_EQ(f.readString("preferencias", "url", ""), "a=b=c");
    EXPECT_EQ(f.readString("preferencias", "Level", ""), "2");
    EXPECT_EQ(f.readString("preferencias", "tutorial", "true"), "true");
    // The key exists, but in another section, so the default is returned.
    EXPECT_EQ(f.readString("Levels", "idioma", "none"), "none");
    EXPECT_TRUE(f.keyExists("preferencias", "idioma"));
    EXPECT_FALSE(f.keyExists("preferencias", "modo"));
    EXPECT_TRUE(f.sectionExists("preferencias"));
    EXPECT_FALSE(f.sectionExists("Tempo"));
}

TEST_F(IniFileTest, WrittenTextStaysOnItsOwnLine) {
    {
        IniFile f = storage.open("SaveGame.sav");
        // Left as they are, these line ends would turn the rest of the text into a key "player"
        // and a section "Levels" at the next read. A blank takes the place of each '\r' and each
        // '\n', so "\r\n" leaves two.
        f.writeString("preferencias", "modo", "one\nplayer=x\r\n[Levels]");
        f.writeString("preferencias", "touch", "true");
    }
    IniFile f = storage.open("SaveGame.sav");
    EXPECT_EQ(f.readString("preferencias", "modo", ""), "one player=x  [Levels]");
    EXPECT_FALSE(f.keyExists("preferencias", "player"));
    EXPECT_FALSE(f.sectionExists("Levels"));
    EXPECT_EQ(f.readString("preferencias", "touch", ""), "true");
    EXPECT_FALSE(storage.fileExists("SaveGame.sav.damaged"));
}

TEST_F(IniFileTest, BadSectionOrKeyNamesAreNotWritten) {
    // Names that would not read back as they were given: ']' ends a section name, '=' ends a key,
    // a leading ';' or '#' makes the line a comment, and a blank in front is trimmed.
    const std::pair<const char*, const char*> bad[] = {
        {"", "k"}, {"A]", "k"}, {"[A", "k"}, {"A\n", "k"}, {"A", ""}, {"A", "k=v"},
        {"A", ";k"}, {"A", "#k"}, {"A", " k"}, {"A", "k\n"},
    };
    for (const auto& [section, key] : bad) {
        IniFile f = storage.open("SaveGame.sav");
        f.writeReal(section, key, 1);
        f.close();
        // A refused write is no change, so the close does not even create the file.
        EXPECT_FALSE(storage.fileExists("SaveGame.sav")) << section << "/" << key;
    }
    EXPECT_EQ(warnings.size(), std::size(bad));
}

TEST_F(IniFileTest, NotANumberIsRefusedAndTheOldValueKept) {
    folder.put("SaveGame.sav", "[Tempo]\nTotal=30\n");
    {
        IniFile f = storage.open("SaveGame.sav");
        // Neither value has a form that would read back as a number: "nan" and "inf" give the
        // default. Storing one would in effect erase the 30.
        f.writeReal("Tempo", "Total", std::nan(""));
        f.writeReal("Tempo", "Other", HUGE_VAL);
    }
    IniFile f = storage.open("SaveGame.sav");
    EXPECT_EQ(f.readReal("Tempo", "Total", 0), 30);
    EXPECT_FALSE(f.keyExists("Tempo", "Other"));
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(IniFileTest, CloseWithoutChangesLeavesTheFileAsItIs) {
    // The comment, the blank lines and the '=' without blanks are unlike what a rewrite produces,
    // so comparing the bytes shows whether one took place.
    const std::string original = "; my notes\n[Levels]\nLevel1=2\n\n\n[Tempo]\nTotal=30\n";
    folder.put("SaveGame.sav", original);
    {
        IniFile f = storage.open("SaveGame.sav");
        EXPECT_EQ(f.readReal("Levels", "Level1", 0), 2);
        f.writeReal("Levels", "Level1", 2);          // the same value is no change
        // The same rule for text: "30" equals what the file holds, so the close has nothing to
        // write.
        f.writeString("Tempo", "Total", "30");
    }
    EXPECT_EQ(folder.get("SaveGame.sav"), original);
    {
        IniFile f = storage.open("Absent.sav");
        // Looking into a file that does not exist must not create it.
        EXPECT_EQ(f.readReal("Levels", "Level1", 0), 0);
    }
    EXPECT_FALSE(storage.fileExists("Absent.sav"));
}

TEST_F(IniFileTest, OnlyTheLastCloseOfAFileWritesIt) {
    IniFile f = storage.open("SaveGame.sav");
    f.writeReal("Levels", "Level1", 2);
    f.close();
    EXPECT_FALSE(f.isOpen());
    f.writeReal("Levels", "Level2", 1);              // after close: goes nowhere
    // Level1 was written before the close and is on disk, but a closed file gives the default and
    // no longer looks it up.
    EXPECT_EQ(f.readReal("Levels", "Level1", -1), -1);
    // A second close does nothing: the Level2 written in between must not reach the disk.
    f.close();
    IniFile g = storage.open("SaveGame.sav");
    EXPECT_EQ(g.readReal("Levels", "Level1", 0), 2);
    EXPECT_FALSE(g.keyExists("Levels", "Level2"));
}

TEST_F(IniFileTest, MoveAssignmentClosesTheFileItReplaces) {
    IniFile f = storage.open("One.sav");
    f.writeReal("A", "k", 1);
    // The assignment has to close One.sav first, or its unsaved value would be lost with the old
    // object. The next line checks this while f is still in use.
    f = storage.open("Two.sav");
    EXPECT_TRUE(storage.fileExists("One.sav"));
    f.writeReal("A", "k", 2);
    // Two.sav is not yet written; the pending value moves to g, and the close of g puts it on
    // disk.
    IniFile g = std::move(f);
    g.close();
    EXPECT_TRUE(storage.fileExists("Two.sav"));
}

TEST_F(IniFileTest, AFileOutlivesItsStorage) {
    // An optional lets the storage be destroyed before the file that came from it. The file must
    // therefore keep by itself what it needs for its write.
    std::optional<Storage> own(std::in_place, folder.path());
    IniFile f = own->open("SaveGame.sav");
    own.reset();
    f.writeReal("Levels", "Level1", 2);
    f.close();
    EXPECT_NE(folder.get("SaveGame.sav").find("Level1 = 2"), std::string::npos);
}

TEST_F(IniFileTest, FreshFileReplacesTheOldOneWholly) {
    folder.put("SaveGame.sav",
               "[Levels]\nLevel1=2\nLevel2=1\n[preferencias]\nidioma=portugues\nmodo=x\n");
    {
        IniFile f = storage.openFresh("SaveGame.sav");
        // The old content is still on disk but does not show through, so a key that is not written
        // again is dropped.
        EXPECT_FALSE(f.keyExists("Levels", "Level1"));
        f.writeString("preferencias", "idioma", "portugues");
        f.writeString("preferencias", "tutorial", "false");
        f.writeReal("Tempo", "Total", 95);
    }
    IniFile f = storage.open("SaveGame.sav");
    EXPECT_FALSE(f.sectionExists("Levels"));
    EXPECT_FALSE(f.keyExists("preferencias", "modo"));
    EXPECT_EQ(f.readString("preferencias", "idioma", ""), "portugues");
    EXPECT_EQ(f.readString("preferencias", "tutorial", ""), "false");
    EXPECT_EQ(f.readReal("Tempo", "Total", 0), 95);
    // Replacing a sound file on purpose leaves no ".damaged" copy.
    EXPECT_EQ(folder.names(), (std::set<std::string>{"SaveGame.sav"}));
}

TEST_F(IniFileTest, FreshFileWithNothingWrittenStillReplaces) {
    folder.put("SaveGame.sav", "[Levels]\nLevel1=2\n");
    // The exception to the rule that a close without changes writes nothing: a fresh file replaces
    // the old one even when it stays empty.
    storage.openFresh("SaveGame.sav").close();
    EXPECT_TRUE(storage.fileExists("SaveGame.sav"));
    EXPECT_FALSE(storage.open("SaveGame.sav").sectionExists("Levels"));
}

// Each damage, what still reads back, and that nothing the file held is lost.
struct Damage {
    const char* name;
    std::string bytes;
    std::vector<std::pair<std::string, std::string>> readable;   // "Section/key" -> value
    std::vector<std::string> unreadable;                         // "Section/key"
};

std::vector<Damage> damages() {
    // A sound start put before many of the damages, to show that a bad line does not spoil what
    // was read before it.
    const std::string good = "[Levels]\nLevel1=2\n";
    std::string garbage;
    // The factor is odd, so every 256 steps pass through all byte values, line ends, brackets and
    // NUL included. The bytes are the same on each run, so a failure can be repeated.
    for (int i = 0; i < 4096; ++i) garbage.push_back(static_cast<char>((i * 7919 + 13) % 256));
    // A line that begins with '[' but is no proper header ends the current section, and the keys
    // below it belong to none until the next good header: after "[Tempo] x", Total is in neither
    // Tempo nor Levels. "Tempo]" is merely a bad line, so there Total falls to Levels. Of two
    // equal keys the later one wins, yet the file still counts as damaged.
    return {
        {"binary garbage", good + garbage + "\n[Tempo]\nTotal=30\n",
         {{"Levels/Level1", "2"}, {"Tempo/Total", "30"}}, {}},
        {"only garbage", garbage, {}, {"Levels/Level1"}},
        {"10 MB line", good + std::string(10 << 20, 'x') + "\nLevel3=2\n",
         {{"Levels/Level1", "2"}, {"Levels/Level3", "2"}}, {}},
        {"10 MB value", good + "Level4=" + std::string(10 << 20, '9') + "\nLevel5=1\n",
         {{"Levels/Level1", "2"}, {"Levels/Level5", "1"}}, {"Levels/Level4"}},
        {"missing closing bracket", "[Levels\nLevel1=2\n[Tempo]\nTotal=30\n",
         {{"Tempo/Total", "30"}}, {"Levels/Level1", "Tempo/Level1"}},
        {"missing opening bracket", good + "Tempo]\nTotal=30\n",
         {{"Levels/Level1", "2"}, {"Levels/Total", "30"}}, {"Tempo/Total"}},
        {"junk after a section", good + "[Tempo] x\nTotal=30\n",
         {{"Levels/Level1", "2"}}, {"Tempo/Total", "Levels/Total"}},
        {"empty section name", "[]\nLevel1=2\n", {}, {"Levels/Level1"}},
        {"NUL byte in a line", "[Levels]\nLevel1=2\0x\nLevel2=1\n"s,
         {{"Levels/Level2", "1"}}, {"Levels/Level1"}},
        {"line without equals", good + "Level2\nLevel3=1\n",
         {{"Levels/Level1", "2"}, {"Levels/Level3", "1"}}, {"Levels/Level2"}},
        {"empty key", good + "=5\n", {{"Levels/Level1", "2"}}, {}},
        {"broken UTF-8", good + "Level2=\xff\xfe\nLevel3=1\n",
         {{"Levels/Level1", "2"}, {"Levels/Level3", "1"}}, {"Levels/Level2"}},
        {"duplicate key", good + "Level1=1\n", {{"Levels/Level1", "1"}}, {}},
        {"comment at the end", good + "; last words\n", {{"Levels/Level1", "2"}}, {}},
    };
}

// Splits at the first '/'. Without one, npos + 1 wraps to 0 and both halves would be the whole
// text, so the names in the table need a slash.
std::pair<std::string, std::string> splitName(const std::string& sectionKey) {
    const auto slash = sectionKey.find('/');
    return {sectionKey.substr(0, slash), sectionKey.substr(slash + 1)};
}

TEST_F(IniFileTest, DamagedFileReadsWhatCanBeUnderstood) {
    for (const Damage& d : damages()) {
        folder.put("SaveGame.sav", d.bytes);
        IniFile f = storage.open("SaveGame.sav");
        for (const auto& [name, value] : d.readable) {
            const auto [section, key] = splitName(name);
            EXPECT_EQ(f.readString(section, key, "absent"), value) << d.name << ": " << name;
        }
        for (const std::string& name : d.unreadable) {
            const auto [section, key] = splitName(name);
            EXPECT_EQ(f.readString(section, key, "absent"), "absent") << d.name << ": " << name;
            // Asked for as a number, an unreadable key gives the default as well, not 0 or part of
            // a value.
            EXPECT_EQ(f.readReal(section, key, -1), -1) << d.name << ": " << name;
        }
        // Closed by hand so that the bytes can be compared after the point where a write would
        // happen. Damage alone causes neither a rewrite nor a copy.
        f.close();
        EXPECT_EQ(folder.get("SaveGame.sav"), d.bytes) << d.name << ": read-only use rewrote it";
        EXPECT_FALSE(storage.fileExists("SaveGame.sav.damaged")) << d.name;
    }
}

TEST_F(IniFileTest, DamagedFileIsKeptAsideOnceBeforeItIsRewritten) {
    for (const Damage& d : damages()) {
        // The folder is emptied for each damage: a copy left by the one before would push the next
        // to the name ".damaged.2".
        for (const auto& name : folder.names()) std::filesystem::remove(folder / name);
        warnings.clear();
        folder.put("SaveGame.sav", d.bytes);
        {
            IniFile f = storage.open("SaveGame.sav");
            // No damage in the table holds Level9, so this is a real change and forces a rewrite.
            f.writeReal("Levels", "Level9", 1);
        }
        // The copy has every old byte, also those of lines that could not be understood and are
        // missing from the new file.
        EXPECT_EQ(folder.get("SaveGame.sav.damaged"), d.bytes) << d.name;
        EXPECT_EQ(warnings.size(), 1u) << d.name;
        {
            IniFile f = storage.open("SaveGame.sav");
            EXPECT_EQ(f.readReal("Levels", "Level9", 0), 1) << d.name;
            // What could be read before the rewrite must also be in the rewritten file.
            for (const auto& [name, value] : d.readable) {
                const auto [section, key] = splitName(name);
                EXPECT_EQ(f.readString(section, key, "absent"), value) << d.name << ": " << name;
            }
            f.writeReal("Levels", "Level10", 1);
        }
        // The rewritten file is sound: no second copy.
        EXPECT_EQ(folder.names(), (std::set<std::string>{"SaveGame.sav", "SaveGame.sav.damaged"}))
            << d.name;
    }
}

TEST_F(IniFileTest, ASecondDamageDoesNotOverwriteTheFirstCopy) {
    folder.put("SaveGame.sav", "[Levels\nfirst=1\n");
    // The temporary file object closes at the end of the statement, so the copy and the rewrite
    // are done before the next put.
    storage.open("SaveGame.sav").writeReal("A", "k", 1);
    folder.put("SaveGame.sav", "[Levels\nsecond=1\n");
    storage.open("SaveGame.sav").writeReal("A", "k", 1);
    EXPECT_EQ(folder.get("SaveGame.sav.damaged"), "[Levels\nfirst=1\n");
    EXPECT_EQ(folder.get("SaveGame.sav.damaged.2"), "[Levels\nsecond=1\n");
}

TEST_F(IniFileTest, SoundFilesWithCommentsAndOddSpacingAreNotDamaged) {
    // Oddities that are still sound: a byte order mark, "\r\n", indents, both kinds of comment, a
    // section opened twice and no line end at the close. None of them may lead to a copy or a
    // warning.
    folder.put("SaveGame.sav",
               "\xEF\xBB\xBF; notes\r\n[Levels]\r\n  Level1 =  2  \r\n\r\n# more\r\n"
               "[Tempo]\r\nTotal=30\r\n[Levels]\r\nLevel2=1");
    {
        IniFile f = storage.open("SaveGame.sav");
        EXPECT_EQ(f.readReal("Levels", "Level1", 0), 2);
        // Level2 stands under the second [Levels] header and is found together with the keys of
        // the first.
        EXPECT_EQ(f.readReal("Levels", "Level2", 0), 1);
        f.writeReal("Tempo", "Total", 31);
    }
    EXPECT_FALSE(storage.fileExists("SaveGame.sav.damaged"));
    EXPECT_TRUE(warnings.empty());
    const std::string text = folder.get("SaveGame.sav");
    // Changing one number must not cost the notes somebody put in the file.
    EXPECT_NE(text.find("; notes"), std::string::npos) << text;
    EXPECT_NE(text.find("# more"), std::string::npos) << text;
}

TEST_F(IniFileTest, TextWhereANumberBelongsIsKeptOnRewrite) {
    // "two" is a proper value that is merely no number. Reading it as one gives the default, but
    // the text stays stored, so the rewrite for Level2 carries it over and no copy is made.
    folder.put("SaveGame.sav", "[Levels]\nLevel1=two\n");
    {
        IniFile f = storage.open("SaveGame.sav");
        EXPECT_EQ(f.readReal("Levels", "Level1", 0), 0);
        f.writeReal("Levels", "Level2", 1);
    }
    EXPECT_EQ(storage.open("SaveGame.sav").readString("Levels", "Level1", ""), "two");
    EXPECT_FALSE(storage.fileExists("SaveGame.sav.damaged"));
}

} // namespace
} // namespace eng
