/*
 * Holds the shared look of the art: ink and UI colours, five world palettes, button and panel
 * bodies, symbols, text styles and flags. Drawing follows one path: small shapes are built from
 * fractions of a size, joined or clipped into one shape, then filled onto the image, ink first and
 * colour after, because later fills cover earlier ones. The shape builders return shapes and paint
 * nothing, so callers can combine them before filling. The only state is constant colour data, set
 * once at start-up.
 */
#include "style.h"

#include <algorithm>
#include <cmath>

namespace art {

// The extern declarations in the header give these constants external linkage; a plain
// namespace-scope const would be private to this source file.
const Col kInk = hex(0x2B2040);
const Col kCream = hex(0xFFF6E0);
const Col kWhite = hex(0xFFFFFF);

namespace ui {
const Col orange = hex(0xFF9F1C), teal = hex(0x2EC4B6), blue = hex(0x3A86FF), red = hex(0xE63946),
          green = hex(0x57CC99), purple = hex(0x9B5DE5), yellow = hex(0xFFD23F), pink = hex(0xFF70A6),
          grey = hex(0x9AA0B4);
}

namespace {
constexpr float kPi = 3.14159265f;

// The values are matched to World's fields by position alone: name, two floor, three wall and
// three box colours, goal, covered goal, accent, sky. Inserting or moving a field in World without
// reordering every row would silently shift the colours.
const World kWorlds[5] = {
    {"Grass land", hex(0x8FD16A), hex(0x7BC257), hex(0x4E9F4A), hex(0x357A38), hex(0x79C66B), hex(0xD0924F),
     hex(0x99632F), hex(0xF0C27F), hex(0xFFE066), hex(0xFFD23F), hex(0xE76F51), hex(0x9EE3FF)},
    {"Sand land", hex(0xF3D99A), hex(0xE7C67A), hex(0xD9A45B), hex(0xAF7637), hex(0xF2CD8F), hex(0xC8643B),
     hex(0x953F22), hex(0xF2A27A), hex(0x2EC4B6), hex(0x8CFFF0), hex(0x3A86FF), hex(0xFFD59E)},
    {"Candy land", hex(0xFFD3EA), hex(0xFFBADB), hex(0x8E4C2C), hex(0x5E2F1B), hex(0xC07A50), hex(0x7BDFF2),
     hex(0x45ADC6), hex(0xF25F5C), hex(0xFF5DA2), hex(0x8BE04E), hex(0x9B5DE5), hex(0xFFC8E6)},
    {"Patch land", hex(0xEBDCAF), hex(0xDCC48E), hex(0x56749F), hex(0x3A527A), hex(0xB7CBEA), hex(0xE07A5F),
     hex(0xAF543F), hex(0xF2CC8F), hex(0x6FAE8E), hex(0x5CC8FF), hex(0xE07A5F), hex(0xCDE7E7)},
    {"Pixel land", hex(0x2E3163), hex(0x383C78), hex(0x5B5FC7), hex(0x363A8C), hex(0x9EA2FF), hex(0xFFB000),
     hex(0xC27C00), hex(0xFFE08A), hex(0x00E5FF), hex(0x7CFF6B), hex(0xFF4FD8), hex(0x1B1D40)},
};
}  // namespace

// An index outside 0..4 is pulled to the nearest end, so -1 gives the first palette and 7 the
// last. The reference points into the constant table and stays valid for the whole run.
const World& world(int index) { return kWorlds[std::clamp(index, 0, 4)]; }

// The face is shorter than the button by its depth, a tenth of the height held between 3 and 6.
// With h = 40 the depth is 4: the face spans y to y + 36 when raised and y + 4 to y + 40 when
// pressed, so its height never changes, just its position.
Box buttonFace(float x, float y, float w, float h, bool pressed) {
    float depth = std::clamp(h * 0.1f, 3.0f, 6.0f);
    return {x, y + (pressed ? depth : 0), w, h - depth};
}

void buttonBody(Img& img, float x, float y, float w, float h, float r, Col base, bool pressed) {
    // This must stay the same formula as in buttonFace, since the foot below is placed with this
    // depth and the face with the other one.
    float depth = std::clamp(h * 0.1f, 3.0f, 6.0f);
    // Shapes are inset by half the line width and the ink is grown by the same half, so the
    // outline ends on the given box. With h = 50 the line is 3 wide, the shape starts 1.5 inside
    // and the ink brings it back to the edge.
    float lw = std::clamp(h * 0.06f, 2.0f, 4.0f);
    Box f = buttonFace(x, y, w, h, pressed);
    Shape face = rrect(f.x + lw / 2, f.y + lw / 2, f.w - lw, f.h - lw, r);
    // The foot is exactly where the face lands when pressed, which is why the pressed branch can
    // leave it out.
    Shape foot = rrect(x + lw / 2, y + depth + lw / 2, w - lw, h - depth - lw, r);
    if (!pressed) {
        // Face and foot are inked as one union, so a single rim runs round both. The face is
        // painted over the foot afterwards, leaving a dark strip as tall as the depth along the
        // bottom.
        fill(img, grow(unite(face, foot), lw / 2), kInk);
        fill(img, grow(foot, -lw / 2), darker(base, 0.35f));
    } else {
        fill(img, grow(face, lw / 2), kInk);
    }
    // A pressed face is darker at both ends of its gradient, so it reads as shaded even where the
    // small shift is hard to see.
    Col top = pressed ? darker(base, 0.08f) : lighter(base, 0.18f);
    Col bottom = pressed ? darker(base, 0.2f) : darker(base, 0.06f);
    fill(img, grow(face, -lw / 2), vgrad(f.y, f.y + f.h, top, bottom));
    // Gloss on the upper half.
    Shape gloss = intersect(grow(face, -lw * 1.4f), rrect(f.x, f.y, f.w, f.h * 0.45f, r));
    // The gloss is clipped to the face inside its rim so it can't lighten the ink, and it is about
    // half as strong when pressed.
    fill(img, gloss, withAlpha(kWhite, pressed ? 0.12f : 0.25f));
}

void panel(Img& img, float x, float y, float w, float h, float r, Col top, Col bottom) {
    Shape s = rrect(x + 2, y + 2, w - 4, h - 4, r);
    // The shadow goes down first so that the body covers most of it. Shifted by 5, it reaches y +
    // h + 3, so the image needs a little room below the panel's box.
    fill(img, place(s, 0, 5), withAlpha(kInk, 0.25f));
    stroked(img, s, vgrad(y, y + h, top, bottom), kInk, 4);
    ring(img, grow(s, -6), 2, withAlpha(kWhite, 0.35f));
}

// Ten corners, 36 degrees apart, alternate between the outer and inner radius. Subtracting a
// quarter turn puts the first tip straight up, because y grows downwards: with rotation 0 it lies
// at (cx, cy - outer).
Shape starShape(float cx, float cy, float outer, float inner, float rotation) {
    std::vector<Pt> pts;
    for (int i = 0; i < 10; ++i) {
        float a = rotation - kPi / 2 + i * kPi / 5;
        float r = i % 2 ? inner : outer;
        pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    return poly(pts);
}

// Cuts a ring with a pie slice. The radius must exceed half the width for the ring to have a hole,
// and the sweep should stay within one turn so that the slice doesn't overlap itself.
Shape arc(float cx, float cy, float r, float width, float a0, float a1) {
    Shape band = subtract(circle(cx, cy, r + width / 2), circle(cx, cy, r - width / 2));
    std::vector<Pt> wedge{{cx, cy}};
    int steps = 24;
    // The slice reaches twice the ring's outer radius, so the straight edges between its 25 rim
    // points stay well outside the band. Even for a full turn, with steps of 15 degrees, they dip
    // by less than 1 percent.
    float R = r * 2 + width;
    for (int i = 0; i <= steps; ++i) {
        float a = a0 + (a1 - a0) * i / steps;
        wedge.push_back({cx + std::cos(a) * R, cy + std::sin(a) * R});
    }
    return intersect(band, poly(wedge));
}

namespace {

Shape arrowShape(float cx, float cy, float s, float angle) {
    // Pointing right, then turned.
    std::vector<Pt> pts{{-0.42f, -0.16f}, {0.02f, -0.16f}, {0.02f, -0.40f}, {0.46f, 0.0f},
                        {0.02f, 0.40f},   {0.02f, 0.16f},  {-0.42f, 0.16f}};
    // With y growing downwards a positive angle turns clockwise: at a quarter turn the tip (0.46,
    // 0) lands at (cx, cy + 0.46 s), which is the down arrow.
    float c = std::cos(angle), sn = std::sin(angle);
    for (auto& p : pts) {
        float x = p.x * s, y = p.y * s;
        p = {cx + x * c - y * sn, cy + x * sn + y * c};
    }
    return poly(pts);
}

Shape personShape(float cx, float cy, float s) {
    Shape head = circle(cx, cy - s * 0.22f, s * 0.2f);
    // The clip cuts the ellipse off at cy + 0.38 s, giving round shoulders and a flat base.
    Shape body = intersect(ellipse(cx, cy + s * 0.34f, s * 0.34f, s * 0.34f), rrect(cx - s, cy - s * 0.02f, 2 * s, s * 0.4f, 0));
    return unite(head, body);
}

// The ink shows lw beyond the shape on every side, so a symbol ends up slightly larger than its
// own geometry. Parts that should look like one piece must be united before the call, or ink lines
// appear where they meet.
void inked(Img& img, const Shape& s, Col c, float lw) {
    fill(img, grow(s, lw), kInk);
    fill(img, s, c);
}

}  // namespace

void glyph(Img& img, Glyph g, float cx, float cy, float s, Col c) {
    // The rim is 9 percent of the size but at least 1.5 pixels, a floor that takes over below
    // about 17 pixels. The switch has no default, so a new symbol draws nothing until it gets its
    // own case.
    float lw = std::max(1.5f, s * 0.09f);
    switch (g) {
    case Glyph::ArrowLeft: inked(img, arrowShape(cx, cy, s, kPi), c, lw); break;
    case Glyph::ArrowRight: inked(img, arrowShape(cx, cy, s, 0), c, lw); break;
    case Glyph::ArrowUp: inked(img, arrowShape(cx, cy, s, -kPi / 2), c, lw); break;
    case Glyph::ArrowDown: inked(img, arrowShape(cx, cy, s, kPi / 2), c, lw); break;
    case Glyph::Play:
        inked(img, grow(poly({{cx - s * 0.26f, cy - s * 0.36f}, {cx + s * 0.38f, cy}, {cx - s * 0.26f, cy + s * 0.36f}}), -s * 0.04f),
              c, lw);
        break;
    case Glyph::Pause:
        inked(img, rrect(cx - s * 0.32f, cy - s * 0.36f, s * 0.22f, s * 0.72f, s * 0.05f), c, lw);
        inked(img, rrect(cx + s * 0.10f, cy - s * 0.36f, s * 0.22f, s * 0.72f, s * 0.05f), c, lw);
        break;
    case Glyph::Restart:
    case Glyph::Undo: {
        bool undo = g == Glyph::Undo;
        float r = s * 0.27f, w = s * 0.14f, hs = s * 0.2f;
        float ocx = undo ? cx + s * 0.04f : cx, ocy = cy + s * 0.03f;
        // The arc runs clockwise from a0 to a1; the head sits on one end along the tangent.
        float a0 = undo ? -kPi / 2 : -kPi * 0.3f, a1 = undo ? kPi / 2 : kPi * 1.3f;
        float ha = undo ? a0 : a1, dir = undo ? -1.0f : 1.0f;
        float px = ocx + std::cos(ha) * r, py = ocy + std::sin(ha) * r;
        float tx = -std::sin(ha) * dir, ty = std::cos(ha) * dir, nx = std::cos(ha), ny = std::sin(ha);
        // The head's base lies along the radius, hs to either side of the band's middle, and its
        // tip lies 1.2 hs along the tangent.
        Shape head = poly({{px + nx * hs, py + ny * hs}, {px + tx * hs * 1.2f, py + ty * hs * 1.2f}, {px - nx * hs, py - ny * hs}});
        Shape all = unite(arc(ocx, ocy, r, w, a0, a1), head);
        // The tail leaves the lower end of the half circle; its radius of w / 2 matches the band's
        // width, so the join is smooth.
        if (undo) all = unite(all, capsule(ocx, ocy + r, ocx - s * 0.22f, ocy + r, w / 2));
        inked(img, all, c, lw);
        break;
    }
    case Glyph::Close:
        inked(img, unite(capsule(cx - s * 0.3f, cy - s * 0.3f, cx + s * 0.3f, cy + s * 0.3f, s * 0.09f),
                         capsule(cx - s * 0.3f, cy + s * 0.3f, cx + s * 0.3f, cy - s * 0.3f, s * 0.09f)),
              c, lw);
        break;
    case Glyph::Check:
        inked(img, unite(capsule(cx - s * 0.34f, cy + s * 0.02f, cx - s * 0.1f, cy + s * 0.28f, s * 0.09f),
                         capsule(cx - s * 0.1f, cy + s * 0.28f, cx + s * 0.36f, cy - s * 0.3f, s * 0.09f)),
              c, lw);
        break;
    case Glyph::Star: inked(img, starShape(cx, cy + s * 0.04f, s * 0.48f, s * 0.22f), c, lw); break;
    case Glyph::Trophy: {
        Shape cup = intersect(circle(cx, cy - s * 0.22f, s * 0.3f), rrect(cx - s, cy - s * 0.38f, 2 * s, s * 0.5f, 0));
        Shape top = rrect(cx - s * 0.3f, cy - s * 0.42f, s * 0.6f, s * 0.2f, s * 0.04f);
        Shape handles = unite(arc(cx - s * 0.3f, cy - s * 0.2f, s * 0.12f, s * 0.07f, kPi * 0.5f, kPi * 1.5f),
                              arc(cx + s * 0.3f, cy - s * 0.2f, s * 0.12f, s * 0.07f, -kPi * 0.5f, kPi * 0.5f));
        Shape stem = rrect(cx - s * 0.06f, cy + s * 0.05f, s * 0.12f, s * 0.2f, 0);
        Shape base = rrect(cx - s * 0.24f, cy + s * 0.24f, s * 0.48f, s * 0.14f, s * 0.04f);
        inked(img, unite(unite(unite(cup, top), unite(handles, stem)), base), c, lw);
        break;
    }
    case Glyph::Podium: {
        // The three bars share one base line: top plus height is 0.36 s for each, and a changed
        // top needs its height changed with it.
        Shape a = rrect(cx - s * 0.42f, cy - s * 0.02f, s * 0.26f, s * 0.38f, s * 0.03f);
        Shape b = rrect(cx - s * 0.13f, cy - s * 0.34f, s * 0.26f, s * 0.7f, s * 0.03f);
        Shape d = rrect(cx + s * 0.16f, cy + s * 0.12f, s * 0.26f, s * 0.24f, s * 0.03f);
        inked(img, unite(unite(a, b), d), c, lw);
        break;
    }
    case Glyph::SpeakerOn:
    case Glyph::SpeakerOff: {
        Shape box = rrect(cx - s * 0.42f, cy - s * 0.14f, s * 0.18f, s * 0.28f, s * 0.03f);
        Shape cone = poly({{cx - s * 0.3f, cy - s * 0.14f}, {cx - s * 0.04f, cy - s * 0.38f}, {cx - s * 0.04f, cy + s * 0.38f},
                           {cx - s * 0.3f, cy + s * 0.14f}});
        Shape sp = unite(box, cone);
        if (g == Glyph::SpeakerOn) {
            sp = unite(sp, arc(cx + s * 0.02f, cy, s * 0.16f, s * 0.08f, -kPi * 0.3f, kPi * 0.3f));
            sp = unite(sp, arc(cx + s * 0.02f, cy, s * 0.32f, s * 0.08f, -kPi * 0.32f, kPi * 0.32f));
        } else {
            sp = unite(sp, capsule(cx + s * 0.08f, cy - s * 0.16f, cx + s * 0.38f, cy + s * 0.16f, s * 0.06f));
            sp = unite(sp, capsule(cx + s * 0.08f, cy + s * 0.16f, cx + s * 0.38f, cy - s * 0.16f, s * 0.06f));
        }
        inked(img, sp, c, lw);
        break;
    }
    case Glyph::Person: inked(img, personShape(cx, cy, s), c, lw); break;
    case Glyph::TwoPeople:
        // The rear figure is drawn first, smaller and a quarter of the way to ink, so the front
        // one overlaps it and stands out.
        inked(img, personShape(cx + s * 0.2f, cy - s * 0.04f, s * 0.8f), mix(c, kInk, 0.25f), lw);
        inked(img, personShape(cx - s * 0.18f, cy + s * 0.04f, s * 0.85f), c, lw);
        break;
    case Glyph::TwoPads:
        inked(img, personShape(cx + s * 0.22f, cy - s * 0.1f, s * 0.62f), mix(c, kInk, 0.25f), lw);
        inked(img, personShape(cx - s * 0.2f, cy - s * 0.08f, s * 0.66f), c, lw);
        // The pads come from this same function at 0.36 of the size, so their rim is worked out
        // again for the smaller size; the Gamepad case doesn't recurse further.
        glyph(img, Glyph::Gamepad, cx - s * 0.22f, cy + s * 0.32f, s * 0.36f, c);
        glyph(img, Glyph::Gamepad, cx + s * 0.24f, cy + s * 0.32f, s * 0.36f, c);
        break;
    case Glyph::Swap: {
        Shape top = unite(capsule(cx - s * 0.3f, cy - s * 0.14f, cx + s * 0.14f, cy - s * 0.14f, s * 0.07f),
                          poly({{cx + s * 0.1f, cy - s * 0.32f}, {cx + s * 0.42f, cy - s * 0.14f}, {cx + s * 0.1f, cy + s * 0.04f}}));
        Shape bottom = unite(capsule(cx + s * 0.3f, cy + s * 0.18f, cx - s * 0.14f, cy + s * 0.18f, s * 0.07f),
                             poly({{cx - s * 0.1f, cy}, {cx - s * 0.42f, cy + s * 0.18f}, {cx - s * 0.1f, cy + s * 0.36f}}));
        inked(img, unite(top, bottom), c, lw);
        break;
    }
    case Glyph::Gamepad: {
        Shape body = unite(rrect(cx - s * 0.42f, cy - s * 0.2f, s * 0.84f, s * 0.36f, s * 0.16f),
                           unite(circle(cx - s * 0.3f, cy + s * 0.12f, s * 0.14f), circle(cx + s * 0.3f, cy + s * 0.12f, s * 0.14f)));
        inked(img, body, c, lw * 0.8f);
        Col d = kInk;
        fill(img, rrect(cx - s * 0.32f, cy - s * 0.04f, s * 0.2f, s * 0.06f, 0), d);
        fill(img, rrect(cx - s * 0.25f, cy - s * 0.11f, s * 0.06f, s * 0.2f, 0), d);
        fill(img, circle(cx + s * 0.2f, cy - s * 0.01f, s * 0.05f), d);
        fill(img, circle(cx + s * 0.3f, cy + s * 0.06f, s * 0.05f), d);
        break;
    }
    case Glyph::Hand: {
        Shape palm = rrect(cx - s * 0.2f, cy - s * 0.02f, s * 0.42f, s * 0.4f, s * 0.14f);
        Shape finger = capsule(cx - s * 0.1f, cy - s * 0.36f, cx - s * 0.1f, cy + s * 0.05f, s * 0.09f);
        Shape others = unite(capsule(cx + s * 0.04f, cy - s * 0.06f, cx + s * 0.04f, cy + s * 0.1f, s * 0.075f),
                             capsule(cx + s * 0.16f, cy - s * 0.02f, cx + s * 0.16f, cy + s * 0.1f, s * 0.07f));
        Shape thumb = capsule(cx - s * 0.2f, cy + s * 0.12f, cx - s * 0.34f, cy + s * 0.0f, s * 0.07f);
        inked(img, unite(unite(palm, finger), unite(others, thumb)), c, lw);
        break;
    }
    case Glyph::Globe: {
        inked(img, circle(cx, cy, s * 0.4f), c, lw);
        Col d = withAlpha(kInk, 0.85f);
        float w = std::max(1.5f, s * 0.05f);
        Shape inside = circle(cx, cy, s * 0.4f);
        fill(img, intersect(grow(subtract(ellipse(cx, cy, s * 0.19f, s * 0.4f), ellipse(cx, cy, s * 0.19f - w, s * 0.4f - w)), 0), inside), d);
        fill(img, rrect(cx - s * 0.4f, cy - w / 2, s * 0.8f, w, 0), d);
        // At 0.2 s from the middle the disc is just 0.35 s wide to either side, less than the
        // bar's 0.4 s, so the bar must be clipped.
        fill(img, intersect(rrect(cx - s * 0.4f, cy - s * 0.2f - w / 2, s * 0.8f, w, 0), inside), d);
        fill(img, intersect(rrect(cx - s * 0.4f, cy + s * 0.2f - w / 2, s * 0.8f, w, 0), inside), d);
        fill(img, rrect(cx - w / 2, cy - s * 0.4f, w, s * 0.8f, 0), d);
        break;
    }
    case Glyph::Chat: {
        Shape bubble = unite(rrect(cx - s * 0.42f, cy - s * 0.34f, s * 0.84f, s * 0.56f, s * 0.18f),
                             poly({{cx - s * 0.22f, cy + s * 0.12f}, {cx - s * 0.3f, cy + s * 0.4f}, {cx + s * 0.04f, cy + s * 0.16f}}));
        inked(img, bubble, c, lw);
        for (int i = -1; i <= 1; ++i) fill(img, circle(cx + i * s * 0.2f, cy - s * 0.06f, s * 0.06f), kInk);
        break;
    }
    case Glyph::Lock: {
        Shape shackle = arc(cx, cy - s * 0.1f, s * 0.2f, s * 0.1f, kPi, 2 * kPi);
        // The legs carry on the ends of the half ring: its band runs from 0.15 s to 0.25 s off
        // centre, the same span as each leg, and they reach into the body.
        Shape legs = unite(rrect(cx - s * 0.25f, cy - s * 0.12f, s * 0.1f, s * 0.14f, 0), rrect(cx + s * 0.15f, cy - s * 0.12f, s * 0.1f, s * 0.14f, 0));
        Shape body = rrect(cx - s * 0.34f, cy - s * 0.02f, s * 0.68f, s * 0.46f, s * 0.08f);
        inked(img, unite(unite(shackle, legs), body), c, lw);
        fill(img, unite(circle(cx, cy + s * 0.16f, s * 0.07f), rrect(cx - s * 0.03f, cy + s * 0.16f, s * 0.06f, s * 0.14f, s * 0.02f)), kInk);
        break;
    }
    case Glyph::Gear: {
        Shape g0 = circle(cx, cy, s * 0.3f);
        for (int i = 0; i < 8; ++i) {
            float a = i * kPi / 4;
            g0 = unite(g0, capsule(cx + std::cos(a) * s * 0.25f, cy + std::sin(a) * s * 0.25f, cx + std::cos(a) * s * 0.38f,
                                   cy + std::sin(a) * s * 0.38f, s * 0.08f));
        }
        // The hole is cut before inking, so the rim also grows inwards and narrows it. At s = 40 a
        // hole of radius 4.8 loses 3.6 to ink.
        inked(img, subtract(g0, circle(cx, cy, s * 0.12f)), c, lw);
        break;
    }
    case Glyph::Back: {
        Shape a = arc(cx + s * 0.02f, cy + s * 0.06f, s * 0.24f, s * 0.13f, -kPi * 0.5f, kPi * 0.5f);
        // Both bars line up with the half ring's band, whose middle lies at -0.18 s and 0.30 s
        // with a width of 0.13 s. Changing the arc means moving them too.
        Shape bar = unite(rrect(cx - s * 0.2f, cy - s * 0.245f, s * 0.24f, s * 0.13f, 0), rrect(cx - s * 0.3f, cy + s * 0.235f, s * 0.34f, s * 0.13f, 0));
        Shape head = poly({{cx - s * 0.14f, cy - s * 0.44f}, {cx - s * 0.42f, cy - s * 0.18f}, {cx - s * 0.14f, cy + s * 0.08f}});
        inked(img, unite(unite(a, bar), head), c, lw);
        break;
    }
    case Glyph::Question:
    case Glyph::Info: {
        // These two are drawn as text, and the size is cut to a whole number: s = 30 gives 28. The
        // outline is then raised to at least 2, above labelText's own minimum of 1.
        TextStyle st = labelText(static_cast<int>(s * 0.95f), c);
        st.outline = std::max(2.0f, s * 0.07f);
        text(img, g == Glyph::Question ? "?" : "i", cx, cy, st);
        break;
    }
    }
}

TextStyle titleText(int size, Col color) {
    TextStyle st;
    st.size = size;
    st.bold = true;
    st.color = color;
    // Minimums keep the rim and drop visible at small sizes: at 20 both are 2, while at 50 they
    // are 4.5 and 4.
    st.outline = std::max(2.0f, size * 0.09f);
    st.outlineColor = kInk;
    st.shadow = std::max(2.0f, size * 0.08f);
    st.shadowColor = withAlpha(kInk, 0.45f);
    return st;
}

// Unlike titleText this sets no shadow, so those fields keep TextStyle's defaults.
TextStyle labelText(int size, Col color) {
    TextStyle st;
    st.size = size;
    st.bold = true;
    st.color = color;
    st.outline = std::max(1.0f, size * 0.07f);
    st.outlineColor = kInk;
    return st;
}

void flagUK(Img& img, float x, float y, float w, float h) {
    Shape area = rrect(x, y, w, h, h * 0.08f);
    fill(img, area, hex(0x012169));
    float t = h * 0.12f;
    // Order makes the flag: white diagonals, thinner red ones on top, then the white cross and the
    // red cross over them. Clipping to the area cuts off the round capsule ends at the corners.
    fill(img, intersect(area, unite(capsule(x, y, x + w, y + h, t), capsule(x, y + h, x + w, y, t))), kWhite);
    fill(img, intersect(area, unite(capsule(x, y, x + w, y + h, t * 0.4f), capsule(x, y + h, x + w, y, t * 0.4f))), hex(0xC8102E));
    fill(img, intersect(area, unite(rrect(x, y + h / 2 - h * 0.17f, w, h * 0.34f, 0), rrect(x + w / 2 - h * 0.17f, y, h * 0.34f, h, 0))), kWhite);
    fill(img, intersect(area, unite(rrect(x, y + h / 2 - h * 0.1f, w, h * 0.2f, 0), rrect(x + w / 2 - h * 0.1f, y, h * 0.2f, h, 0))), hex(0xC8102E));
    ring(img, area, 3, kInk);
}

void flagBR(Img& img, float x, float y, float w, float h) {
    Shape area = rrect(x, y, w, h, h * 0.08f);
    fill(img, area, hex(0x009B3A));
    float m = h * 0.12f;
    fill(img, poly({{x + w / 2, y + m}, {x + w - m * 1.2f, y + h / 2}, {x + w / 2, y + h - m}, {x + m * 1.2f, y + h / 2}}), hex(0xFEDF00));
    Shape globe = circle(x + w / 2, y + h / 2, h * 0.24f);
    fill(img, globe, hex(0x002776));
    // The band is the top of a larger circle centred below the globe, clipped to the globe so that
    // its ends follow the edge.
    fill(img, intersect(globe, arc(x + w / 2 - h * 0.05f, y + h / 2 + h * 0.45f, h * 0.5f, h * 0.06f, -kPi * 0.8f, -kPi * 0.2f)), kWhite);
    for (int i = 0; i < 7; ++i)
        fill(img, circle(x + w / 2 + (hash01(i, 1, 7) - 0.5f) * h * 0.3f, y + h / 2 + h * 0.06f + hash01(i, 2, 7) * h * 0.12f, h * 0.018f), kWhite);
    ring(img, area, 3, kInk);
}

}  // namespace art
