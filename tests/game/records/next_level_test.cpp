// Next from a level of the real catalogue: the fade, the following level's card, the level.
#include "game/shell/shell.h"
#include "records_test.h"

namespace quabrix {
namespace {

using eng::Key;

class NextLevel : public RecordsTest {
protected:
    // Completes the catalogue's level n as if player 1 had just walked into its exit.
    void completaFase(int n) {
        h.enterScene(n + 16);
        h.step();
        oPlayerArrows* p = w().first<oPlayerArrows>();
        oSaidaFase* exit = w().first<oSaidaFase>();
        ASSERT_NE(p, nullptr);
        ASSERT_NE(exit, nullptr);
        scr_conclui_fase(w(), *p, *exit);
        h.step();
    }
};

TEST_F(NextLevel, FromLevel37EntersLevel38ThroughTheFadeWithItsCard) {
    ASSERT_NO_FATAL_FAILURE(completaFase(37));
    ASSERT_TRUE(w().exists<oProximo>());
    h.keyDown(Key::N);
    h.step();
    h.keyUp(Key::N);
    bool cartao = false;
    const int frames = h.stepUntil(
        [&] {
            cartao = cartao || (h.canvas().drewText("Sand land") && h.canvas().drewText("Level 38"));
            return w().sceneIndex() == 38 + 16;
        },
        5 * 60);
    ASSERT_GE(frames, 0);
    EXPECT_TRUE(cartao);
    EXPECT_GE(frames, 2 * 60 - 2);   // the card holds for two seconds
    h.step();
    EXPECT_EQ(w().sceneName(), "room_level38");
    EXPECT_TRUE(w().exists<oPlayerArrows>());
    EXPECT_EQ(h.g().gameOver, 0);
    EXPECT_EQ(h.analytics().actions(), (std::vector<std::string>{"button_press_next"}));
}

} // namespace
} // namespace quabrix
