// Frames repainted only where they changed, against the same frames painted whole.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/engine/sdl/backend_fixture.h"

namespace eng::sdl::testing {
namespace {

std::uint64_t digest(const Image& img) {
    std::uint64_t h = 1469598103934665603ull;
    for (const Color& c : img.pixels)
        for (std::uint8_t v : {c.r, c.g, c.b}) h = (h ^ v) * 1099511628211ull;
    return h;
}

// A stepped cloud with clear corners and soft, coloured ink, as a drifting cloud is.
void writeCloud(const std::string& path) {
    writePng(path, 60, 30, [](int x, int y) -> Color {
        const int indent = y < 8 ? 18 : y < 16 ? 8 : y < 24 ? 0 : 6;
        if (x < indent || x >= 60 - indent / 2) return {255, 0, 255};
        return {static_cast<std::uint8_t>(200 + x / 2), static_cast<std::uint8_t>(160 + y * 3), 250};
    });
}

} // namespace

// Draws the frames painted whole with every copy blended by the renderer, then painted and
// sent only where they changed with faded copies blended by the canvas, at each scale, and
// expects the window to show the same in both, read after every frame (every fourth above
// scale 1; what is sent in between adds up all the same).
void BackendTest::expectPartsLookWhole(int frames, const std::function<void(Canvas&, int, PictureId&)>& draw,
                                       std::initializer_list<int> scales, int leastInParts, int leastBlended) {
    for (int scale : scales) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        std::vector<std::uint64_t> whole, parts;
        for (bool changesOnly : {false, true}) {
            BackendOptions o;
            o.scale = scale;
            o.assetDir = dir.string();
            o.changesOnly = changesOnly;
            o.ownBlend = changesOnly;
            o.warn = [this](const std::string& m) { warnings.push_back(m); };
            backend.reset();
            backend = std::make_unique<Backend>(o, sprites, fonts, sounds);
            PictureId pic = kNoPicture;
            for (int f = 0; f < frames; ++f) {
                draw(backend->canvas(), f, pic);
                backend->present();
                if (scale == 1 || f % 4 == 3) (changesOnly ? parts : whole).push_back(digest(shot()));
            }
            if (changesOnly) {
                EXPECT_GE(backend->framesPaintedInParts(), leastInParts);
                EXPECT_GE(backend->fadedCopiesBlended(), leastBlended);
            } else {
                EXPECT_EQ(backend->framesPaintedInParts(), 0);
                EXPECT_EQ(backend->fadedCopiesBlended(), 0);
            }
        }
        ASSERT_EQ(parts.size(), whole.size());
        for (std::size_t i = 0; i < whole.size(); ++i) EXPECT_EQ(parts[i], whole[i]) << "shot " << i;
        EXPECT_NE(whole.front(), whole[whole.size() / 2]);
    }
}

