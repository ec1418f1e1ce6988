// The pause overlay, Backspace in a level, and the big key buttons.
#include "play_test.h"

namespace quabrix {
namespace {

using eng::Key;
using eng::PadButton;

const std::vector<std::string> kSala = {
    "################",
    "#--------------#",
    "#-@------------#",
    "#------------$-#",
    "################",
};

constexpr int kPad = 1;

class Pause : public PlayTest {
protected:
    // Adds the pictures of the pause and its buttons to the base setup, before a test enters a
    // level and looks for them in the drawn frame.
    void SetUp() override {
        PlayTest::SetUp();
        for (const char* s : {"sContinuar", "sRecomecarPause", "sVoltarMenu", "sPause", "sBarraPause", "sJogoPausado"})
            registraSprite(s);
    }
    oPause* pausa() { return w().first<oPause>(); }
    // Checks the pointer first, so it is simply false when no oPause exists.
    bool aberta() { return pausa() && pausa()->paused == 1; }
    // True only with all three buttons present. Its negation would already hold with one of them
    // gone, so a test that wants none left has to check each by itself.
    bool botoes() { return w().exists<oContinuar>() && w().exists<oRecomecarPause>() && w().exists<oVoltarMenu>(); }
    // Counts requests to leave through the log, where a repeated request would show as a second
    // equal line.
    int pedidosDeVolta() {
        int n = 0;
        for (const std::string& l : w().log().lines()) n += l == "Abriu level 1!";
        return n;
    }
    // Sorted so that comparisons do not depend on the order in which keys were added. A list to
    // compare with must therefore be written in the order of the Key values.
    std::vector<eng::Key> teclasVirtuais() {
        std::vector<eng::Key> k;
        for (const auto& e : w().virtualKeys().entries()) k.push_back(e.key);
        std::sort(k.begin(), k.end());
        return k;
    }
};

TEST_F(Pause, EnterOpensItOverAFrozenLevel) {
    entra(kSala);
    h.step();
    // The walk is under way when the pause opens, so the level is frozen in the middle of a move.
    h.keyDown(Key::D);
    h.step(3);
    h.tap(Key::Enter);
    ASSERT_TRUE(aberta());
    EXPECT_EQ(p1(), nullptr);             // suspended with the rest of the level
    // The clock object is not suspended with the player; it is contaTempo at 0 that stops the
    // time.
    EXPECT_NE(w().first<oClock>(), nullptr);
    EXPECT_EQ(h.g().contaTempo, 0);
    EXPECT_TRUE(botoes());
    // The one live picture is the snapshot of the level that is drawn behind the pause.
    EXPECT_EQ(h.canvas().livePictures(), 1u);
    EXPECT_EQ(eventos("button_press_pause"), 1);
}

enum class Fecha { Enter, TecladoNaTela, SoltaC, PadStart, PadB };

class PauseCloses : public Pause, public ::testing::WithParamInterface<Fecha> {};

// Five ways to close the pause must have the same result: player back, buttons and snapshot gone,
// clock running and one event sent.
TEST_P(PauseCloses, AndTheLevelGoesOnWhereItStopped) {
    entra(kSala);
    h.step();
    h.padConnect(kPad);
    h.tap(Key::D);
    h.step(3);
    // Taken in mid-step, 16 pixels into the cell, as the reference for the check after closing.
    const double x = w().first<oPlayerArrows>()->x;
    h.tap(Key::Enter);
    h.step(5);
    ASSERT_TRUE(aberta());
    switch (GetParam()) {
    // Enter acts as it goes down, so the single frame inside tap is enough.
    case Fecha::Enter: h.tap(Key::Enter); break;
    case Fecha::TecladoNaTela:
        // The point works out to (787, 35), on the on-screen Enter key. The press closes the
        // pause, as no frame runs after the finger is lifted.
        h.touchDown(7, 832 - 75 + 30, 5 + 30);
        h.step();
        h.touchUp(7);
        break;
    // C acts when it is released, so it needs one frame more than Enter.
    case Fecha::SoltaC: h.tap(Key::C); h.step(); break;
    case Fecha::PadStart: h.padButton(kPad, PadButton::Start, 1); h.step(); break;
    case Fecha::PadB: h.padButton(kPad, PadButton::Face2, 1); h.step(); break;
    }
    EXPECT_FALSE(aberta());
    ASSERT_NE(p1(), nullptr);
    // Four pixels are one frame of walking, so neither the opening frame nor the frozen ones moved
    // the player.
    EXPECT_EQ(p1()->x, x + 4);   // frozen while open, walking on from the frame it closed
    // Each button is tested by itself, so that a single one left behind is enough to fail.
    EXPECT_FALSE(w().exists<oContinuar>() || w().exists<oRecomecarPause>() || w().exists<oVoltarMenu>());
    EXPECT_EQ(h.g().contaTempo, 1);
    EXPECT_EQ(h.canvas().livePictures(), 0u);
    EXPECT_EQ(eventos("button_press_unpause"), 1);
}

INSTANTIATE_TEST_SUITE_P(Pause, PauseCloses,
                         ::testing::Values(Fecha::Enter, Fecha::TecladoNaTela, Fecha::SoltaC, Fecha::PadStart, Fecha::PadB));

// One press of Start toggles the pause once, however long it is held and whichever key or
// button opened it; the funnel must not turn the Start that closed it into a new Enter.
enum class Abre { Enter, PadStart };

class StartHeldAfterClosing : public Pause, public ::testing::WithParamInterface<Abre> {};

// The second Start closes the pause and is then held for 30 frames and released. Neither the hold
// nor the release may open it again, whether Enter or Start had opened it.
TEST_P(StartHeldAfterClosing, LeavesThePauseClosed) {
    entra(kSala);
    h.padConnect(kPad);
    h.step();
    if (GetParam() == Abre::Enter) {
        h.tap(Key::Enter);
    } else {
        h.padButton(kPad, PadButton::Start, 1);
        h.step(4);
        // Start has to be let go here, otherwise the next padButton call would not be a new press.
        h.padButton(kPad, PadButton::Start, 0);
        h.step(2);
    }
    ASSERT_TRUE(aberta());
    h.padButton(kPad, PadButton::Start, 1);
    h.step();
    EXPECT_FALSE(aberta());
    h.step(30);   // Start still held
    EXPECT_FALSE(aberta());
    h.padButton(kPad, PadButton::Start, 0);
    h.step(3);
    EXPECT_FALSE(aberta());
    // The counts catch a pause that opened and closed again between the checks above.
    EXPECT_EQ(eventos("button_press_pause"), 1);
    EXPECT_EQ(eventos("button_press_unpause"), 1);
    h.padButton(kPad, PadButton::Start, 1);   // a new press opens it again
    h.step(3);
    EXPECT_TRUE(aberta());
}

INSTANTIATE_TEST_SUITE_P(Pause, StartHeldAfterClosing, ::testing::Values(Abre::Enter, Abre::PadStart));

// Start must leave nothing behind that swallows the next Enter: one tap has to be enough.
TEST_F(Pause, OpenedByStartItClosesWithTheFirstEnter) {
    entra(kSala);
    h.padConnect(kPad);
    h.step();
    h.padButton(kPad, PadButton::Start, 1);
    h.step(4);
    h.padButton(kPad, PadButton::Start, 0);
    h.step(2);
    ASSERT_TRUE(aberta());
    h.tap(Key::Enter);
    EXPECT_FALSE(aberta());
}

// The release of C and the press of Enter each ask to close the pause. Falling in the same frame
// they cancel out, so it stays open and no event is sent.
TEST_F(Pause, TwoRequestsInOneFrameCancel) {
    entra(kSala);
    h.step();
    h.tap(Key::Enter);
    h.keyDown(Key::C);
    // C needs a frame in which it is seen held, or there would be no release to notice later.
    h.step();
    h.keyUp(Key::C);     // C released ...
    h.keyDown(Key::Enter);   // ... while Enter goes down
    h.step();
    EXPECT_TRUE(aberta());
    EXPECT_EQ(eventos("button_press_unpause"), 0);
}

TEST_F(Pause, OnlyTheEnterKeyStaysOnScreenWhileOpenAndTheOthersComeBack) {
    h.g().playerMode = "twoPlayersOne";
    entra(kSala);
    h.step();
    ASSERT_EQ(w().virtualKeys().size(), 12u);
    // Remembered to show that the Enter key survives the pause as the same virtual key, not
    // removed and added again under a new id.
    const eng::VirtualKeyId enter = h.g().key_enter;
    h.tap(Key::Enter);
    // Besides Enter, the list holds the keys of the three pause buttons, C, E and M, which leave
    // again when the pause closes.
    EXPECT_EQ(teclasVirtuais(), (std::vector<Key>{Key::Enter, Key::C, Key::E, Key::M}));
    h.tap(Key::Enter);
    EXPECT_EQ(w().virtualKeys().size(), 12u);
    EXPECT_EQ(h.g().key_enter, enter);
    const std::vector<Key> teclas = teclasVirtuais();
    EXPECT_EQ(std::count(teclas.begin(), teclas.end(), Key::Enter), 1);
    for (Key k : {Key::C, Key::E, Key::M}) EXPECT_EQ(std::count(teclas.begin(), teclas.end(), k), 0);
}

TEST_F(Pause, EachOpeningMakesNewKeyButtonsAndNoDoubles) {
    entra(kSala);
    h.step();
    h.tap(Key::Enter);
    // Only the id is kept, as the button is gone once the pause closes. The three taps here open,
    // close and open again, so the last button must have a different id.
    const eng::InstanceId primeiro = w().first<oContinuar>()->id();
    h.tap(Key::Enter);
    h.tap(Key::Enter);
    ASSERT_TRUE(aberta());
    EXPECT_EQ(w().count<oContinuar>(), 1);
    EXPECT_EQ(w().count<oRecomecarPause>(), 1);
    EXPECT_EQ(w().count<oVoltarMenu>(), 1);
    EXPECT_NE(w().first<oContinuar>()->id(), primeiro);
    EXPECT_EQ(eventos("button_press_pause"), 2);
}

class Backspace : public Pause, public ::testing::WithParamInterface<bool> {};

// Runs once in play and once with the pause open. The gain is lowered to 0.3 and all sound paused
// beforehand, and the request must still set the music back to 1.0.
TEST_P(Backspace, HeldLongMakesOneRequestAndBringsTheMusicBackEvenWithTheSoundOff) {
    tocaMusica();
    entra(kSala);
    h.step();
    w().audio().setGain(h.g().musica, 0.3, 0);
    w().audio().pauseAll();   // the sound switched off
    if (GetParam()) h.tap(Key::Enter);
    h.keyDown(Key::Backspace);
    // Forty frames of holding would give many requests if each frame made one.
    h.step(40);
    EXPECT_EQ(pedidosDeVolta(), 1);
    EXPECT_EQ(h.g().targetRoom, 4);
    EXPECT_DOUBLE_EQ(w().audio().gain(h.g().musica), 1.0);
    h.keyUp(Key::Backspace);
    // The change of scene takes time, so the test waits for scene 4, for at most 400 frames.
    h.stepUntil([&] { return w().sceneIndex() == 4; }, 400);
    EXPECT_EQ(w().sceneIndex(), 4);
    EXPECT_EQ(h.canvas().livePictures(), 0u);   // the snapshot went with the level
}

INSTANTIATE_TEST_SUITE_P(Pause, Backspace, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "InThePause" : "InPlay"; });

// The order of the draws matters: the snapshot comes first and the rectangle over it at alpha 0.8,
// so the level looks dimmed while the captions drawn later do not.
TEST_F(Pause, TheFrozenLevelIsDrawnDimmedWithItsCaptions) {
    entra(kSala);
    h.step();
    h.tap(Key::Enter);
    h.step();
    const auto& frame = h.canvas().lastFrame();
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(frame[0].kind, eng::DrawCall::Picture);
    EXPECT_EQ(frame[1].kind, eng::DrawCall::Rect);
    EXPECT_DOUBLE_EQ(frame[1].alpha, 0.8);
    for (const char* t : {"Sounds", "Language", "How to play", "Info"}) EXPECT_TRUE(h.canvas().drewText(t)) << t;
    EXPECT_EQ(p1(), nullptr);

    // Changed while the pause is open: the captions must follow on the next frame without opening
    // it again.
    h.g().idioma = "portugues";
    h.step();
    for (const char* t : {"Sons", "Idioma", "Como jogar"}) EXPECT_TRUE(h.canvas().drewText(t)) << t;

    // A language the game does not know draws no text at all; there is no fallback to English.
    h.g().idioma = "klingon";
    h.step();
    EXPECT_TRUE(h.canvas().texts().empty());
}

// The key buttons.
class KeyButtons : public Pause {
protected:
    // Gives the frame of the first overlay draw of that sprite, or -1 when it was not drawn. For
    // these buttons 0 is the normal look and 2 the pressed one.
    int frameDe(const char* nome) {
        for (const eng::DrawCall& d : h.canvas().lastFrame())
            if (d.overlay && d.sprite == sprite(nome)) return d.frame;
        return -1;
    }
};

// Holding C changes only the picture. Resuming waits for the release, so the pause is still open
// after five frames.
TEST_F(KeyButtons, HoldingCShowsThePressedLookAndTheReleaseResumes) {
    entra(kSala);
    h.step();
    h.tap(Key::Enter);
    h.keyDown(Key::C);
    h.step(5);
    EXPECT_TRUE(aberta());
    EXPECT_EQ(frameDe("sContinuar"), 2);
    EXPECT_EQ(frameDe("sRecomecarPause"), 0);
    h.keyUp(Key::C);
    h.step();
    EXPECT_FALSE(aberta());
}

TEST_F(KeyButtons, ATouchOnTheButtonPressesItAndTheLiftActs) {
    entra(kSala);
    h.step();
    h.tap(Key::Enter);
    // The point is (323, 150), 20 pixels inside the top left corner of the button at (303, 130).
    h.touchDown(3, 416 - 113 + 20, 520 * 0.25 + 20);
    h.step(3);
    EXPECT_EQ(frameDe("sContinuar"), 2);
    EXPECT_TRUE(aberta());
    h.touchUp(3);
    h.step();
    EXPECT_FALSE(aberta());
}

// The look depends on whether any key is down, not just the button's own: with K held, letting go
// of E leaves apertado at 1.
TEST_F(KeyButtons, ThePressedLookStaysUntilNoKeyIsHeld) {
    entra(kSala);
    h.step();
    // Created directly instead of through the pause, so there is no closing that would remove the
    // button while botao still refers to it.
    auto& botao = w().create<oRecomecarPause>(0, 0);
    h.keyDown(Key::E);
    h.keyDown(Key::K);
    h.step();
    h.keyUp(Key::E);
    h.step();
    EXPECT_EQ(botao.apertado, 1);
    h.keyUp(Key::K);
    h.step();
    EXPECT_EQ(botao.apertado, 0);
}

// A button left active after closing could restart or leave the level during play. Both the keys E
// and M and a touch at (416, 228), where the restart button was, must do nothing.
TEST_F(KeyButtons, AfterThePauseClosesTheirKeysAndAreasAreGone) {
    entra(kSala);
    h.step();
    h.tap(Key::Enter);
    h.tap(Key::Enter);
    h.tap(Key::E);
    h.tap(Key::M);
    h.step();
    h.touchDown(3, 416, 520 * 0.40 + 20);
    h.step();
    h.touchUp(3);
    h.step();
    EXPECT_EQ(eventos("button_press_restart_from_pause"), 0);
    EXPECT_EQ(eventos("button_press_return_menu"), 0);
    EXPECT_FALSE(w().exists(eng::TypeRegistry::global().find("oTransicao")));
}

class KeyButtonSound : public KeyButtons, public ::testing::WithParamInterface<bool> {};

// With the sound off the restart still sends its event and starts the fade, and only the click is
// left out. The target is the scene that entra returned, so the same level is loaded again.
TEST_P(KeyButtonSound, RestartGoesThroughTheFadeWithTheClickOnlyWhenTheSoundIsOn) {
    const bool som = GetParam();
    tocaMusica();
    const int cena = entra(kSala);
    h.step();
    if (!som) w().audio().pauseAll();
    h.tap(Key::Enter);
    h.tap(Key::E);
    // E acts on its release, which comes in the frame after the tap.
    h.step();
    EXPECT_EQ(eventos("button_press_restart_from_pause"), 1);
    EXPECT_EQ(ultimoValor("button_press_restart_from_pause"), 1);
    EXPECT_EQ(h.g().targetRoom, cena);
    EXPECT_TRUE(w().exists(eng::TypeRegistry::global().find("oTransicao")));
    EXPECT_EQ(vezesTocado("xClick"), som ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(KeyButtons, KeyButtonSound, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "SoundOn" : "SoundOff"; });

// With Level21 saved as open the way back leads to 6, where the tests with nothing saved expect 4.
// The value is set before entra so that it is there for the whole level.
TEST_F(KeyButtons, BackGoesToTheFurthestOpenPage) {
    h.setSaveReal("SaveGame.sav", "Levels", "Level21", 1);
    entra(kSala);
    h.step();
    h.tap(Key::Enter);
    h.tap(Key::M);
    h.step();
    EXPECT_EQ(h.g().targetRoom, 6);
    EXPECT_EQ(eventos("button_press_return_menu"), 1);
}

// A language without button pictures gives -1 for the drawn frame, but the key C keeps working, so
// the player cannot get stuck in the pause.
TEST_F(KeyButtons, InAnotherLanguageTheyAreInvisibleButStillAct) {
    entra(kSala);
    h.step();
    h.g().idioma = "frances";
    h.tap(Key::Enter);
    h.step();
    EXPECT_EQ(frameDe("sContinuar"), -1);
    h.tap(Key::C);
    h.step();
    EXPECT_FALSE(aberta());
}

// Picture and touch area must have the same corner, or a touch would miss what the player sees.
// The areas start at x 303 and are 226 wide, centred on 416, with tops at 130, 208 and 286. At 50
// high they do not overlap.
TEST_F(KeyButtons, TheirTouchAreasLieOverTheirPictures) {
    entra(kSala);
    h.step();
    h.tap(Key::Enter);
    h.step();
    struct Onde { Key k; const char* imagem; double y; };
    for (const Onde& o : {Onde{Key::C, "sContinuar", 0.25}, Onde{Key::E, "sRecomecarPause", 0.40},
                          Onde{Key::M, "sVoltarMenu", 0.55}}) {
        const auto& e = w().virtualKeys().entries();
        auto it = std::find_if(e.begin(), e.end(), [&](const auto& v) { return v.key == o.k; });
        ASSERT_NE(it, e.end());
        EXPECT_EQ(it->x, 416 - 113);
        EXPECT_DOUBLE_EQ(it->y, 520 * o.y);
        EXPECT_EQ(it->w, 226);
        EXPECT_EQ(it->h, 50);
        const auto& f = h.canvas().lastFrame();
        auto d = std::find_if(f.begin(), f.end(), [&](const auto& c) { return c.sprite == sprite(o.imagem); });
        ASSERT_NE(d, f.end());
        EXPECT_EQ(d->x, it->x);
        EXPECT_DOUBLE_EQ(d->y, it->y);
    }
}

} // namespace
} // namespace quabrix
