// The play objects in the look of each world (frame = world - 1), and the scenery.
#include <cmath>

#include "sprites.h"
#include "style.h"

namespace art {

namespace {

constexpr float kPi = 3.14159265f;
// Many coordinates below are plain numbers laid out for this size, such as 26 for the middle, so
// changing the constant alone would not rescale the pictures.
constexpr int kCell = 52;

// Paints the full square with no ink rim, so neighbouring floor cells join up. The palette lookup
// clamps w but the switch does not: an index outside 0..4 would give the base and the faint edge
// without a pattern.
void floorTile(Img& img, int w) {
    const World& W = world(w);
    fill(img, rrect(0, 0, kCell, kCell, 0), vgrad(0, kCell, lighter(W.floorA, 0.04f), darker(W.floorA, 0.03f)));
    switch (w) {
    case 0:   // grass tufts and a flower
        for (int i = 0; i < 6; ++i) {
            // The middle hash argument keeps x and y independent of each other, and the last one
            // separates this scatter from the others.
            float x = 6 + hash01(i, 0, 11) * 40, y = 8 + hash01(i, 1, 11) * 38;
            Col c = darker(W.floorB, 0.1f);
            fill(img, capsule(x, y, x - 2, y - 5, 0.9f), c);
            fill(img, capsule(x + 2, y, x + 3, y - 6, 0.9f), c);
            fill(img, capsule(x + 4, y, x + 6, y - 4, 0.9f), c);
        }
        fill(img, circle(38, 14, 2.2f), hex(0xFFFFFF));
        fill(img, circle(38, 14, 1), hex(0xFFD23F));
        fill(img, circle(12, 40, 1.8f), hex(0xFFB3D1));
        break;
    case 1:   // ripples
        for (int i = 0; i < 3; ++i) {
            float y = 12 + i * 15;
            // Each arc's centre lies 20 below y with a radius of 20, so its crest touches y: 12,
            // 27 and 42 for the three ripples. The angles keep just the top quarter of the circle.
            fill(img, arc(18 + i * 8, y + 20, 20, 1.6f, -kPi * 0.75f, -kPi * 0.25f), withAlpha(kWhite, 0.35f));
        }
        for (int i = 0; i < 8; ++i) fill(img, circle(4 + hash01(i, 3, 5) * 44, 4 + hash01(i, 4, 5) * 44, 0.9f), darker(W.floorB, 0.15f));
        break;
    case 2: {   // sprinkles
        Col cs[] = {hex(0xFFFFFF), hex(0x7BDFF2), hex(0xFFE066), hex(0xB388EB), hex(0x8AE08A)};
        for (int i = 0; i < 9; ++i) {
            // Half a turn of angles is enough, since a sprinkle looks the same from either end.
            float x = 6 + hash01(i, 5, 3) * 40, y = 6 + hash01(i, 6, 3) * 40, a = hash01(i, 7, 3) * kPi;
            fill(img, capsule(x, y, x + std::cos(a) * 4, y + std::sin(a) * 4, 1.1f), cs[i % 5]);
        }
        break;
    }
    case 3:   // quilted fabric: weave and a stitched seam
        // The spacing of 4 divides 52 evenly, so the weave carries on into the next cell without a
        // wider or narrower gap.
        for (int y = 0; y < kCell; y += 4) fill(img, rrect(0, static_cast<float>(y), kCell, 1, 0), withAlpha(W.floorB, 0.35f));
        for (int x = 0; x < kCell; x += 4) fill(img, rrect(static_cast<float>(x), 0, 1, kCell, 0), withAlpha(W.floorB, 0.25f));
        // The seam lies 3 pixels inside each side: the far rows start at 47.6 and are 1.4 thick,
        // ending at 49.
        for (int i = 0; i < 8; ++i) {
            float t = 4 + i * 6;
            fill(img, rrect(t, 3, 3, 1.4f, 0.5f), darker(W.floorB, 0.3f));
            fill(img, rrect(t, 47.6f, 3, 1.4f, 0.5f), darker(W.floorB, 0.3f));
            fill(img, rrect(3, t, 1.4f, 3, 0.5f), darker(W.floorB, 0.3f));
            fill(img, rrect(47.6f, t, 1.4f, 3, 0.5f), darker(W.floorB, 0.3f));
        }
        break;
    case 4:   // pixels
        // Four steps of 13 fill the cell exactly. Squares whose hash exceeds 0.6 are painted 11
        // wide with a pixel free on each side, so adjacent ones stay apart.
        for (int y = 0; y < kCell; y += 13)
            for (int x = 0; x < kCell; x += 13)
                if (hash01(x, y, 9) > 0.6f) fill(img, rrect(static_cast<float>(x) + 1, static_cast<float>(y) + 1, 11, 11, 0), W.floorB);
        fill(img, rrect(26, 13, 2, 2, 0), hex(0x9EA2FF));
        fill(img, rrect(8, 40, 2, 2, 0), hex(0xFF4FD8, 0.8f));
        break;
    }
    // A faint edge keeps the grid readable.
    fill(img, subtract(rrect(0, 0, kCell, kCell, 0), rrect(1, 1, kCell - 2, kCell - 2, 0)), withAlpha(darker(W.floorA, 0.3f), 0.35f));
}

// Builds the block from layers: ink, then the shade colour over the whole inside, then the top
// face down to y = 40. The shade colour left visible from 40 to 49 becomes the front, and the
// patterns are drawn over that.
void wallTile(Img& img, int w) {
    const World& W = world(w);
    float front = 40;   // where the top face meets the front face
    Shape block = rrect(1, 1, 50, 50, 6);
    fill(img, block, kInk);
    fill(img, rrect(3, 3, 46, 46, 5), W.wallB);
    fill(img, rrect(3, 3, 46, front - 3, 5), vgrad(3, front, lighter(W.wallA, 0.12f), W.wallA));
    switch (w) {
    case 0:   // hedge: leafy bumps
        for (int i = 0; i < 9; ++i) {
            // Column comes from i % 3 and row from i / 3, so lower rows overlap upper ones. The
            // last row starts at y = 31; with up to 2 of jitter and a radius of 6.5 the leaves end
            // at 39.5, just above the front face.
            float x = 9 + (i % 3) * 17 + hash01(i, 1, 2) * 3, y = 9 + (i / 3) * 11 + hash01(i, 2, 2) * 2;
            fill(img, circle(x, y, 6.5f), darker(W.wallA, 0.12f));
            fill(img, circle(x - 1, y - 1.5f, 5), lighter(W.wallA, 0.1f));
            fill(img, circle(x - 2, y - 3, 1.6f), withAlpha(W.wallC, 0.9f));
        }
        fill(img, circle(36, 30, 2), hex(0xE63946));
        fill(img, circle(14, 19, 1.8f), hex(0xE63946));
        break;
    case 1:   // sandstone bricks
        for (int r = 0; r < 3; ++r) {
            float y = 3 + r * 12.3f;
            fill(img, rrect(3, y + 11.3f, 46, 1.4f, 0), withAlpha(W.wallB, 0.8f));
            for (int c = 0; c < 3; ++c) {
                // Odd rows shift by 8, half a brick, to stagger the joints: 19 and 35 in the first
                // row, then 11, 27 and 43. The test below drops the first row's joint at 3, which
                // would lie on the block's edge.
                float x = 3 + (r % 2 ? 8 : 0) + c * 16;
                if (x > 4 && x < 48) fill(img, rrect(x, y, 1.4f, 11.5f, 0), withAlpha(W.wallB, 0.8f));
            }
        }
        fill(img, rrect(6, 5, 16, 2, 1), withAlpha(W.wallC, 0.8f));
        break;
    case 2:   // chocolate squares
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) {
                // Two rows at a pitch of 16.5 end at 36.5, so the squares stay on the top face and
                // leave the front free for the shine at y = 43.
                float x = 5 + c * 14.3f, y = 5 + r * 16.5f;
                fill(img, rrect(x, y, 13, 15, 3), darker(W.wallA, 0.18f));
                fill(img, rrect(x + 1.2f, y + 1.2f, 10.5f, 12, 2.5f), vgrad(y, y + 14, lighter(W.wallA, 0.2f), W.wallA));
            }
        fill(img, capsule(8, 43, 44, 43, 1.6f), withAlpha(hex(0xFFFFFF), 0.35f));
        break;
    case 3:   // denim patch with stitches
        for (int i = 0; i < 7; ++i) {
            float t = 7 + i * 6;
            fill(img, rrect(t, 6, 3.2f, 1.5f, 0.7f), W.wallC);
            // The lower seam is tied to front, so it stays on the top face if that boundary moves;
            // the side stitches below use fixed positions and would need changing by hand.
            fill(img, rrect(t, front - 5, 3.2f, 1.5f, 0.7f), W.wallC);
        }
        for (int i = 0; i < 5; ++i) {
            float t = 8 + i * 6;
            fill(img, rrect(6, t, 1.5f, 3.2f, 0.7f), W.wallC);
            fill(img, rrect(44.5f, t, 1.5f, 3.2f, 0.7f), W.wallC);
        }
        for (int y = 10; y < 34; y += 3) fill(img, rrect(10, static_cast<float>(y), 32, 0.8f, 0), withAlpha(W.wallB, 0.35f));
        fill(img, circle(40, 44, 2.2f), hex(0xFFD23F));
        break;
    case 4:   // bevelled pixel block
        // Light strips along the top and left make the raised look; the darker front face already
        // shades the bottom.
        fill(img, rrect(3, 3, 46, 4, 0), W.wallC);
        fill(img, rrect(3, 3, 4, front - 3, 0), W.wallC);
        fill(img, rrect(11, 11, 8, 8, 0), lighter(W.wallA, 0.25f));
        fill(img, rrect(27, 19, 8, 8, 0), darker(W.wallA, 0.15f));
        fill(img, rrect(35, 11, 4, 4, 0), W.wallC);
        break;
    }
    // Front face shading and a shine along the top edge.
    fill(img, rrect(3, front, 46, 9, 0), withAlpha(darker(W.wallB, 0.2f), 0.35f));
    ring(img, rrect(3, 3, 46, 46, 5), 1.2f, withAlpha(kInk, 0.5f));
}

void boxTile(Img& img, int w) {
    const World& W = world(w);
    // The body leaves a margin inside the cell, 5 at the sides and 4 above and below. The glowing
    // frame of a covered goal shows through that margin, so a larger box would hide it.
    Shape body = rrect(5, 4, 42, 44, 5);
    fill(img, ellipse(26, 48, 20, 3.5f), withAlpha(kInk, 0.3f));
    stroked(img, body, vgrad(4, 48, lighter(W.boxA, 0.12f), darker(W.boxA, 0.05f)), kInk, 2.6f);
    switch (w) {
    case 0:   // wooden crate: frame and brace
        ring(img, rrect(9, 8, 34, 36, 3), 3, W.boxB);
        // The brace is drawn after the frame and in the same colour, so the two merge at the
        // corners; the pale bolts come last to stay on top.
        fill(img, capsule(12, 41, 40, 11, 2.4f), W.boxB);
        for (int i = 0; i < 3; ++i) fill(img, rrect(12, 17.0f + i * 9, 28, 1, 0), withAlpha(W.boxB, 0.5f));
        for (auto p : {Pt{9, 8}, Pt{43, 8}, Pt{9, 44}, Pt{43, 44}}) fill(img, circle(p.x, p.y, 1.6f), W.boxC);
        break;
    case 1:   // terracotta block with a sun
        fill(img, rrect(7, 20, 38, 4, 1), W.boxB);
        fill(img, circle(26, 33, 6), W.boxC);
        for (int i = 0; i < 8; ++i) {
            float a = i * kPi / 4;
            // The rays start 8 from the sun's centre with rounded ends of 1.2, so they begin at
            // 6.8 and leave a narrow gap around the disc of radius 6.
            fill(img, capsule(26 + std::cos(a) * 8, 33 + std::sin(a) * 8, 26 + std::cos(a) * 10.5f, 33 + std::sin(a) * 10.5f, 1.2f), W.boxC);
        }
        fill(img, rrect(10, 9, 32, 6, 2), withAlpha(W.boxC, 0.6f));
        break;
    case 2:   // gift box with ribbon and bow
        // Both ribbons are centred on (26, 26), the middle of the body, and cross there.
        fill(img, rrect(22, 5, 8, 42, 0), W.boxC);
        fill(img, rrect(6, 22, 40, 8, 0), W.boxC);
        for (int i = 0; i < 6; ++i) fill(img, circle(11.0f + (i % 3) * 15, 12.0f + (i / 3) * 25, 2), withAlpha(kWhite, 0.6f));
        stroked(img, ellipse(19, 9, 6, 4), W.boxC, kInk, 1.6f);
        stroked(img, ellipse(33, 9, 6, 4), W.boxC, kInk, 1.6f);
        // The knot is painted after the two loops to cover the place where they meet; the loops
        // mirror each other about x = 26.
        stroked(img, circle(26, 10, 3), darker(W.boxC, 0.15f), kInk, 1.6f);
        break;
    case 3:   // cushion: seams and buttons
        for (int i = 0; i < 6; ++i) {
            float t = 10 + i * 6;
            fill(img, rrect(t, 25, 3, 1.4f, 0.6f), W.boxC);
            fill(img, rrect(25, t - 1, 1.4f, 3, 0.6f), W.boxC);
        }
        for (auto p : {Pt{15, 15}, Pt{37, 15}, Pt{15, 37}, Pt{37, 37}}) {
            // The pale dot sits up and to the left of each button's centre, as if lit from that
            // side.
            fill(img, circle(p.x, p.y, 3), W.boxB);
            fill(img, circle(p.x - 0.8f, p.y - 0.8f, 0.8f), W.boxC);
        }
        break;
    case 4:   // pixel crate
        fill(img, rrect(9, 8, 34, 4, 0), W.boxC);
        fill(img, rrect(9, 8, 4, 36, 0), W.boxC);
        // The dark strips are painted after the light ones, so they win at the two corners where
        // both meet, top right and bottom left.
        fill(img, rrect(9, 40, 34, 4, 0), W.boxB);
        fill(img, rrect(39, 8, 4, 36, 0), W.boxB);
        for (int i = 0; i < 3; ++i) fill(img, rrect(16.0f + i * 8, 15, 4, 22, 0), W.boxB);
        // These cover the left half of each slat, leaving the right half dark, and must repeat the
        // same x positions as the loop above.
        for (int i = 0; i < 3; ++i) fill(img, rrect(16.0f + i * 8, 15, 2, 22, 0), withAlpha(W.boxC, 0.7f));
        break;
    }
    // Shine.
    fill(img, intersect(grow(body, -3), rrect(5, 4, 42, 8, 0)), withAlpha(kWhite, 0.2f));
}

// The two flags give four pictures per world: look2 picks the mark, a ring with a dot or a diamond
// with a star, and covered picks the colour and adds the frame. The mark is drawn in both states,
// after the frame, so it stays on top.
void goalTile(Img& img, int w, bool look2, bool covered) {
    const World& W = world(w);
    Col c = covered ? W.goalOn : W.goal;
    if (covered) {
        // A glowing frame filling the cell's edge, in a colour that stands off the world's floor:
        // the box on it covers the rest, so this band is all that tells a covered goal.
        fill(img, rrect(0, 0, 52, 52, 9), rgrad(26, 26, 37, withAlpha(c, 0.9f), lighter(c, 0.25f)));
        ring(img, rrect(0.5f, 0.5f, 51, 51, 9), 1, withAlpha(kInk, 0.8f));
        for (auto p : {Pt{5, 5}, Pt{47, 5}, Pt{5, 47}, Pt{47, 47}}) {
            fill(img, grow(starShape(p.x, p.y, 4.5f, 2), 1), kInk);
            fill(img, starShape(p.x, p.y, 4.5f, 2), kWhite);
        }
    }
    if (!look2) {
        // The ink ring and the narrower coloured ring follow the same circle, so ink is left
        // showing beside the colour.
        ring(img, circle(26, 26, 16), 6, kInk);
        ring(img, circle(26, 26, 16), 3.5f, c);
        fill(img, grow(circle(26, 26, 5), 1.5f), kInk);
        fill(img, circle(26, 26, 5), c);
        if (!covered)
            for (int i = 0; i < 4; ++i) {
                // Starting at 45 degrees puts the four dots towards the corners, about 15.6 from
                // the middle in x and y. A covered goal has stars in its corners and leaves the
                // dots out.
                float a = i * kPi / 2 + kPi / 4;
                fill(img, circle(26 + std::cos(a) * 22, 26 + std::sin(a) * 22, 1.8f), withAlpha(c, 0.9f));
            }
    } else {
        Shape dia = poly({{26, 7}, {45, 26}, {26, 45}, {7, 26}});
        ring(img, dia, 6, kInk);
        ring(img, dia, 3.5f, c);
        // A five-pointed star reaches 8 above its centre but about 6.5 below it, so centring it at
        // 27 makes it span 19 to 33.5 and look centred in the diamond.
        fill(img, grow(starShape(26, 27, 8, 3.6f), 1.5f), kInk);
        fill(img, starShape(26, 27, 8, 3.6f), c);
    }
}

void gateTile(Img& img, int w, bool open) {
    const World& W = world(w);
    Col post = darker(W.accent, 0.1f);
    // Two posts and a lintel.
    stroked(img, rrect(3, 3, 9, 47, 3), post, kInk, 2.4f);
    // Posts come before the lintel so that its outline runs unbroken across their tops.
    stroked(img, rrect(40, 3, 9, 47, 3), post, kInk, 2.4f);
    stroked(img, rrect(3, 3, 46, 9, 3), lighter(W.accent, 0.1f), kInk, 2.4f);
    if (!open) {
        for (int i = 0; i < 4; ++i) {
            // Four bars at 15.5, 22.5, 29.5 and 36.5 fill the gap between the posts. The open gate
            // uses the same positions with a height of 6 instead of 38, so the two pictures line
            // up when one replaces the other.
            float x = 15.5f + i * 7;
            stroked(img, rrect(x, 11, 4, 38, 2), hex(0xC9CEDB), kInk, 1.8f);
        }
        stroked(img, rrect(12, 27, 28, 5, 2), hex(0xC9CEDB), kInk, 1.8f);
        // The lock is drawn last so that it covers the bars and the crossbar behind it.
        glyph(img, Glyph::Lock, 26, 31, 18, ui::yellow);
    } else {
        // Bars pulled up into the lintel; a glow on the threshold.
        fill(img, rrect(13, 44, 26, 6, 3), withAlpha(W.goalOn, 0.8f));
        for (int i = 0; i < 4; ++i) stroked(img, rrect(15.5f + i * 7, 11, 4, 6, 2), hex(0xC9CEDB), kInk, 1.8f);
        // The i % 2 term lifts the middle spark by 6, giving heights of 30, 24 and 30.
        for (int i = 0; i < 3; ++i) fill(img, circle(18.0f + i * 8, 30.0f - (i % 2) * 6, 1.6f), withAlpha(kWhite, 0.9f));
    }
    fill(img, circle(7.5f, 7.5f, 1.5f), withAlpha(kWhite, 0.7f));
    fill(img, circle(44.5f, 7.5f, 1.5f), withAlpha(kWhite, 0.7f));
}

void exitTile(Img& img, int w) {
    const World& W = world(w);
    // A circle of radius 18 on top of a rectangle 36 wide makes a round arch, since the circle's
    // width equals the rectangle's.
    Shape door = unite(rrect(8, 18, 36, 32, 2), circle(26, 20, 18));
    door = intersect(door, rrect(0, 0, 52, 50, 0));
    stroked(img, door, lighter(W.accent, 0.05f), kInk, 2.6f);
    // The opening repeats the arch with a radius of 13, leaving a frame 5 wide at the sides and 7
    // at the top.
    Shape hole = unite(rrect(13, 22, 26, 28, 0), circle(26, 22, 13));
    fill(img, hole, vgrad(8, 50, hex(0x1B1D40), hex(0x3D2C8D)));
    // Three step lines at 38, 42 and 46 fade as they go down, with opacities of 0.25, 0.19 and
    // 0.13.
    for (int i = 0; i < 3; ++i) fill(img, rrect(15, 38.0f + i * 4, 22, 1.6f, 0.8f), withAlpha(kWhite, 0.25f - i * 0.06f));
    fill(img, grow(starShape(26, 21, 6, 2.6f), 1.2f), kInk);
    fill(img, starShape(26, 21, 6, 2.6f), ui::yellow);
}

// Paints no background, and its parts keep to the upper right of the cell, so whatever shares the
// cell can be seen around it.
void finalTile(Img& img, int w) {
    // A small pennant in the cell's top corner: the marker shares its cell with a gate or a wall.
    const World& W = world(w);
    stroked(img, rrect(41, 3, 3.5f, 24, 1.5f), hex(0xE9E3D2), kInk, 1.8f);
    Shape flag = poly({{41, 5}, {22, 11}, {41, 18}});
    stroked(img, flag, vgrad(5, 18, lighter(W.accent, 0.2f), W.accent), kInk, 2);
    fill(img, grow(starShape(35, 11.5f, 3.2f, 1.4f), 0.7f), kInk);
    fill(img, starShape(35, 11.5f, 3.2f, 1.4f), kWhite);
    // The ball goes on last, over the end of the pole, whose middle is at 42.75.
    stroked(img, circle(42.7f, 3.2f, 2.4f), ui::yellow, kInk, 1.4f);
}

// Registers one picture with five cell-sized frames and a zero origin. The frame index goes
// straight to draw as the world index, so the count of 5 must match the palette table.
void perWorld(Atlas& atlas, const std::string& name, const std::function<void(Img&, int)>& draw) {
    atlas.add({name, 5, kCell, kCell, 0, 0}, draw);
}

// --- scenery ---------------------------------------------------------------------------------

void bush(Img& img) {
    fill(img, ellipse(26, 47, 21, 4.5f), withAlpha(kInk, 0.3f));
    // The wide rounded rectangle fills in under the three circles and gives the bush a flat foot
    // at y = 46.
    Shape b = unite(unite(circle(16, 32, 13), circle(36, 32, 13)), unite(circle(26, 22, 14), rrect(6, 32, 40, 14, 6)));
    stroked(img, b, vgrad(8, 46, hex(0x6CC55A), hex(0x2F7D32)), kInk, 2.6f);
    for (int i = 0; i < 6; ++i)
        fill(img, ellipse(12 + hash01(i, 1, 4) * 28, 16 + hash01(i, 2, 4) * 24, 4, 2.4f), withAlpha(hex(0xA8E890), 0.55f));
    for (auto p : {Pt{18, 28}, Pt{33, 22}, Pt{36, 37}, Pt{22, 40}}) {
        fill(img, circle(p.x, p.y, 2.6f), kInk);
        fill(img, circle(p.x, p.y, 1.9f), hex(0xE63946));
    }
}

void camel(Img& img, int i) {
    // One turn is spread over 20 frames, the count given to the atlas in makeTiles. Other motions
    // use whole multiples of t, the tail 2 and the jaw 5, so that they too are back at the start
    // when the loop repeats; a multiple such as 1.5 would jump.
    float t = static_cast<float>(i) / 20 * 2 * kPi;
    float ox = 26, oy = 52;   // the camel stands in the cell whose corner is the origin
    Col fur = hex(0xD9A35F), furDark = hex(0xA8733B);
    fill(img, ellipse(ox + 26, oy + 48, 32, 5), withAlpha(kInk, 0.3f));
    // Legs.
    for (int k = 0; k < 4; ++k) {
        // The extra 2 for odd legs gives offsets of 6, 19, 28 and 41, so the legs stand in two
        // pairs. The odd ones use the darker fur and read as the far side.
        float x = ox + 6 + k * 11 + (k % 2 ? 2 : 0);
        stroked(img, capsule(x, oy + 20, x, oy + 46, 3), k % 2 ? furDark : fur, kInk, 2.2f);
    }
    // Tail swish.
    float tail = std::sin(t * 2) * 3;
    // The tail is drawn before the body, which covers its root; the swing is applied to the free
    // end alone.
    stroked(img, capsule(ox - 2, oy + 14, ox - 6 + tail, oy + 28, 1.8f), furDark, kInk, 1.8f);
    // Body with two humps.
    Shape body = unite(ellipse(ox + 22, oy + 18, 27, 12), unite(circle(ox + 13, oy + 6, 10), circle(ox + 31, oy + 6, 10)));
    stroked(img, body, vgrad(oy - 6, oy + 30, lighter(fur, 0.1f), fur), kInk, 2.6f);
    // A blanket.
    fill(img, intersect(body, rrect(ox + 12, oy + 8, 22, 14, 3)), hex(0xE63946));
    // Both blanket pieces are cut to the body's outline, so changing the humps reshapes them too.
    fill(img, intersect(body, rrect(ox + 12, oy + 18, 22, 3, 0)), hex(0xFFD23F));
    // Neck and head, bobbing and chewing.
    float bob = std::sin(t) * 1.5f, chew = std::sin(t * 5) > 0 ? 1.0f : 0.0f;
    // The neck's lower end is fixed and its upper end takes the bob. Head, ear, eye and mouth add
    // the same bob, and a part without it would slide across the face.
    stroked(img, capsule(ox + 44, oy + 14, ox + 52, oy - 14 + bob, 5), fur, kInk, 2.4f);
    Shape head = unite(ellipse(ox + 56, oy - 18 + bob, 10, 7), ellipse(ox + 64, oy - 14 + bob + chew * 0.6f, 6, 4.5f));
    stroked(img, head, fur, kInk, 2.4f);
    stroked(img, ellipse(ox + 50, oy - 25 + bob, 2.6f, 3.6f), furDark, kInk, 1.6f);
    fill(img, circle(ox + 57, oy - 20 + bob, 1.8f), kInk);
    fill(img, circle(ox + 57.6f, oy - 20.6f + bob, 0.6f), kWhite);
    // The mouth drops by the full chew step while the muzzle moves 0.6 of it, so the line shifts
    // against the jaw.
    fill(img, capsule(ox + 62, oy - 11 + bob + chew, ox + 67, oy - 11.5f + bob + chew, 0.7f), kInk);
}

void cloudPatch(Img& img) {
    // A wide rounded rectangle joins the three circles along the bottom, so the cloud has one
    // outline and a level base.
    Shape c = unite(unite(circle(45, 44, 22), circle(78, 34, 28)), unite(circle(110, 46, 20), rrect(26, 44, 100, 22, 11)));
    stroked(img, c, vgrad(6, 66, hex(0xFFFFFF), hex(0xDDE9F2)), kInk, 3);
    // Patches and stitches.
    fill(img, intersect(c, rrect(60, 18, 26, 22, 4)), hex(0xF2CC8F, 0.8f));
    fill(img, intersect(c, rrect(92, 40, 22, 18, 4)), hex(0xB7CBEA, 0.8f));
    // Stitches run along the first patch's top and the second's bottom edge. The second patch is
    // 22 wide, room for five stitches at a spacing of 4, hence the wrap at 5.
    for (int i = 0; i < 6; ++i) {
        fill(img, rrect(62.0f + i * 4, 17, 2.2f, 1.2f, 0.5f), darker(hex(0xF2CC8F), 0.4f));
        fill(img, rrect(94.0f + (i % 5) * 4, 57.5f, 2.2f, 1.2f, 0.5f), darker(hex(0xB7CBEA), 0.4f));
    }
}

// Draws a cloud from a 16 by 8 text map in which X marks a filled square. At 8 pixels a square,
// plus margins of 8 at the sides and 4 above and below, it fits the 144 by 72 frame set in
// makeTiles.
void cloudPixel(Img& img) {
    const int P = 8;
    const char* rows[] = {"......XXXX......", "....XXXXXXXX....", "..XXXXXXXXXXXX..", ".XXXXXXXXXXXXXXX",
                          "XXXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXXX", ".XXXXXXXXXXXXXX.", "..XX.XXXXXX.XX.."};
    // Ink squares are 2 larger on every side and go down in a pass of their own. Inking and
    // colouring in a single pass would let a later square's ink cover its neighbour's colour.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 16; ++c)
            if (rows[r][c] == 'X') fill(img, rrect(c * P + 8.0f - 2, r * P + 4.0f - 2, P + 4.0f, P + 4.0f, 0), kInk);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 16; ++c)
            if (rows[r][c] == 'X') fill(img, rrect(c * P + 8.0f, r * P + 4.0f, P, P, 0), r < 3 ? hex(0xFFFFFF) : r < 6 ? hex(0xE4E6FF) : hex(0xB9BDF5));
}

