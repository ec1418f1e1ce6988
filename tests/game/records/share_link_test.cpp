// The share link after the last level: its exact address in both languages.
#include <gtest/gtest.h>

#include <string>

#include "bare_world.h"
#include "engine/services/settings.h"
#include "game/common/globals.h"
#include "game/records/records.h"

namespace quabrix {
namespace {

using testing::BareWorld;

// Checks the share address built from settings and language, then that sharing opens it in the
// browser and sends an analytics event. Each test runs once per language on level 100, with a bare
// world and settings parsed from this text. The store address holds a question mark, an equals
// sign and an ampersand on purpose, as these would break a query string if left unencoded.
const char* kSettings =
    "storePage = https://example.org/q/store?id=7&x=1\n"
    "shareHost = share.example.org\n"
    "shareTagProduct = Quabrix\n"
    "shareTagMaker = Maker Co\n"
    "shareUrl = https://example.org/q/store?id=7&x=1\n";

struct LinkCase {
    const char* idioma;
    const char* text;   // the message as it must appear, encoded
};

class ShareLink : public ::testing::TestWithParam<LinkCase> {
protected:
    BareWorld h;
    // Kept as a member because the globals hold just its address, so it has to live as long as the
    // test uses the world.
    eng::Settings settings = eng::Settings::parse(kSettings, "test-settings");
    void SetUp() override {
        G(h.world()).settings = &settings;
        G(h.world()).idioma = GetParam().idioma;
        h.enterLevel(100);
    }
};

TEST_P(ShareLink, EveryQueryValueEncodedInItsOrder) {
    // Each reserved character becomes a percent code: a colon %3A, a slash %2F, an ampersand %26.
    // Left plain, the ampersand would end the value and start a new parameter.
    const std::string store = "https%3A%2F%2Fexample.org%2Fq%2Fstore%3Fid%3D7%26x%3D1";
    EXPECT_EQ(linkCompartilha(h.world()),
              "https://share.example.org/intent/tweet?original_referer=" + store +
                  "&text=" + GetParam().text +
                  // The comma and blanks between the tags are encoded too.
                  "&hashtags=Quabrix%2C%20Maker%20Co" +
                  "&url=" + store);
}

TEST_P(ShareLink, OpenedInTheBrowserAndSentAsShare) {
    scr_compartilha(h.world());
    scr_compartilha(h.world());
    // Sharing twice opens the address twice and sends an event each time; nothing is held back as
    // a repeat.
    ASSERT_EQ(h.browser().urls.size(), 2u);
    EXPECT_EQ(h.browser().urls[0], linkCompartilha(h.world()));
    EXPECT_EQ(h.analytics().actions(),
              (std::vector<std::string>{"button_press_share", "button_press_share"}));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ShareLink,
    ::testing::Values(
        LinkCase{"ingles",
                 "Hey%21%20I%20finished%20all%20the%20100%20levels%20on%20Quabrix%21%20"
                 "Do%20you%20want%20to%20try%20too%3F"},
        // The Portuguese message carries no accents.
        LinkCase{"portugues",
                 "Ei%21%20Eu%20terminei%20todas%20as%20100%20fases%20do%20Quabrix%21%20"
                 "Voce%20tambem%20quer%20tentar%3F"}),
    [](const auto& info) { return std::string(info.param.idioma); });

} // namespace
} // namespace quabrix