// Frames repainted and sent to the window only where they changed must show exactly what
// frames painted and sent whole show, frame after frame: things moving by whole and by
// fractions of pixels, scaled, mirrored, tilted, faded, appearing and going, over a still
// background, in both layers, with a picture of the scene; at the view's size and three times it.
TEST_F(BackendTest, FramesRepaintedWhereTheyChangedLookLikeFramesPaintedWhole) {
    // Soft-edged balls with a gradient, so any pixel moved by a cut shows.
    writePng((dir / "ball.png").string(), 96, 48, [](int x, int y) -> Color {
        const double d = std::hypot(x % 48 - 23.5, y - 23.5);
        if (d > 22) return {255, 0, 255};
        return {static_cast<std::uint8_t>(x * 2 + 40), static_cast<std::uint8_t>(y * 5),
                static_cast<std::uint8_t>(x < 48 ? 220 : 60)};
    });
    const SpriteId ball = sprites.add({"sBall", 2, 48, 48, 24, 24, 2, "ball.png"});
    // Two frames alike but for two patches far apart, as a waving hand and a tapping foot are.
    writePng((dir / "wave.png").string(), 80, 40, [](int x, int y) -> Color {
        const int u = x % 40;
        if (x >= 40 && u >= 28 && u < 36 && y >= 4 && y < 12) return {250, 30, 30};
        if (x >= 40 && u >= 8 && u < 16 && y >= 30 && y < 36) return {30, 30, 250};
        if (std::hypot(u - 19.5, y - 19.5) > 18) return {255, 0, 255};
        return {static_cast<std::uint8_t>(u * 6), 180, static_cast<std::uint8_t>(y * 6)};
    });
    const SpriteId wave = sprites.add({"sWave", 2, 40, 40, 20, 38, 2, "wave.png"});
    writeCloud((dir / "cloud.png").string());
    const SpriteId cloud = sprites.add({"sCloud", 1, 60, 30, 30, 15, 1, "cloud.png"});
    // A badge whose opacity falls off towards its rim, drawn in whole pixels as walls are.
    writePngWithAlpha((dir / "badge.png").string(), 30, 30, [](int x, int y) {
        const double d = std::hypot(x - 14.5, y - 14.5);
        const auto a = static_cast<std::uint8_t>(std::clamp(255 - d * 17, 0.0, 255.0));
        return std::pair{Color{static_cast<std::uint8_t>(x * 8), 120, static_cast<std::uint8_t>(250 - y * 8)}, a};
    });
    const SpriteId badge = sprites.add({"sBadge", 1, 30, 30, 15, 15, 1, "badge.png"});
    constexpr int kFrames = 40;
    auto draw = [&](Canvas& c, int f, PictureId& pic) {
        const int g = std::min(f, 30);   // the last frames rest
        c.beginScene();
        for (int y = 0; y < 520; y += 20)
            for (int x = 0; x < 832; x += 40) c.drawSprite(tiles, (x / 40 + y / 20) % 3, x, y, 1, 1, 0, kWhite, 1);
        if (pic != kNoPicture && g >= 12 && g < 20) c.drawPicture(pic, std::min(g, 15) * 3 - 30, 4, 0.3);
        // Still things that a clip would cut differently, crossed by a moving one.
        c.drawSprite(ball, 1, 130.4, 205.7, -1.4, 1.2, 0, kWhite, 0.9);
        c.drawLine(90, 190, 200, 231, 3, kRed, 0.8);
        c.drawLine(95, 230, 190, 193, 1, kGreen, 1);
        c.drawSprite(tiles, 0, 100 + g, 200, 1, 1, 0, kWhite, 1);
        c.drawSprite(inked, g / 4 % 2, 300, 300, 1, 1, 0, kWhite, 1);
        c.drawSprite(ball, 0, 400 + g * 0.7, 120 + g * 0.3, -1.3, 0.9, 0, kWhite, 1);
        c.drawSprite(ball, 1, 600, 350, 1, 1, g * 7, {255, 200, 150}, 0.8);
        c.drawSprite(ball, 0, 30 + g * 4, 30, 0.75, 0.75, 0, kWhite, 0.9);
        // Faded clouds drifting by whole pixels, under the lines and over the edge of the view.
        c.drawSprite(cloud, 0, 40 - g * 2, 215.5, -0.83, 0.83, 0, kWhite, 0.6);
        c.drawSprite(cloud, 0, 150 + g, 222, 0.9, 0.9, 0, kWhite, 0.75);
        c.drawSprite(cloud, 0, 812 + g, 100.3, 0.7, 0.7, 0, {200, 220, 255}, 0.5);
        // One still, one passing over it and over a faded cloud.
        c.drawSprite(badge, 0, 262, 214, 1, 1, 0, kWhite, 1);
        c.drawSprite(badge, 0, 150 + g * 5, 226, 1, 1, 0, kWhite, 1);
        c.drawSprite(wave, g / 3 % 2, 680, 230, 1, 1, 12, kWhite, 1);
        c.drawSprite(wave, g / 2 % 2, 720.5, 230, 1, 1, -8, kWhite, 1);
        if (g >= 10 && g < 22) c.drawSprite(inkedCentred, 0, 500, 450 - g, 1, 1, 0, kWhite, 1);
        c.drawText(font, "score " + std::to_string(g / 10), 20, 470, HAlign::Left, VAlign::Top, kWhite, 1);
        c.fillRect(700, 20, 800, 80, kGreen, 0.2 + g * 0.02);
        if (g / 5 % 2 == 0) c.drawLine(50, 50 + g, 250, 90, 5, kBlue, 1);
        c.drawLine(260, 400, 300 + g, 420, 1, kRed, 1);
        // Taken over soft edges and faded things, whose blends leave the scene less than opaque
        // there: the picture must hold that too, as it changes how the picture blends in.
        if (f == 8) pic = c.snapshotScene();
        c.beginOverlay();
        c.fillRect(10 + g * 5, 300, 60 + g * 5, 340, kRed, 0.5);
        c.drawSprite(cloud, 0, 120, 320, 1.3, 1.3, 0, kWhite, 0.6);   // still, faded, crossed
        c.drawSprite(ball, 1, 780, 470 - g, 1, 1, 0, kWhite, 1);
        c.endFrame();
        if (f == 24) c.freePicture(pic);
    };
    expectPartsLookWhole(kFrames, draw, {1, 3}, 20, 60);
    EXPECT_TRUE(warnings.empty());
}

