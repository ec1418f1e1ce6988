// The generated art, fonts and sound, checked the way the game will use them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/gfx/gfx.h"
#include "sound_files.h"

namespace fs = std::filesystem;
using assets_test::decodeSound;
using assets_test::Decoded;

namespace {

const fs::path kAssets = QUABRIX_ASSET_DIR;
const fs::path kSource = QUABRIX_SOURCE_DIR;

// A file that can't be opened gives an empty vector and no error, so callers check the size before
// they read any byte.
std::vector<std::uint8_t> readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads four bytes, highest first, the order PNG and TrueType use: 00 00 01 00 gives 256. The
// caller must make sure that four bytes are there.
std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The -1 defaults mean "not a PNG", which a caller can tell from a real size by testing for a
// width above 0.
struct PngSize { int w = -1, h = -1; };
PngSize pngSize(const std::vector<std::uint8_t>& b) {
    static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The 24 bytes are the 8-byte signature, the length and type of the first chunk (4 each), then
    // width and height (4 each). The size test comes first because the later ones read up to byte
    // 15 and the return up to byte 23.
    if (b.size() < 24 || !std::equal(sig, sig + 8, b.begin()) || std::string(b.begin() + 12, b.begin() + 16) != "IHDR") return {};
    return {static_cast<int>(be32(&b[16])), static_cast<int>(be32(&b[20]))};
}

// Takes its own copy because nth_element reorders the values. The index is rounded down: with 3998
// values and q = 0.999 it is 3993, so the four values ranked above it are ignored.
double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    auto k = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
}

// Whether the end of a loop runs into its start the way neighbouring samples run into each
// other: both the step across the seam and the change of slope there must be ordinary ones.
bool loopJoins(const std::vector<double>& x) {
    std::size_t n = x.size();
    // Too short to judge what an ordinary step is; this also guarantees that x[1] and x[n - 2]
    // exist below.
    if (n < 16) return false;
    std::vector<double> step, bend;
    for (std::size_t i = 0; i + 2 < n; ++i) {
        step.push_back(std::fabs(x[i + 1] - x[i]));
        bend.push_back(std::fabs(x[i + 2] - 2 * x[i + 1] + x[i]));
    }
    // The 0.999 quantile stands in for the maximum, so a few stray jumps inside the track can't
    // raise the limit and excuse a bad seam. The floor of 1e-3 keeps a very quiet track from
    // failing over tiny differences.
    double stepLimit = std::max(quantile(step, 0.999), 1e-3), bendLimit = std::max(quantile(bend, 0.999), 1e-3);
    double seamStep = std::fabs(x[0] - x[n - 1]);
    // Two triples of samples straddle the seam, one centred on the last sample and one on the
    // first. Both are measured, since a corner can sit on either side.
    double seamBend = std::max(std::fabs(x[0] - 2 * x[n - 1] + x[n - 2]), std::fabs(x[1] - 2 * x[0] + x[n - 1]));
    return seamStep <= stepLimit && seamBend <= bendLimit;
}

// The manifests are loaded once for the whole suite into static registries, which the tests only
// read. Load errors are kept as text and reported by ManifestsParse, so an error there can explain
// failures in the other tests.
class Assets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        spriteError = eng::loadSpriteManifest((kAssets / "sprites.txt").string(), sprites);
        fontError = eng::loadFontManifest((kAssets / "fonts.txt").string(), fonts);
        soundError = eng::loadSoundManifest((kAssets / "sounds.txt").string(), sounds);
    }
    static eng::SpriteRegistry sprites;
    static eng::FontRegistry fonts;
    static eng::SoundRegistry sounds;
    static std::string spriteError, fontError, soundError;
};
eng::SpriteRegistry Assets::sprites;
eng::FontRegistry Assets::fonts;
eng::SoundRegistry Assets::sounds;
std::string Assets::spriteError, Assets::fontError, Assets::soundError;

TEST_F(Assets, ManifestsParse) {
    EXPECT_EQ(spriteError, "");
    EXPECT_EQ(fontError, "");
    EXPECT_EQ(soundError, "");
    EXPECT_GT(sprites.size(), 0u);
    EXPECT_EQ(fonts.size(), 4u);
    EXPECT_GT(sounds.size(), 0u);
}