void water(Img& img, int i) {
    // Each frame shifts by 6.5, so eight frames cover one cell of 52 and the loop closes. The wave
    // rows move in opposite directions by taking the shift with either sign.
    float shift = static_cast<float>(i) / 8 * kCell;
    fill(img, rrect(0, 0, kCell, kCell, 0), vgrad(0, kCell, hex(0x4CC9F0), hex(0x3A86FF)));
    for (int row = 0; row < 3; ++row) {
        float y = 10 + row * 16;
        float off = row % 2 ? -shift : shift;
        for (int k = -1; k < 3; ++k) {
            // fmod keeps the sign of its input, so 104 is added to hold it above zero: the lowest
            // case is -26 - 45.5 + 104 = 32.5. Odd rows are also offset by 13 so their crests
            // don't line up with the others.
            float x = std::fmod(k * 26 + off + 104, 52.0f) - 26 + (row % 2) * 13;
            // The second copy, one cell to the right, brings a wave in at one edge while its twin
            // leaves at the other.
            for (float dx : {0.0f, 52.0f}) fill(img, arc(x + dx + 13, y + 6, 8, 2.2f, -kPi * 0.8f, -kPi * 0.2f), withAlpha(kWhite, 0.6f));
        }
    }
    for (int k = 0; k < 3; ++k) {
        // Sparkles travel at twice the shift, two whole cells per loop, so they also end where
        // they began. For k = 2 in frame 4, 8 + 38 + 52 = 98 wraps to x = 46.
        float x = std::fmod(8 + k * 19 + shift * 2, 52.0f), y = 6 + k * 17;
        float a = 0.5f + 0.5f * std::sin(static_cast<float>(i) / 8 * 2 * kPi + k * 2);
        fill(img, circle(x, y, 1.2f), withAlpha(kWhite, a));
    }
}

