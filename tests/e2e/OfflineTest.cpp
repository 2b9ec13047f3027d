// Starting without a network: with a document saved at an earlier launch the game plays from
// it; on a first launch it says so and offers a retry, which works once the server is back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "E2eFixture.hpp"
#include "LoopbackProxy.hpp"
#include "engine/testing/TestHttpsServer.hpp"

namespace {

class OfflineTest : public E2eTest {
protected:
    static bool printed(const GameProcess::Result& result, const std::string& text) {
        return result.output.find(text) != std::string::npos;
    }
};

TEST_F(OfflineTest, SavedDocumentPlaysWhenTheServerIsGone) {
    const std::string data = folder("data");
    auto server =
        std::make_unique<qm::TestHttpsServer>(std::string(QUILLMARK_SOURCE_DIR) + "/endpoint");
    const std::string endpoint = server->url("");
    const std::string ca = server->caFile();
    {
        PlayScript play(environment(bundledDocument()), savedFrom(data));
        play.launch();
        play.openSeriesList();
        play.enterSeries(0);
        play.playSectionRight();
        auto run = options("online", data, play.text());
        run.endpoint = endpoint;
        run.caFile = ca;
        expectClean(GameProcess::run(run), "the online launch");
    }
    server.reset();  // nothing listens on its port any more

    // Offline, no remote setting is known: every setting reads as zero or off.
    auto env = environment(bundledDocument());
    env.remote = PlayScript::Remote{};
    PlayScript play(std::move(env), savedFrom(data));
    play.launch();
    play.openSeriesList();
    play.enterSeries(0);
    play.playSectionRight();
    auto run = options("offline", data, play.text());
    run.endpoint = endpoint;
    run.caFile = ca;
    run.hostLog = scratch_ + "/offline.host.log";
    const auto result = GameProcess::run(run);
    expectClean(result, "the offline launch");
    EXPECT_TRUE(printed(result, "configuration request failed; playing with the saved stage data"))
        << result.output;

    const auto settings = SavedState::readSettings(data);
    ASSERT_TRUE(settings);
    EXPECT_EQ(SavedState::intValue(*settings, "StageStatus0-1", 0), 2);
    EXPECT_EQ(SavedState::intValue(*settings, "StageStatus1-1", 0), 2);
    EXPECT_EQ(SavedState::firstArgs(SavedState::readHostLog(run.hostLog), "sendScreen"),
              play.screens);
}

TEST_F(OfflineTest, FirstLaunchWithoutTheServerOffersARetryThatWorksOnceItIsBack) {
    qm::TestHttpsServer server(std::string(QUILLMARK_SOURCE_DIR) + "/endpoint");
    // The first connection is turned away: the server is "down" until the player retries.
    LoopbackProxy proxy(server.port(), 1);
    const std::string data = folder("data");

    PlayScript play(environment(bundledDocument()), PlayScript::Saved{});
    play.comment("no answer: the splash says so and offers a retry");
    play.line("wait 2");
    play.line("expect splash/btn_retry.png");
    play.line("tap-on splash/btn_retry.png");
    play.launch();
    play.openSeriesList();
    play.enterSeries(0);
    play.playSectionRight();

    auto run = options("first", data, play.text());
    run.endpoint = "https://127.0.0.1:" + std::to_string(proxy.port());
    run.caFile = server.caFile();
    const auto result = GameProcess::run(run);
    expectClean(result, "the first launch");
    EXPECT_TRUE(printed(result, "no saved stage data; offering a retry")) << result.output;
    EXPECT_EQ(proxy.connections(), 2);
    const auto settings = SavedState::readSettings(data);
    ASSERT_TRUE(settings);
    EXPECT_EQ(SavedState::intValue(*settings, "StageStatus0-1", 0), 2);
    EXPECT_EQ(SavedState::readFile(data + "/data.json"), bundledDocument());
}

}  // namespace
