// Gamepad input turned into keys, and the on-screen keys of a level.
#include "play_test.h"

namespace quabrix {
namespace {

using eng::Key;
using eng::PadAxis;
using eng::PadButton;
using Cel = std::pair<double, double>;

// The player starts at (2, 2) with free floor on every side, and the box at (13, 3) is out of the
// way of the walks below. There is no goal tile, so nothing here depends on the gate.
const std::vector<std::string> kSala = {
    "################",
    "#--------------#",
    "#-@------------#",
    "#------------$-#",
    "################",
};

// Passed to each gamepad call in this file, so input is sent to the same pad that SetUp connects.
constexpr int kPad = 1;   // the player's gamepad everywhere but on Windows

class Funnel : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        h.padConnect(kPad);
    }
    // Puts all direction buttons and stick axes back to rest, so a test need not know which of
    // them its parameter moved. Face, shoulder, Start and Select buttons keep their state.
    void solta() {
        for (PadButton b : {PadButton::PadUp, PadButton::PadDown, PadButton::PadLeft, PadButton::PadRight})
            h.padButton(kPad, b, 0);
        for (PadAxis a : {PadAxis::LeftH, PadAxis::LeftV, PadAxis::RightH, PadAxis::RightV}) h.padAxis(kPad, a, 0);
    }
};

// One direction input and the key it must hold down. eixo chooses the half that counts: a and
// valor for a stick, b for a button. The unused half is left at its default and is not read.
struct Direcao {
    const char* nome;
    bool eixo;
    PadAxis a;
    double valor;
    PadButton b;
    Key tecla;
};

class FunnelDirections : public Funnel, public ::testing::WithParamInterface<Direcao> {};

// Two players are set because the right-stick rows expect the arrow keys, which move player 2,
// while the left stick and the pad buttons expect W, A, S and D.
TEST_P(FunnelDirections, HoldTheirKeyWhileActiveAndReleaseItOnce) {
    h.g().playerMode = "twoPlayersOne";
    entra(kSala);
    h.step();
    const Direcao& d = GetParam();
    if (d.eixo) h.padAxis(kPad, d.a, d.valor);
    else h.padButton(kPad, d.b, 1);
    h.step(2);
    EXPECT_TRUE(w().keyboard().held(d.tecla));
    // Ten more frames with the input unchanged: the key must stay down, not just pulse once when
    // the direction begins.
    h.step(10);
    EXPECT_TRUE(w().keyboard().held(d.tecla));
    solta();
    // The release is given two frames to pass from the gamepad to the keyboard before the key is
    // checked.
    h.step();
    h.step();
    EXPECT_FALSE(w().keyboard().held(d.tecla));
}

INSTANTIATE_TEST_SUITE_P(Funnel, FunnelDirections, ::testing::Values(
    Direcao{"LeftStickRight", true, PadAxis::LeftH, 0.8, {}, Key::D},
    Direcao{"LeftStickLeft", true, PadAxis::LeftH, -0.8, {}, Key::A},
    Direcao{"LeftStickDown", true, PadAxis::LeftV, 0.8, {}, Key::S},
    Direcao{"LeftStickUp", true, PadAxis::LeftV, -0.8, {}, Key::W},
    Direcao{"PadRight", false, {}, 0, PadButton::PadRight, Key::D},
    Direcao{"PadLeft", false, {}, 0, PadButton::PadLeft, Key::A},
    Direcao{"PadDown", false, {}, 0, PadButton::PadDown, Key::S},
    Direcao{"PadUp", false, {}, 0, PadButton::PadUp, Key::W},
    Direcao{"RightStickRight", true, PadAxis::RightH, 0.8, {}, Key::Right},
    Direcao{"RightStickLeft", true, PadAxis::RightH, -0.8, {}, Key::Left},
    Direcao{"RightStickDown", true, PadAxis::RightV, 0.8, {}, Key::Down},
    Direcao{"RightStickUp", true, PadAxis::RightV, -0.8, {}, Key::Up}),
    [](const auto& info) { return std::string(info.param.nome); });

// Brackets the threshold: 0.4 leaves the player at (2, 2) even after 30 frames, while 0.6 on the
// same axis moves it.
TEST_F(Funnel, AStickShortOfHalfItsTravelMovesNothing) {
    entra(kSala);
    h.step();
    h.padAxis(kPad, PadAxis::LeftH, 0.4);
    h.step(30);
    EXPECT_EQ(celula(p1()), (Cel{2, 2}));
    h.padAxis(kPad, PadAxis::LeftH, 0.6);
    // A cell takes 13 frames, so 14 are enough for one move and too few for a second, although the
    // stick stays pushed.
    h.step(14);
    EXPECT_EQ(celula(p1()), (Cel{3, 2}));
}