void smallTree(Img& img, int i) {
    // The divisor 9 is the frame count given to the atlas; the sine completes one swing of 2.5
    // pixels to either side.
    float sway = std::sin(static_cast<float>(i) / 9 * 2 * kPi) * 2.5f;
    float oy = 28;   // the tree's cell starts here; the crown reaches above it
    fill(img, ellipse(26, oy + 47, 15, 4), withAlpha(kInk, 0.3f));
    // The foot of the trunk stays still and its top follows 0.3 of the sway, so it seems to bend
    // under the crown.
    stroked(img, poly({{22, oy + 46}, {30, oy + 46}, {28.5f + sway * 0.3f, oy + 14}, {23.5f + sway * 0.3f, oy + 14}}), hex(0x8B5A2B), kInk, 2.2f);
    Shape crown = unite(unite(circle(26 + sway, oy - 4, 15), circle(15 + sway, oy + 8, 11)), circle(37 + sway, oy + 8, 11));
    stroked(img, crown, vgrad(oy - 20, oy + 20, hex(0x7BD66A), hex(0x2F8A3B)), kInk, 2.6f);
    fill(img, ellipse(21 + sway, oy - 10, 6, 3.5f), withAlpha(hex(0xCFF7B6), 0.6f));
    for (auto p : {Pt{18, oy + 6}, Pt{33, oy - 2}, Pt{30, oy + 12}}) {
        // Fruit and highlight take the full sway like the crown's circles, so they stay fixed to
        // the leaves.
        fill(img, circle(p.x + sway, p.y, 2.6f), kInk);
        fill(img, circle(p.x + sway, p.y, 1.9f), hex(0xFF9F1C));
    }
}

