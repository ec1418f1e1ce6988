// What stands in the save folder may not be what the game wrote: files it cannot read,
// links, pipes, huge files, temporary files of killed runs. None of them may cost progress,
// hang the game or lead a write outside the folder.
#include "engine/storage/ini_file.h"
#include "engine/storage/regular_file.h"
#include "tests/engine/storage/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace eng {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

const std::string kSave = "[Levels]\nLevel1=2\nLevel2=1\n[preferencias]\nidioma=portugues\n";

// Runs a check as a user a mode-000 file stops: ourselves, or "nobody" when we are root.
void asOrdinaryUser(const TempFolder& dir, const std::function<void()>& check) {
    // Root passes over permission bits, so a mode-000 file would be read and the case would prove
    // nothing.
    if (::geteuid() != 0) {
        check();
        return;
    }
    std::error_code ec;
    // The folder and its entries change owner while we are still root, so that the child can work
    // in them. lchown changes a link itself and leaves its target alone.
    ASSERT_EQ(::chown(dir.path().c_str(), 65534, 65534), 0);
    for (const auto& e : fs::directory_iterator(dir.path(), ec))
        ASSERT_EQ(::lchown(e.path().c_str(), 65534, 65534), 0);
    // Output still in the buffers would be copied by fork and printed twice.
    std::fflush(nullptr);
    // The check runs in a child because the root identity, once dropped, cannot be taken back and
    // later tests may need it. What the check changes in memory stays in the child; the exit code
    // carries the result.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The group goes first: after setuid the process no longer has the right to change it.
        // Code 3 tells this failure from a failed check, which gives 1.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        check();
        // _exit does not flush the streams, so the failure messages would be lost without this. It
        // also runs no destructors, which leaves the folder to the parent.
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // A child ended by a signal has no exit code to look at.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the check failed as an ordinary user (see above)";
}

// A storage whose warnings are collected for counting. The sink holds a pointer to this object, so
// a Watched must stay where it was built and not be copied or moved.
struct Watched {
    Storage storage;
    std::vector<std::string> warnings;
    explicit Watched(const fs::path& dir) : storage(dir) {
        storage.setWarningSink([this](const std::string& m) { warnings.push_back(m); });
    }
};

