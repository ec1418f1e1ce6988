// Every screen with text, in both languages, as the game draws it: no text lies under a
// highlight or under a picture drawn over it, and none runs past the window's edge. Texts are
// measured on the real fonts, pictures by the opacity of their pixels in the generated sheets.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "engine/sdl/test_support.h"
#include "engine/storage/ini_file.h"
#include "game/menus/menus.h"
#include "game/shell/oMenu.h"
#include "game/shell/oTransicao.h"
#include "game/shell/shell.h"
#include "game/testing/game_harness.h"

namespace quabrix {
namespace {

namespace st = eng::sdl::testing;

// Pixels of air a text keeps around its ink.
constexpr int kClearance = 3;

// The opacity of the generated pictures, each sheet read once.
class Sheets {
public:
    explicit Sheets(const eng::SpriteRegistry& r) : r_(r) {}
    // 0..255; 0 outside the frame or for a picture the build did not make.
    int alpha(eng::SpriteId s, int frame, int u, int v) {
        const eng::SpriteInfo& info = r_.info(s);
        if (u < 0 || v < 0 || u >= info.width || v >= info.height || info.file.empty()) return 0;
        auto [it, fresh] = sheets_.try_emplace(s);
        if (fresh) it->second = st::readPng(eng::assetDir() + "/" + info.file);
        const st::Image& img = it->second;
        if (img.width == 0) return 0;
        const int f = ((frame % info.frames) + info.frames) % info.frames;
        const int x = (f % info.columns) * info.width + u, y = (f / info.columns) * info.height + v;
        return x < img.width && y < img.height ? img.alphaAt(x, y) : 0;
    }

private:
    const eng::SpriteRegistry& r_;
    std::map<eng::SpriteId, st::Image> sheets_;
};

class ScreenLayout : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (eng::assetDir().empty() || h.sprites().find("sSelecionaMenu") < 0) GTEST_SKIP() << "the build made no art";
        h.setSaveString(kSaveGame, "preferencias", "idioma", GetParam());
        h.setSaveString(kSaveGame, "preferencias", "tutorial", "false");
        h.g().idioma = GetParam();
    }

    // The texts of the last frame against the window and against the pictures.
    void look(const std::string& where) {
        const auto& calls = h.canvas().lastFrame();
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const eng::DrawCall& t = calls[i];
            if (t.kind != eng::DrawCall::Text || t.alpha <= 0) continue;
            ++textsSeen;
            const eng::FontInfo& f = h.fonts().info(t.font);
            const st::InkBox ink = st::textInk(eng::assetDir() + "/" + f.file, f.size, t.text, t.x, t.y, t.halign, t.valign);
            const std::string what = where + ": \"" + t.text + "\" " + boxText(ink);
            if (!ink.ok) {
                problems.push_back(what + " cannot be measured with " + f.file);
                continue;
            }
            if (ink.empty()) continue;
            if (ink.x0 < 0 || ink.y0 < 0 || ink.x1 > h.world().sceneWidth() || ink.y1 > h.world().sceneHeight())
                problems.push_back(what + " runs past the window's edge");
            for (std::size_t j = 0; j < calls.size(); ++j) {
                const eng::DrawCall& s = calls[j];
                if (s.kind != eng::DrawCall::Sprite || !h.sprites().valid(s.sprite)) continue;
                const std::string& name = h.sprites().info(s.sprite).name;
                const bool highlight = name.rfind("sSeleciona", 0) == 0;
                // A picture drawn before the text is what the text sits on; a highlight frames
                // its item and must keep clear of every text, under it or over it.
                if (!highlight && j < i) continue;
                if (inks(s, ink)) problems.push_back(what + (highlight ? " meets the highlight " : " is covered by ") + name);
            }
        }
    }

    // Each item of the live menu selected in turn, as the keys or the pointer would select it.
    void everyItem(const std::string& where) {
        std::vector<oMenu*> menus = h.world().all<oMenu>();
        ASSERT_FALSE(menus.empty()) << where;
        oMenu& m = *menus.back();
        for (int k = 0; k < m.itemCount(); ++k) {
            m.mpos = k;
            h.step();
            look(where + ", item " + m.menu[static_cast<std::size_t>(k)]);
        }
    }

    void titleMenu() {
        h.enterScene(rooms::titulo);
        ASSERT_GT(h.stepUntil([&] { return h.g().passaTela == 1; }, 600), 0);
        h.step();
    }

    QuabrixHarness h;
    Sheets sheets{h.sprites()};
    std::vector<std::string> problems;
    int textsSeen = 0;