TEST_F(Assets, EverySheetHoldsItsFramesInItsGrid) {
    for (const auto& s : sprites.all()) {
        SCOPED_TRACE(s.name);
        PngSize p = pngSize(readAll(kAssets / s.file));
        ASSERT_GT(p.w, 0) << s.file << " is missing or not a PNG";
        // Rounds up, so a part-filled last row counts: 65 frames in 10 columns need (65 + 9) / 10
        // = 7 rows.
        int rows = (s.frames + s.columns - 1) / s.columns;
        EXPECT_EQ(p.w, s.columns * s.width);
        EXPECT_EQ(p.h, rows * s.height);
        EXPECT_LE(p.w, 8192);
        EXPECT_LE(p.h, 8192);
        // A sheet with more columns than frames would hold cells that no frame ever fills.
        EXPECT_LE(s.columns, s.frames);
    }
}

TEST_F(Assets, TheDesktopIconIsSquare256) {
    PngSize p = pngSize(readAll(kAssets / "quabrix.png"));
    EXPECT_EQ(p.w, 256);
    EXPECT_EQ(p.h, 256);
}

TEST_F(Assets, FontFilesAreTrueTypeAndTheSizesDiffer) {
    std::set<int> sizes;
    for (const auto& f : fonts.all()) {
        SCOPED_TRACE(f.name);
        // An absolute path in the manifest is used as it stands; a relative one starts at the
        // asset folder.
        fs::path p = fs::path(f.file).is_absolute() ? fs::path(f.file) : kAssets / f.file;
        auto b = readAll(p);
        ASSERT_GE(b.size(), 4u) << p;
        // This is the version tag of TrueType outlines. An OpenType font with CFF outlines starts
        // with "OTTO" and fails here.
        EXPECT_EQ(be32(b.data()), 0x00010000u) << "not a TrueType file";
        sizes.insert(f.size);
    }
    // The set drops repeated sizes, so the counts agree only if no two fonts share one.
    EXPECT_EQ(sizes.size(), fonts.size());
    for (const char* name : {"fInterface", "fInterfaceSmall", "fSuperSmall", "fUltraSmall"}) EXPECT_GE(fonts.find(name), 0) << name;
}

// Music is Ogg Vorbis (streamed, small to install), effects 16-bit PCM (short, played from
// memory). Decoded, each lasts what the manifest says and stays inside full scale.
TEST_F(Assets, SoundsDecodeToTheirStatedLengthAndNeverClip) {
    for (const auto& s : sounds.all()) {
        SCOPED_TRACE(s.name);
        Decoded d = decodeSound(kAssets / s.file);
        ASSERT_EQ(d.error, "") << s.file;
        EXPECT_EQ(d.codec, s.music ? "vorbis" : "pcm16");
        EXPECT_EQ(fs::path(s.file).extension(), s.music ? ".ogg" : ".wav");
        EXPECT_TRUE(d.channels == 1 || d.channels == 2);
        EXPECT_TRUE(d.rate == 44100 || d.rate == 22050);
        // Both sides are in milliseconds, and a difference of up to 2 ms passes.
        EXPECT_NEAR(d.seconds() * 1000, s.durationMs, 2.0);
        double peak = 0;
        for (double v : d.samples) peak = std::max(peak, std::fabs(v));
        // The limit is the highest positive 16-bit sample divided by 32768, so a sound that merely
        // touches it already counts as clipped.
        EXPECT_LT(peak, 32767.0 / 32768) << "clipped";
        EXPECT_GT(peak, 0.02) << "all but silent";
    }
}

TEST_F(Assets, MusicTracksAreLongDistinctAndLoopWithoutAJump) {
    std::set<std::size_t> lengths;
    int tracks = 0;
    for (const auto& s : sounds.all()) {
        if (!s.music) continue;
        SCOPED_TRACE(s.name);
        ++tracks;
        Decoded d = decodeSound(kAssets / s.file);
        ASSERT_EQ(d.error, "");
        EXPECT_GE(d.seconds(), 45.0);
        // The frame count serves as a cheap fingerprint: two entries made from the same recording
        // have equal lengths and leave the set one short. Different tracks of exactly equal length
        // would fail as well.
        lengths.insert(d.frames());
        // Each channel is checked alone, because a jump in just one of them is enough to be heard.
        for (int c = 0; c < d.channels; ++c) EXPECT_TRUE(loopJoins(d.channel(c))) << "channel " << c;
    }
    EXPECT_EQ(tracks, 5);
    EXPECT_EQ(lengths.size(), 5u) << "two tracks look like the same recording";
}

