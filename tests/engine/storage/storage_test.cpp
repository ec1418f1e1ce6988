/*
 * Runs Storage and IniFile against a real folder and checks both what lands on disk and what can
 * be read back. A test builds a Storage on the fixture's TempFolder or on a path below it, writes
 * through it, then compares the folder's names and raw bytes with the expected ones. An IniFile
 * that writes gets a scope of its own, and the result is checked once that scope has closed. Where
 * a folder keeps refusing writes, the tests expect one warning and the new content still readable
 * from the same Storage.
 */
#include "engine/storage/ini_file.h"
#include "tests/engine/storage/temp_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <vector>

namespace eng {
namespace {

using test::TempFolder;

class StorageTest : public ::testing::Test {
protected:
    // The sink captures the fixture, so the Storage must not outlive it; the tests keep theirs
    // local to the test body.
    void watch(Storage& s) {
        s.setWarningSink([this](const std::string& m) { warnings.push_back(m); });
    }
    TempFolder folder;
    std::vector<std::string> warnings;
};

TEST_F(StorageTest, ReplacingAFileLeavesNoTemporaryFiles) {
    Storage storage(folder.path());
    for (int i = 0; i < 5; ++i) {
        IniFile f = storage.open("SaveGame.sav");
        f.writeReal("Tempo", "Total", i);
    }
    EXPECT_TRUE(storage.writeText("services.json", "{}"));
    EXPECT_TRUE(storage.writeText("services.json", "{\"a\":1}"));
    // The whole set of names is compared, so a temporary file left by any of the seven writes
    // fails here.
    EXPECT_EQ(folder.names(), (std::set<std::string>{"SaveGame.sav", "services.json"}));
    EXPECT_EQ(storage.readText("services.json"), "{\"a\":1}");
    // The default -1 is never written by the loop, so 4 can only come from the last save.
    EXPECT_EQ(storage.open("SaveGame.sav").readReal("Tempo", "Total", -1), 4);
    EXPECT_TRUE(storage.writable());
}

TEST_F(StorageTest, MissingFolderIsCreated) {
    Storage storage(folder / "a" / "b");
    EXPECT_TRUE(storage.writeText("x.txt", "hello"));
    // A plain stream reads the file, because readText could also answer from memory.
    std::ifstream in(folder.path() / "a" / "b" / "x.txt");
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "hello");
}

// The folder takes no temporary file, or the rename is refused: the old content stays,
// nothing half-written is left, and this run still sees the new content.
TEST_F(StorageTest, RefusedReplaceKeepsTheOldFile) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        bool needsNonRoot;
        void (*refuse)(const TempFolder&);
    };
    const Case cases[] = {
        {"read-only folder", true,
         [](const TempFolder& dir) {
             // Without owner_write no entry can be created or renamed here, while read and exec
             // still let the test list the folder and open the file.
             fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
         }},
        {"a folder in the file's place", false,
         [](const TempFolder& dir) {
             // The file must go before a folder can take its name. The parent stays writable, so
             // here it is the rename that fails; the file inside shows later whether the folder
             // was touched.
             fs::remove(dir / "SaveGame.sav");
             fs::create_directory(dir / "SaveGame.sav");
             dir.put("SaveGame.sav/inside", "old");
         }},
    };
    for (const Case& c : cases) {
        if (c.needsNonRoot && ::geteuid() == 0) continue;   // root writes anywhere
        TempFolder dir;
        dir.put("SaveGame.sav", "[Levels]\nLevel1=2\n");
        c.refuse(dir);
        // Taken after refuse, which may change the names itself, so the comparison covers only
        // what Storage did.
        const auto before = dir.names();
        Storage storage(dir.path());
        // The list is shared by all cases, so it is emptied to make the count of one hold for each
        // case.
        warnings.clear();
        watch(storage);
        {
            IniFile f = storage.open("SaveGame.sav");
            f.writeReal("Levels", "Level1", 1);
            f.writeReal("Levels", "Level2", 1);
        }
        EXPECT_FALSE(storage.writable()) << c.name;
        EXPECT_EQ(warnings.size(), 1u) << c.name;
        EXPECT_EQ(dir.names(), before) << c.name;
        if (fs::is_regular_file(dir / "SaveGame.sav"))
            EXPECT_EQ(dir.get("SaveGame.sav"), "[Levels]\nLevel1=2\n") << c.name;
        else
            EXPECT_EQ(dir.get("SaveGame.sav/inside"), "old") << c.name;
        // In the read-only case the disk still says Level1=2 and has no Level2, so reading 1 for
        // both shows that the values come from memory.
        IniFile f = storage.open("SaveGame.sav");
        EXPECT_EQ(f.readReal("Levels", "Level1", 0), 1) << c.name;
        EXPECT_EQ(f.readReal("Levels", "Level2", 0), 1) << c.name;
    }
}

