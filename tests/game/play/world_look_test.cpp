#include <gtest/gtest.h>

#include "game/play/oMonte.h"
#include "game/play/oParede.h"
#include "game/testing/game_harness.h"

namespace quabrix {
namespace {

// Each world dresses its walls and boxes in its own look, and the look never cycles.
TEST(WorldLook, PiecesShowTheirWorldsFrameAndHoldIt) {
    struct Case { int level; int frame; } cases[] = {{1, 0}, {20, 0}, {21, 1}, {45, 2}, {61, 3}, {100, 4}};
    for (const auto& c : cases) {
        QuabrixHarness h;
        h.enterScene(c.level + 16);
        h.step(7);
        auto* wall = h.world().first<oParede>();
        auto* box = h.world().first<oMonte>();
        ASSERT_NE(wall, nullptr);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(static_cast<int>(wall->imageIndex), c.frame) << "level " << c.level;
        EXPECT_EQ(static_cast<int>(box->imageIndex), c.frame) << "level " << c.level;
    }
}

} // namespace
} // namespace quabrix