void pixelObstacle(Img& img, int i) {
    // Runs from 0 to 1 and back once in nine frames, starting at 0.5. It drives the colour, the
    // size of the halo and the height of the tip, so the three change together.
    float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(i) / 9 * 2 * kPi);
    // The cell begins 20 pixels down, matching the origin and the extra height given in makeTiles;
    // the crystal rises into the space above.
    float oy = 20;
    fill(img, ellipse(26, oy + 47, 16, 4), withAlpha(kInk, 0.35f));
    // A pixel crystal on a block base.
    stroked(img, rrect(10, oy + 30, 32, 16, 2), hex(0x5B5FC7), kInk, 2.4f);
    fill(img, rrect(12, oy + 32, 28, 4, 0), hex(0x9EA2FF));
    Col glow = mix(hex(0xFF4FD8), hex(0x00E5FF), pulse);
    Shape crystal = poly({{26, oy - 18 + pulse * 2}, {38, oy - 2}, {33, oy + 31}, {19, oy + 31}, {14, oy - 2}});
    // The halo grows from 4 to 7 pixels around the crystal and is painted first, so the crystal
    // stays sharp in front of it.
    fill(img, grow(crystal, 4 + pulse * 3), withAlpha(glow, 0.25f));
    stroked(img, crystal, vgrad(oy - 18, oy + 31, lighter(glow, 0.5f), glow), kInk, 2.4f);
    fill(img, poly({{26, oy - 12 + pulse * 2}, {30, oy}, {26, oy + 26}}), withAlpha(kWhite, 0.45f));
    for (int k = 0; k < 3; ++k) {
        // An offset of 2.1 radians is close to a third of a turn, which spreads the three sparks
        // evenly. They go round a flattened circle once per loop and are drawn in front of the
        // crystal throughout.
        float a = static_cast<float>(i) / 9 * 2 * kPi + k * 2.1f;
        float x = 26 + std::cos(a) * 18, y = oy + 8 + std::sin(a) * 10;
        fill(img, rrect(x - 1.5f, y - 1.5f, 3, 3, 0), withAlpha(kWhite, 0.9f));
    }
}