TEST_F(StorageTest, UnwritableFolderKeepsFilesInMemoryWithOneWarning) {
    folder.put("plain-file", "x");
    Storage storage(folder / "plain-file" / "saves");   // cannot ever be a folder
    watch(storage);
    EXPECT_FALSE(storage.writable());
    EXPECT_TRUE(warnings.empty()) << "said once, when something is to be kept";
    {
        IniFile f = storage.open("SaveGame.sav");
        f.writeString("preferencias", "idioma", "portugues");
    }
    {
        // The second opening must start from the content kept in memory, so that idioma survives
        // when tutorial is added.
        IniFile f = storage.open("SaveGame.sav");
        EXPECT_EQ(f.readString("preferencias", "idioma", "ingles"), "portugues");
        f.writeString("preferencias", "tutorial", "false");
    }
    EXPECT_FALSE(storage.writeText("services.json", "{}"));
    EXPECT_FALSE(storage.appendLine("analytics.jsonl", "one"));
    EXPECT_FALSE(storage.appendLine("analytics.jsonl", "two"));

    // Two IniFile scopes, one writeText and two appendLine calls were refused, yet the warning
    // came once.
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_FALSE(storage.writable());
    EXPECT_TRUE(storage.fileExists("SaveGame.sav"));
    IniFile f = storage.open("SaveGame.sav");
    EXPECT_EQ(f.readString("preferencias", "idioma", ""), "portugues");
    EXPECT_EQ(f.readString("preferencias", "tutorial", ""), "false");
    EXPECT_EQ(storage.readText("services.json"), "{}");
    EXPECT_EQ(storage.readText("analytics.jsonl"), "one\ntwo\n");

    // Deleting must drop the copy in memory too; otherwise the next open would still return
    // portugues instead of the default.
    EXPECT_TRUE(storage.deleteFile("SaveGame.sav"));
    EXPECT_FALSE(storage.fileExists("SaveGame.sav"));
    EXPECT_EQ(storage.open("SaveGame.sav").readString("preferencias", "idioma", "ingles"),
              "ingles");
}

TEST_F(StorageTest, FolderThatBecomesWritableAgainTakesTheNextSave) {
    // A regular file holds the name, so the folder cannot be created until the test removes it.
    // The same Storage then has to try the disk again rather than stay in memory.
    folder.put("later", "in the way");
    Storage storage(folder / "later");
    watch(storage);
    EXPECT_FALSE(storage.writeText("a.txt", "1"));
    std::filesystem::remove(folder / "later");
    EXPECT_TRUE(storage.writeText("a.txt", "2"));
    EXPECT_TRUE(storage.writable());
    std::ifstream in(folder.path() / "later" / "a.txt");
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "2");
}

