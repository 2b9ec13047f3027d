// F5 in the window: an edited document is taken and the section on screen is set up again
// from it; a broken one leaves the one in use; progress is never touched.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/AppDelegate.hpp"
#include "app/NativeInit.hpp"
#include "content/AppInfo.hpp"
#include "content/StageManager.hpp"
#include "desktop/DesktopHost.hpp"
#include "desktop/LiveReload.hpp"
#include "engine/core/Director.hpp"
#include "engine/testing/Harness.hpp"
#include "engine/testing/TestEngine.hpp"
#include "play/Play.hpp"
#include "tests/support/GameTestState.hpp"

namespace {

namespace fs = std::filesystem;
using qm::testing::Harness;

// One stage of one section, its question text given.
std::string document(const std::string& question) {
    return R"({"status_android": {"rectangle_on": 0},
  "data": [{"stageId": 0, "stageName": "Fixture", "illust": "stage_00.png", "group": 0,
    "section": [{"sectionId": 1, "top_script": "Story.", "question_image": "stage_00.png",
      "question": ")" +
           question + R"(", "hint": "Hint.", "answer": "Answer.", "end_script": "End.",
      "trigger": 0, "answer_image": "answer_00_1.png",
      "answer_x": 235, "answer_y": 720, "answer_w": 90, "answer_h": 60, "choice": []}]}]})";
}

// The progress lines of the settings file: section statuses and unlocked hints. (Setting a
// section up again counts towards the review request, as any set-up does.)
std::string progress(const std::string& settingsPath) {
    std::ifstream in(settingsPath);
    std::string lines;
    for (std::string line; std::getline(in, line);)
        if (line.find("StageStatus") != std::string::npos || line.find("Hint") != std::string::npos)
            lines += line + "\n";
    return lines;
}

class LiveReloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        GameTestState::reset();
        qm::testing::TestEngineOptions options = GameTestState::withGraphics();
        options.recordingHost = false;
        te_ = std::make_unique<qm::testing::TestEngine>(options);
        host_ = DesktopHost::install({});
        endpoint_ = te_->writableDir() + "endpoint";
        fs::create_directories(endpoint_ + "/mirune");
        writeDocument(document("Where is the feather?"));
        AppInfo::setEndpoint("file://" + endpoint_);
        quillmarkNativeInit();
        ASSERT_TRUE(app_.applicationDidFinishLaunching());
        Harness::advance(2);  // the splash takes the document and opens the title
    }
    void TearDown() override {
        te_->engine().host().setBackend(nullptr);
        host_.reset();
        AppInfo::setEndpoint("");
        te_.reset();
        GameTestState::reset();
    }
    void writeDocument(const std::string& text) {
        std::ofstream(endpoint_ + "/mirune/quillmark_ja.json", std::ios::binary) << text;
    }
    static std::string question() {
        const auto& stages = StageManager::getInstance()->stageList;
        return stages.empty() || stages[0].sections.empty() ? "" : stages[0].sections[0].question;
    }
    Play* play() {
        qm::Scene* scene = te_->engine().director().getRunningScene();
        return scene ? dynamic_cast<Play*>(scene->getChildByName("main_layer")) : nullptr;
    }
    // Reloads and lets the answer arrive; what onDone said.
    std::optional<bool> reload() {
        LiveReload live(QUILLMARK_TEST_ASSETS);
        std::optional<bool> taken;
        live.onDone = [&](bool documentTaken) { taken = documentTaken; };
        EXPECT_TRUE(live.reload());
        Harness::advance(0.1);
        return taken;
    }

    std::unique_ptr<qm::testing::TestEngine> te_;
    std::shared_ptr<DesktopHost> host_;
    std::string endpoint_;
    AppDelegate app_;
};

TEST_F(LiveReloadTest, AnEditedQuestionShowsInTheSectionSetUpAgain) {
    ASSERT_EQ(question(), "Where is the feather?");
    te_->engine().director().replaceScene(Play::createScene(0, 1));
    Harness::advance(0.1);
    Play* before = play();
    ASSERT_NE(before, nullptr);
    StageManager::getInstance()->setSectionStatus(0, 1, StageManager::Cleared);
    te_->engine().settings().flush();  // on disk, as before any frame is shown
    const std::string saved = progress(te_->writableDir() + "settings.json");
    ASSERT_NE(saved.find("StageStatus0-1"), std::string::npos);

    writeDocument(document("Where is the quill?"));
    EXPECT_EQ(reload(), true);
    EXPECT_EQ(question(), "Where is the quill?");
    ASSERT_NE(play(), nullptr);
    EXPECT_NE(play(), before) << "the section is set up again";
    EXPECT_EQ(play()->stageData.stageId, 0);
    EXPECT_EQ(play()->currentSection, 1);
    EXPECT_EQ(play()->stageData.sections.at(0).question, "Where is the quill?");

    // Broken: the checker says why, the document in use stays, and so does the progress.
    writeDocument(R"({"status_android": {}, "data": [)");
    EXPECT_EQ(reload(), false);
    EXPECT_EQ(question(), "Where is the quill?");
    EXPECT_TRUE(te_->logged("check: document"));
    EXPECT_TRUE(te_->logged("does not parse"));
    te_->engine().settings().flush();
    EXPECT_EQ(progress(te_->writableDir() + "settings.json"), saved);
}

TEST_F(LiveReloadTest, OnlyAFileEndpointIsReloaded) {
    AppInfo::setEndpoint("https://config.invalid");
    LiveReload live(QUILLMARK_TEST_ASSETS);
    EXPECT_FALSE(live.reload());
    EXPECT_TRUE(te_->logged("only from a file endpoint"));
}

}  // namespace
