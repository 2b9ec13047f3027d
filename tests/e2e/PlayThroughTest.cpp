// The first series played from a fresh install to its epilogue, with the document fetched over
// HTTPS from a local server whose self-signed certificate the game is told to trust.
#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "E2eFixture.hpp"
#include "engine/testing/TestHttpsServer.hpp"

namespace {

class PlayThroughTest : public E2eTest {};

TEST_F(PlayThroughTest, FirstSeriesFromAFreshInstallToItsEpilogueOverHttps) {
    qm::TestHttpsServer server(std::string(QUILLMARK_SOURCE_DIR) + "/endpoint");
    const std::string document = bundledDocument();
    const std::string data = folder("data");

    PlayScript play(environment(document), PlayScript::Saved{});
    play.reviewAnswers = {false, true};  // no thanks the first time, review the second
    play.launch();
    play.openSeriesList();
    play.enterSeries(0);
    play.line("expect 0/33");  // the first series has 33 sections before its epilogue
    while (!play.atEpilogueEnd()) {
        // Every section but the epilogue's own is cleared when the epilogue begins.
        if (play.stage() == 21) play.line("expect 33/33");
        play.playSectionRight();
    }
    play.stageListBack();
    play.comment("the second series is open now, and the first one leads to its stage list");
    play.line("expect series/series_1.png");
    play.line("tap-on series/series_0.png");
    play.line("wait 0.1");
    play.line("expect 0/stage/bg.png");

    auto run = options("series0", data, play.text());
    run.endpoint = server.url("");
    run.caFile = server.caFile();
    expectClean(GameProcess::run(run), "the play-through");

    const auto settings = SavedState::readSettings(data);
    ASSERT_TRUE(settings);
    const auto model = play.saved;
    for (const auto& [key, status] : model.status) {
        EXPECT_EQ(SavedState::intValue(*settings,
                                       fmt::format("StageStatus{}-{}", key.first, key.second), 0),
                  status)
            << "stage " << key.first << " section " << key.second;
    }
    int cleared = 0;
    for (const auto& [key, status] : model.status) cleared += key.first <= 21 && status == 2;
    EXPECT_EQ(cleared, 34);
    EXPECT_TRUE(SavedState::boolValue(*settings, "RetentionSended", false));
    EXPECT_TRUE(SavedState::boolValue(*settings, "level_start_10", false));
    EXPECT_FALSE(SavedState::boolValue(*settings, "notWriteReview", true));
    EXPECT_EQ(SavedState::intValue(*settings, "reachedToThreshold", -1), model.reviewCounter);
    EXPECT_EQ(play.reviewDialogs, 2);

    const auto calls = SavedState::readHostLog(data + "/host.log");
    EXPECT_EQ(SavedState::firstArgs(calls, "sendScreen"), play.screens);
    EXPECT_EQ(SavedState::firstArgs(calls, "sendRetention"), play.retentions);
    EXPECT_EQ(SavedState::firstArgs(calls, "sendEventToTenjin"), play.tenjinEvents);
    EXPECT_EQ(SavedState::firstArgs(calls, "openURL"), play.openedUrls);
    EXPECT_EQ(SavedState::count(calls, "showInterstitial"), play.interstitials);
    EXPECT_EQ(SavedState::count(calls, "hideFooterBanner"), play.rectangleShows);
    EXPECT_EQ(SavedState::count(calls, "showFooterBanner"), play.rectangleHides);
    EXPECT_GT(play.traps, 10);
    EXPECT_GT(play.interstitials, 5);
}

}  // namespace