// A wall: clear border and rounded corners, opaque inside, shaded so that a pixel out of place shows.
void writeWall(const std::string& path, int side) {
    writePngWithAlpha(path, side, side, [side](int x, int y) {
        const int edge = std::min({x, y, side - 1 - x, side - 1 - y});
        const int corner = std::min(x, side - 1 - x) + std::min(y, side - 1 - y);
        const std::uint8_t a = edge == 0 || corner < 3 ? 0 : corner < 5 ? 140 : 255;
        return std::pair{Color{static_cast<std::uint8_t>(60 + x * 3), static_cast<std::uint8_t>(40 + y * 3), 200}, a};
    });
}

// Walls in a row with seams between them, a faded cloud and a scaled ball drifting under them
// and showing through the seams, a ball rolling over them, a line and a scaled tile across them, one wall
// sliding, one coming and going and one fading: painted in parts, where opaque walls hide what is under them, frames
// must look as painted whole. And where a cloud drifts wholly under a wall that stays, nothing
// needs painting at all.
TEST_F(BackendTest, WhatOpaqueThingsHideIsNotPaintedAndFramesStillLookWhole) {
    writeWall((dir / "wall.png").string(), 30);
    const SpriteId wall = sprites.add({"sWall", 1, 30, 30, 0, 0, 1, "wall.png"});
    writeWall((dir / "block.png").string(), 120);
    const SpriteId block = sprites.add({"sBlock", 1, 120, 120, 0, 0, 1, "block.png"});
    writeCloud((dir / "cloud.png").string());
    const SpriteId cloud = sprites.add({"sCloud", 1, 60, 30, 30, 15, 1, "cloud.png"});
    auto walls = [&](Canvas& c, int f) {
        c.beginScene();
        for (int y = 0; y < 520; y += 20)
            for (int x = 0; x < 832; x += 40) c.drawSprite(tiles, (x / 40 + y / 20) % 3, x, y, 1, 1, 0, kWhite, 1);
        c.drawSprite(cloud, 0, 150 + f * 3, 118, 1, 1, 0, kWhite, 0.6);
        c.drawSprite(cloud, 0, 320 - f, 125, 1.2, 1.2, 0, kWhite, 0.8);
        c.drawSprite(inked, 0, 140 + f * 5, 100, 1.5, 1.5, 0, kWhite, 1);
        for (int x = 120; x < 420; x += 30) c.drawSprite(wall, 0, x, 100, 1, 1, 0, kWhite, 1);
        c.drawSprite(wall, 0, 120, 130 + f, 1, 1, 0, kWhite, 1);
        if (f % 6 < 3) c.drawSprite(wall, 0, 240, 130, 1, 1, 0, kWhite, 1);
        c.drawSprite(wall, 0, 300, 130, 1, 1, 0, kWhite, f % 4 == 0 ? 0.7 : 1);
        c.drawSprite(inked, 1 - f / 8 % 2, 200 + f * 4, 95, 1, 1, 0, kWhite, 1);
        c.drawSprite(inkedCentred, 0, 180 + f * 4, 110, 1, 1, 0, kWhite, 1);
        c.drawLine(130, 103, 410, 127, 1, kRed, 1);   // still, over the walls, traced from its ends
        c.drawSprite(tiles, 1, 151.3, 107.6, 2.7, 1.3, 0, kWhite, 1);   // still, opaque, smoothed in scaling
        c.beginOverlay();
        c.drawSprite(wall, 0, 400 - f * 2, 110, 1, 1, 0, kWhite, 1);
        c.endFrame();
    };
    // The canvas blends a faded cloud itself in every frame, however many parts it takes.
    expectPartsLookWhole(24, [&](Canvas& c, int f, PictureId&) { walls(c, f); }, {1, 2}, 18, 24);

    BackendOptions o;
    o.assetDir = dir.string();
    o.changesOnly = true;
    o.ownBlend = true;
    backend.reset();
    backend = std::make_unique<Backend>(o, sprites, fonts, sounds);
    std::int64_t before = 0;
    for (int f = 0; f < 12; ++f) {
        Canvas& c = backend->canvas();
        c.beginScene();
        for (int y = 0; y < 520; y += 20)
            for (int x = 0; x < 832; x += 40) c.drawSprite(tiles, (x / 40 + y / 20) % 3, x, y, 1, 1, 0, kWhite, 1);
        c.drawSprite(cloud, 0, 240 + f, 240, 1, 1, 0, kWhite, 0.6);
        c.drawSprite(block, 0, 180, 180, 1, 1, 0, kWhite, 1);
        c.endFrame();
        backend->present();
        if (f == 3) before = backend->pixelsPaintedByCanvas();
    }
    EXPECT_GE(backend->framesPaintedInParts(), 10);
    EXPECT_EQ(backend->pixelsPaintedByCanvas(), before);
    EXPECT_TRUE(warnings.empty());
}

