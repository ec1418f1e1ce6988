// Buttons, icons, highlights and the pictures that carry a word (frame 0 English, 1 Portuguese,
// 2 and 3 the same pressed).
#include <cmath>

#include "sprites.h"
#include "style.h"

namespace art {

namespace {

// A square icon button; frame 1 (when it has one) is the pressed look.
void iconButton(Atlas& atlas, const std::string& name, int frames, int size, Col base,
                const std::function<void(Img&, int frame, const Box& face)>& glyphs) {
    atlas.add({name, frames, size, size, 0, 0}, [&](Img& img, int f) {
        bool pressed = f == 1 && frames == 2;
        buttonBody(img, 1, 1, static_cast<float>(size - 2), static_cast<float>(size - 2), size * 0.22f, base, pressed);
        glyphs(img, f, buttonFace(1, 1, static_cast<float>(size - 2), static_cast<float>(size - 2), pressed));
    });
}

void simpleIcon(Atlas& atlas, const std::string& name, int size, Col base, Glyph g) {
    iconButton(atlas, name, 2, size, base, [&](Img& img, int, const Box& b) { glyph(img, g, b.cx(), b.cy(), b.h * 0.62f); });
}

// The on-screen keys of play: a little see-through so the level shows under them.
void touchKey(Atlas& atlas, const std::string& name, Col base, Glyph g) {
    atlas.add({name, 2, 70, 70, 0, 0}, [&](Img& img, int f) {
        Img k(70, 70);
        buttonBody(k, 1, 1, 68, 68, 16, base, f == 1);
        Box b = buttonFace(1, 1, 68, 68, f == 1);
        glyph(k, g, b.cx(), b.cy(), b.h * 0.6f);
        blit(img, k, 0, 0, 0.88f);
    });
}

void highlight(Atlas& atlas, const std::string& name, int frames, int w, int h, float r) {
    // Frames grow in; the game shows the last one.
    atlas.add({name, frames, w, h, 6, 6}, [&](Img& img, int f) {
        float t = frames == 1 ? 1.0f : static_cast<float>(f + 1) / frames;
        float inset = (1 - t) * 5;
        Shape s = rrect(3 + inset, 3 + inset, w - 6 - 2 * inset, h - 6 - 2 * inset, r);
        ring(img, s, 7, kInk);
        ring(img, s, 4, hex(0xFFD23F));
        ring(img, grow(s, -1), 1.2f, withAlpha(kWhite, 0.9f));
        if (t >= 1)
            for (auto p : {Pt{6, 6}, Pt{static_cast<float>(w - 6), static_cast<float>(h - 6)}}) {
                fill(img, grow(starShape(p.x, p.y, 7, 3), 1.5f), kInk);
                fill(img, starShape(p.x, p.y, 7, 3), kWhite);
            }
    });
}

// A 226-by-50 key button with its letter on a key cap.
void keyButton(Atlas& atlas, const std::string& name, Col base, char key, const std::string& en, const std::string& pt) {
    atlas.add({name, 4, 226, 50, 0, 0}, [&](Img& img, int f) {
        bool pressed = f >= 2;
        buttonBody(img, 1, 1, 224, 48, 14, base, pressed);
        Box b = buttonFace(1, 1, 224, 48, pressed);
        Shape cap = rrect(b.x + 8, b.y + 7, 30, b.h - 14, 6);
        stroked(img, cap, vgrad(b.y + 7, b.y + b.h - 7, kWhite, hex(0xDDE2EE)), kInk, 2.2f);
        TextStyle k;
        k.size = 17;
        k.color = kInk;
        text(img, std::string(1, key), b.x + 23, b.cy() - 0.5f, k);
        const std::string& word = f % 2 ? pt : en;
        TextStyle st = labelText(fitSize(word, 22, true, 160), kWhite);
        st.outline = 2;
        text(img, word, b.x + 38 + (b.w - 38) / 2, b.cy() - 1, st);
    });
}

void menuLabel(Atlas& atlas, const std::string& name, Col base, const std::string& en, const std::string& pt, int w = 226) {
    atlas.add({name, 2, w, 50, 0, 0}, [&](Img& img, int f) {
        buttonBody(img, 1, 1, static_cast<float>(w - 2), 48, 22, base, false);
        Box b = buttonFace(1, 1, static_cast<float>(w - 2), 48, false);
        const std::string& word = f ? pt : en;
        TextStyle st = labelText(fitSize(word, 24, true, w - 30), kWhite);
        st.outline = 2.2f;
        text(img, word, b.cx(), b.cy() - 1, st);
    });
}

void header(Atlas& atlas, const std::string& name, const std::string& en, const std::string& pt) {
    atlas.add({name, 2, 420, 72, 210, 36}, [&](Img& img, int f) {
        const std::string& word = f ? pt : en;
        int size = fitSize(word, 40, true, 390);
        text(img, word, 210, 34, titleText(size));
    });
}

void languageFlag(Atlas& atlas, const std::string& name, bool english) {
    // Frame 1 is the selected look.
    atlas.add({name, 2, 96, 96, 0, 0}, [&](Img& img, int f) {
        bool on = f == 1;
        float lift = on ? 0 : 3;
        Img flag(96, 96);
        fill(flag, rrect(8, 10 + lift + 4, 80, 54, 6), withAlpha(kInk, 0.3f));
        if (english) flagUK(flag, 8, 8 + lift, 80, 54);
        else flagBR(flag, 8, 8 + lift, 80, 54);
        TextStyle st = labelText(english ? 17 : 16, on ? kWhite : hex(0xE6E6EE));
        st.outline = 2;
        text(flag, english ? "English" : "Português", 48, 80 + lift * 0.3f, st);
        blit(img, flag, 0, 0, on ? 1.0f : 0.8f);
    });
}

void soundSwitch(Img& img, int f) {
    bool off = f == 1;
    buttonBody(img, 1, 1, 120, 68, 20, off ? ui::grey : ui::green, false);
    Box b = buttonFace(1, 1, 120, 68, false);
    glyph(img, off ? Glyph::SpeakerOff : Glyph::SpeakerOn, b.x + 36, b.cy(), 40);
    // A small switch that shows on or off.
    Shape track = rrect(b.x + 66, b.cy() - 11, 44, 22, 11);
    stroked(img, track, off ? darker(ui::grey, 0.3f) : darker(ui::green, 0.35f), kInk, 2.2f);
    stroked(img, circle(off ? b.x + 77 : b.x + 99, b.cy(), 9), kWhite, kInk, 2.2f);
}

void languageSwitch(Img& img, int f) {
    // Frame 1 while English is in use shows the language a press switches to.
    bool showPortuguese = f == 1;
    buttonBody(img, 1, 1, 120, 68, 20, ui::blue, false);
    Box b = buttonFace(1, 1, 120, 68, false);
    if (showPortuguese) flagBR(img, b.x + 10, b.cy() - 17, 50, 34);
    else flagUK(img, b.x + 10, b.cy() - 17, 50, 34);
    TextStyle st = labelText(20, kWhite);
    st.outline = 2;
    text(img, showPortuguese ? "PT" : "EN", b.x + 88, b.cy() - 1, st);
}

void pauseBar(Img& img) {
    // Drawn with its bottom-left corner at the bottom-left of the view.
    fill(img, rrect(-20, 8, 872, 160, 30), vgrad(8, 140, withAlpha(hex(0x3A2F6B), 0.92f), withAlpha(hex(0x1E1740), 0.96f)));
    ring(img, rrect(-20, 8, 872, 160, 30), 4, kInk);
    fill(img, rrect(-20, 14, 872, 3, 0), withAlpha(kWhite, 0.2f));
    for (int i = 0; i < 14; ++i) {
        float x = 160 + i * 40.0f;
        fill(img, grow(starShape(x, 60 + (i % 2) * 26, 4.5f, 2), 1), withAlpha(kInk, 0.5f));
        fill(img, starShape(x, 60 + (i % 2) * 26, 4.5f, 2), withAlpha(ui::yellow, 0.55f));
    }
}

// The game's own boxes (the yes/no question, the boards and achievements): a paper card cut
// in nine, drawn with its corners whole and the rest stretched. The card's colour runs down
// the middle row only, so the stretched middle carries it over the whole height.
void dialogPanel(Img& img, int f) {
    Img whole(96, 96);
    Shape s = rrect(2, 2, 92, 88, 24);
    fill(whole, place(s, 0, 5), withAlpha(kInk, 0.25f));
    stroked(whole, s, vgrad(32, 64, hex(0xFFFDF5), hex(0xFFF0D0)), kInk, 4);
    ring(whole, grow(s, -6), 2, withAlpha(kWhite, 0.35f));
    blit(img, whole, -(f % 3) * 32, -(f / 3) * 32);
}

// Its buttons carry no word: the game writes one over them in the language in use.
// Frames 0-2 yes, no and close; 3-5 the same pressed.
void dialogButton(Img& img, int f) {
    const Col bases[3] = {ui::green, ui::red, ui::blue};
    buttonBody(img, 1, 1, 224, 48, 22, bases[f % 3], f >= 3);
}

}  // namespace

void makeUi(Atlas& atlas) {
    // On-screen keys of play.
    touchKey(atlas, "sArrowLeft", ui::blue, Glyph::ArrowLeft);
    touchKey(atlas, "sArrowRight", ui::blue, Glyph::ArrowRight);
    touchKey(atlas, "sArrowUp", ui::blue, Glyph::ArrowUp);
    touchKey(atlas, "sArrowDown", ui::blue, Glyph::ArrowDown);
    touchKey(atlas, "sRecomecar", ui::orange, Glyph::Restart);
    atlas.add({"sControl", 2, 70, 70, 0, 0}, [](Img& img, int f) {
        Img k(70, 70);
        buttonBody(k, 1, 1, 68, 68, 16, f ? ui::grey : ui::teal, false);
        Box b = buttonFace(1, 1, 68, 68, false);
        glyph(k, Glyph::Hand, b.cx(), b.cy(), b.h * 0.62f, f ? hex(0xDADDE6) : kWhite);
        if (f) fill(k, capsule(b.x + 14, b.y + b.h - 12, b.x + b.w - 14, b.y + 12, 3.5f), ui::red);
        blit(img, k, 0, 0, 0.88f);
    });
    atlas.add({"sPlayerMode", 3, 70, 70, 0, 0}, [](Img& img, int f) {
        buttonBody(img, 1, 1, 68, 68, 16, ui::purple, false);
        Box b = buttonFace(1, 1, 68, 68, false);
        Glyph g = f == 0 ? Glyph::Person : f == 1 ? Glyph::TwoPeople : Glyph::TwoPads;
        glyph(img, g, b.cx(), b.cy() + 2, b.h * 0.66f);
    });
    atlas.add({"sUndo", 3, 70, 70, 0, 0}, [](Img& img, int f) {
        // 0 ready, 1 pressed, 2 nothing to undo.
        Img k(70, 70);
        buttonBody(k, 1, 1, 68, 68, 16, f == 2 ? ui::grey : ui::yellow, f == 1);
        Box b = buttonFace(1, 1, 68, 68, f == 1);
        glyph(k, Glyph::Undo, b.cx(), b.cy(), b.h * 0.62f, f == 2 ? hex(0xDADDE6) : kWhite);
        blit(img, k, 0, 0, f == 2 ? 0.6f : 0.88f);
    });
    atlas.add({"sPause", 2, 70, 70, 0, 0}, [](Img& img, int f) {
        // 0 in play, 1 the look while paused.
        Img k(70, 70);
        buttonBody(k, 1, 1, 68, 68, 16, f ? ui::green : ui::red, false);
        Box b = buttonFace(1, 1, 68, 68, false);
        glyph(k, f ? Glyph::Play : Glyph::Pause, b.cx(), b.cy(), b.h * 0.58f);
        blit(img, k, 0, 0, 0.9f);
    });
    simpleIcon(atlas, "sChangePlayer", 70, ui::pink, Glyph::Swap);

    // Overlay buttons and icons.
    simpleIcon(atlas, "sConquistas", 70, ui::yellow, Glyph::Trophy);
    simpleIcon(atlas, "sRankings", 70, ui::green, Glyph::Podium);
    atlas.add({"sConfiguracoes", 1, 70, 70, 0, 0}, [](Img& img, int) {
        buttonBody(img, 1, 1, 68, 68, 16, ui::grey, false);
        Box b = buttonFace(1, 1, 68, 68, false);
        glyph(img, Glyph::Gear, b.cx(), b.cy(), b.h * 0.62f);
    });
    simpleIcon(atlas, "sFechar", 70, ui::red, Glyph::Close);
    simpleIcon(atlas, "sAjuda", 110, ui::blue, Glyph::Question);
    simpleIcon(atlas, "sCreditos", 110, ui::teal, Glyph::Info);
    atlas.add({"sSons", 2, 122, 70, 0, 0}, soundSwitch);
    atlas.add({"sIdioma", 2, 122, 70, 0, 0}, languageSwitch);
    simpleIcon(atlas, "sGooglePlus", 70, ui::blue, Glyph::Globe);
    simpleIcon(atlas, "sFacebook", 70, ui::teal, Glyph::Chat);
    simpleIcon(atlas, "sAvaliar", 70, ui::yellow, Glyph::Star);
    simpleIcon(atlas, "sConfirma", 70, ui::green, Glyph::Check);
    simpleIcon(atlas, "sConfirmaVoltar", 70, ui::red, Glyph::Back);
    simpleIcon(atlas, "sVoltaMundo", 70, ui::orange, Glyph::ArrowLeft);
    simpleIcon(atlas, "sAvancaMundo", 70, ui::orange, Glyph::ArrowRight);
    languageFlag(atlas, "sIngles", true);
    languageFlag(atlas, "sPortugues", false);

    // Highlights, each 6 pixels larger on every side than what it frames.
    highlight(atlas, "sSelecionaMenu", 5, 238, 62, 18);
    highlight(atlas, "sSelecionaConquistas", 1, 82, 82, 20);
    highlight(atlas, "sSelecionaAjuda", 1, 122, 122, 28);
    highlight(atlas, "sSelecionaSom", 1, 134, 82, 24);
    highlight(atlas, "sSelecionaIdioma", 1, 108, 108, 16);
    highlight(atlas, "sSelecionaFase", 1, 116, 116, 24);

    // The big key buttons.
    keyButton(atlas, "sContinuar", ui::green, 'C', "Continue", "Continuar");
    keyButton(atlas, "sRecomecarPause", ui::orange, 'E', "Restart", "Recomeçar");
    keyButton(atlas, "sVoltarMenu", ui::blue, 'M', "Levels", "Fases");
    keyButton(atlas, "sProximo", ui::green, 'N', "Next", "Próxima");
    keyButton(atlas, "sSubmit", ui::purple, 'S', "Share", "Compartilhar");

    // Main menu labels and the game-mode Continue.
    menuLabel(atlas, "sTextoJogar", ui::green, "Play", "Jogar");
    menuLabel(atlas, "sTextoContinuar", ui::green, "Continue", "Continuar");
    menuLabel(atlas, "sTextoNovoJogo", ui::orange, "New game", "Novo jogo");
    menuLabel(atlas, "sTextoOpcoes", ui::blue, "Options", "Opções");
    menuLabel(atlas, "sTextoSair", ui::red, "Exit", "Sair");
    menuLabel(atlas, "sContinueProgresso", ui::green, "Continue", "Continuar", 230);

    header(atlas, "sJogoPausado", "Game paused", "Jogo pausado");
    header(atlas, "sTextoConfiguracoes", "Settings", "Configurações");
    atlas.add({"sBarraPause", 1, 832, 140, 0, 140}, [](Img& img, int) { pauseBar(img); });
    // Invisible: only its extent matters, so every pixel is all but transparent.
    atlas.add({"sHitMenuNovo", 1, 226, 50, 0, 0}, [](Img& img, int) { clear(img, withAlpha(kWhite, 1.0f / 255)); });

    atlas.add({"sPainelDialogo", 9, 32, 32, 0, 0}, dialogPanel);
    atlas.add({"sBotaoDialogo", 6, 226, 50, 0, 0}, dialogButton);
}

}  // namespace art
