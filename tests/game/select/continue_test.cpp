// Continue: the furthest open page, and the level achievements posted again on the way.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/records/records.h"
#include "select_fixture.h"

namespace quabrix::testing {
namespace {

// Fills the save with level values, calls scr_continua and checks its results together: the scene
// number written back through the argument, the fade it starts and the achievements it logs. Each
// table row goes through one parameterised test, which turns the row's achievement roles into log
// lines before comparing. Page p is scene 3 + p, so page 4 is scene 7. The values have to be saved
// before the call, because the save decides both the page and the posts.
struct ContinueCase {
    const char* what;
    std::vector<std::pair<int, double>> save;
    int scene;
    std::vector<std::string> posted;   // achievement roles, in order
};
void PrintTo(const ContinueCase& c, std::ostream* os) { *os << c.what; }


class Continue : public SelectTest, public ::testing::WithParamInterface<ContinueCase> {
protected:
    std::vector<std::string> expectedLog(const std::vector<std::string>& roles) {
        std::vector<std::string> out;
        for (const auto& r : roles) out.push_back("postAchievement " + servicoId(w(), r) + " 100");
        return out;
    }
};

TEST_P(Continue, GoesToTheFurthestOpenPageAndPostsTheOpenRows) {
    const ContinueCase& c = GetParam();
    for (auto [n, v] : c.save) setLevel(n, v);
    enter(3);
    // Zero is no page's scene, so the check below passes only if the script wrote its result.
    int mundoAtual = 0;
    scr_continua(w(), mundoAtual);
    EXPECT_EQ(mundoAtual, c.scene);
    EXPECT_TRUE(fadeTo(c.scene));
    EXPECT_EQ(h.services().log(), expectedLog(c.posted));
}

// With 29 and 30 this gives value 2 to levels 1 to 29 and value 1 to level 30, so level 21 is open
// and page 3 is the furthest.
std::vector<std::pair<int, double>> completedUpTo(int last, int open) {
    std::vector<std::pair<int, double>> out;
    for (int n = 1; n <= last; ++n) out.push_back({n, 2});
    out.push_back({open, 1});
    return out;
}

// A page counts by its first level: 31 alone leads to page 4, but 100 alone leaves page 1, because
// 91 is not open. The tests are named by index because GoogleTest allows no spaces in a parameter
// name.
INSTANTIATE_TEST_SUITE_P(
    Saves, Continue,
    ::testing::Values(
        ContinueCase{"fresh save", {}, 4, {}},
        ContinueCase{"page 2 open", {{11, 1}, {21, 0}}, 5, {}},
        ContinueCase{"the highest open page wins, gaps or not", {{31, 1}}, 7, {}},
        ContinueCase{"last page", {{91, 2}}, 13, {}},
        ContinueCase{"level 3 open", {{3, 1}}, 4, {"conquistaFase3"}},
        ContinueCase{"level 100 open", {{100, 1}}, 4, {"conquistaFase100", "conquistaFinal"}},
        ContinueCase{"level 100 completed", {{100, 2}}, 4, {"conquistaFase100", "conquistaFinal"}},
        ContinueCase{"levels to 29 completed, 30 open", completedUpTo(29, 30), 6,
                     {"conquistaFase3", "conquistaFase10", "conquistaFase20", "conquistaFase30"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(SelectTest, ContinueWithoutTheProviderStillReachesThePage) {
    setLevel(3, 2);
    setLevel(11, 1);
    h.services().isAvailable = false;
    enter(3);
    int mundoAtual = 0;
    scr_continua(w(), mundoAtual);
    EXPECT_TRUE(h.services().log().empty());
    EXPECT_TRUE(fadeTo(5));
}

// Level 10 is worth one post per visit, so two visits log two lines. The -1 read back is the
// default passed in, which shows that no entry for level 11 was created.
TEST_F(SelectTest, ContinueWritesNothingAndPostsAgainOnEveryUse) {
    setLevel(10, 1);
    for (int visit = 0; visit < 2; ++visit) {
        enter(3);
        h.stepUntil([&] { return !anyFade(); }, 100);
        int mundoAtual = 0;
        scr_continua(w(), mundoAtual);
    }
    EXPECT_EQ(h.services().log().size(), 2u);
    EXPECT_EQ(h.saveReal("SaveGame.sav", "Levels", "Level11", -1), -1);
    EXPECT_TRUE(h.analytics().events.empty());
}

} // namespace
} // namespace quabrix::testing