// A part repainted over a still cloud whose kept copy was dropped (a crowd of other sizes
// came and went) makes the copy again halfway through the part, and must not paint past it.
TEST_F(BackendTest, KeptCopiesMadeAgainWhileRepaintingStayInsideTheirPart) {
    writeCloud((dir / "cloud.png").string());
    const SpriteId cloud = sprites.add({"sCloud", 1, 60, 30, 30, 15, 1, "cloud.png"});
    auto draw = [&](Canvas& c, int f, PictureId&) {
        c.beginScene();
        for (int y = 0; y < 520; y += 20)
            for (int x = 0; x < 832; x += 40) c.drawSprite(tiles, (x / 40 + y / 20) % 3, x, y, 1, 1, 0, kWhite, 1);
        // The one that moves first: the still cloud over it is repainted with each part it crosses.
        c.drawSprite(cloud, 0, 300 + std::max(0, f - 10) * 7, 306, 0.9, 0.9, 0, kWhite, 0.5);
        c.drawSprite(cloud, 0, 400, 300, 1.6, 1.6, 0, kWhite, 0.7);
        if (f >= 6 && f < 10)
            for (int i = 0; i < 40; ++i) c.drawSprite(cloud, 0, 20 + i * 20 + f, 40, 0.3 + i * 0.02, 0.3, 0, kWhite, 1);
        // A flash over everything repaints two frames whole, after which the still cloud is
        // known to be drawn from its copy.
        if (f == 3) c.fillRect(0, 0, 832, 520, kWhite, 0.1);
        c.endFrame();
    };
    expectPartsLookWhole(30, draw, {1}, 15, 20);
    EXPECT_TRUE(warnings.empty());
}

