/*
 * Checks the reader of "key = value" settings, first on short texts and then on the settings file
 * in the data folder. The short tests parse under the label build.txt and compare whole messages,
 * so wording, line numbers and quoting are fixed here. The ShippedSettings tests load the real
 * file and walk the role names built by two helpers. A role is a key whose value is an identifier,
 * with its names under the same key plus ".en" and ".pt".
 */
#include "engine/services/settings.h"
#include "engine/services/services.h"

#include <gtest/gtest.h>

#include <set>

namespace eng {
namespace {

// Parses for the failure alone. A text that parses gives "no error", which matches none of the
// expected messages, so a wrongly accepted line fails the comparison.
std::string errorOf(const std::string& text) {
    try {
        Settings::parse(text, "build.txt");
    } catch (const SettingsError& e) {
        return e.what();
    }
    return "no error";
}

TEST(Settings, DamagedLinesAreReportedWithFileAndLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"a = 1\nnoequals\n", "build.txt:2: expected \"key = value\""},
        {"\n# note\n = x\n", "build.txt:3: the key before '=' is empty"},
        {"a = 1\nb = 2\na = 3\n", "build.txt:3: \"a\" was already given on line 1"},
        {"two words = 1\n", "build.txt:1: the key \"two words\" may hold only letters, digits, "
                            "'.', '_' and '-'"},
        {"a = 1\r\nb\r\n", "build.txt:2: expected \"key = value\""},
        {"a = 1\n\n\n\nlast", "build.txt:5: expected \"key = value\""},
    };
    for (const auto& [text, message] : cases) EXPECT_EQ(errorOf(text), message) << text;
}

TEST(Settings, ValuesAreTheTrimmedRestOfTheLine) {
    // A '#' starts a comment only as the first character after the indent, so "#frag" stays in the
    // value. The first '=' splits the line, which leaves "a==b" whole, and the '\r' before the
    // line end is trimmed.
    const Settings s = Settings::parse(
        "# comment\n  storePage = https://example.org/a#frag  \nempty =\nexpr = a==b\n"
        "   # indented comment\nname.en=World 1\r\n",
        "build.txt");
    EXPECT_EQ(s.get("storePage"), "https://example.org/a#frag");
    EXPECT_EQ(s.get("empty"), "");
    EXPECT_EQ(s.get("expr"), "a==b");
    EXPECT_EQ(s.get("name.en"), "World 1");
    // Keys come back in file order; sorted, "empty" would stand before "storePage".
    EXPECT_EQ(s.keys(), (std::vector<std::string>{"storePage", "empty", "expr", "name.en"}));
    EXPECT_EQ(s.getOr("absent", "fallback"), "fallback");
    EXPECT_FALSE(s.has("absent"));
}

TEST(Settings, MissingKeysAndUnsafeAddressesAreReported) {
    const Settings s = Settings::parse("plain = http://example.org\n", "build.txt");
    // The message is checked inside, then the exception is thrown on: without the rethrow
    // EXPECT_THROW would see nothing thrown and fail.
    EXPECT_THROW(
        {
            try {
                s.get("storePage");
            } catch (const SettingsError& e) {
                EXPECT_STREQ(e.what(), "build.txt: missing setting \"storePage\"");
                throw;
            }
        },
        SettingsError);
    EXPECT_THROW(s.getHttpsUrl("plain"), SettingsError);
    EXPECT_THROW(Settings::load("/nonexistent/settings.txt"), SettingsError);
}

// Only a plain file is read: a folder or a device is named, never read as a stream.
TEST(Settings, WhatIsNoPlainFileIsNamedAsSuch) {
    const std::string folder = ::testing::TempDir();
    for (const auto& [path, says] : {std::pair<std::string, std::string>{folder, ": is a folder, not a file"},
                                     {"/dev/zero", ": is a device, not a file"}}) {
        try {
            Settings::load(path);
            ADD_FAILURE() << path << " was read";
        } catch (const SettingsError& e) {
            EXPECT_EQ(std::string(e.what()), path + says);
        } catch (const std::exception& e) {
            ADD_FAILURE() << path << ": " << e.what();
        }
    }
}