TEST_F(StorageTest, NamesOutsideThePlainFileNameAreRefused) {
    // Lies one level above the storage folder, where ../outside.sav points. Its value 2 differs
    // from the default 0, so a read that got out would show.
    folder.put("outside.sav", "[Levels]\nLevel1=2\n");
    std::filesystem::create_directory(folder / "saves");
    Storage storage(folder / "saves");
    watch(storage);
    // The last name has 300 characters, more than the 255 common file systems allow; a..b is
    // refused although it holds no separator.
    const std::string names[] = {"",        "../outside.sav", "..",       ".",
                                 "a/b",     "a\\b",           "a..b",     ".hidden",
                                 "/etc/x",  "C:x",            "line\nbreak", std::string(300, 'a')};
    for (const std::string& name : names) {
        EXPECT_FALSE(Storage::isPlainName(name)) << name;
        {
            // A refused name still yields a usable IniFile: reads give the default and the write
            // goes nowhere, which the checks after the loop confirm on disk.
            IniFile f = storage.open(name);
            EXPECT_EQ(f.readReal("Levels", "Level1", 0), 0) << name;
            f.writeReal("Levels", "Level1", 1);
        }
        EXPECT_FALSE(storage.writeText(name, "x")) << name;
        EXPECT_FALSE(storage.appendLine(name, "x")) << name;
        EXPECT_FALSE(storage.fileExists(name)) << name;
        EXPECT_FALSE(storage.deleteFile(name)) << name;
        EXPECT_EQ(storage.readText(name), "") << name;
    }
    EXPECT_EQ(folder.names(), (std::set<std::string>{"outside.sav", "saves"}));
    EXPECT_TRUE(std::filesystem::is_empty(folder / "saves"));
    EXPECT_EQ(folder.get("outside.sav"), "[Levels]\nLevel1=2\n");
    EXPECT_TRUE(Storage::isPlainName("SaveGame.sav"));
    EXPECT_TRUE(Storage::isPlainName("services.json.damaged"));
}

TEST_F(StorageTest, DeleteFile) {
    Storage storage(folder.path());
    // Written after the Storage was built, so fileExists has to look at the disk.
    folder.put("SaveGame.sav", "[Levels]\nLevel1=2\n");
    EXPECT_TRUE(storage.fileExists("SaveGame.sav"));
    EXPECT_TRUE(storage.deleteFile("SaveGame.sav"));
    EXPECT_FALSE(storage.fileExists("SaveGame.sav"));
    EXPECT_TRUE(storage.deleteFile("SaveGame.sav"));     // nothing left is success

    std::filesystem::create_directory(folder / "dir.sav");
    EXPECT_FALSE(storage.fileExists("dir.sav"));
    EXPECT_FALSE(storage.deleteFile("dir.sav"));          // a folder is never removed
    EXPECT_TRUE(std::filesystem::is_directory(folder / "dir.sav"));
}

TEST_F(StorageTest, AppendedLinesRotateBeforePassingTheCap) {
    Storage storage(folder.path());
    const std::string line(29, 'x');                      // 30 bytes with its line break
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(storage.appendLine("log.jsonl", line, 100));
        EXPECT_LE(std::filesystem::file_size(folder / "log.jsonl"), 100u);
    }
    // 3 lines fit in 100 bytes: lines 0-2, then 3-5 rotated, then 6.
    EXPECT_EQ(storage.readText("log.jsonl").size(), 30u);
    EXPECT_EQ(storage.readText("log.jsonl.1").size(), 90u);
    EXPECT_EQ(folder.names(), (std::set<std::string>{"log.jsonl", "log.jsonl.1"}));
}

TEST_F(StorageTest, AppendedLineStaysOneLine) {
    Storage storage(folder.path());
    // Each break character becomes one space, so the pair \r\n leaves two between b and c.
    storage.appendLine("log.txt", "a\nb\r\nc");
    storage.appendLine("log.txt", "d");
    EXPECT_EQ(storage.readText("log.txt"), "a b  c\nd\n");
}

TEST_F(StorageTest, KeepDamagedCopyCopiesByteForByte) {
    Storage storage(folder.path());
    watch(storage);
    std::string bytes(1 << 16, '\0');
    // 31 is odd, so every run of 256 bytes holds each byte value once, including zero and line
    // breaks, which a copy in text mode or through a C string could spoil.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31);
    folder.put("services.json", bytes);
    EXPECT_TRUE(storage.keepDamagedCopy("services.json"));
    EXPECT_EQ(folder.get("services.json.damaged"), bytes);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(storage.keepDamagedCopy("absent.json"));   // nothing to keep
    EXPECT_EQ(folder.names(), (std::set<std::string>{"services.json", "services.json.damaged"}));
}

} // namespace
} // namespace eng