// P toggles the mode, so a repeated press would show up as a mode that flips back. The first press
// gives two players, and only a release followed by a second press gives one player again.
TEST_F(Funnel, FaceButtonFourGivesOnePressOfPHoweverLongItIsHeld) {
    entra(kSala);
    h.step();
    h.padButton(kPad, PadButton::Face4, 1);
    h.step(2);
    EXPECT_EQ(h.g().playerMode, "twoPlayersOne");
    h.step(30);
    EXPECT_EQ(h.g().playerMode, "twoPlayersOne");
    // The button is still down here, yet P is already up: unlike the directions, this button does
    // not hold its key.
    EXPECT_FALSE(w().keyboard().held(Key::P));
    h.padButton(kPad, PadButton::Face4, 0);
    h.step();
    h.padButton(kPad, PadButton::Face4, 1);
    h.step(2);
    EXPECT_EQ(h.g().playerMode, "onePlayer");
}

// Player 1 steps from (2, 2) to (2, 3) and player 2 from (3, 2) to (3, 3). The right shoulder must
// bring back player 2 alone, so player 1 is checked at (2, 3) before the left shoulder is used.
TEST_F(Funnel, ShouldersUndoForTheirOwnPlayer) {
    h.g().playerMode = "twoPlayersOne";
    entra(kSala);
    h.step();
    anda(Key::S);
    anda(Key::Down);
    h.padButton(kPad, PadButton::ShoulderR, 1);
    h.step(2);
    h.padButton(kPad, PadButton::ShoulderR, 0);
    assenta();
    EXPECT_EQ(celula(p2()), (Cel{3, 2}));
    EXPECT_EQ(celula(p1()), (Cel{2, 3}));
    h.padButton(kPad, PadButton::ShoulderL, 1);
    h.step(2);
    h.padButton(kPad, PadButton::ShoulderL, 0);
    assenta();
    EXPECT_EQ(celula(p1()), (Cel{2, 2}));
    EXPECT_EQ(eventos("button_press_undo"), 2);
}

TEST_F(Funnel, FaceButtonTwoRestartsAtOnce) {
    entra(kSala);
    h.step();
    anda(Key::D);
    // The id is copied out because the restart replaces the player. A new id together with the
    // starting cell shows a rebuilt level, not a player that was merely moved back.
    const eng::InstanceId antes = p1()->id();
    h.padButton(kPad, PadButton::Face2, 1);
    h.step();
    EXPECT_NE(p1()->id(), antes);
    EXPECT_EQ(celula(p1()), (Cel{2, 2}));
    EXPECT_EQ(eventos("button_press_restart"), 1);
}

// The log gains a line for a request to leave, so counting equal lines over 40 held frames shows
// whether the hold repeated it.
TEST_F(Funnel, SelectHeldLeavesTheLevelOnceForTheWholeHold) {
    entra(kSala);
    h.step();
    h.padButton(kPad, PadButton::Select, 1);
    h.step(40);
    int pedidos = 0;
    for (const std::string& l : w().log().lines()) pedidos += l == "Abriu level 1!";
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(h.g().targetRoom, 4);
}

// Start stays down from here to the end. Face button two, which restarts the level in play,
// resumes it while the pause is open, and the Start still held must not count as a new press
// afterwards.
TEST_F(Funnel, StartHeldOpensThePauseOnceAndResumingWithBDoesNotReopenIt) {
    entra(kSala);
    h.step();
    h.padButton(kPad, PadButton::Start, 1);
    h.step(3);
    oPause* pausa = w().first<oPause>();
    ASSERT_NE(pausa, nullptr);
    EXPECT_EQ(pausa->paused, 1);
    h.padButton(kPad, PadButton::Face2, 1);
    h.step();
    h.padButton(kPad, PadButton::Face2, 0);
    EXPECT_EQ(pausa->paused, 0);
    h.step(30);   // Start still held
    EXPECT_EQ(pausa->paused, 0);
    EXPECT_EQ(eventos("button_press_pause"), 1);
}