TEST(Settings, AddressesThatAreNotHttpsAreNamedWithTheirLine) {
    const Settings s = Settings::parse("# pages\nstorePage = https://example.org/s\n"
                                       "socialPage = http://example.org/p\nother = plain text\n",
                                       "build.txt");
    // An absent key is passed over, and "other" may hold plain text because it is not among the
    // keys asked for.
    EXPECT_NO_THROW(s.requireHttpsUrls({"storePage", "other.absent"}));
    try {
        s.requireHttpsUrls({"storePage", "socialPage"});
        ADD_FAILURE() << "accepted";
    } catch (const SettingsError& e) {
        EXPECT_STREQ(e.what(), "build.txt:3: \"socialPage\" is not an https address: http://example.org/p");
    }
}

// The file shipped with the game holds every address and identifier the game asks for.
class ShippedSettings : public ::testing::Test {
protected:
    // A fixture object is built for each test, so the file is loaded anew each time, and a file
    // that does not parse fails the test before its body runs.
    Settings settings = Settings::load(std::string(QUABRIX_DATA_DIR) + "/settings.txt");
};

std::vector<std::string> boardRoles() {
    return {"rankingTempoTotal", "rankingMundo1", "rankingMundo2", "rankingMundo3",
            "rankingMundo4",     "rankingMundo5", "rankingGeral"};
}

// Eleven numbered roles, from "conquistaFase3" to "conquistaFase100", and four named ones: 15 in
// all.
std::vector<std::string> achievementRoles() {
    std::vector<std::string> roles;
    for (int n : {3, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100})
        roles.push_back("conquistaFase" + std::to_string(n));
    for (const char* r : {"conquistaFinal", "conquistaMeiaHora", "conquistaDuasHoras",
                          "conquistaCincoHoras"})
        roles.push_back(r);
    return roles;
}

TEST_F(ShippedSettings, AddressesAreHttps) {
    for (const char* key : {"storePage", "socialPageGooglePlus", "socialPageFacebook", "shareUrl"})
        EXPECT_NO_THROW(settings.getHttpsUrl(key)) << key;
    // The setting holds a bare host, so it is put into a full address for the check. A host with a
    // path, such as "example.org/x", would pass that check too, hence the separate search for '/'.
    const std::string& host = settings.get("shareHost");
    EXPECT_TRUE(isSafeHttpsUrl("https://" + host + "/intent/tweet")) << host;
    EXPECT_EQ(host.find('/'), std::string::npos) << "a host, not an address";
    for (const char* key : {"shareTagProduct", "shareTagMaker", "analyticsProperty"})
        EXPECT_FALSE(settings.get(key).empty()) << key;
}

TEST_F(ShippedSettings, EveryBoardAndAchievementHasItsOwnIdentifierAndNames) {
    std::set<std::string> ids;
    std::vector<std::string> roles = boardRoles();
    for (const std::string& r : achievementRoles()) roles.push_back(r);
    for (const std::string& role : roles) {
        // Stops at a missing role, because get would throw on it and hide which role it was.
        ASSERT_TRUE(settings.has(role)) << role;
        EXPECT_FALSE(settings.get(role).empty()) << role;
        EXPECT_TRUE(ids.insert(settings.get(role)).second) << role << " shares its identifier";
        EXPECT_FALSE(settings.getOr(role + ".en", "").empty()) << role;
        EXPECT_FALSE(settings.getOr(role + ".pt", "").empty()) << role;
    }
    // 7 boards and 15 achievements. Shared identifiers are caught above; the sum also notices a
    // role dropped from one of the helper lists.
    EXPECT_EQ(ids.size(), 22u);
}

} // namespace
} // namespace eng
