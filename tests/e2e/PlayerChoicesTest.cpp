// What a player can do besides answering right: a wrong answer and a retry, the video answer
// (declined, failed, watched), a hint paid each way the game offers, the questionnaire, the
// settings popup's sound switch and share, and the review request after ten set-ups. Three
// launches share one data folder, each with the document served a little differently.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "E2eFixture.hpp"
#include "engine/testing/TestHttpsServer.hpp"

namespace {

class PlayerChoicesTest : public E2eTest {
protected:
    // The bundled document with one remote setting changed, served from its own folder.
    std::string endpointWith(const std::string& name, const char* key, int value,
                             std::string& document) {
        rapidjson::Document d;
        d.Parse(bundledDocument().c_str());
        d["status_android"][key].SetInt(value);
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        d.Accept(writer);
        document = buffer.GetString();
        const std::string root = folder(name);
        std::filesystem::create_directories(root + "/mirune");
        std::ofstream(root + "/mirune/quillmark_ja.json", std::ios::binary) << document;
        return root;
    }

    bool runAndCompare(PlayScript& play, const std::string& name, const std::string& data,
                       qm::TestHttpsServer& server, std::vector<std::string> extra = {}) {
        auto run = options(name, data, play.text());
        run.endpoint = server.url("");
        run.caFile = server.caFile();
        run.hostLog = scratch_ + "/" + name + ".host.log";
        run.extraArgs = std::move(extra);
        const auto result = GameProcess::run(run);
        expectClean(result, name);
        const auto calls = SavedState::readHostLog(run.hostLog);
        EXPECT_EQ(SavedState::firstArgs(calls, "sendScreen"), play.screens) << name;
        EXPECT_EQ(SavedState::count(calls, "shareTwitter"), play.shares) << name;
        EXPECT_EQ(SavedState::firstArgs(calls, "openURL"), play.openedUrls) << name;
        EXPECT_EQ(SavedState::count(calls, "confirmMessage"),
                  static_cast<int>(play.confirmMessages.size()))
            << name;
        EXPECT_EQ(SavedState::count(calls, "hideFooterBanner"), play.rectangleShows) << name;
        EXPECT_EQ(SavedState::count(calls, "showFooterBanner"), play.rectangleHides) << name;
        return !HasFailure();
    }
};

TEST_F(PlayerChoicesTest, RetriesVideoAnswerHintsQuestionnaireSettingsAndReview) {
    const std::string data = folder("data");

    // Launch 1: the bundled settings (a questionnaire of three questions, a video ready).
    {
        qm::TestHttpsServer server(std::string(QUILLMARK_SOURCE_DIR) + "/endpoint");
        PlayScript play(environment(bundledDocument()), savedFrom(data));
        play.reviewAnswers = {true};
        play.launch();
        play.openSeriesList();
        play.enterSeries(0);
        play.readQuestion();  // stage 0, section 1: a text hint, free
        play.takeHint();
        play.answer(false);
        play.retryAgain();
        play.readQuestion();
        play.takeHint();  // unlocked: straight to the hint
        play.answer(true);

        play.readQuestion();  // stage 1, section 1
        play.answer(false);
        play.videoAnswer(false, false);
        play.videoAnswer(true, false);
        play.videoAnswer(true, true);

        play.readQuestion();  // stage 1, section 2: a choice question, the second free hint
        play.takeHint();
        play.answer(false);
        play.retryAgain();
        play.readQuestion();
        play.answer(true);

        play.readQuestion();  // stage 1, section 3: a picture hint, the last free one
        play.takeHint();
        play.answer(true);

        play.readQuestion();  // stage 2, section 1: the questionnaire pays
        play.takeHint();
        play.useSettings(1, 2);
        play.answer(true);
        // On to the tenth set-up, where the review request comes.
        while (play.reviewDialogs == 0) play.playSectionRight();
        play.readQuestion();
        ASSERT_TRUE(runAndCompare(play, "launch1", data, server));
        EXPECT_EQ(play.questionnaires, 1);
        EXPECT_EQ(play.saved.hintCount, 3);
    }

    // Launch 2: no questionnaire, so the fourth hint is paid with a video.
    {
        std::string document;
        const auto root = endpointWith("endpoint-video", "question_num", 0, document);
        qm::TestHttpsServer server(root);
        PlayScript play(environment(document), savedFrom(data));
        play.launch();
        play.openSeriesList();
        play.enterSeries(0);
        play.readQuestion();
        play.takeHint();
        play.answer(true);
        ASSERT_TRUE(runAndCompare(play, "launch2", data, server));
    }

    // Launch 3: no questionnaire and no video ready: the hint is paid by sharing.
    {
        std::string document;
        const auto root = endpointWith("endpoint-share", "question_num", 0, document);
        qm::TestHttpsServer server(root);
        auto env = environment(document);
        env.videoReady = false;
        PlayScript play(std::move(env), savedFrom(data));
        play.launch();
        play.openSeriesList();
        play.enterSeries(0);
        play.readQuestion();
        play.takeHint();
        ASSERT_TRUE(runAndCompare(play, "launch3", data, server, {"--no-video"}));
    }

    const auto settings = SavedState::readSettings(data);
    ASSERT_TRUE(settings);
    EXPECT_EQ(SavedState::intValue(*settings, "CheckHintCount", -1), 3);
    EXPECT_FALSE(SavedState::boolValue(*settings, "SoundEnable", true));
    EXPECT_FALSE(SavedState::boolValue(*settings, "notWriteReview", true));
    for (const auto& [stage, section] : savedFrom(data).unlockedHints)
        EXPECT_TRUE(
            SavedState::boolValue(*settings, fmt::format("CheckHint{}-{}", stage, section), false));
    EXPECT_EQ(savedFrom(data).unlockedHints.size(), 6u);
    EXPECT_EQ(SavedState::intValue(*settings, "StageStatus1-1", 0), 2);  // the video answer
}

}  // namespace
