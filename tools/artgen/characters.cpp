// The boy and the girl: one drawing routine for every pose, used at 1x on the grid and large
// for the title's rising figures.
#include <cmath>

#include "sprites.h"
#include "style.h"

namespace art {

namespace {

constexpr float kPi = 3.14159265f;

// The two palettes below fill this by position, so a field added or moved here must be added or
// moved in both.
struct Colours {
    Col skin, hair, hairShade, shirt, shirtShade, legs, shoes, extra;
};

const Colours kBoy{hex(0xF6CBA5), hex(0x5B3419), hex(0x40230F), hex(0x3A86FF), hex(0x2A63C4), hex(0x2F4B8F), hex(0x4A2E1F),
                   hex(0xE63946)};
const Colours kGirl{hex(0xF6CBA5), hex(0xD9672B), hex(0xA84A1A), hex(0xFF5D8F), hex(0xD13F6E), hex(0xF6CBA5), hex(0x7A2E4A),
                    hex(0xFFD23F)};

// Maps character units to pixels: u runs right from cx and v runs down from the feet line, so
// heights are negative. With cx 26, feet 50 and k 1, the point (-10, -14) lands on pixel (16, 36).
// The shape helpers scale sizes by k too, but lw is already in pixels.
struct Painter {
    Img& img;
    float cx, feet, k, lw;
    float X(float u) const { return cx + u * k; }
    float Y(float v) const { return feet + v * k; }
    void part(const Shape& s, const Paint& p) const { stroked(img, s, p, kInk, lw); }
    void part(const Shape& s, Col c) const { stroked(img, s, c, kInk, lw); }
    Shape circ(float u, float v, float r) const { return circle(X(u), Y(v), r * k); }
    Shape ell(float u, float v, float rx, float ry) const { return ellipse(X(u), Y(v), rx * k, ry * k); }
    Shape cap(float u1, float v1, float u2, float v2, float r) const { return capsule(X(u1), Y(v1), X(u2), Y(v2), r * k); }
    Shape box(float u, float v, float w, float h, float r) const { return rrect(X(u), Y(v), w * k, h * k, r * k); }
    Shape pol(std::initializer_list<Pt> pts) const {
        std::vector<Pt> v;
        for (auto p : pts) v.push_back({X(p.x), Y(p.y)});
        return poly(v);
    }
};

// Offsets in character units, written for a figure facing right. drawLegs and drawCharacter mirror
// the x values for the left-facing view, so limbsFor needs no separate case for it. Lifts and bob
// are positive upwards and get subtracted from v.
struct Limbs {
    float bob = 0;                      // body lift
    float lLegX = 0, rLegX = 0;         // foot offsets (side swing)
    float lLift = 0, rLift = 0;         // foot lifts
    Pt lHand{-10, -14}, rHand{10, -14};  // hand places, relative to the feet line
    bool blink = false;
    float lean = 0;                     // forward lean in the walking direction
};

// Turns a phase from 0 to 1 into limb positions. Everything but the blinks follows sine and cosine
// of one full turn, so the pose at phase 1 equals the pose at 0 and the frames loop without a
// jump.
Limbs limbsFor(Facing f, Pose p, float phase) {
    Limbs l;
    float t = phase * 2 * kPi, s = std::sin(t);
    bool side = f == Facing::Right || f == Facing::Left;
    switch (p) {
    case Pose::Stand:
        l.bob = 0.7f * (0.5f - 0.5f * std::cos(t));
        // With eight frames only phase 7/8 = 0.875 falls inside this window, so the eyes close for
        // a single frame. Another frame count may hit it more often or miss it.
        l.blink = phase > 0.78f && phase < 0.95f;
        // drawCharacter later raises hands by half the bob, so adding 0.3 of it here leaves a net
        // rise of 0.2: the hands barely move while the body breathes.
        l.lHand = {-10.5f, -14 + l.bob * 0.3f};
        l.rHand = {10.5f, -14 + l.bob * 0.3f};
        break;
    case Pose::Walk:
        // The absolute value gives two rises a cycle, one per step: four frames get 0, 1.4, 0,
        // 1.4.
        l.bob = std::fabs(s) * 1.4f;
        if (side) {
            l.lLegX = s * 5;
            l.rLegX = -s * 5;
            // The lift follows the cosine while the swing follows the sine, so a foot is highest
            // as the two feet pass each other and flat at the ends of the stride.
            l.lLift = std::max(0.0f, -std::cos(t)) * 1.5f;
            l.rLift = std::max(0.0f, std::cos(t)) * 1.5f;
            // Each hand swings against the foot of its own side.
            l.lHand = {-s * 6, -15};
            l.rHand = {s * 6, -15};
        } else {
            // Seen from the front or back a step shows only as a lifted foot, and the opposite
            // hand rises with it. At phase 0.25 the left foot is up 3.2 and the right hand goes
            // from -14 to -17.
            l.lLift = std::max(0.0f, s) * 3.2f;
            l.rLift = std::max(0.0f, -s) * 3.2f;
            l.lHand = {-10.5f, -14 - std::max(0.0f, -s) * 3};
            l.rHand = {10.5f, -14 - std::max(0.0f, s) * 3};
        }
        break;
    case Pose::Push:
        l.bob = std::fabs(s) * 0.8f;
        if (side) {
            // The lean moves torso, head, shoulders and hands but not the feet. With the feet
            // centred 2 units behind, the body ends up 4.5 units ahead of them.
            l.lean = 2.5f;
            l.lLegX = -2 + s * 4;
            l.rLegX = -2 - s * 4;
            l.lLift = std::max(0.0f, -std::cos(t)) * 1.2f;
            l.rLift = std::max(0.0f, std::cos(t)) * 1.2f;
            l.lHand = {15, -20 + s * 0.6f};
            l.rHand = {16, -17 - s * 0.6f};
        } else if (f == Facing::Back) {
            l.lLift = std::max(0.0f, s) * 2.4f;
            l.rLift = std::max(0.0f, -s) * 2.4f;
            l.lHand = {-8, -27 - std::max(0.0f, s)};
            l.rHand = {8, -27 - std::max(0.0f, -s)};
        } else {
            l.lLift = std::max(0.0f, s) * 2.4f;
            l.rLift = std::max(0.0f, -s) * 2.4f;
            l.lHand = {-7, -17 - std::max(0.0f, s)};
            l.rHand = {7, -17 - std::max(0.0f, -s)};
        }
        break;
    case Pose::Wave:
        l.bob = 0.6f * std::fabs(s);
        l.lHand = {-10.5f, -14};
        // The waving hand swings between x 12.5 and 19.5 around its raised place.
        l.rHand = {16 + s * 3.5f, -42 + std::fabs(s) * 1.5f};
        l.blink = phase > 0.88f;
        break;
    case Pose::Cheer:
        l.bob = 2.2f * std::fabs(s);
        // Both hands take the same offset, so the raised arms sway together to one side and then
        // the other.
        l.lHand = {-14 - s * 1.5f, -45};
        l.rHand = {14 - s * 1.5f, -45};
        break;
    }
    return l;
}

// Draws each leg and then its shoe, the right one last, so it overlaps the left in side views
// where the legs stand only 3 units apart. The hips follow just 0.3 of the bob and the feet none,
// which keeps the shoes on the ground: at no lift a shoe's lower edge is at -3 + 2.8 = -0.2.
void drawLegs(const Painter& P, const Colours& c, const Limbs& l, bool girl, Facing f) {
    float hip = -14 + (girl ? 1 : 0);
    Col legCol = girl ? c.skin : c.legs;
    for (int side = 0; side < 2; ++side) {
        float base = side ? 4.2f : -4.2f;
        if (f == Facing::Right || f == Facing::Left) base = side ? 1.5f : -1.5f;
        float dx = side ? l.rLegX : l.lLegX, lift = side ? l.rLift : l.lLift;
        float dir = f == Facing::Left ? -1.0f : 1.0f;
        P.part(P.cap(base, hip - l.bob * 0.3f, base + dx * dir, -4 - lift, 3.0f), legCol);
        float toe = (f == Facing::Right || f == Facing::Left) ? 1.6f * dir : 0;
        P.part(P.ell(base + dx * dir + toe, -3 - lift, 4.2f, 2.8f), c.shoes);
    }
}

// The hand comes after the sleeve to cover its rounded end. Shoulder and hand must arrive already
// mirrored, leaned and bobbed.
void drawArm(const Painter& P, const Colours& c, float sx, float sy, Pt hand) {
    P.part(P.cap(sx, sy, hand.x, hand.y, 2.8f), c.shirt);
    P.part(P.circ(hand.x, hand.y, 3.0f), c.skin);
}

void drawTorso(const Painter& P, const Colours& c, const Limbs& l, bool girl, float shift) {
    // The top takes the whole bob and the bottom only 0.4 of it, so the torso stretches instead of
    // leaving the legs. A bob of 2.2 makes it 16.3 units high instead of 15.
    float top = -25 - l.bob, bottom = -10 - l.bob * 0.4f;
    Paint shirt = vgrad(P.Y(top), P.Y(bottom), lighter(c.shirt, 0.1f), c.shirtShade);
    if (girl) {
        P.part(P.pol({{shift - 7.5f, top + 1}, {shift + 7.5f, top + 1}, {shift + 11.5f, bottom + 1.5f}, {shift - 11.5f, bottom + 1.5f}}), shirt);
        fill(P.img, P.box(shift - 11, bottom - 2.5f, 22, 2.2f, 1), withAlpha(kWhite, 0.55f));
    } else {
        P.part(P.box(shift - 9, top, 18, bottom - top, 5), shirt);
        fill(P.img, P.box(shift - 7.5f, bottom - 4.2f, 15, 2.6f, 1), withAlpha(c.legs, 0.9f));
    }
}

// Places features relative to the head centre, which already carries bob and lean. The back view
// matches neither branch and gets no face.
void drawFace(const Painter& P, const Colours& c, float hx, float hy, Facing f, bool blink, bool girl, bool smileBig) {
    Col ink = kInk;
    auto eye = [&](float u) {
        if (blink) {
            fill(P.img, P.cap(hx + u - 1.8f, hy + 0.4f, hx + u + 1.8f, hy + 0.4f, 0.55f), ink);
        } else {
            fill(P.img, P.ell(hx + u, hy, 1.9f, 2.5f), ink);
            fill(P.img, P.circ(hx + u + 0.6f, hy - 0.9f, 0.75f), kWhite);
        }
    };
    if (f == Facing::Front) {
        eye(-4.6f);
        eye(4.6f);
        fill(P.img, P.ell(hx - 8, hy + 4, 2.4f, 1.5f), withAlpha(hex(0xFF6F91), 0.55f));
        fill(P.img, P.ell(hx + 8, hy + 4, 2.4f, 1.5f), withAlpha(hex(0xFF6F91), 0.55f));
        // The box starts at the circle's centre height, so the intersection keeps only the lower
        // half: an open mouth.
        if (smileBig)
            fill(P.img, intersect(P.circ(hx, hy + 4.2f, 3.2f), P.box(hx - 4, hy + 4.2f, 8, 4, 0)), hex(0xB83250));
        else
            fill(P.img, arc(P.X(hx), P.Y(hy + 3.4f), 2.4f * P.k, 0.9f * P.k, 0.15f * kPi, 0.85f * kPi), ink);
        if (girl) {
            // Lashes.
            fill(P.img, P.cap(hx - 6.8f, hy - 2.4f, hx - 5.8f, hy - 1.6f, 0.45f), ink);
            fill(P.img, P.cap(hx + 6.8f, hy - 2.4f, hx + 5.8f, hy - 1.6f, 0.45f), ink);
        }
    } else if (f == Facing::Right || f == Facing::Left) {
        float d = f == Facing::Right ? 1.0f : -1.0f;
        // In profile one eye, cheek and mouth are drawn, all moved towards the facing side by d.
        eye(5.2f * d);
        fill(P.img, P.ell(hx + 7.5f * d, hy + 4, 2.0f, 1.4f), withAlpha(hex(0xFF6F91), 0.55f));
        fill(P.img, P.cap(hx + 6.5f * d, hy + 3.6f, hx + 9.2f * d, hy + 3.2f, 0.5f), ink);
    }
    (void)c;
}

// Paints from back to front: hanging hair, skull, ear, hair cap, bow or cowlick, then the face.
// The head takes the full bob, like the top of the torso, so the neck line never opens.
void drawHead(const Painter& P, const Colours& c, const Limbs& l, bool girl, Facing f, float shift, bool smileBig) {
    float hx = shift, hy = -35 - l.bob;
    float d = f == Facing::Left ? -1.0f : 1.0f;
    bool side = f == Facing::Right || f == Facing::Left;
    // Hair that hangs behind the head.
    if (girl) {
        if (f == Facing::Back) {
            P.part(P.box(hx - 11.5f, hy - 4, 23, 17, 8), c.hair);
        } else if (side) {
            // box takes its left edge, so mirroring must also take off the width of 9. Facing
            // right it spans hx - 11.5 to hx - 2.5, facing left hx + 2.5 to hx + 11.5.
            P.part(P.box(hx - 11.5f * d - (d > 0 ? 0 : 9), hy - 6, 9, 19, 4), c.hair);
        }
        if (!side) {
            P.part(P.circ(hx - 13.5f, hy + 2, 5.2f), c.hair);
            P.part(P.circ(hx + 13.5f, hy + 2, 5.2f), c.hair);
        } else {
            P.part(P.circ(hx - 12.5f * d, hy + 1, 5.2f), c.hair);
        }
    }
    P.part(P.circ(hx, hy, 12.6f), rgrad(P.X(hx - 4), P.Y(hy - 5), 16 * P.k, lighter(c.skin, 0.12f), darker(c.skin, 0.06f)));
    if (side) {
        // A small ear, lightly drawn so it does not read as a second eye.
        Shape ear = P.ell(hx - 2.5f * d, hy + 1.5f, 1.9f, 2.5f);
        fill(P.img, grow(ear, P.lw * 0.3f), withAlpha(kInk, 0.8f));
        fill(P.img, ear, darker(c.skin, 0.1f));
    }
    // Hair on the head.
    Shape head = P.circ(hx, hy, 12.6f);
    Shape cap;
    if (f == Facing::Back) {
        // The cap stays half a line width inside the head, because the ink pass below grows it by
        // the same amount. The ink then ends on the head circle and does not thicken the outline.
        cap = grow(head, -P.lw / 2);
    } else if (side) {
        cap = intersect(grow(head, -P.lw / 2),
                        unite(P.box(hx - 14, hy - 14, 28, 6.5f, 0), P.circ(hx - 9.5f * d, hy - 2, 7.5f)));
        // The hole is larger than the ear since the ink pass narrows it. At k 1 the growth is
        // 0.925, which brings 2.8 by 3.4 down to about the ear's 1.9 by 2.5.
        cap = subtract(cap, P.ell(hx - 2.5f * d, hy + 1.5f, 2.8f, 3.4f));
    } else {
        Shape fringe = P.pol({{hx - 13, hy - 3}, {hx - 9, hy - 6.5f}, {hx - 5, hy - 3.2f}, {hx - 1, hy - 7}, {hx + 3, hy - 3.4f},
                              {hx + 7, hy - 7}, {hx + 10, hy - 3.5f}, {hx + 13, hy - 4}, {hx + 13, hy - 16}, {hx - 13, hy - 16}});
        // The fringe polygon reaches above and beside the head; the intersection trims it, leaving
        // its zigzag lower edge as the hairline.
        cap = intersect(grow(head, -P.lw / 2), fringe);
    }
    // Ink first, hair over it. The hair shrinks by only a tenth of the line width, so the rim is
    // thinner than the one stroked would leave.
    fill(P.img, grow(cap, P.lw * 0.5f), kInk);
    fill(P.img, grow(cap, -P.lw * 0.1f), vgrad(P.Y(hy - 13), P.Y(hy + 6), lighter(c.hair, 0.15f), c.hairShade));
    // A shine on the hair.
    fill(P.img, intersect(cap, P.ell(hx - 3, hy - 9, 4.5f, 1.6f)), withAlpha(kWhite, 0.35f));
    if (girl) {
        // A bow on top.
        float bx = side ? hx - 4 * d : hx + 6, by = hy - 11;
        // The two loops meet at (bx, by), and the knot drawn last hides the joint.
        P.part(P.pol({{bx, by}, {bx - 5, by - 3.5f}, {bx - 5, by + 3.5f}}), c.extra);
        P.part(P.pol({{bx, by}, {bx + 5, by - 3.5f}, {bx + 5, by + 3.5f}}), c.extra);
        P.part(P.circ(bx, by, 1.8f), darker(c.extra, 0.15f));
    } else if (f != Facing::Back) {
        // A cowlick.
        P.part(P.pol({{hx + 1, hy - 12}, {hx + 4, hy - 17}, {hx + 5.5f, hy - 11}}), c.hair);
    } else {
        P.part(P.pol({{hx - 1, hy - 12}, {hx + 2, hy - 17}, {hx + 3.5f, hy - 11}}), c.hair);
    }
    drawFace(P, c, hx, hy, f, l.blink, girl, smileBig);
}

}  // namespace

// Draws one figure with its feet line at pixel row feet. Parts overpaint one another, so the call
// order in each branch decides what is in front.
void drawCharacter(Img& img, float cx, float feet, float k, Look look, Facing f, Pose p, float phase) {
    const Colours& c = look.girl ? kGirl : kBoy;
    // The outline grows slower than the figure: 1.85 pixels at k 1, but only 5.15 at k 7.
    Painter P{img, cx, feet, k, 1.3f + 0.55f * k};
    Limbs l = limbsFor(f, p, phase);
    bool side = f == Facing::Right || f == Facing::Left;
    float d = f == Facing::Left ? -1.0f : 1.0f;
    float shift = l.lean * d;
    // Hands rise with half the bob while the shoulders take all of it, so the arms stretch a
    // little at the top of a bounce.
    auto handDir = [&](Pt h) { return Pt{side ? h.x * d + shift : h.x, h.y - l.bob * 0.5f}; };
    float shY = -21 - l.bob;
    if (side) {
        // The far arm first, behind the body.
        drawArm(P, c, shift - 1 * d, shY, handDir(l.lHand));
        drawLegs(P, c, l, look.girl, f);
        drawTorso(P, c, l, look.girl, shift);
        drawHead(P, c, l, look.girl, f, shift, false);
        drawArm(P, c, shift + 1 * d, shY, handDir(l.rHand));
    } else {
        bool armsUp = p == Pose::Wave || p == Pose::Cheer || (p == Pose::Push && f == Facing::Back);
        drawLegs(P, c, l, look.girl, f);
        // Here the hands sit near y -27, inside the head circle, so the arms go last or the head
        // would cover them.
        if (f == Facing::Back && p == Pose::Push) {
            drawTorso(P, c, l, look.girl, 0);
            drawHead(P, c, l, look.girl, f, 0, false);
            drawArm(P, c, -7.5f, shY, handDir(l.lHand));
            drawArm(P, c, 7.5f, shY, handDir(l.rHand));
        } else {
            if (!armsUp) {
                drawTorso(P, c, l, look.girl, 0);
                drawArm(P, c, -7.5f, shY, handDir(l.lHand));
                drawArm(P, c, 7.5f, shY, handDir(l.rHand));
                drawHead(P, c, l, look.girl, f, 0, false);
            } else {
                // Raised arms go first so that torso and head cover their inner parts; drawn
                // later, the sleeves would cross the cheeks.
                drawArm(P, c, -7.5f, shY, handDir(l.lHand));
                drawArm(P, c, 7.5f, shY, handDir(l.rHand));
                drawTorso(P, c, l, look.girl, 0);
                drawHead(P, c, l, look.girl, f, 0, p != Pose::Stand);
            }
        }
    }
}

namespace {

// Builds one character's whole set in 52 by 52 cells. The lambdas capture locals by reference,
// which holds because Atlas::add calls them before it returns.
void playerSet(Atlas& atlas, bool girl) {
    std::string suffix = girl ? "2" : "";
    Look look{girl};
    auto make = [&](const std::string& name, int frames, Facing f, Pose p) {
        atlas.add({name + suffix, frames, 52, 52, 0, 0}, [&](Img& img, int i) {
            // The phase stops short of 1, so the last frame does not repeat the first: four frames
            // use 0, 0.25, 0.5 and 0.75.
            drawCharacter(img, 26, 50, 1, look, f, p, static_cast<float>(i) / frames);
        });
    };
    make("sPlayer", 8, Facing::Front, Pose::Stand);
    make("sPlayerAndandoCima", 4, Facing::Back, Pose::Walk);
    make("sPlayerAndandoFrente", 4, Facing::Front, Pose::Walk);
    make("sPlayerAndandoDireita", 4, Facing::Right, Pose::Walk);
    make("sPlayerAndandoEsquerda", 4, Facing::Left, Pose::Walk);
    make("sPlayerAndandoCimaEmpurrando", 4, Facing::Back, Pose::Push);
    make("sPlayerAndandoFrenteEmpurrando", 4, Facing::Front, Pose::Push);
    make("sPlayerAndandoDireitaEmpurrando", 4, Facing::Right, Pose::Push);
    make("sPlayerAndandoEsquerdaEmpurrando", 4, Facing::Left, Pose::Push);
}

// The rising figures of the title and of the last level: a large upper body, feet below the frame.
void figure(Atlas& atlas, const std::string& name, bool girl, Pose p) {
    // At k 7 with the feet line on row 378 of a 340-row frame, everything lower than about 5.4
    // units above that line is cut off.
    atlas.add({name, 12, 360, 340, 0, 0}, [&](Img& img, int i) {
        float k = 7.0f;
        float phase = static_cast<float>(i) / 12;
        if (p == Pose::Cheer) {
            // Sparkles around the cheering figure.
            for (int s = 0; s < 6; ++s) {
                // 1.047 is about a sixth of a turn, which spaces the six stars evenly; the phase
                // term carries the ring through half a turn over the loop.
                float a = s * 1.047f + phase * 6.283f * 0.5f;
                float r = 150 + 10 * std::sin(phase * 6.283f + s);
                float x = 180 + std::cos(a) * r * 0.9f, y = 150 + std::sin(a) * r * 0.55f;
                float sz = 9 + 4 * std::sin(phase * 6.283f * 2 + s);
                // A star 2 pixels larger in ink goes underneath to act as the outline.
                fill(img, grow(starShape(x, y, sz, sz * 0.45f, a), 2), kInk);
                fill(img, starShape(x, y, sz, sz * 0.45f, a), s % 2 ? ui::yellow : ui::pink);
            }
        }
        // Drawn after the sparkles so that they pass behind the figure.
        drawCharacter(img, 180, 378, k, Look{girl}, Facing::Front, p, phase);
    });
}

}  // namespace

// The order of these calls is also the order of the manifest lines, since Atlas appends one per
// sprite.
void makeCharacters(Atlas& atlas) {
    playerSet(atlas, false);
    playerSet(atlas, true);
    atlas.add({"sSombra", 1, 40, 12, 20, 9}, [](Img& img, int) {
        // The gradient is round while the ellipse is flat, so it fades mostly sideways: alpha is
        // 0.1 at the left and right ends but still about 0.34 at the top and bottom edges.
        fill(img, ellipse(20, 6, 17, 4.5f), rgrad(20, 6, 17, withAlpha(kInk, 0.42f), withAlpha(kInk, 0.1f)));
    });
    figure(atlas, "sPersonagemCapa", false, Pose::Wave);
    figure(atlas, "sPersonagemCapa2", true, Pose::Wave);
    figure(atlas, "sPersonagemFinal", false, Pose::Cheer);
    figure(atlas, "sPersonagemFinal2", true, Pose::Cheer);
}

}  // namespace art