void sunRays(Img& img, int i) {
    // Twelve rays are 30 degrees apart, so turning by 3 degrees a frame puts each on its
    // neighbour's place after ten frames. A different ray count needs the same angle changed here
    // and in the loop.
    float rot = static_cast<float>(i) / 10 * (kPi / 6);
    for (int k = 0; k < 12; ++k) {
        float a = rot + k * kPi / 6 - kPi / 2;
        float a0 = a - 0.09f, a1 = a + 0.09f;
        // The rays start from the image's corner, so those pointing right and down are the ones
        // seen. Their far ends at 420 don't show, because the gradient has faded to nothing at
        // 300.
        Shape ray = poly({{0, 0}, {std::cos(a0) * 420, std::sin(a0) * 420}, {std::cos(a1) * 420, std::sin(a1) * 420}});
        fill(img, ray, rgrad(0, 0, 300, withAlpha(hex(0xFFF3B0), 0.45f), withAlpha(hex(0xFFF3B0), 0.0f)));
    }
    fill(img, circle(0, 0, 70), rgrad(0, 0, 70, withAlpha(hex(0xFFFBE0), 0.7f), withAlpha(hex(0xFFE066), 0.0f)));
}

void lightning(Img& img, int i) {
    if (i == 0) return;   // rests invisible between flashes
    // Frames 1 and 2 are at full strength, then the flash falls in even steps: 0.46 in frame 3 and
    // 0.09 in frame 7. The next frame would be zero, which leads into the empty frame 0.
    float a = i <= 2 ? 0.55f : 0.55f * (8 - i) / 6.0f;
    fill(img, rrect(0, 0, 832, 520, 0), withAlpha(hex(0xEEF4FF), a * 0.5f));
    if (i <= 4) {
        // The outline runs down one side of the bolt to its tip at (400, 420) and back up the
        // other. It starts 10 above the image so that the top edge cuts it off cleanly.
        std::vector<Pt> bolt{{520, -10}, {470, 120}, {505, 125}, {440, 260}, {478, 262}, {400, 420}, {530, 220}, {492, 216}, {560, 100}, {528, 96}, {580, -10}};
        // The bolt shows in frames 1 to 4, at half strength in the last two; after that the fading
        // sheet of light remains alone.
        float ba = i <= 2 ? 1.0f : 0.5f;
        fill(img, grow(poly(bolt), 6), withAlpha(hex(0xB8D8FF), 0.4f * ba));
        fill(img, poly(bolt), withAlpha(hex(0xFFFFFF), 0.95f * ba));
    }
}