// A clock or a score makes new texts for as long as the game runs, and the canvas keeps only
// those still in use once it holds many. Across that clean-up, frames painted in parts must
// still look as painted whole, and show the texts asked for: those a fresh canvas paints, given
// the frame alone. A picture taken between frames paints the last frame's texts again.
TEST_F(BackendTest, TextsStayTheOnesAskedForAcrossTheirCleanUp) {
    auto draw = [&](Canvas& c, int f, PictureId& pic) {
        c.beginScene();
        for (int y = 0; y < 520; y += 20)
            for (int x = 0; x < 832; x += 40) c.drawSprite(tiles, (x / 40 + y / 20) % 3, x, y, 1, 1, 0, kWhite, 1);
        // More texts than are kept in the first frame, then a few, some alike from frame to frame.
        if (f == 0)
            for (int i = 0; i < 1100; ++i)
                c.drawText(font, std::to_string(i), 10 + i % 40 * 20, 10 + i / 40 * 17, HAlign::Left, VAlign::Top, kWhite, 1);
        c.drawText(font, "still", 300, 300, HAlign::Left, VAlign::Top, kWhite, 1);
        c.drawText(font, f % 3 == 1 ? "one" : "two", 400, 350, HAlign::Center, VAlign::Middle, kWhite, 1);
        c.drawText(font, "time " + std::to_string(f), 600, 400, HAlign::Right, VAlign::Bottom, kGreen, 1);
        c.beginOverlay();
        if (pic != kNoPicture) c.drawPicture(pic, 0, 0, 0.5);
        c.endFrame();
        if (f == 3) pic = c.snapshotScene();
        if (f == 6) {
            c.freePicture(pic);
            pic = kNoPicture;
        }
    };
    constexpr int kFrames = 8;
    expectPartsLookWhole(kFrames, draw, {1}, 3, 0);
    std::vector<std::uint64_t> shots;
    backend.reset();
    open();
    PictureId pic = kNoPicture;
    for (int f = 0; f < kFrames; ++f) {
        draw(backend->canvas(), f, pic);
        backend->present();
        shots.push_back(digest(shot()));
    }
    // The frames that show no picture, each drawn alone.
    for (int f : {1, 2, 3, 7}) {
        backend.reset();
        open();
        PictureId none = kNoPicture;
        draw(backend->canvas(), f, none);
        backend->present();
        EXPECT_EQ(digest(shot()), shots[static_cast<std::size_t>(f)]) << "frame " << f;
    }
    EXPECT_TRUE(warnings.empty());
}

// A window of the view's size is itself the frame. When its surface is made again (resized and
// back before the next frame) the frame it held is gone and must be painted again, even though
// the frame asks for nothing new; going to bars and back paints it whole each time too.
TEST_F(BackendTest, AWindowThatIsTheFrameIsPaintedAgainWhenItsPixelsAreGone) {
    Backend& b = open();
    auto draw = [&] {
        Canvas& c = b.canvas();
        c.beginScene();
        for (int x = 0; x < 832; x += 40) c.drawSprite(tiles, x / 40 % 3, x, 200, 1, 1, 0, kWhite, 1);
        c.drawText(font, "rest", 300, 300, HAlign::Left, VAlign::Top, kWhite, 1);
        c.beginOverlay();
        c.fillRect(600, 20, 800, 80, kGreen, 0.5);
        c.endFrame();
        b.present();
        b.poll();
    };
    draw();
    draw();
    const std::uint64_t first = digest(shot());
    struct Step { const char* what; std::vector<std::pair<int, int>> sizes; };
    const Step steps[] = {
        {"resized and back between two frames", {{900, 600}, {832, 520}}},
        {"bars for a frame, then the view's size again", {{1000, 700}}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        for (auto [w, h] : s.sizes) ASSERT_TRUE(resizeWindow(w, h));
        b.poll();
        draw();
        if (s.sizes.size() == 1) {
            // Scaled into the middle between bars: the overlay's half-green box lands there.
            const Image barred = shot();
            ASSERT_EQ(barred.width, 1000);
            EXPECT_TRUE(near(barred.at(800, 110), {0, 128, 0}, 8)) << str(barred.at(800, 110));
            ASSERT_TRUE(resizeWindow(832, 520));
            b.poll();
            draw();
        }
        draw();
        EXPECT_EQ(digest(shot()), first);
    }
}

} // namespace eng::sdl::testing