// The on-screen keys.
class TouchKeys : public PlayTest {
protected:
    // Counts overlay draws only, so the same sprite drawn in the level itself would not count. It
    // reads the last finished frame, so step once after a change before calling it.
    int desenhados(const char* nome) {
        int n = 0;
        for (const eng::DrawCall& d : h.canvas().lastFrame()) n += d.overlay && d.sprite == sprite(nome);
        return n;
    }
    void SetUp() override {
        PlayTest::SetUp();
        for (const char* s : {"sControl", "sArrowLeft", "sArrowRight", "sArrowUp", "sArrowDown", "sRecomecar",
                              "sPlayerMode", "sUndo", "sPause"})
            registraSprite(s);
    }
};

TEST_F(TouchKeys, TwoPlayersShowTwelveKeysAndTwoUndoPicturesOnePlayerEight) {
    h.g().playerMode = "twoPlayersOne";
    entra(kSala);
    h.step();
    EXPECT_EQ(w().virtualKeys().size(), 12u);
    EXPECT_EQ(desenhados("sArrowLeft"), 2);
    EXPECT_EQ(desenhados("sUndo"), 2);
    h.tap(Key::P);
    h.step();
    EXPECT_EQ(w().virtualKeys().size(), 8u);
    EXPECT_EQ(desenhados("sArrowLeft"), 1);
    EXPECT_EQ(desenhados("sUndo"), 1);
}

// Hiding leaves one virtual key, H itself, so that the player can bring the others back. The
// choice is saved as text, and the second entra must start from that saved text.
TEST_F(TouchKeys, HHidesAllButItselfAndIsRememberedForTheNextLevel) {
    entra(kSala);
    h.step();
    h.tap(Key::H);
    h.step();
    EXPECT_EQ(w().virtualKeys().size(), 1u);
    EXPECT_EQ(h.saveString("SaveGame.sav", "preferencias", "touch", ""), "false");
    EXPECT_EQ(desenhados("sControl"), 1);
    EXPECT_EQ(desenhados("sArrowLeft"), 0);
    const auto& frame = h.canvas().lastFrame();
    auto controle = std::find_if(frame.begin(), frame.end(), [&](const auto& d) { return d.sprite == sprite("sControl"); });
    EXPECT_EQ(controle->frame, 1);

    entra(kSala);   // the next level starts with the keys hidden
    h.step();
    EXPECT_EQ(h.g().touchControls, 0);
    EXPECT_EQ(w().virtualKeys().size(), 1u);
    h.tap(Key::H);
    h.step();
    EXPECT_EQ(h.saveString("SaveGame.sav", "preferencias", "touch", ""), "true");
    EXPECT_EQ(w().virtualKeys().size(), 8u);
}

TEST_F(TouchKeys, AnyTextButTrueStartsWithTheKeysHidden) {
    // Written before entra, since the level takes the setting when it starts.
    h.setSaveString("SaveGame.sav", "preferencias", "touch", "yes");
    entra(kSala);
    h.step();
    EXPECT_EQ(h.g().touchControls, 0);
    EXPECT_EQ(w().virtualKeys().size(), 1u);
}

TEST_F(TouchKeys, ATouchOnAnArrowWalksThePlayer) {
    entra(kSala);
    h.step();
    // The point works out to (185, 405). Two frames of touch start a single step, and assenta lets
    // it finish after the finger is lifted.
    h.touchDown(1, 150 + 35, 520 - 150 + 35);   // player 1's right arrow
    h.step(2);
    h.touchUp(1);
    assenta();
    EXPECT_EQ(celula(p1()), (Cel{3, 2}));
}

// s_left follows the A key, while s_z follows the undo history: 0 with a step to take back, 2 once
// Z has undone the only one.
TEST_F(TouchKeys, PicturesFollowTheHeldKeysAndTheUndoPermit) {
    entra(kSala);
    h.step();
    h.keyDown(Key::A);
    h.step(2);
    oControl* c = w().first<oControl>();
    EXPECT_EQ(c->s_left, 1);
    EXPECT_EQ(c->s_z, 0);   // a step was recorded: an undo is possible
    h.keyUp(Key::A);
    assenta();
    h.tap(Key::Z);
    h.step();
    EXPECT_EQ(c->s_left, 0);
    EXPECT_EQ(c->s_z, 2);
}

TEST_F(TouchKeys, NoKeyOfALevelLeftThroughThePauseActsInTheNextScene) {
    entra(kSala);
    h.step();
    h.tap(Key::Enter);
    h.keyDown(Key::Backspace);
    h.step();
    h.keyUp(Key::Backspace);
    h.stepUntil([&] { return w().sceneIndex() == 4; }, 400);
    EXPECT_EQ(w().sceneIndex(), 4);
    EXPECT_EQ(w().virtualKeys().size(), 0u);
}

} // namespace
} // namespace quabrix
