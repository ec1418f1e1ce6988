/*
 * Writes short manifests to temporary files, loads them and checks the text that comes back: empty
 * means success, anything else says what is wrong and, for a bad line, where it is. Each case
 * starts with an empty registry, so its size shows what that manifest alone added.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/audio/audio.h"
#include "engine/gfx/gfx.h"

namespace eng {
namespace {

// Tests run in parallel processes: each file is named after its process and its use.
std::string writeTemp(const std::string& text) {
    static int n = 0;
    std::string path = testing::TempDir() + "manifest_" + std::to_string(::getpid()) + "_" + std::to_string(n++) + ".txt";
    // The unnamed stream closes at the end of this statement, so the text is written out before a
    // loader opens the path.
    std::ofstream(path) << text;
    return path;
}

TEST(Manifests, GoodLinesLoadAndABadLineIsNamedByFileAndLine) {
    // 46341 * 46341 is 2147488281, just past the largest signed 32-bit number, 2147483647.
    // 99999999999 does not fit such a number at all, so that line fails as malformed and not as
    // out of range.
    struct Case { std::string text; std::string wantError; std::size_t sprites; } cases[] = {
        {"# art\nsA 4 52 52 0 0 4 a.png\n\nsB 1 10 10 5 5 1 b.png\n", "", 2},
        {"sA 4 52 52 0 0 4 a.png\nsB 1 10\n", ":2: expected NAME", 1},
        {"sA 0 52 52 0 0 4 a.png\n", ":1: sprite sA has no frames", 0},
        // Numbers a sheet cannot have: their product or their count would overflow memory.
        {"sA 1 52 52 0 0 1 a.png\nsPlayer 8 46341 46341 0 0 3 p.png\n", ":2: sprite sPlayer: width and height are out of range", 1},
        {"sPlayer 2000000000 52 52 0 0 3 p.png\n", ":1: sprite sPlayer: frames and columns are out of range", 0},
        {"sPlayer 8 52 52 0 0 2000000000 p.png\n", ":1: sprite sPlayer: frames and columns are out of range", 0},
        {"sPlayer 8 52 52 -2000000000 0 3 p.png\n", ":1: sprite sPlayer: the origin is out of range", 0},
        {"sPlayer 8 52 52 0 0 3 p.png\nsB 1 99999999999 10 0 0 1 b.png\n", ":2: expected NAME", 1},
    };
    for (const auto& c : cases) {
        SpriteRegistry r;
        std::string path = writeTemp(c.text);
        std::string err = loadSpriteManifest(path, r);
        if (c.wantError.empty()) EXPECT_EQ(err, "");
        else EXPECT_NE(err.find(path + c.wantError), std::string::npos) << err;
        // Sprites read before the bad line stay registered, so a failed load can leave the
        // registry partly filled.
        EXPECT_EQ(r.size(), c.sprites);
        std::remove(path.c_str());
    }
    SpriteRegistry r;
    EXPECT_NE(loadSpriteManifest("/nonexistent/sprites.txt", r).find("cannot be read"), std::string::npos);
}

TEST(Manifests, SoundsNeedAKindAndALength) {
    // The kind must be effect or music and the length above zero; a line that stops early is
    // refused too.
    struct Case { std::string line; bool ok; } cases[] = {
        {"xClick effect 120 click.wav", true}, {"xMusica music 45000 m.wav", true},
        {"xClick loud 120 click.wav", false}, {"xClick effect 0 click.wav", false}, {"xClick effect", false}};
    for (const auto& c : cases) {
        SoundRegistry r;
        std::string path = writeTemp(c.line + "\n");
        EXPECT_EQ(loadSoundManifest(path, r).empty(), c.ok) << c.line;
        std::remove(path.c_str());
    }
}

} // namespace
} // namespace eng
