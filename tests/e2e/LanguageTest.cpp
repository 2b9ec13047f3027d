// The game in English: the English document and pictures, played through the first series.
#include <gtest/gtest.h>

#include <string>

#include "E2eFixture.hpp"
#include "engine/testing/TestHttpsServer.hpp"

namespace {

// Plays the whole first series in English through a real game process, then compares what the run
// left on disk with the script's model. The English document builds the environment, PlayScript
// turns that into commands and expected screens, and the game runs them against the local HTTPS
// server. The saved document, host log and settings are read only after the run has ended.
class LanguageTest : public E2eTest {};

TEST_F(LanguageTest, EnglishPlaysTheFirstSeriesFromTheEnglishDocument) {
    qm::TestHttpsServer server(std::string(QUILLMARK_SOURCE_DIR) + "/endpoint");
    const std::string document = bundledDocument("en");
    const std::string data = folder("data");
    auto env = environment(document, "en");
    // front() on an empty list is undefined, so an empty stage list has to stop the test here.
    ASSERT_FALSE(env.stages.empty());
    const std::string firstName = env.stages.front().stageName;

    PlayScript play(env, PlayScript::Saved{});
    play.launch();
    play.openSeriesList();
    play.enterSeries(0);
    play.line("expect " + firstName);  // the case card, in English
    while (!play.atEpilogueEnd()) play.playSectionRight();

    auto run = options("english", data, play.text());
    run.endpoint = server.url("");
    run.caFile = server.caFile();
    run.extraArgs = {"--lang", "en"};
    expectClean(GameProcess::run(run), "the English play-through");
    EXPECT_EQ(SavedState::readFile(data + "/data.json"), document);
    EXPECT_EQ(SavedState::firstArgs(SavedState::readHostLog(data + "/host.log"), "sendScreen"),
              play.screens);
    const auto settings = SavedState::readSettings(data);
    ASSERT_TRUE(settings);
    // 2 is the cleared status, the same value readQuestion() puts in the model when the epilogue,
    // stage 21, ends.
    EXPECT_EQ(SavedState::intValue(*settings, "StageStatus21-1", 0), 2);
}

}  // namespace