// A save that is there but cannot be read is never replaced: one warning names it and
// why, and play goes on in memory.
TEST(SaveFolderSafety, SaveThatCannotBeReadIsLeftAsItIsAndPlayGoesOnInMemory) {
    // One thing that may stand in place of the save: make puts it there, unchanged tells
    // afterwards whether it is still as it was. Both are plain function pointers, so their lambdas
    // can capture nothing and get the folders as arguments.
    struct Case {
        const char* name;
        const char* reason;   // in the warning
        bool ordinaryUser;    // root reads anything
        void (*make)(const TempFolder&, const fs::path& outside);
        bool (*unchanged)(const TempFolder&, const fs::path& outside);
    };
    const Case cases[] = {
        {"mode 000", "Permission denied", true,
         [](const TempFolder& d, const fs::path&) {
             d.put("SaveGame.sav", kSave);
             fs::permissions(d / "SaveGame.sav", fs::perms::none);
         },
         [](const TempFolder& d, const fs::path&) {
             // stat needs no right to read the file itself, so this works for the user who is
             // locked out. Mode and size stand in for the content, which that user cannot compare.
             struct stat st {};
             return ::stat((d / "SaveGame.sav").c_str(), &st) == 0 && (st.st_mode & 0777) == 0 &&
                    st.st_size == static_cast<off_t>(kSave.size());
         }},
        {"link to a file elsewhere", "link", false,
         [](const TempFolder& d, const fs::path& outside) {
             std::ofstream(outside) << kSave;
             fs::create_symlink(outside, d / "SaveGame.sav");
         },
         [](const TempFolder& d, const fs::path& outside) {
             // Read through the target's own path: a write that followed the link would show here
             // even with the link still in place.
             std::ifstream in(outside);
             const std::string text{std::istreambuf_iterator<char>(in), {}};
             return fs::is_symlink(d / "SaveGame.sav") && text == kSave;
         }},
        {"pipe", "pipe", false,
         [](const TempFolder& d, const fs::path&) { ::mkfifo((d / "SaveGame.sav").c_str(), 0644); },
         [](const TempFolder& d, const fs::path&) { return fs::is_fifo(d / "SaveGame.sav"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir, elsewhere;
        const fs::path outside = elsewhere / "target.sav";
        c.make(dir, outside);
        const auto check = [&] {
            Watched w(dir.path());
            {
                // The block ends the life of f, and with it comes the close that would normally
                // write Level3 to disk.
                IniFile f = w.storage.open("SaveGame.sav");
                // The file holds Level1=2, so the default 0 shows that nothing of it was read.
                EXPECT_EQ(f.readReal("Levels", "Level1", 0), 0);
                f.writeReal("Levels", "Level3", 1);
            }
            // openFresh is meant to replace the old content without reading it, yet here it must
            // hold back too. The temporary closes at the end of the statement.
            w.storage.openFresh("SaveGame.sav").writeString("preferencias", "tutorial", "false");
            EXPECT_TRUE(c.unchanged(dir, outside));
            EXPECT_FALSE(w.storage.writable());
            // Two opens and two closes have gone by, and still there is one warning. ASSERT,
            // because the next lines index the first one.
            ASSERT_EQ(w.warnings.size(), 1u);
            EXPECT_NE(w.warnings[0].find("SaveGame.sav"), std::string::npos) << w.warnings[0];
            EXPECT_NE(w.warnings[0].find(c.reason), std::string::npos) << w.warnings[0];
            // The value written through openFresh is on no disk, so this open is answered from
            // memory.
            EXPECT_EQ(w.storage.open("SaveGame.sav").readString("preferencias", "tutorial", ""), "false");
        };
        if (c.ordinaryUser) asOrdinaryUser(dir, check);
        else check();
    }
}

TEST(SaveFolderSafety, SaveLargerThanTheBoundIsNotReadAndIsKeptAsideBeforeItIsReplaced) {
    TempFolder dir;
    // Lines of 1008 bytes are added until the text passes 20 << 20 = 20971520 bytes, so it ends
    // less than one such line above that.
    std::string huge = kSave + "[Junk]\n";
    while (huge.size() <= (20u << 20)) huge += "filler=" + std::string(1000, 'x') + "\n";
    dir.put("SaveGame.sav", huge);
    Watched w(dir.path());
    {
        IniFile f = w.storage.open("SaveGame.sav");
        // Level1=2 stands at the very start of the file; getting -1 means that not even the
        // beginning was used.
        EXPECT_EQ(f.readReal("Levels", "Level1", -1), -1);
        f.writeReal("Levels", "Level1", 2);
    }
    EXPECT_EQ(dir.get("SaveGame.sav.damaged"), huge);
    // Level2 and the language are gone from the new save because they were not read; the copy
    // checked above is where they survive.
    EXPECT_EQ(dir.get("SaveGame.sav"), "[Levels]\nLevel1 = 2\n");
    EXPECT_EQ(w.warnings.size(), 1u);
}

// Far more keys than the game ever writes: the first ones are read, the rest is not ours.
TEST(SaveFolderSafety, SaveWithFarMoreKeysThanTheGameWritesIsReadInPartAndKeptAside) {
    TempFolder dir;
    std::string many = kSave + "[Junk]\n";
    for (int n = 0; n < 30000; ++n) many += "k" + std::to_string(n) + "=1\n";
    dir.put("SaveGame.sav", many);
    Watched w(dir.path());
    {
        IniFile f = w.storage.open("SaveGame.sav");
        EXPECT_EQ(f.readReal("Levels", "Level1", 0), 2);
        EXPECT_EQ(f.readString("preferencias", "idioma", ""), "portugues");
        // The last of the 30000 keys lies past what is read.
        EXPECT_FALSE(f.keyExists("Junk", "k29999"));
        f.writeReal("Levels", "Level3", 1);
    }
    // The rewrite holds only the keys that were read, so the copy must have the whole original,
    // with the keys past the limit.
    EXPECT_EQ(dir.get("SaveGame.sav.damaged"), many);
    EXPECT_EQ(w.warnings.size(), 1u);
}

TEST(SaveFolderSafety, SaveChangedOnDiskIsReadAgain) {
    TempFolder dir;
    // One storage lives through the whole test while the file is changed behind its back, so
    // anything it remembers from an earlier open can go stale.
    Storage storage(dir.path());
    dir.put("SaveGame.sav", "[Levels]\nLevel1=1\n");
    EXPECT_EQ(storage.open("SaveGame.sav").readReal("Levels", "Level1", 0), 1);
    EXPECT_EQ(storage.open("SaveGame.sav").readReal("Levels", "Level1", 0), 1);
    dir.put("SaveGame.sav", "[Levels]\nLevel1=2\n");   // same size, same file
    // A remembered copy compared by size alone would still answer 1.
    EXPECT_EQ(storage.open("SaveGame.sav").readReal("Levels", "Level1", 0), 2);
    fs::remove(dir / "SaveGame.sav");
    // A file that is gone reads as absent, not as its last known content.
    EXPECT_EQ(storage.open("SaveGame.sav").readReal("Levels", "Level1", 0), 0);
}

TEST(SaveFolderSafety, TemporaryFilesOfKilledRunsAreRemovedAtStart) {
    TempFolder dir;
    // The child ends at once, which gives a process number that was real and is now free. Until
    // waitpid collects it, the number would still be taken.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    // The live number is that of the process that started this test, which is still running and is
    // not the test itself.
    const std::string dead = std::to_string(gone), alive = std::to_string(::getppid());
    // The first three names have the full form: a leading dot, the file name, ".tmp.", a counter
    // and a dead process. The others miss it by one thing, such as a live process, "x" for the
    // counter or no leading dot, and must stay.
    for (const std::string& name : std::vector<std::string>{".SaveGame.sav.tmp.1." + dead, ".services.json.tmp.12." + dead,
                                    ".SaveGame.sav.damaged.tmp.3." + dead,
                                    ".SaveGame.sav.tmp.2." + alive, ".SaveGame.sav.tmp.x." + dead,
                                    "SaveGame.sav.tmp.1." + dead, std::string(".hidden"), "SaveGame.sav"})
        dir.put(name, "x");
    Storage storage(dir.path());
    EXPECT_EQ(dir.names(), (std::set<std::string>{".SaveGame.sav.tmp.2." + alive,
                                                  ".SaveGame.sav.tmp.x." + dead,
                                                  "SaveGame.sav.tmp.1." + dead, ".hidden",
                                                  "SaveGame.sav"}));
}

// Lines are added only to a plain file of the folder: a link is not followed (dangling or
// not) and a pipe is not waited on; the lines are kept in memory instead, with one warning.
TEST(SaveFolderSafety, AppendedLinesNeverGoThroughALinkOrIntoAPipe) {
    struct Case {
        const char* name;
        void (*make)(const TempFolder&, const fs::path& outside);
    };
    const Case cases[] = {
        {"link", [](const TempFolder& d, const fs::path& o) {
             std::ofstream(o) << "theirs\n";
             fs::create_symlink(o, d / "analytics.jsonl");
         }},
        {"dangling link", [](const TempFolder& d, const fs::path& o) {
             // The target does not exist, so an append that followed the link would create it
             // outside the folder.
             fs::create_symlink(o, d / "analytics.jsonl");
         }},
        {"pipe", [](const TempFolder& d, const fs::path&) {
             ::mkfifo((d / "analytics.jsonl").c_str(), 0644);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir, elsewhere;
        const fs::path outside = elsewhere / "events.jsonl";
        c.make(dir, outside);
        // True for the first case only. In the other two the outside file must still be absent
        // afterwards.
        const bool hadOutside = fs::exists(outside);
        Watched w(dir.path());
        // False says that the line did not reach the disk; it is not lost, as the readText below
        // shows.
        EXPECT_FALSE(w.storage.appendLine("analytics.jsonl", "one", 1000));
        EXPECT_FALSE(w.storage.appendLine("analytics.jsonl", "two", 1000));
        EXPECT_EQ(fs::exists(outside), hadOutside);
        if (hadOutside) {
            EXPECT_EQ(elsewhere.get("events.jsonl"), "theirs\n");
        }
        EXPECT_EQ(w.warnings.size(), 1u);
        EXPECT_EQ(w.storage.readText("analytics.jsonl"), "one\ntwo\n");
        // The entry itself is still there and no temporary file was left beside it.
        EXPECT_EQ(dir.names(), std::set<std::string>{"analytics.jsonl"});
    }
}

TEST(SaveFolderSafety, WriteProbeRemovesALinkInItsPlaceWithoutFollowingIt) {
    TempFolder dir, elsewhere;
    // The link sits under the name the probe uses and points to a file that does not exist, so a
    // probe that wrote through it would create that file elsewhere.
    fs::create_symlink(elsewhere / "probe", dir / ".quabrix-write-test");
    // An empty answer means that the folder can be written to.
    EXPECT_EQ(probeWritableFolder(dir.path()), "");
    EXPECT_FALSE(fs::exists(elsewhere / "probe"));
    EXPECT_TRUE(dir.names().empty());
}

// A batch turns several groups of changes into one write per file, made when it ends.
TEST(SaveFolderSafety, BatchWritesEachFileOnceWhenItEnds) {
    TempFolder dir;
    dir.put("SaveGame.sav", "[Levels]\nLevel1=1\n");
    Storage storage(dir.path());
    {
        // The batch names one file but holds back the writes of services.json as well. It ends
        // with this block.
        StorageBatch batch(storage, "SaveGame.sav");
        storage.open("SaveGame.sav").writeReal("Levels", "Level1", 2);
        EXPECT_TRUE(storage.writeText("services.json", "{}\n"));
        storage.open("SaveGame.sav").writeReal("Tempo", "room_level1", 7);
        // Inside the batch a new open sees the pending value 2, while the disk still holds 1.
        EXPECT_EQ(storage.open("SaveGame.sav").readReal("Levels", "Level1", 0), 2);
        EXPECT_EQ(dir.get("SaveGame.sav"), "[Levels]\nLevel1=1\n");
        // Neither services.json nor a temporary file may appear before the end.
        EXPECT_EQ(dir.names(), std::set<std::string>{"SaveGame.sav"});
    }
    // Both groups of changes are in the one file, the second under a section that was not there
    // before.
    EXPECT_EQ(dir.get("SaveGame.sav"), "[Levels]\nLevel1 = 2\n\n\n[Tempo]\nroom_level1 = 7\n");
    EXPECT_EQ(dir.get("services.json"), "{}\n");
}

TEST(RegularFile, OnlyPlainFilesAreReadAndNothingPastTheBound) {
    TempFolder dir;
    dir.put("ok.txt", "hello");
    fs::create_directory(dir / "folder.txt");
    ::mkfifo((dir / "pipe.txt").c_str(), 0644);
    fs::create_symlink(dir / "ok.txt", dir / "link.txt");
    // One path with its bound and link rule, and what should come of it. The same link is read
    // under Follow and refused under Refuse.
    struct Case {
        fs::path path;
        std::uintmax_t bound;
        Links links;
        RegularFileText::Status status;
        const char* why;
    };
    // The bound is inclusive: "hello" has 5 bytes and is read with a bound of 5, but not with 4.
    // /dev/zero reports no size and has no end, so it must be turned away by its kind.
    const Case cases[] = {
        {dir / "ok.txt", 5, Links::Follow, RegularFileText::Read, ""},
        {dir / "ok.txt", 4, Links::Follow, RegularFileText::TooLarge, "larger than 4 bytes"},
        {dir / "missing.txt", 10, Links::Follow, RegularFileText::Missing, "does not exist"},
        {dir / "folder.txt", 10, Links::Follow, RegularFileText::NotRegular, "folder"},
        {dir / "pipe.txt", 10, Links::Follow, RegularFileText::NotRegular, "pipe"},
        {"/dev/zero", 10, Links::Follow, RegularFileText::NotRegular, "device"},
        {dir / "link.txt", 10, Links::Follow, RegularFileText::Read, ""},
        {dir / "link.txt", 10, Links::Refuse, RegularFileText::NotRegular, "link"},
    };
    for (const Case& c : cases) {
        const RegularFileText got = readRegularFile(c.path, c.bound, c.links);
        EXPECT_EQ(got.status, c.status) << c.path;
        // An empty reason is found in every text, so the cases that succeed check nothing here.
        EXPECT_NE(got.why.find(c.why), std::string::npos) << c.path << ": " << got.why;
        // A refused file gives no text at all, not even the part that would fit the bound.
        EXPECT_EQ(got.text, got.ok() ? "hello" : "") << c.path;
    }
}

} // namespace
} // namespace eng
