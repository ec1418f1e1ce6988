// The real backend on SDL's dummy drivers: what the window shows, what input arrives, how
// sound keeps its states.
#include <chrono>
#include <thread>

#include <SDL.h>

#include "tests/engine/sdl/backend_fixture.h"

namespace eng::sdl::testing {
namespace {

// One pixel expected in a screenshot. x and y count the shot's own pixels, which at scale 2 are
// not scene pixels: scene pixel (9, 9) is probed at (18, 18). The label only serves the failure
// message.
struct Probe {
    const char* what;
    int x, y;
    Color expect;
};

// Compares with a tolerance of 3, so that a blend may round either way: half of red is 127.5, and
// the half alpha probe expects 128.
void expectPixels(const Image& img, const std::vector<Probe>& probes) {
    for (const Probe& p : probes) {
        // The bounds come before img.at. A fatal assertion leaves only this helper: the remaining
        // probes are skipped, but the calling test goes on.
        ASSERT_LT(p.x, img.width);
        ASSERT_LT(p.y, img.height);
        EXPECT_TRUE(near(img.at(p.x, p.y), p.expect, 3))
            << p.what << " at (" << p.x << "," << p.y << "): got " << str(img.at(p.x, p.y)) << ", expected "
            << str(p.expect);
    }
}

TEST_F(BackendTest, SpritesLandWhereTheirOriginSays) {
    Canvas& c = open().canvas();
    c.beginScene();
    // The sheet's frames are 20x10, so this one covers x 100 to 120 and y 100 to 110. The probe at
    // 99 catches a sprite placed one pixel too far left.
    c.drawSprite(tiles, 1, 100, 100, 1, 1, 0, kWhite, 1);        // blue, top-left at the point
    c.drawSprite(tiles, 4, 150, 100, 1, 1, 0, kWhite, 1);        // frame 4 of 3 is frame 1
    c.drawSprite(tiles, -1, 200, 100, 1, 1, 0, kWhite, 1);       // backwards: the last frame, white
    // A negative x scale flips about the origin at the frame's left edge, so the sprite covers x
    // 280 to 300. That is why 285 is red and 302 is black.
    c.drawSprite(tiles, 0, 300, 100, -1, 1, 0, kWhite, 1);       // mirrored: reaches left of the point
    // With the origin in the middle the frame covers x 390 to 410 and y 95 to 105. The probes sit
    // just inside two opposite corners and just beyond one.
    c.drawSprite(centred, 0, 400, 100, 1, 1, 0, kWhite, 1);      // centred on the point
    c.drawSprite(tiles, 0, 500, 100, 2, 3, 0, kWhite, 1);        // 40x30
    c.drawSprite(tiles, 2, 600, 100, 1, 1, 0, kGreen, 1);        // white tinted green
    c.drawSprite(tiles, 0, 700, 100, 1, 1, 0, kWhite, 0.5);      // half red over black
    // The turn is about the top-left origin: the 20 pixel width now points up and the 10 pixel
    // height points right, covering x 700 to 710 and y 280 to 300. A clockwise turn would leave
    // (705, 285) black.
    c.drawSprite(tiles, 0, 700, 300, 1, 1, 90, kWhite, 1);       // a quarter turn counterclockwise
    c.drawSprite(missing, 0, 0, 0, 1, 1, 0, kWhite, 1);          // nothing, and no crash
    c.beginOverlay();
    c.endFrame();
    expectPixels(shot(), {
        {"frame 1", 105, 105, kBlue},
        {"left of frame 1", 99, 105, kBlack},
        {"wrapped frame", 165, 105, kBlue},
        {"backward frame", 205, 105, kWhite},
        {"mirrored", 285, 105, kRed},
        {"right of mirrored", 302, 105, kBlack},
        {"centred, up-left", 392, 97, kRed},
        {"centred, down-right", 408, 103, kRed},
        {"centred, beyond", 411, 106, kBlack},
        {"scaled, far corner", 538, 128, kRed},
        {"scaled, beyond", 542, 132, kBlack},
        {"tinted", 605, 105, kGreen},
        {"half alpha", 705, 105, {128, 0, 0}},
        {"turned, above the point", 705, 285, kRed},
        {"turned, not below", 705, 305, kBlack},
        {"turned, not right", 715, 295, kBlack},
    });
    // The count also shows that the out-of-range frames 4 and -1 raise no warning. The second
    // frame below proves that the missing sheet is remembered from one frame to the next.
    EXPECT_EQ(warnings.size(), 1u);   // the missing sheet, once
    c.beginScene();
    c.drawSprite(missing, 0, 0, 0, 1, 1, 0, kWhite, 1);
    c.endFrame();
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(BackendTest, ClearBordersOfAFrameChangeNothingOnScreen) {
    Canvas& c = open().canvas();
    c.beginScene();
    c.drawSprite(inked, 0, 100, 300, 1, 1, 0, kWhite, 1);
    // Mirroring sends a column n pixels right of the origin to n pixels left of it: the ink near
    // column 14 shows at 200 - 14 = 186, and the clear column 5 at 195.
    c.drawSprite(inked, 0, 200, 300, -1, 1, 0, kWhite, 1);
    c.drawSprite(inked, 0, 300, 300, 2, 2, 0, kWhite, 1);
    // The ink lies above the centre, so an upside-down draw must put it below: green at y 303,
    // black at y 296. Cutting away the clear border without moving the flip's centre would shift
    // it.
    c.drawSprite(inkedCentred, 0, 400, 300, 1, -1, 0, kWhite, 1);
    // A pixel at (u, v) in the frame lands near (500 + v, 300 - u). Ink at (13, 7) shows at (507,
    // 287), and the clear spot at (5, 7) at (507, 295).
    c.drawSprite(inked, 0, 500, 300, 1, 1, 90, kWhite, 1);
    // No probe looks at this spot. The two draws of a frame with no ink, straight and tilted, only
    // have to pass without a warning.
    c.drawSprite(inked, 1, 600, 300, 1, 1, 0, kWhite, 1);          // an empty frame
    c.drawSprite(inked, 1, 600, 300, 1, 1, 45, kWhite, 1);
    c.beginOverlay();
    c.endFrame();
    expectPixels(shot(), {
        {"square", 112, 306, kGreen},
        {"clear part", 105, 306, kBlack},
        {"mirrored square", 186, 306, kGreen},
        {"mirrored clear part", 195, 306, kBlack},
        {"scaled square", 325, 313, kGreen},
        {"scaled clear part", 315, 313, kBlack},
        {"flipped upside down about the centre", 402, 303, kGreen},
        {"not where it was", 402, 296, kBlack},
        {"turned square", 507, 287, kGreen},
        {"turned clear part", 507, 295, kBlack},
    });
    EXPECT_TRUE(warnings.empty());
}

TEST_F(BackendTest, RectanglesLinesTextAndTheOverlay) {
    Canvas& c = open().canvas();
    c.beginScene();
    // The four numbers are two corners, not a corner and a size. Taken as a size, 60 would reach x
    // 70 and paint the probe at 65, which must stay black.
    c.fillRect(10, 10, 60, 40, kRed, 1);
    c.fillRect(60, 300, 10, 250, kBlue, 1);                      // corners in any order
    // The width is spread evenly about the line: 6 pixels around y 200 cover 197 to 203, so 198
    // and 202 are green and 206 is black.
    c.drawLine(100, 200, 300, 200, 6, kGreen, 1);
    c.fillRect(400, 400, 450, 450, kRed, 1);
    c.beginOverlay();
    c.fillRect(400, 400, 450, 450, kBlue, 1);                    // the overlay is above the scene
    // 416 is half the view's width of 832, so centred text must leave ink on both sides of it.
    c.drawText(font, "Quabrix", 416, 100, HAlign::Center, VAlign::Middle, kWhite, 1);
    c.endFrame();
    Image img = shot();
    expectPixels(img, {
        {"rect", 30, 20, kRed},
        {"outside rect", 65, 20, kBlack},
        {"swapped corners", 30, 280, kBlue},
        {"thick line", 200, 198, kGreen},
        {"thick line's edge", 200, 202, kGreen},
        {"beside the line", 200, 206, kBlack},
        {"overlay over scene", 420, 420, kBlue},
    });
    // Centred text: ink on both sides of the centre, inside a band around the point.
    int left = 0, right = 0, outside = 0;
    // Glyph shapes depend on the font, so the whole shot is scanned and bright pixels are counted
    // by region instead of probing single points.
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            Color p = img.at(x, y);
            if (!(p.r > 128 && p.g > 128 && p.b > 128)) continue;   // only the text is white
            if (y < 80 || y > 120) ++outside;
            else if (x < 416) ++left;
            else ++right;
        }
    // The floor of 20 pixels a side keeps a stray speck from passing as text, and the zero outside
    // the band shows that the vertical alignment held.
    EXPECT_GT(left, 20);
    EXPECT_GT(right, 20);
    EXPECT_EQ(outside, 0);
}

TEST_F(BackendTest, TheViewIsScaledIntoTheWindowWithBars) {
    // The argument is the window's scale: the 832x520 view becomes 1664x1040. Drawing calls below
    // still use scene pixels, while the shot is in window pixels.
    Backend& b = open(2);
    EXPECT_EQ(b.windowWidth(), 1664);
    EXPECT_EQ(b.windowHeight(), 1040);
    Canvas& c = b.canvas();
    c.beginScene();
    c.fillRect(0, 0, 10, 10, kRed, 1);
    c.beginOverlay();
    // Ends exactly at the view's far corner. The probe at (1650, 1030) is scene point (825, 515),
    // inside the box, which shows that the overlay is scaled like the scene.
    c.fillRect(822, 510, 832, 520, kBlue, 1);
    c.endFrame();
    Image img = shot();
    // The size is asserted first because the probes below are worked out for a window of twice the
    // view.
    ASSERT_EQ(img.width, 1664);
    ASSERT_EQ(img.height, 1040);
    expectPixels(img, {{"scaled rect", 18, 18, kRed}, {"past it", 22, 22, kBlack}, {"overlay corner", 1650, 1030, kBlue}});

    // The pointer comes back in scene pixels.
    pushMouseMotion(200, 100);
    // Window position (200, 100) is halved to scene position (100, 50), undoing the scale used for
    // drawing.
    InputFrame in = b.poll();
    EXPECT_TRUE(in.mouseSeen);
    EXPECT_DOUBLE_EQ(in.mouseX, 100);
    EXPECT_DOUBLE_EQ(in.mouseY, 50);
    // SDL gives finger positions as fractions of the window. 0.5 of 1664 is 832, or 416 in the
    // scene; 0.25 of 1040 is 260, or 130 in the scene.
    pushFinger(7, 0.5, 0.25, true);
    in = b.poll();
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_DOUBLE_EQ(in.touches[0].x, 416);
    EXPECT_DOUBLE_EQ(in.touches[0].y, 130);
}

TEST_F(BackendTest, PicturesHoldTheSceneAndAreLostWithTheTargets) {
    Backend& b = open();
    Canvas& c = b.canvas();
    auto drawRed = [&] {
        c.beginScene();
        c.fillRect(100, 100, 200, 200, kRed, 1);
        c.beginOverlay();
        c.fillRect(0, 0, 50, 50, kBlue, 1);   // overlay is not part of the scene's picture
        c.endFrame();
    };
    drawRed();
    // Taken after endFrame, when the overlay has already been drawn over the scene, so the picture
    // has to come from the scene layer alone and not from the finished window.
    PictureId p = c.snapshotScene();
    ASSERT_TRUE(c.pictureExists(p));
    c.beginScene();
    c.beginOverlay();
    // Shifted by 300, the red square moves from x 100-200 to 400-500. Had the blue overlay box
    // been captured, it would show at x 300-350, where (310, 10) must be black.
    c.drawPicture(p, 300, 0, 1);
    c.endFrame();
    expectPixels(shot(), {{"the red square, moved", 450, 150, kRed},
                          {"the old place is clear", 150, 150, kBlack},
                          {"no overlay in the picture", 310, 10, kBlack}});

    // SDL sends this event when the contents of render targets are gone. It takes effect in poll,
    // so the id is checked only after that call.
    pushTargetsReset();
    b.poll();
    EXPECT_FALSE(c.pictureExists(p));
    c.beginScene();
    c.drawPicture(p, 0, 0, 1);   // draws nothing
    c.endFrame();
    c.freePicture(p);            // harmless
    drawRed();
    PictureId q = c.snapshotScene();
    EXPECT_TRUE(c.pictureExists(q));
    // A new picture must not reuse the lost one's id, or a caller still holding the old id would
    // draw the wrong picture.
    EXPECT_NE(q, p);

    // A device reset loses every texture; sheets come back when next drawn.
    c.beginScene();
    c.drawSprite(tiles, 0, 0, 0, 1, 1, 0, kWhite, 1);
    c.endFrame();
    EXPECT_EQ(b.sheetsLoaded(), 1u);
    // Wider than the targets' reset above: the sheet's texture goes as well as the picture. Only
    // the sheet can return by itself, since it can be read again from its file.
    pushDeviceReset();
    b.poll();
    EXPECT_FALSE(c.pictureExists(q));
    EXPECT_EQ(b.sheetsLoaded(), 0u);
    c.beginScene();
    c.drawSprite(tiles, 1, 0, 0, 1, 1, 0, kWhite, 1);
    c.beginOverlay();
    c.endFrame();
    EXPECT_EQ(b.sheetsLoaded(), 1u);
    expectPixels(shot(), {{"sprite after reset", 5, 5, kBlue}});
}

TEST_F(BackendTest, AFrameLikeTheOneBeforeIsNotPaintedAgain) {
    Backend& b = open();
    Canvas& c = b.canvas();
    // The lambda captures this by reference, so assigning it later adds the picture to every
    // following frame without changing the calls below.
    PictureId pic = kNoPicture;
    auto frame = [&](Color col) {
        c.beginScene();
        c.fillRect(100, 100, 200, 200, col, 1);
        c.drawSprite(tiles, 1, 300, 100, 1, 1, 0, kWhite, 1);
        c.beginOverlay();
        c.drawText(font, "same", 10, 10, HAlign::Left, VAlign::Top, kWhite, 1);
        if (pic != kNoPicture) c.drawPicture(pic, 500, 0, 1);
        c.endFrame();
        b.present();
    };
    frame(kRed);
    // Counts are compared with this starting value rather than with zero, so the test does not
    // depend on how many paints came before.
    const std::int64_t first = b.framesPainted();
    frame(kRed);
    frame(kRed);
    // Two more frames with equal calls add nothing to the count, and the probes show that the
    // window still holds the earlier image.
    EXPECT_EQ(b.framesPainted(), first);
    expectPixels(shot(), {{"kept", 150, 150, kRed}, {"sprite kept", 305, 105, kBlue}});

    frame(kGreen);
    EXPECT_EQ(b.framesPainted(), first + 1);
    expectPixels(shot(), {{"changed", 150, 150, kGreen}});

    // What a call draws can change without the call changing: a picture freed or lost.
    pic = c.snapshotScene();
    frame(kGreen);
    frame(kGreen);
    // Only the first of these two frames is new, as it adds the picture; the second repeats it.
    // Taking the snapshot does not count as a painted frame either.
    EXPECT_EQ(b.framesPainted(), first + 2);
    expectPixels(shot(), {{"picture", 650, 150, kGreen}});
    // The variable keeps the freed id, so the next frame makes exactly the same calls. Comparing
    // calls alone would skip it and leave the freed picture on screen.
    c.freePicture(pic);
    frame(kGreen);
    EXPECT_EQ(b.framesPainted(), first + 3);
    expectPixels(shot(), {{"freed picture gone", 650, 150, kBlack}});
    // Again the calls stay the same, but the pixels kept for reuse may be lost, so the reset has
    // to force one more paint.
    pushTargetsReset();
    b.poll();
    frame(kGreen);
    EXPECT_EQ(b.framesPainted(), first + 4);
    expectPixels(shot(), {{"after lost targets", 150, 150, kGreen}});
}

TEST_F(BackendTest, APictureTakenHalfwayHoldsTheSceneSoFar) {
    Backend& b = open();
    Canvas& c = b.canvas();
    c.beginScene();
    c.fillRect(100, 100, 200, 200, kRed, 1);
    // Only the red box has been asked for at this point. It must be in the picture even though the
    // frame is not finished, and the blue box that follows must not be.
    PictureId p = c.snapshotScene();
    c.fillRect(300, 100, 400, 200, kBlue, 1);
    c.beginOverlay();
    c.endFrame();
    // Taking the picture must not disturb the frame under way: what was drawn before and after it
    // both reach the window.
    expectPixels(shot(), {{"before", 150, 150, kRed}, {"after", 350, 150, kBlue}});
    c.beginScene();
    c.beginOverlay();
    c.drawPicture(p, 0, 0, 1);
    c.endFrame();
    expectPixels(shot(), {{"in the picture", 150, 150, kRed}, {"drawn after it", 350, 150, kBlack}});
}

TEST_F(BackendTest, SheetsLoadOnlyWhenDrawn) {
    Backend& b = open();
    // Registering the sprites reads no sheet; the count is still zero once the window is open.
    EXPECT_EQ(b.sheetsLoaded(), 0u);
    b.canvas().beginScene();
    b.canvas().drawSprite(tiles, 0, 0, 0, 1, 1, 0, kWhite, 1);
    b.canvas().drawSprite(centred, 0, 0, 0, 1, 1, 0, kWhite, 1);   // the same file
    b.canvas().endFrame();
    // Loaded sheets are counted by file, not by sprite: two sprite ids were drawn, but they share
    // one image.
    EXPECT_EQ(b.sheetsLoaded(), 1u);
}

TEST_F(BackendTest, KeyboardMouseAndTouchEventsBecomeInput) {
    Backend& b = open();
    pushKey("Return", true);
    pushKey("Return", true, true);   // auto-repeat is no new press
    pushKey("Left", true);
    pushKey("Keypad -", true);       // no name in the game: dropped
    InputFrame in = b.poll();
    // Four key events went in and two come out, in the order they were pushed. The size is
    // asserted before the entries are read.
    ASSERT_EQ(in.keys.size(), 2u);
    EXPECT_EQ(in.keys[0].key, Key::Enter);
    EXPECT_TRUE(in.keys[0].down);
    EXPECT_EQ(in.keys[1].key, Key::Left);
    pushKey("Return", false);
    in = b.poll();
    ASSERT_EQ(in.keys.size(), 1u);
    EXPECT_FALSE(in.keys[0].down);

    // A click inside one frame is still seen as held in that frame, then let go.
    pushMouseButton(30, 40, true);
    // Press and release both arrive before one poll. Reporting only the final state would lose the
    // click, so the release shows in the next poll instead.
    pushMouseButton(30, 40, false);
    in = b.poll();
    EXPECT_TRUE(in.mouseLeft);
    EXPECT_TRUE(in.mouseSeen);
    EXPECT_DOUBLE_EQ(in.mouseX, 30);
    in = b.poll();
    EXPECT_FALSE(in.mouseLeft);
    // mouseSeen tells only of mouse events since the last poll, so it drops back to false in a
    // frame without any.
    EXPECT_FALSE(in.mouseSeen);

    // Mouse events SDL makes from touches are not a second pointer.
    pushMouseButton(500, 500, true, true);
    pushMouseMotion(600, 300, true);
    in = b.poll();
    EXPECT_FALSE(in.mouseLeft);
    EXPECT_FALSE(in.mouseSeen);
    // The position is still the one from the earlier click, so the events made from touches moved
    // nothing, neither to 500 nor to 600.
    EXPECT_DOUBLE_EQ(in.mouseX, 30);

    // Fingers: held ones stay listed; a tap within one frame is seen once.
    pushFinger(1, 0.25, 0.5, true);
    pushFinger(2, 0.75, 0.5, true);
    // The two flags after the position mean pressed and lifted; with both false the finger moves.
    // Finger 2 lands and lifts before one poll, yet must be listed in it.
    pushFinger(2, 0.75, 0.5, false, true);
    in = b.poll();
    ASSERT_EQ(in.touches.size(), 2u);
    // The window has the view's size here, so 0.25 of 832 is 208 and 0.5 of 520 is 260.
    EXPECT_DOUBLE_EQ(in.touches[0].x, 208);
    EXPECT_DOUBLE_EQ(in.touches[0].y, 260);
    EXPECT_EQ(in.touches[1].id, 2);
    pushFinger(1, 0.5, 0.5, false);   // moves
    in = b.poll();
    // The tapped finger 2 is gone by the second poll, while finger 1, never lifted, stays and
    // carries its new place.
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_DOUBLE_EQ(in.touches[0].x, 416);
    pushFinger(1, 0.5, 0.5, false, true);
    EXPECT_TRUE(b.poll().touches.empty());

    pushQuit();
    EXPECT_TRUE(b.poll().quit);
}

// Polls the audio once a frame's worth of time until pred holds; false after `ms`.
template <class Pred>
bool waitFor(Audio& a, Pred pred, int ms) {
    for (int t = 0; t < ms; t += 10) {
        if (pred()) return true;
        // The mixer plays in real time on its own thread, so time really has to pass; update then
        // tells the audio side how much went by.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        a.update(10);
    }
    // One last look after the final update, so a state reached in the last step still counts. It
    // also covers a wait of zero.
    return pred();
}

TEST_F(BackendTest, SoundsKeepTheirStatesOnTheMixer) {
    Backend& b = open();
    ASSERT_TRUE(b.audioDevice());
    Audio& a = b.audio();
    a.play(beep, 1, false);
    EXPECT_TRUE(a.isPlaying(beep));
    // The limit is far above the sound's 120 ms, so a slow machine does not fail the test, yet a
    // sound that never ends cannot hang it.
    EXPECT_TRUE(waitFor(a, [&] { return !a.isPlaying(beep); }, 3000)) << "a 120 ms sound never ended";

    a.play(beep, 1, true);
    a.pauseAll();
    EXPECT_TRUE(a.isPaused(beep));
    // More than twice the sound's length passes while it is paused; neither the sleep nor the
    // update may end it or lift the pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    a.update(250);
    EXPECT_TRUE(a.isPlaying(beep)) << "a paused sound counts as playing";
    a.resumeAll();
    EXPECT_FALSE(a.isPaused(beep));
    // 300 ms is two and a half times the sound's length, so it can still be playing only by
    // starting over.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    a.update(300);
    EXPECT_TRUE(a.isPlaying(beep)) << "a looped sound goes on";
    a.stopAll();
    EXPECT_FALSE(a.isPlaying(beep));
}

TEST_F(BackendTest, WithoutASoundDeviceSoundsKeepTheirTimingAndNoSoundThreadRuns) {
    // Copied into a string because the setenv that follows may change the text getenv points to.
    const std::string keep = std::getenv("SDL_AUDIODRIVER");
    setenv("SDL_AUDIODRIVER", "no-such-sound-system", 1);
    Backend& b = open();
    // Put back right after opening and before the first check, so a failed assertion cannot leave
    // later tests with the unknown driver.
    setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
    EXPECT_FALSE(b.audioDevice());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "nothing would hear what a sound thread mixed";
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no sound device"), std::string::npos) << warnings[0];

    Audio& a = b.audio();
    a.play(beep, 1, false);
    a.play(tune, 1, true);
    // Nothing sleeps in this test: without a device, time comes from update alone. 100 ms is short
    // of the sound's 120, and the 40 more make 140, past its end.
    a.update(100);
    EXPECT_TRUE(a.isPlaying(beep)) << "a 120 ms sound still plays after 100 ms";
    a.update(40);
    EXPECT_FALSE(a.isPlaying(beep)) << "and has ended after 140 ms";
    a.update(1000);
    EXPECT_TRUE(a.isPlaying(tune)) << "a looped track goes on";
}

TEST_F(BackendTest, TwoMusicTracksCanSoundTogether) {
    Backend& b = open();
    ASSERT_TRUE(b.audioDevice());
    Audio& a = b.audio();
    a.play(tune, 1, true);
    a.play(tune2, 1, true);
    a.setGain(tune, 0.3, 100);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // Ten updates of 16 ms make 160 ms, more than the 100 ms ramp, so the gain must have arrived
    // at 0.3 and not merely be close to it.
    for (int i = 0; i < 10; ++i) a.update(16);
    EXPECT_TRUE(a.isPlaying(tune));
    EXPECT_TRUE(a.isPlaying(tune2));
    EXPECT_NEAR(a.gain(tune), 0.3, 1e-9);
    // Stopping one track must leave the other sounding, which shows that the two do not share a
    // single music channel.
    a.stop(tune);
    EXPECT_FALSE(a.isPlaying(tune));
    EXPECT_TRUE(a.isPlaying(tune2));
    // Once over, the streamed one plays again when asked.
    a.stopAll();
    a.play(tune, 1, false);
    EXPECT_TRUE(waitFor(a, [&] { return !a.isPlaying(tune); }, 3000));
}

// The game's own tracks, Ogg Vorbis as built: streamed, looped, paused, ramped and stopped,
// and a second one decoded whole while the first holds the stream.
TEST_F(BackendTest, TheGamesOggTracksKeepTheirStatesOnTheMixer) {
    const std::string built = QUABRIX_BUILT_ASSETS;
    SoundId title = sounds.add({"xMusicaTitulo", true, 49650, built + "/sounds/xMusicaTitulo.ogg"});
    SoundId menu = sounds.add({"xMusicaMenu", true, 59995, built + "/sounds/xMusicaMenu.ogg"});
    Backend& b = open();
    ASSERT_TRUE(b.audioDevice());
    Audio& a = b.audio();
    a.play(title, 1, true);
    // Real time has to pass before the check: a stream that failed to decode could still count as
    // playing just after play.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    a.update(200);
    EXPECT_TRUE(a.isPlaying(title)) << "the stream never started, or ended at once";
    a.pauseAll();
    EXPECT_TRUE(a.isPaused(title));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    a.update(100);
    EXPECT_TRUE(a.isPlaying(title)) << "a paused track counts as playing";
    a.resumeAll();
    // The ramp runs while the second track starts, so loading and starting that track must not
    // upset the first one's gain.
    a.setGain(title, 0.3, 100);
    a.play(menu, 1, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (int i = 0; i < 10; ++i) a.update(16);
    EXPECT_NEAR(a.gain(title), 0.3, 1e-9);
    EXPECT_TRUE(a.isPlaying(title));
    EXPECT_TRUE(a.isPlaying(menu)) << "the second track, decoded whole, plays beside the stream";
    a.stop(title);
    EXPECT_FALSE(a.isPlaying(title));
    EXPECT_TRUE(a.isPlaying(menu));
    a.stopAll();
    EXPECT_FALSE(a.isPlaying(menu));
    // Each warning becomes a failure of its own with its text, which says more than a count that
    // is not zero.
    for (const auto& w : warnings) ADD_FAILURE() << w;
}

TEST_F(BackendTest, QuestionsBrowserAndSystem) {
    Backend& b = open();
    // Without the game's look no box can be shown: the question counts as "no" at once.
    EXPECT_FALSE(b.dialog().askYesNo("Really?#Sure?"));
    // Three addresses that must be turned down: one that is not https, one that is a script, and
    // one with a user name before the host.
    EXPECT_FALSE(b.browser().open("http://example.org/"));
    EXPECT_FALSE(b.browser().open("javascript:alert(1)"));
    EXPECT_FALSE(b.browser().open("https://user@example.org/"));
#ifdef __linux__
    EXPECT_EQ(b.system().osType(), OsType::Linux);
#endif
}

} // namespace

// Large animated sheets are kept as shared tiles; drawn in any way they must look exactly like
// the same frames kept one texture each (sheets of fewer than four frames).
TEST_F(BackendTest, TiledSheetsLookLikeOneTexturePerFrame) {
    constexpr int kW = 150, kH = 130, kFrames = 6, kCols = 3;
    // A still part shared by every frame, a block that moves, frame 3 repeating frame 1 and
    // frame 5 empty; edges off the tile grid, and a clear hole inside.
    auto colour = [](int k, int x, int y) -> Color {
        if (k == 5) return {255, 0, 255};
        // Frame 3 is drawn as frame 1, so two frames of the sheet have all their pixels in common.
        const int f = k == 3 ? 1 : k;
        if (x >= 7 && x < 141 && y >= 3 && y < 40 && !(x > 60 && x < 70 && y > 10 && y < 20))
            return {static_cast<std::uint8_t>(x * 3), static_cast<std::uint8_t>(y * 5), 90};
        // The 33x40 block moves 17 right and 9 down with each frame. In frame 4 it spans x 88 to
        // 120 and y 86 to 125, still inside 150x130. The x ^ y pattern makes a misplaced tile
        // show.
        if (x >= 20 + f * 17 && x < 53 + f * 17 && y >= 50 + f * 9 && y < 90 + f * 9)
            return {200, static_cast<std::uint8_t>(40 * f), static_cast<std::uint8_t>(x ^ y)};
        return {255, 0, 255};
    };
    // Turns a sheet pixel into a frame and a place in it: (310, 140) is column 2, row 1, so frame
    // 2 + 1 * 3 = 5, at (10, 10).
    writePng((dir / "anim.png").string(), kW * kCols, kH * 2,
             [&](int x, int y) { return colour(x / kW + y / kH * kCols, x % kW, y % kH); });
    const SpriteId anim = sprites.add({"sAnim", kFrames, kW, kH, 30, 20, kCols, "anim.png"});
    std::vector<SpriteId> single;
    // The reference: every frame in a file and sprite of its own, with the same size and origin,
    // so the two ways of drawing differ only in how the pixels are kept.
    for (int k = 0; k < kFrames; ++k) {
        std::string name = "sSingle", file = "single";
        name += std::to_string(k);
        file += std::to_string(k);
        file += ".png";
        writePng((dir / file).string(), kW, kH, [&](int x, int y) { return colour(k, x, y); });
        single.push_back(sprites.add({name, 1, kW, kH, 30, 20, 1, file}));
    }
    struct Case { const char* name; double xs, ys, angle, alpha; Color blend; };
    const Case cases[] = {
        {"plain", 1, 1, 0, 1, kWhite},
        {"faded and tinted", 1, 1, 0, 0.5, {255, 128, 64}},
        {"mirrored", -1, 1, 0, 1, kWhite},
        {"upside down", 1, -1, 0, 1, kWhite},
        {"scaled", 1.5, 0.75, 0, 1, kWhite},
        {"tilted", 1, 1, 3, 1, kWhite},
        {"tilted the other way, faded", 1, 1, -3, 0.7, kWhite},
        {"tilted and mirrored", -1, 1, 12, 1, kWhite},
    };
    Backend& b = open();
    Canvas& c = b.canvas();
    auto draw = [&](const Case& k, bool tiled) {
        c.beginScene();
        // Six frames in three columns and two rows. The starts at 90.4 and 60.6 fall between
        // pixels, so both ways must also round alike; frame 4 goes to (340.4, 280.6).
        for (int f = 0; f < kFrames; ++f)
            c.drawSprite(tiled ? anim : single[static_cast<std::size_t>(f)], tiled ? f : 0, 90.4 + f % 3 * 250,
                         60.6 + f / 3 * 220, k.xs, k.ys, k.angle, k.blend, k.alpha);
        c.endFrame();
        return shot();
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const Image tiled = draw(k, true), each = draw(k, false);
        ASSERT_EQ(tiled.pixels.size(), each.pixels.size());
        std::size_t differ = 0, inked = 0;
        for (std::size_t i = 0; i < tiled.pixels.size(); ++i) {
            // Exact equality, without the tolerance used by the probes: a seam between tiles or an
            // edge blended twice would fail here.
            differ += !(tiled.pixels[i] == each.pixels[i]);
            inked += !(each.pixels[i] == kBlack);
        }
        EXPECT_EQ(differ, 0u);
        // Two black shots would also be equal, so the reference must show a fair amount of ink for
        // the comparison to mean anything.
        EXPECT_GT(inked, 1000u);
    }
    EXPECT_TRUE(warnings.empty());
}

} // namespace eng::sdl::testing