void exitArrow(Img& img, int i) {
    float bob = std::sin(static_cast<float>(i) / 8 * 2 * kPi) * 5;
    // This uses the same sine as the bob, so the glow is strongest, 0.55 in frame 2, when the
    // arrow is lowest and nearest the ground.
    float glowA = 0.35f + 0.2f * std::sin(static_cast<float>(i) / 8 * 2 * kPi);
    fill(img, ellipse(26, 46, 16, 4), withAlpha(ui::yellow, glowA));
    glyph(img, Glyph::ArrowDown, 26, 24 + bob, 34, ui::yellow);
}

}  // namespace

void makeTiles(Atlas& atlas) {
    perWorld(atlas, "sChao", floorTile);
    perWorld(atlas, "sParede", wallTile);
    perWorld(atlas, "sMonte", boxTile);
    // The two flags passed to goalTile are look2 and then covered, so these four entries go
    // through each combination once.
    perWorld(atlas, "sFechado", [](Img& img, int w) { goalTile(img, w, false, false); });
    perWorld(atlas, "sAberto", [](Img& img, int w) { goalTile(img, w, false, true); });
    perWorld(atlas, "sFechado2", [](Img& img, int w) { goalTile(img, w, true, false); });
    perWorld(atlas, "sAberto2", [](Img& img, int w) { goalTile(img, w, true, true); });
    perWorld(atlas, "sPortaoFechado", [](Img& img, int w) { gateTile(img, w, false); });
    perWorld(atlas, "sPortaoAberto", [](Img& img, int w) { gateTile(img, w, true); });
    perWorld(atlas, "sSaidaFase", exitTile);
    perWorld(atlas, "sFinal", finalTile);
    // Frame counts here and the divisors inside the drawing functions must agree, 8 for this
    // arrow; a mismatch would make the animation jump where it repeats.
    atlas.add({"sSeta", 8, kCell, kCell, 0, 0}, exitArrow);

    atlas.add({"sMoitaInterna", 1, kCell, kCell, 0, 0}, [](Img& img, int) { bush(img); });
    // Two cells wide and high, with the origin at (26, 52), the same offset as ox and oy in camel,
    // so the legs stand in the cell that starts there.
    atlas.add({"sCamelo", 20, 104, 104, 26, 52}, camel);
    // Both clouds have their origin at the middle of the frame, unlike the cell-based pictures,
    // which are placed by a cell's corner.
    atlas.add({"sNuvemMundo4", 1, 150, 80, 75, 40}, [](Img& img, int) { cloudPatch(img); });
    atlas.add({"sNuvemMundo5", 1, 144, 72, 72, 36}, [](Img& img, int) { cloudPixel(img); });
    atlas.add({"sAnimaAgua", 8, kCell, kCell, 0, 0}, water);
    // The height is one cell plus the 28 pixels that the crown needs above it, and the origin
    // skips those 28. It must change together with oy in smallTree.
    atlas.add({"sArvorezinha1", 9, kCell, 80, 0, 28}, smallTree);
    atlas.add({"sObstaculoInterno1Mundo5", 9, kCell, 72, 0, 20}, pixelObstacle);
    atlas.add({"sRaiosDeSol", 10, 300, 300, 0, 0}, sunRays);
    // The frame is 16 by 10 cells of 52, and lightning fills this same 832 by 520 area by number,
    // so both places need the same size.
    atlas.add({"sChuva", 8, 832, 520, 0, 0}, lightning);
}

}  // namespace art
