// The generated pictures as a player sees them: words only in pictures that follow the
// language, nothing cut by the window's edge, a covered goal that reads at a glance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/gfx/gfx.h"
#include "engine/sdl/test_support.h"

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = QUABRIX_ASSET_DIR;

struct Rgba { double r = 0, g = 0, b = 0, a = 0; };

// One frame of a sprite, its pixels as numbers 0..1.
struct Frame {
    int w = 0, h = 0;
    std::vector<Rgba> px;
    const Rgba& at(int x, int y) const { return px[static_cast<std::size_t>(y * w + x)]; }
};

double luminance(const Rgba& c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

// b drawn over a, both straight alpha.
Frame over(const Frame& a, const Frame& b) {
    Frame out = a;
    for (std::size_t i = 0; i < out.px.size(); ++i) {
        const Rgba &d = a.px[i], &s = b.px[i];
        const double oa = s.a + d.a * (1 - s.a);
        auto mixc = [&](double sc, double dc) { return oa > 0 ? (sc * s.a + dc * d.a * (1 - s.a)) / oa : 0; };
        out.px[i] = {mixc(s.r, d.r), mixc(s.g, d.g), mixc(s.b, d.b), oa};
    }
    return out;
}

class Pictures : public ::testing::Test {
public:
    static void SetUpTestSuite() { error = eng::loadSpriteManifest((kAssets / "sprites.txt").string(), sprites); }

    static Frame frame(const std::string& name, int f) {
        const int id = sprites.find(name);
        EXPECT_GE(id, 0) << name;
        if (id < 0) return {};
        const eng::SpriteInfo& info = sprites.info(id);
        auto [it, fresh] = sheets.try_emplace(name);
        if (fresh) it->second = eng::sdl::testing::readPng((kAssets / info.file).string());
        const auto& img = it->second;
        Frame out{info.width, info.height, {}};
        const int x0 = (f % info.columns) * info.width, y0 = (f / info.columns) * info.height;
        for (int y = 0; y < info.height; ++y)
            for (int x = 0; x < info.width; ++x) {
                const eng::Color c = img.at(x0 + x, y0 + y);
                out.px.push_back({c.r / 255.0, c.g / 255.0, c.b / 255.0, img.alphaAt(x0 + x, y0 + y) / 255.0});
            }
        return out;
    }
    static int frames(const std::string& name) { return sprites.info(sprites.find(name)).frames; }

    static eng::SpriteRegistry sprites;
    static std::map<std::string, eng::sdl::testing::Image> sheets;
    static std::string error;
};
eng::SpriteRegistry Pictures::sprites;
std::map<std::string, eng::sdl::testing::Image> Pictures::sheets;
std::string Pictures::error;

// The logo screen comes before any language is known, and the title logo rests in every
// language: the words of either belong in pictures of their own.
TEST_F(Pictures, TheLogoScreenAndTheTitleLogoCarryNoSentence) {
    ASSERT_EQ(error, "");
    // Below the word mark the logo screen is its warm background only: no dark ink of a line.
    const Frame logo = frame("sFundoLogo", 0);
    int dark = 0;
    for (int y = 432; y < logo.h; ++y)
        for (int x = 0; x < logo.w; ++x) dark += luminance(logo.at(x, y)) < 0.6;
    EXPECT_EQ(dark, 0) << "pixels of ink under the word mark";

    // Under the title's letters nothing is drawn, in any frame of the animation.
    for (int f = 0; f < frames("sTitulo"); ++f) {
        const Frame t = frame("sTitulo", f);
        int inked = 0;
        for (int y = 160; y < t.h; ++y)
            for (int x = 0; x < t.w; ++x) inked += t.at(x, y).a > 0.05;
        EXPECT_EQ(inked, 0) << "frame " << f;
    }

    // The tag line the game draws instead: English on frame 0, Portuguese on frame 1.
    ASSERT_EQ(frames("sTituloLema"), 2);
    const Frame en = frame("sTituloLema", 0), pt = frame("sTituloLema", 1);
    int differ = 0;
    for (std::size_t i = 0; i < en.px.size(); ++i) differ += std::fabs(en.px[i].a - pt.px[i].a) > 0.5;
    EXPECT_GT(differ, 100);
}

// The banner covers the whole window: its ribbon and stars must lie inside it, clear of the
// top edge, in every frame.
TEST_F(Pictures, TheLevelBannerKeepsItsRibbonAndStarsInsideTheWindow) {
    ASSERT_EQ(error, "");
    for (int f = 0; f < frames("sFimFase"); ++f) {
        const Frame b = frame("sFimFase", f);
        const Rgba veil = b.at(0, 0);
        int top = b.h;   // the first row with anything but the veil, over the ribbon's width
        for (int y = 0; y < b.h && top == b.h; ++y)
            for (int x = 60; x < b.w - 60; ++x) {
                const Rgba& p = b.at(x, y);
                if (std::fabs(p.a - veil.a) > 0.02 || std::fabs(luminance(p) - luminance(veil)) > 0.02) {
                    top = y;
                    break;
                }
            }
        EXPECT_GE(top, 4) << "frame " << f;
    }
}

// How much of a cell tells a box on a covered goal from a box on bare floor: the share of its
// pixels whose colour differs by a clear step (in brightness or in hue).
double coveredContrast(int world) {
    Frame floor = Pictures::frame("sChao", world);
    Frame box = Pictures::frame("sMonte", world);
    Frame bare = over(floor, box);
    double best = 1;
    for (const char* goal : {"sAberto", "sAberto2"}) {
        Frame covered = over(over(floor, Pictures::frame(goal, world)), box);
        int clear = 0;
        for (std::size_t i = 0; i < bare.px.size(); ++i) {
            const Rgba &a = covered.px[i], &b = bare.px[i];
            clear += std::hypot(a.r - b.r, a.g - b.g, a.b - b.b) >= 0.35;
        }
        best = std::min(best, static_cast<double>(clear) / static_cast<double>(bare.px.size()));
    }
    return best;
}

TEST_F(Pictures, ABoxOnAGoalReadsAsCoveredInEveryWorld) {
    ASSERT_EQ(error, "");
    const double grass = coveredContrast(0);
    for (int world = 0; world < 5; ++world) {
        const double c = coveredContrast(world);
        SCOPED_TRACE("world " + std::to_string(world + 1));
        EXPECT_GE(c, 0.15) << "share of the cell that shows the goal around the box";
        EXPECT_GE(c, 0.8 * grass) << "as clear as in the first world";
    }
}

} // namespace
