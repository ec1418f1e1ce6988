/*
 * Exercises the in-memory fakes for game services, analytics, the browser and the yes/no dialog.
 * Each test makes calls on one fake, then compares what it recorded, and what it answered, with
 * the exact expected values. Some answers are set through public fields before the call, such as
 * whether a sign-in succeeds or what the dialog replies. Each test builds its own fake, so no
 * records carry over.
 */
#include "engine/services/fake_services.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(FakeGameServices, RecordsEveryCallInOrder) {
    FakeGameServices services;
    services.isSignedIn = false;
    services.signIn();
    EXPECT_FALSE(services.signedIn()) << "a sign-in may complete later";
    services.signInSucceeds = true;
    services.signIn();
    EXPECT_TRUE(services.signedIn());
    services.postScore("rankingGeral", 120000);
    services.postAchievement("conquistaFase3", 100);
    services.showLeaderboards();
    services.showAchievements();
    services.postAchievement("conquistaMeiaHora", 12.5);
    EXPECT_EQ(services.log(), (std::vector<std::string>{
                                  "signIn", "signIn", "postScore rankingGeral 120000",
                                  "postAchievement conquistaFase3 100", "showLeaderboards",
                                  "showAchievements", "postAchievement conquistaMeiaHora 12.5"}));
    using Kind = FakeGameServices::Kind;
    // posts() keeps just the score and achievement calls, in their order: three of the seven
    // logged here.
    EXPECT_EQ(services.posts(), (std::vector<FakeGameServices::Call>{
                                    {Kind::PostScore, "rankingGeral", 120000},
                                    {Kind::PostAchievement, "conquistaFase3", 100},
                                    {Kind::PostAchievement, "conquistaMeiaHora", 12.5}}));
}

TEST(FakeAnalytics, MarksEventsSentBeforeStart) {
    FakeAnalytics analytics;
    analytics.sendEvent("ui_action", "early", "extended", 1);
    analytics.start("QX-1");
    analytics.sendEvent("ui_action", "button_press_undo", "extended", 2);
    EXPECT_EQ(analytics.starts, std::vector<std::string>{"QX-1"});
    // The last field tells whether start() had been called. The early event is kept and marked
    // false, not dropped.
    EXPECT_EQ(analytics.events,
              (std::vector<FakeAnalytics::Event>{{"ui_action", "early", "extended", 1, false},
                                                 {"ui_action", "button_press_undo", "extended", 2,
                                                  true}}));
    EXPECT_EQ(analytics.actions(), (std::vector<std::string>{"early", "button_press_undo"}));
}

TEST(FakeBrowser, RecordsEveryAddressAndAcceptsWhatABrowserWouldOpen) {
    FakeBrowser browser;
    EXPECT_TRUE(browser.open("https://example.org/store"));
    // The space in the query is accepted and must be stored as given, without escaping.
    EXPECT_TRUE(browser.open("https://share.example.org/intent/tweet?hashtags=A, B"));
    EXPECT_FALSE(browser.open("http://example.org"));
    EXPECT_FALSE(browser.open("https://example.org/\n"));
    // The two refused addresses are recorded as well.
    EXPECT_EQ(browser.urls.size(), 4u);
    EXPECT_EQ(browser.urls[1], "https://share.example.org/intent/tweet?hashtags=A, B");
}

TEST(FakeDialog, AnswersFromItsScriptThenTheDefault) {
    FakeDialog dialog;
    dialog.answers = {true, false};
    // Differs from the last scripted answer, so the third reply shows that the default is used and
    // the script's end is not repeated.
    dialog.defaultAnswer = true;
    EXPECT_TRUE(dialog.askYesNo("one"));
    EXPECT_FALSE(dialog.askYesNo("two"));
    EXPECT_TRUE(dialog.askYesNo("three"));
    EXPECT_EQ(dialog.questions, (std::vector<std::string>{"one", "two", "three"}));
}

} // namespace
} // namespace eng