TEST_F(Assets, EffectsStartAndEndOnSilence) {
    for (const auto& s : sounds.all()) {
        if (s.music) continue;
        SCOPED_TRACE(s.name);
        Decoded d = decodeSound(kAssets / s.file);
        ASSERT_EQ(d.error, "");
        ASSERT_FALSE(d.samples.empty());
        // The start may be as far from zero as about 0.037, while the end must come within about
        // 0.006.
        EXPECT_LT(std::fabs(d.samples.front()), 1200 / 32768.0);
        EXPECT_LT(std::fabs(d.samples.back()), 200 / 32768.0);
    }
}

// The seam check itself: a clean loop passes, a cut in the middle of a wave does not.
TEST(LoopSeam, TellsACleanLoopFromACut) {
    struct Case { const char* what; double cycles; bool joins; };
    // With 40 cycles in 4000 samples an ordinary step is at most about 0.05. A quarter cycle too
    // many ends near 0.8, so the step back to 0 gives it away. Half a cycle too many ends near 0
    // with an ordinary step, but the slope reverses: the bend is about 0.10 where 0.003 is usual.
    // That case is why loopJoins tests both.
    const Case cases[] = {
        {"whole cycles", 40.0, true},
        {"stops half way through a cycle", 40.5, false},
        {"stops a quarter into a cycle", 40.25, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> x(4000);
        for (std::size_t i = 0; i < x.size(); ++i) x[i] = 0.8 * std::sin(2 * std::numbers::pi * c.cycles * static_cast<double>(i) / x.size());
        EXPECT_EQ(loopJoins(x), c.joins);
    }
}

// What the game's objects rely on: a name, and at least the frames they show.
TEST_F(Assets, PicturesHoldTheFramesTheGameShows) {
    struct Need { const char* name; int frames; };
    const Need needs[] = {
        {"sTitulo", 65},          {"sPersonagemCapa", 12}, {"sPersonagemCapa2", 12},  {"sPersonagemFinal", 12},
        {"sPersonagemFinal2", 12}, {"sSelecionaMenu", 5},  {"sUndo", 3},              {"sPlayerMode", 3},
        {"sPause", 2},            {"sControl", 2},         {"sTelaAjuda", 6},         {"sTelaTutorial", 4},
        {"sFimFase", 4},          {"sTelaCreditos", 2},    {"sTelaObrigado", 2},      {"sMundo1p1", 2},
        {"sGameMode", 2},         {"sContinueProgresso", 2}, {"sJogoPausado", 2},     {"sTextoConfiguracoes", 2},
        {"sCamelo", 20},          {"sArvorezinha1", 9},    {"sObstaculoInterno1Mundo5", 9}, {"sSons", 2},
        {"sIdioma", 2},           {"sIngles", 2},          {"sPortugues", 2},         {"sChangePlayer", 2},
    };
    for (const auto& n : needs) {
        int id = sprites.find(n.name);
        // Stops the test on an unknown name, because the negative id must not reach info().
        ASSERT_GE(id, 0) << n.name;
        // A minimum, so a sheet may gain frames without touching this table.
        EXPECT_GE(sprites.info(id).frames, n.frames) << n.name;
    }
    // Pictures with a word in them: English, Portuguese, and for the key buttons both pressed.
    for (const char* name : {"sTextoJogar", "sTextoContinuar", "sTextoNovoJogo", "sTextoOpcoes", "sTextoSair"})
        EXPECT_EQ(sprites.info(sprites.find(name)).frames, 2) << name;
    for (const char* name : {"sContinuar", "sRecomecarPause", "sVoltarMenu", "sProximo", "sSubmit"}) {
        const auto& s = sprites.info(sprites.find(name));
        EXPECT_EQ(s.frames, 4) << name;
        EXPECT_EQ(s.width, 226) << name;
        EXPECT_EQ(s.height, 50) << name;
    }
}

// These pieces share one shape: five frames of 52 by 52 with the origin in the top left corner, so
// a piece drawn at a cell's corner covers exactly that cell.
TEST_F(Assets, PlayPiecesFillTheCellInEveryWorld) {
    for (const char* name : {"sChao", "sParede", "sMonte", "sFechado", "sAberto", "sFechado2", "sAberto2", "sPortaoFechado",
                             "sPortaoAberto", "sSaidaFase", "sFinal"}) {
        int id = sprites.find(name);
        ASSERT_GE(id, 0) << name;
        const auto& s = sprites.info(id);
        EXPECT_EQ(s.frames, 5) << name;
        EXPECT_EQ(s.width, 52) << name;
        EXPECT_EQ(s.height, 52) << name;
        EXPECT_EQ(s.xorigin, 0) << name;
        EXPECT_EQ(s.yorigin, 0) << name;
    }
    for (const char* name : {"sArrowLeft", "sArrowRight", "sArrowUp", "sArrowDown", "sRecomecar", "sPlayerMode", "sUndo", "sPause",
                             "sControl"}) {
        const auto& s = sprites.info(sprites.find(name));
        EXPECT_EQ(s.width, 70) << name;
        EXPECT_EQ(s.height, 70) << name;
    }
    // The names run from sLevel1 to sLevel100 without leading zeros.
    for (int n = 1; n <= 100; ++n) EXPECT_GE(sprites.find("sLevel" + std::to_string(n)), 0) << n;
}

// Nine poses, each with and without the suffix "2", make 18 sprites, and each needs at least two
// frames.
TEST_F(Assets, EveryPlayerPoseExistsForBothCharacters) {
    for (const char* pose : {"sPlayer", "sPlayerAndandoCima", "sPlayerAndandoFrente", "sPlayerAndandoDireita", "sPlayerAndandoEsquerda",
                             "sPlayerAndandoCimaEmpurrando", "sPlayerAndandoFrenteEmpurrando", "sPlayerAndandoDireitaEmpurrando",
                             "sPlayerAndandoEsquerdaEmpurrando"})
        for (const std::string& name : {std::string(pose), std::string(pose) + "2"}) {
            int id = sprites.find(name);
            ASSERT_GE(id, 0) << name;
            EXPECT_GE(sprites.info(id).frames, 2) << name << " needs an animation";
        }
}

// Every sprite, sound and font name that the game's code spells out must be in the manifests.
// Names built at run time (a prefix plus a number) are covered by the tables above.
TEST_F(Assets, EveryNameTheGameCodeAsksForExists) {
    // Matches a whole quoted literal that starts with s, x or f followed by a capital, then only
    // letters and digits. "sTitulo" matches, "sounds" and "sprites.txt" do not. The group leaves
    // out the quotes.
    const std::regex literal("\"([sxf][A-Z][A-Za-z0-9]*)\"");
    std::set<std::string> missing;
    fs::path game = kSource / "game";
    if (!fs::exists(game)) return;   // nothing asks for anything yet
    for (const auto& e : fs::recursive_directory_iterator(game)) {
        auto ext = e.path().extension();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(e.path());
        // The text needs a named string that outlives the loop, since the regex iterators point
        // into it. The extra parentheses keep the line from being read as a function declaration.
        // Comments are part of the text, so a quoted name in a comment is checked too.
        std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it) {
            std::string name = (*it)[1];
            // The first letter picks the registry: s for sprites, x for sounds, and f, the only
            // one left, for fonts.
            bool found = name[0] == 's' ? sprites.find(name) >= 0 : name[0] == 'x' ? sounds.find(name) >= 0 : fonts.find(name) >= 0;
            // The file is part of the entry, so a name missing in two files is listed twice, but
            // repeats within one file only once.
            if (!found) missing.insert(name + " (" + fs::relative(e.path(), kSource).string() + ")");
        }
    }
    // Joined into one message, so a single run shows every missing name in sorted order.
    std::string list;
    for (const auto& m : missing) list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << "named in the game but not made by the generators:" << list;
}

}  // namespace