private:
    static std::string boxText(const st::InkBox& b) {
        return "(" + std::to_string(b.x0) + "," + std::to_string(b.y0) + ")-(" + std::to_string(b.x1) + "," +
               std::to_string(b.y1) + ")";
    }
    // Whether an opaque pixel of the drawn picture falls within the ink's box or its clearance.
    bool inks(const eng::DrawCall& s, const st::InkBox& ink) {
        if (s.alpha < 0.5 || s.xscale == 0 || s.yscale == 0) return false;
        const eng::SpriteInfo& info = h.sprites().info(s.sprite);
        const double a = s.angle * std::numbers::pi / 180, c = std::cos(a), sn = std::sin(a);
        for (int y = ink.y0 - kClearance; y < ink.y1 + kClearance; ++y)
            for (int x = ink.x0 - kClearance; x < ink.x1 + kClearance; ++x) {
                // Back from the screen into the frame: undo the turn about the origin, then the scale.
                const double dx = x + 0.5 - s.x, dy = y + 0.5 - s.y;
                const double rx = dx * c - dy * sn, ry = dx * sn + dy * c;
                const int u = static_cast<int>(std::floor(info.xorigin + rx / s.xscale));
                const int v = static_cast<int>(std::floor(info.yorigin + ry / s.yscale));
                if (sheets.alpha(s.sprite, s.frame, u, v) * s.alpha >= 128) return true;
            }
        return false;
    }
};

TEST_P(ScreenLayout, MenusAndTheirHighlightsLeaveEveryTextClear) {
    h.enterScene(rooms::idioma);
    h.step();
    everyItem("language choice");

    titleMenu();
    everyItem("title menu");
    oMenuNovo& main = *h.world().first<oMenuNovo>();
    main.mpos = main.itensLista() - 2;   // Options
    h.tap(eng::Key::Enter);
    h.step();
    everyItem("title options");

    for (const char* rated : {"false", "true"}) {
        h.setSaveString(kSaveGame, "preferencias", "qualificacao", rated);
        titleMenu();
        h.tap(eng::Key::Backspace);
        h.step();
        ASSERT_TRUE(h.world().exists<oTelaSair>());
        everyItem(std::string("exit screen, rated ") + rated);
    }

    for (const char* modo : {"onePlayer", "twoPlayersOne", "twoPlayersTwo"}) {
        h.setSaveString(kSaveGame, "preferencias", "modo", modo);
        h.enterScene(rooms::modo);
        h.step();
        everyItem(std::string("game mode, ") + modo);
    }

    h.enterScene(rooms::menu1);
    h.step();
    everyItem("level select");

    EXPECT_GT(textsSeen, 0);
    std::string list;
    for (const auto& p : problems) list += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << list;
}

TEST_P(ScreenLayout, LevelTitleCardsAndThePauseMenuLeaveEveryTextClear) {
    for (int level : {1, 21, 41, 61, 81, 100}) {
        h.enterScene(rooms::menu1);
        h.step();
        scr_transicao(h.world(), rooms::level1 + level - 1);
        // Through the fade, the held card and the fade back over the level.
        for (int f = 0; f < 200 && h.world().exists<oTransicao>(); ++f) {
            h.step();
            look("title card of level " + std::to_string(level));
        }
        ASSERT_EQ(h.world().sceneIndex(), rooms::level1 + level - 1);
    }
    h.step();
    h.tap(eng::Key::Enter);
    ASSERT_TRUE(h.world().exists<oMenuPauseNovo>());
    everyItem("pause menu");

    EXPECT_GT(textsSeen, 0);
    std::string list;
    for (const auto& p : problems) list += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << list;
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenLayout, ::testing::Values("ingles", "portugues"),
                         [](const auto& info) { return std::string(info.param) == "ingles" ? "English" : "Portuguese"; });

} // namespace
} // namespace quabrix
