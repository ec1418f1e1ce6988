// Full-screen pictures, the logos, the level buttons, the end-of-level banner and the icon.
#include <cmath>
#include <string>
#include <vector>

#include "sprites.h"
#include "style.h"

namespace art {

namespace {

// Serves as half a turn in radians for the bounce, confetti and ray angles below.
constexpr float kPi = 3.14159265f;
// Size of the full-screen pictures. Many coordinates below are plain numbers worked out for this
// size, such as 416 for the middle of the width, so changing W or H alone would leave the contents
// off centre.
constexpr int W = 832, H = 520;

// One colour for each block of twenty levels, picked by levelButton; more than 100 levels would
// need more entries here.
const Col kLevelColours[5] = {hex(0x57CC99), hex(0xF4A259), hex(0xFF70A6), hex(0x5B8BD9), hex(0x9B5DE5)};

// The puffs and the flat base are united into one shape before filling. Filled one by one, the
// translucent white would add up where they overlap and show the seams.
void cloud(Img& img, float x, float y, float k, float alpha) {
    Shape c = unite(unite(circle(x, y, 22 * k), circle(x + 26 * k, y - 10 * k, 26 * k)),
                    unite(circle(x + 54 * k, y, 20 * k), rrect(x - 10 * k, y, 80 * k, 20 * k, 10 * k)));
    fill(img, c, withAlpha(kWhite, alpha));
}

// Sky, hills and a few drifting boxes: the friendly backdrop of the menus.
void backdrop(Img& img, Col skyTop, Col skyBottom, Col hillA, Col hillB, bool clouds = true) {
    // A corner radius of 0 makes the rounded rectangle a plain one that covers the whole picture,
    // so whatever was there before is painted over. It has to come first.
    fill(img, rrect(0, 0, W, H, 0), vgrad(0, H, skyTop, skyBottom));
    if (clouds) {
        cloud(img, 60, 80, 1.1f, 0.8f);
        cloud(img, 600, 60, 0.9f, 0.7f);
        cloud(img, 380, 130, 0.6f, 0.5f);
    }
    // The hills are ellipses centred below the bottom edge at 520, so only their tops show: this
    // one peaks at 560 - 170 = 390. The third peaks at 460 and is drawn last, in the blended
    // colour, to cover the dip where the first two meet.
    fill(img, ellipse(180, 560, 330, 170), hillB);
    fill(img, ellipse(700, 580, 360, 190), hillA);
    fill(img, ellipse(430, 620, 420, 160), mix(hillA, hillB, 0.5f));
    for (int i = 0; i < 14; ++i) {
        // The second argument of hash01 gives each property its own stream: 0 for x, 1 for y, 2
        // for the radius. Reusing one number would tie two properties together. A hash of 0.5 puts
        // the dot at x 416, y 475.
        float x = hash01(i, 0, 21) * W, y = 440 + hash01(i, 1, 21) * 70;
        fill(img, circle(x, y, 2 + hash01(i, 2, 21) * 2), withAlpha(kWhite, 0.6f));
    }
}

void menuBackdrop(Img& img) { backdrop(img, hex(0x7FD3FF), hex(0xD8F3FF), hex(0x57CC99), hex(0x3FAE7A)); }

// A box with a smile: the game's mascot.
void mascot(Img& img, float cx, float cy, float s) {
    // Every measure is a fraction of s, so the mascot scales as a whole around (cx, cy). The
    // shadow reaches 0.63 s below the centre while the body ends at 0.45 s, so callers must leave
    // room under the box as well.
    fill(img, ellipse(cx, cy + s * 0.55f, s * 0.45f, s * 0.08f), withAlpha(kInk, 0.3f));
    Shape body = rrect(cx - s * 0.45f, cy - s * 0.45f, s * 0.9f, s * 0.9f, s * 0.12f);
    stroked(img, body, vgrad(cy - s * 0.45f, cy + s * 0.45f, hex(0xF0B56A), hex(0xC9853F)), kInk, s * 0.05f);
    ring(img, rrect(cx - s * 0.37f, cy - s * 0.37f, s * 0.74f, s * 0.74f, s * 0.06f), s * 0.05f, hex(0x9A6433));
    fill(img, ellipse(cx - s * 0.16f, cy - s * 0.05f, s * 0.05f, s * 0.07f), kInk);
    fill(img, ellipse(cx + s * 0.16f, cy - s * 0.05f, s * 0.05f, s * 0.07f), kInk);
    // Both glints sit 0.015 s to the right of their eye's centre, not mirrored, so the light seems
    // to come from one side.
    fill(img, circle(cx - s * 0.145f, cy - s * 0.08f, s * 0.018f), kWhite);
    fill(img, circle(cx + s * 0.175f, cy - s * 0.08f, s * 0.018f), kWhite);
    // The smile is the lower half of a circle: the square-cornered rectangle starts at the
    // circle's centre line and is wider and taller than the half it keeps, so it only cuts off the
    // top.
    fill(img, intersect(circle(cx, cy + s * 0.08f, s * 0.13f), rrect(cx - s * 0.2f, cy + s * 0.08f, s * 0.4f, s * 0.2f, 0)), hex(0xB83250));
    fill(img, ellipse(cx - s * 0.27f, cy + s * 0.08f, s * 0.06f, s * 0.035f), withAlpha(hex(0xFF6F91), 0.6f));
    fill(img, ellipse(cx + s * 0.27f, cy + s * 0.08f, s * 0.06f, s * 0.035f), withAlpha(hex(0xFF6F91), 0.6f));
    // The dark rim is the same star grown by 0.025 s and must be painted before the yellow one,
    // which covers all but its border. Both calls need the same star numbers.
    fill(img, grow(starShape(cx + s * 0.42f, cy - s * 0.42f, s * 0.16f, s * 0.07f), s * 0.025f), kInk);
    fill(img, starShape(cx + s * 0.42f, cy - s * 0.42f, s * 0.16f, s * 0.07f), ui::yellow);
}

// The word mark, one colour per letter; k of 1 is about 96 pixels tall.
const char* kLetters[] = {"Q", "u", "a", "b", "r", "i", "x"};
// Runs parallel to kLetters: entry i colours letter i, and the loop in wordMark counts to 7, so
// both arrays and that count change together.
const Col kLetterColours[] = {hex(0xFF9F1C), hex(0xFFD23F), hex(0x57CC99), hex(0x2EC4B6), hex(0x3A86FF), hex(0x9B5DE5), hex(0xFF70A6)};

// Draws the seven letters centred on (cx, cy). An empty drop means all letters are at rest;
// otherwise it needs seven vertical offsets, negative being upwards. A negative shine turns the
// light sweep off.
void wordMark(Img& img, float cx, float cy, int size, const std::vector<float>& drop, const std::vector<float>& scaleY, float shine) {
    std::vector<int> widths;
    int total = 0;
    for (auto* l : kLetters) {
        // Each letter is measured by itself and then narrowed by size / 14 to pull the word
        // together. The division is in whole pixels: size 104 trims 7 from every letter.
        widths.push_back(textWidth(l, size, true) - size / 14);
        total += widths.back();
    }
    float x = cx - total / 2.0f;
    for (std::size_t i = 0; i < 7; ++i) {
        float d = drop.empty() ? 0 : drop[i];
        TextStyle st = titleText(size, kLetterColours[i]);
        st.outline = size * 0.085f;
        st.shadow = size * 0.07f;
        // Offsets of -900 or less mean that the letter has not appeared yet; titleFrame passes
        // -1000 for this.
        if (d > -900) text(img, kLetters[i], x + widths[i] / 2.0f, cy + d, st);
        (void)scaleY;
        // The pen moves on even for a letter that was skipped, so letters already in place do not
        // shift when the next one appears.
        x += static_cast<float>(widths[i]);
    }
    if (shine >= 0) {
        // A light sweep across the letters.
        float sx = cx - total / 2.0f + shine * (total + 120) - 60;
        // The band is painted into a picture of the same size, so that one index p addresses the
        // same pixel in both.
        Img glow(img.w, img.h);
        fill(glow, poly({{sx - 16, cy - size * 0.7f}, {sx + 10, cy - size * 0.7f}, {sx - 10, cy + size * 0.7f}, {sx - 36, cy + size * 0.7f}}),
             withAlpha(kWhite, 0.55f));
        // Only where letters are.
        for (std::size_t p = 0; p < img.px.size(); ++p) {
            // Nearly opaque pixels count as letters. This holds only when the rest of the picture
            // is transparent; over a painted background the whole band would show, which is why
            // the full-screen callers pass a shine of -1.
            float a = img.px[p].a > 0.9f ? glow.px[p].a : 0;
            if (a > 0) img.px[p] = mix(img.px[p], Col{1, 1, 1, 1}, a);
        }
    }
}

void titleFrame(Img& img, int f) {
    // 0-41: the letters drop in one after another with a bounce; 42-60: a shine runs across;
    // 61-64: at rest. The game rests on frame 64.
    std::vector<float> drop(7);
    // Letter i starts at frame 4 * i and takes 14 frames. The last one, i = 6, starts at frame 24
    // and lands at 38, a few frames before the shine begins at 42. Slower timing here has to keep
    // that order.
    for (int i = 0; i < 7; ++i) {
        float t = static_cast<float>(f - i * 4) / 14.0f;
        // Below the -900 limit in wordMark, so the letter is left out instead of being drawn far
        // above the picture.
        if (t < 0) drop[static_cast<std::size_t>(i)] = -1000;
        else if (t < 1) {
            // Fall with a bounce.
            float u = t;
            // The first 60 percent brings the letter down from 160 pixels above, slowing as it
            // nears its place: at u = 0.3 it is still 40 above. The rest is half a sine wave, a
            // hop that peaks at 18 pixels when u = 0.8. Both parts are 0 at u = 0.6, so there is
            // no jump between them.
            float y = u < 0.6f ? -(1 - u / 0.6f) * (1 - u / 0.6f) * 160 : -std::sin((u - 0.6f) / 0.4f * kPi) * 18;
            drop[static_cast<std::size_t>(i)] = y;
        } else drop[static_cast<std::size_t>(i)] = 0;
    }
    // Frames 42 to 60 map to 0 to 1 in eighteen steps. Any other frame gives -1, which switches
    // the sweep off.
    float shine = f >= 42 && f <= 60 ? static_cast<float>(f - 42) / 18 : -1;
    wordMark(img, 280, 92, 104, drop, {}, shine);
}

// The tag line under the title logo, apart from it so that it can follow the language; the
// logo fades it in from its own frame 40.
void titleTagLine(Img& img, bool pt) {
    TextStyle st = labelText(20);
    st.outline = 3;
    // The middle of the 400 by 32 picture registered in makeScreens; the two sizes go together.
    text(img, pt ? "empurre  •  resolva  •  sorria" : "push  •  solve  •  smile", 200, 16, st);
}

void levelButton(Img& img, int n) {
    // Whole-number division groups the levels: 1 to 20 give 0, 21 gives 1 and 100 gives 4. n must
    // stay within 1 to 100, or the index leaves kLevelColours.
    int w = (n - 1) / 20;
    Col c = kLevelColours[w];
    buttonBody(img, 2, 2, 100, 100, 22, c, false);
    // Takes the same rectangle and flag as buttonBody, so that the number is centred on the face
    // of the button just drawn.
    Box b = buttonFace(2, 2, 100, 100, false);
    std::string s = std::to_string(n);
    // Three digits are wider, so level 100 gets a smaller size.
    TextStyle st = titleText(n >= 100 ? 40 : 46);
    st.shadow = 3;
    text(img, s, b.cx(), b.cy() + 2, st);
}

void lockedButton(Img& img) {
    // Uses the same rectangle and corner radius as levelButton, so a locked button lines up with
    // an open one.
    buttonBody(img, 2, 2, 100, 100, 22, ui::grey, false);
    Box b = buttonFace(2, 2, 100, 100, false);
    glyph(img, Glyph::Lock, b.cx(), b.cy(), 58, hex(0xE6E8EF));
}

void completedMark(Img& img) {
    // A badge on the lower right and three stars on top of the button.
    fill(img, grow(circle(88, 86, 13), 2.5f), kInk);
    fill(img, circle(88, 86, 13), vgrad(73, 99, hex(0x7CE0A8), hex(0x2FA36B)));
    glyph(img, Glyph::Check, 88, 86, 19);
    for (int i = 0; i < 3; ++i) {
        // The stars stand at x 32, 52 and 72, centred on the button, with the middle one 4 pixels
        // higher to form an arch.
        float x = 32 + i * 20.0f, y = i == 1 ? 8 : 12;
        fill(img, grow(starShape(x, y, 9, 4), 2), kInk);
        fill(img, starShape(x, y, 9, 4), ui::yellow);
    }
}

void crown(Img& img) {
    // Drawn with its origin on the button's corner; it sits over the button's top edge.
    Shape c = poly({{18, 50}, {14, 16}, {34, 32}, {52, 8}, {70, 32}, {90, 16}, {86, 50}});
    // The shadow is the crown's own shape moved 4 pixels down, so it follows any change to the
    // outline.
    fill(img, place(c, 0, 4), withAlpha(kInk, 0.3f));
    stroked(img, c, vgrad(8, 50, hex(0xFFE680), hex(0xF2A900)), kInk, 3);
    fill(img, rrect(18, 42, 68, 8, 2), hex(0xD98E04));
    // These points repeat the three tips of the crown's outline; move them together or the balls
    // come off the points.
    for (auto p : {Pt{14, 16}, Pt{52, 8}, Pt{90, 16}}) stroked(img, circle(p.x, p.y, 5), ui::red, kInk, 2);
    stroked(img, circle(52, 34, 5), ui::blue, kInk, 2);
}

// --- text screens ------------------------------------------------------------------------------

void paperCard(Img& img, float x, float y, float w, float h) {
    panel(img, x, y, w, h, 26, hex(0xFFFDF5), hex(0xFFF0D0));
}

// Sets no outline or shadow, so the text stays plain.
TextStyle bodyText(int size, Col c = kInk) {
    TextStyle st;
    st.size = size;
    st.bold = true;
    st.color = c;
    return st;
}

void screenTitle(Img& img, const std::string& s, float y = 50) {
    // Starts at 44 and shrinks until the title fits 600 pixels, so a longer title in either
    // language stays on the screen.
    text(img, s, W / 2.0f, y, titleText(fitSize(s, 44, true, 600)));
}



// Draws one of three pages, page counting from 0; any value other than 0 or 1 gives the two-player
// page. The tutorial draws over page 0, so that page's own content has to end above y 424.
void helpPage(Img& img, int page, bool pt) {
    menuBackdrop(img);
    paperCard(img, 40, 96, 752, 392);
    std::string pageMark = std::to_string(page + 1) + "/3";
    TextStyle small = bodyText(15, hex(0x6A6080));
    text(img, pageMark, 416, 470, small);
    text(img, pt ? "Toque para virar a página" : "Tap to turn the page", 760, 470, small, HA::Right);
    if (page == 0) {
        screenTitle(img, pt ? "Como jogar" : "How to play");
        const std::vector<std::string> en{"Push every box onto a goal tile.", "When all goals are covered,", "the gate opens: walk to the exit!"};
        const std::vector<std::string> ptl{"Empurre cada caixa até um alvo.", "Quando todos os alvos estiverem cobertos,", "o portão abre: vá até a saída!"};
        // Both lists need three lines, as the loop below counts to 3 whichever language is chosen.
        const auto& l = pt ? ptl : en;
        for (std::size_t i = 0; i < 3; ++i) text(img, l[i], 416, 140 + 34.0f * i, bodyText(22));
        // A little picture: player, box, goal; then the gate opening.
        Img scene(520, 110);
        fill(scene, rrect(0, 0, 520, 110, 18), hex(0x8FD16A));
        ring(scene, rrect(0, 0, 520, 110, 18), 3, kInk);
        drawCharacter(scene, 56, 82, 1.2f, Look{false}, Facing::Right, Pose::Push, 0.25f);
        auto box = [&](float x, float y) {
            stroked(scene, rrect(x + 5, y + 4, 42, 44, 5), vgrad(y, y + 48, hex(0xE0A561), hex(0xC98B4B)), kInk, 2.6f);
            fill(scene, capsule(x + 12, y + 41, x + 40, y + 11, 2.4f), hex(0x99632F));
        };
        box(84, 30);
        glyph(scene, Glyph::ArrowRight, 168, 56, 34, ui::yellow);
        // Two bands on the same circle: the yellow one is 2.5 pixels narrower, which leaves 1.25
        // pixels of dark line on each side of it.
        ring(scene, circle(230, 56, 16), 6, kInk);
        ring(scene, circle(230, 56, 16), 3.5f, hex(0xFFE066));
        glyph(scene, Glyph::ArrowRight, 300, 56, 34, kWhite);
        glyph(scene, Glyph::Lock, 370, 56, 40, ui::yellow);
        glyph(scene, Glyph::ArrowRight, 430, 56, 30, kWhite);
        fill(scene, grow(starShape(480, 56, 22, 10), 3), kInk);
        fill(scene, starShape(480, 56, 22, 10), ui::yellow);
        blit(img, scene, 156, 250);
        text(img, pt ? "Errou? Desfaça o passo ou recomece a fase." : "Made a mistake? Undo the step or restart the level.", 416, 400,
             bodyText(20, hex(0x5A4E7A)));
    } else if (page == 1) {
        screenTitle(img, pt ? "Controles" : "Controls");
        // The key names are shared by both languages; only the description is translated.
        struct Row { const char* keys; const char* en; const char* pt; };
        const Row rows[] = {
            {"W A S D", "walk (player 1)", "andar (jogador 1)"},
            {"← ↑ → ↓", "walk (player 2)", "andar (jogador 2)"},
            {"Z  /  U", "undo a step (player 1 / 2)", "desfazer um passo (jogador 1 / 2)"},
            {"T", "restart the level", "recomeçar a fase"},
            {"P", "one or two players", "um ou dois jogadores"},
            {"H", "show or hide the touch keys", "mostrar ou esconder as teclas na tela"},
            {"Enter", "pause", "pausar"},
            {"Backspace", "back to the levels", "voltar para as fases"},
        };
        for (int i = 0; i < 8; ++i) {
            // Rows sit 40 pixels apart from y 130 to 410. A ninth would be at 450, its key cap
            // reaching 465 and running into the footer text centred at 470, so another row needs a
            // smaller step.
            float y = 130 + i * 40.0f;
            Shape cap = rrect(120, y - 15, 170, 30, 8);
            stroked(img, cap, vgrad(y - 15, y + 15, kWhite, hex(0xDDE2EE)), kInk, 2.4f);
            text(img, rows[i].keys, 205, y, bodyText(18));
            text(img, pt ? rows[i].pt : rows[i].en, 320, y, bodyText(20), HA::Left);
        }
    } else {
        screenTitle(img, pt ? "Dois jogadores" : "Two players");
        drawCharacter(img, 250, 250, 2.4f, Look{false}, Facing::Front, Pose::Wave, 0.2f);
        drawCharacter(img, 582, 250, 2.4f, Look{true}, Facing::Front, Pose::Wave, 0.6f);
        text(img, pt ? "Jogador 1: W A S D, desfaz com Z" : "Player 1: W A S D, undo with Z", 416, 290, bodyText(20));
        text(img, pt ? "Jogador 2: setas, desfaz com U" : "Player 2: arrow keys, undo with U", 416, 322, bodyText(20));
        const std::string pad1 = pt ? "Um controle para os dois: analógico esquerdo ou direcional, jogador 1;"
                                    : "One gamepad for both: left stick or d-pad moves player 1,";
        const std::string pad2 = pt ? "analógico direito, jogador 2. Gatilhos desfazem, B recomeça, Start pausa."
                                    : "right stick player 2. Shoulders undo, B restarts, Start pauses.";
        // Measured as bold because bodyText draws bold. Each line is fitted by itself, so the two
        // can end up at different sizes.
        text(img, pad1, 416, 368, bodyText(fitSize(pad1, 18, true, 700), hex(0x5A4E7A)));
        text(img, pad2, 416, 396, bodyText(fitSize(pad2, 18, true, 700), hex(0x5A4E7A)));
        glyph(img, Glyph::TwoPeople, 416, 180, 70, ui::purple);
    }
}

void credits(Img& img, bool pt) {
    menuBackdrop(img);
    paperCard(img, 90, 96, 652, 392);
    screenTitle(img, pt ? "Créditos" : "Credits");
    mascot(img, 416, 170, 80);
    const std::vector<std::string> en{"Quabrix", "Game design, code, art and music:", "the Quabrix team, with tools of our own",
                                      "Font: DejaVu Sans", "Thank you for playing!"};
    const std::vector<std::string> ptl{"Quabrix", "Design, código, arte e música:", "a equipe Quabrix, com ferramentas próprias",
                                       "Fonte: DejaVu Sans", "Obrigado por jogar!"};
    // Lines are picked by position and each has its own style, so both lists must keep the same
    // five entries in the same order.
    const auto& l = pt ? ptl : en;
    text(img, l[0], 416, 252, titleText(34, ui::orange));
    text(img, l[1], 416, 300, bodyText(20, hex(0x5A4E7A)));
    text(img, l[2], 416, 330, bodyText(20));
    text(img, l[3], 416, 378, bodyText(18, hex(0x5A4E7A)));
    text(img, l[4], 416, 430, bodyText(24, ui::purple));
}

void tutorial(Img& img, int f) {
    // The high half of the frame number is the language and the low bit tells whether the start
    // prompt is shown: frame 3 is Portuguese with the prompt, frame 2 the same page with three
    // dots.
    bool pt = f >= 2, open = f % 2 == 1;
    helpPage(img, 0, pt);
    // Cover the page marks: the tutorial is one page.
    fill(img, rrect(60, 424, 712, 56, 6), hex(0xFFF1D4));
    if (open) {
        Shape pill = rrect(146, 428, 540, 46, 23);
        stroked(img, pill, vgrad(428, 474, lighter(ui::green, 0.2f), ui::green), kInk, 3);
        std::string s = pt ? "Aperte Espaço ou toque para começar!" : "Press Space or tap to start!";
        text(img, s, 416, 450, labelText(fitSize(s, 24, true, 500)));
    } else {
        // The dots grow more solid from left to right, with alphas 0.35, 0.55 and 0.75.
        for (int i = 0; i < 3; ++i) fill(img, circle(392 + i * 24.0f, 452, 6), withAlpha(ui::purple, 0.35f + i * 0.2f));
    }
}

void gameModeScreen(Img& img, bool pt) {
    menuBackdrop(img);
    screenTitle(img, pt ? "Modo de jogo" : "Game mode", 48);
    paperCard(img, 236, 80, 360, 312);
    // A soft well behind the controls, dark enough for the white title and orange labels,
    // with room above the title.
    fill(img, rrect(256, 94, 320, 282, 20), vgrad(94, 376, hex(0x3A2F6B), hex(0x5B4A9E)));
    ring(img, rrect(256, 94, 320, 282, 20), 3, kInk);
}

void levelPage(Img& img, bool pt) {
    backdrop(img, hex(0x8FD7FF), hex(0xE6F7FF), hex(0x8FD16A), hex(0x6DBB55));
    screenTitle(img, pt ? "Escolha uma fase" : "Choose a level", 46);
    // Soft plates behind the two rows of buttons.
    fill(img, rrect(30, 86, 772, 296, 30), withAlpha(kWhite, 0.35f));
    ring(img, rrect(30, 86, 772, 296, 30), 3, withAlpha(kInk, 0.35f));
}

void exitScreen(Img& img) {
    backdrop(img, hex(0x2B2560), hex(0x6C5BC0), hex(0x3A2F6B), hex(0x2B2256), false);
    fill(img, circle(700, 70, 30), hex(0xFFF3B0));
    // The crescent is a full disc with a second one, in the colour of the sky, laid over part of
    // it. That colour is matched by eye to the gradient at this height, so a change of sky needs a
    // change here too.
    fill(img, circle(714, 60, 27), hex(0x2F2866));
    for (int i = 0; i < 40; ++i)
        fill(img, circle(hash01(i, 3, 8) * W, hash01(i, 4, 8) * 300, 1 + hash01(i, 5, 8) * 1.5f), withAlpha(kWhite, 0.5f + hash01(i, 6, 8) * 0.5f));
    fill(img, rrect(196, 95, 440, 60, 30), withAlpha(kInk, 0.35f));
    paperCard(img, 150, 392, 532, 92);
}

void thanks(Img& img, bool pt) {
    menuBackdrop(img);
    paperCard(img, 140, 110, 552, 300);
    mascot(img, 416, 200, 110);
    for (int i = 0; i < 7; ++i) {
        float x = 180 + i * 80.0f, y = 90 + (i % 2) * 30.0f;
        // Two circles and a triangle are united before stroking, so the dark line follows only the
        // outer edge and none crosses the inside of the heart.
        Shape heart = unite(unite(circle(x - 7, y, 8), circle(x + 7, y, 8)), poly({{x - 14.5f, y + 3}, {x + 14.5f, y + 3}, {x, y + 20}}));
        stroked(img, heart, ui::pink, kInk, 2.5f);
    }
    text(img, pt ? "Obrigado!" : "Thank you!", 416, 318, titleText(50, ui::yellow));
    text(img, pt ? "Toque na tela para sair" : "Touch the screen to leave", 416, 372, bodyText(20, hex(0x5A4E7A)));
}

void levelBanner(Img& img, int f) {
    // Here the low bit is the language and the high half marks the end of the game, the reverse of
    // tutorial: frame 1 is the ordinary banner in Portuguese, frame 2 the final one in English.
    bool last = f >= 2, pt = f % 2 == 1;
    // A light veil over the level so the buttons read well; the banner sits above them.
    fill(img, rrect(0, 0, W, H, 0), withAlpha(kInk, 0.35f));
    if (last) {
        for (int i = 0; i < 60; ++i) {
            // Inside the window, none of it cut by an edge.
            float x = 10 + hash01(i, 1, 31) * (W - 20), y = 10 + hash01(i, 2, 31) * (H - 20), a = hash01(i, 3, 31) * kPi;
            Col cs[] = {ui::yellow, ui::pink, ui::teal, ui::orange, ui::purple};
            fill(img, capsule(x, y, x + std::cos(a) * 8, y + std::sin(a) * 8, 2.2f), cs[i % 5]);
        }
    }
    // The ribbon stands low enough for its stars to clear the window's top edge, and ends
    // above the highlight of the first key button (y 124).
    float half = last ? 330 : 240;
    // The two points at y 70 lie 20 pixels inside the ends and cut the swallow tails. With a half
    // width of 240 the ribbon spans 176 to 656, with its notches at 196 and 636.
    Shape ribbon = poly({{416 - half, 28}, {416 + half, 28}, {396 + half, 70}, {416 + half, 112}, {416 - half, 112}, {436 - half, 70}});
    fill(img, place(ribbon, 0, 6), withAlpha(kInk, 0.35f));
    stroked(img, ribbon, vgrad(28, 112, lighter(last ? ui::purple : ui::orange, 0.15f), last ? ui::purple : ui::orange), kInk, 4);
    std::string s = last ? (pt ? "Você terminou as 100 fases!" : "You finished all 100 levels!") : (pt ? "Fase concluída!" : "Level complete!");
    // Leaves 40 pixels free at each end, which keeps the words clear of the 20 pixel notches: 400
    // pixels of text on the ordinary ribbon, 580 on the final one.
    text(img, s, 416, 70, titleText(fitSize(s, 40, true, static_cast<int>(2 * half - 80))));
    for (int i = 0; i < 3; ++i) {
        float x = 356 + i * 60.0f, y = i == 1 ? 24 : 30;
        fill(img, grow(starShape(x, y, 16, 7), 3), kInk);
        fill(img, starShape(x, y, 16, 7), ui::yellow);
    }
}

void logoScreen(Img& img) {
    fill(img, rrect(0, 0, W, H, 0), rgrad(416, 230, 520, hex(0xFFFBEF), hex(0xFFE2B8)));
    for (int i = 0; i < 12; ++i) {
        // Twelve rays, 30 degrees apart. Each is a wedge 0.24 radians wide and about 700 pixels
        // long, more than the 513 or so to the farthest corner, so the outer ends never show.
        float a = i * kPi / 6;
        fill(img, poly({{416, 220}, {416 + std::cos(a - 0.12f) * 700, 220 + std::sin(a - 0.12f) * 700},
                        {416 + std::cos(a + 0.12f) * 700, 220 + std::sin(a + 0.12f) * 700}}),
             withAlpha(kWhite, 0.35f));
    }
    mascot(img, 416, 205, 170);
    // At rest and without the sweep, which would otherwise light up this opaque background too.
    wordMark(img, 416, 380, 72, {}, {}, -1);
}

void languageBackdrop(Img& img) {
    menuBackdrop(img);
    fill(img, rrect(216, 100, 400, 150, 26), withAlpha(kWhite, 0.45f));
    text(img, "Choose your language", 416, 290, labelText(26));
    text(img, "Escolha seu idioma", 416, 326, labelText(22, hex(0xFFF3B0)));
    wordMark(img, 416, 420, 56, {}, {}, -1);
}

}  // namespace

// Registers every picture with its name, frame count, size and origin, plus a painter that gets
// the picture and a frame number. The frame count must agree with how the painter reads that
// number: most two-frame screens use 0 for English and 1 for Portuguese.
void makeScreens(Atlas& atlas) {
    atlas.add({"sFundoLogo", 1, W, H, 0, 0}, [](Img& img, int) { logoScreen(img); });
    // 65 frames match the 0 to 64 of titleFrame, and the origin is the middle of the picture.
    atlas.add({"sTitulo", 65, 560, 180, 280, 90}, titleFrame);
    atlas.add({"sTituloLema", 2, 400, 32, 200, 16}, [](Img& img, int f) { titleTagLine(img, f == 1); });
    atlas.add({"sFundoTitulo", 1, W, H, 0, 0}, [](Img& img, int) { menuBackdrop(img); });
    atlas.add({"sFundoIdioma", 1, W, H, 0, 0}, [](Img& img, int) { languageBackdrop(img); });
    atlas.add({"sGameMode", 2, W, H, 0, 0}, [](Img& img, int f) { gameModeScreen(img, f == 1); });
    atlas.add({"sMundo1p1", 2, W, H, 0, 0}, [](Img& img, int f) { levelPage(img, f == 1); });
    // The painter captures n by value, so each button keeps its own number after the loop has
    // moved on.
    for (int n = 1; n <= 100; ++n)
        atlas.add({"sLevel" + std::to_string(n), 1, 104, 104, 0, 0}, [n](Img& img, int) { levelButton(img, n); });
    atlas.add({"sBlock", 1, 104, 104, 0, 0}, [](Img& img, int) { lockedButton(img); });
    atlas.add({"sFaseOK", 1, 104, 104, 0, 0}, [](Img& img, int) { completedMark(img); });
    atlas.add({"sCoroaFinal", 1, 104, 64, 0, 44}, [](Img& img, int) { crown(img); });
    atlas.add({"sTelaSair", 1, W, H, 0, 0}, [](Img& img, int) { exitScreen(img); });
    atlas.add({"sTelaObrigado", 2, W, H, 0, 0}, [](Img& img, int f) { thanks(img, f == 1); });
    // Three pages in two languages: f / 2 is the page and the remainder the language, so frame 5
    // is the third page in Portuguese.
    atlas.add({"sTelaAjuda", 6, W, H, 0, 0}, [](Img& img, int f) { helpPage(img, f / 2, f % 2 == 1); });
    atlas.add({"sTelaCreditos", 2, W, H, 0, 0}, [](Img& img, int f) { credits(img, f == 1); });
    atlas.add({"sTelaTutorial", 4, W, H, 0, 0}, tutorial);
    atlas.add({"sFimFase", 4, W, H, W / 2, H / 2}, levelBanner);
}

// The icon goes straight to a file instead of the atlas. An exception from savePng passes through
// to the caller.
void makeIcon(const std::string& file) {
    Img img(256, 256);
    fill(img, rrect(8, 8, 240, 240, 52), vgrad(8, 248, hex(0x7FD3FF), hex(0x3A86FF)));
    // The band is centred on the edge, so half of its 8 pixels fall outside the square, leaving 4
    // pixels to the border of the picture.
    ring(img, rrect(8, 8, 240, 240, 52), 8, kInk);
    mascot(img, 128, 124, 150);
    savePng(img, file);
}

}  // namespace art
