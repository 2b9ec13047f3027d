// Shared set-up for the content tests: a test engine over a scratch asset folder, and fresh
// managers for every test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "content/AppInfo.hpp"
#include "content/GameManager.hpp"
#include "content/SoundManager.hpp"
#include "content/StageManager.hpp"
#include "engine/testing/TestEngine.hpp"

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "quillmark-assets-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        assetDir_ = pattern + "/";
        freshEngine();
    }

    // A new engine with an empty writable folder (a fresh install) and fresh managers.
    void freshEngine() {
        engine_.reset();
        qm::testing::TestEngineOptions options;
        options.assetRoot = assetDir_;
        engine_ = std::make_unique<qm::testing::TestEngine>(options);
        resetManagers();
    }

    void TearDown() override {
        resetManagers();
        AppInfo::setEndpoint("");
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(assetDir_, ec);
    }

    static void resetManagers() {
        Singleton<StageManager>::resetForTesting();
        Singleton<GameManager>::resetForTesting();
        Singleton<AppInfo>::resetForTesting();
        Singleton<SoundManager>::resetForTesting();
    }

    // Writes `text` to `relative` under the scratch asset folder.
    void writeAsset(const std::string& relative, const std::string& text) {
        writeFile(assetDir_ + relative, text);
    }
    static void writeFile(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string dataFilePath() const { return engine_->writableDir() + "data.json"; }

    // The document's stage list goes straight into the model.
    StageManager& load(const std::string& stagesJson) {
        auto* stages = StageManager::getInstance();
        stages->initStageDataFromText(R"({"data":)" + stagesJson + "}");
        return *stages;
    }

    std::unique_ptr<qm::testing::TestEngine> engine_;
    std::string assetDir_;
};

// A playable section object: every required text present. `extra` members come first, so
// they win over the defaults of the same name (the reader takes the first of duplicate keys).
inline std::string sectionJson(const std::string& extra = "") {
    std::string json = "{";
    if (!extra.empty()) json += extra + ",";
    return json + R"("answer":"a","top_script":"t","question_image":"q.png","question":"?",)"
                  R"("hint":"h","end_script":"e","answer_image":"ai.png"})";
}

// A stage object with sections whose ids are 1..count.
inline std::string stageJson(int stageId, int group, int sectionCount) {
    std::string sections;
    for (int n = 1; n <= sectionCount; ++n) {
        if (!sections.empty()) sections += ",";
        sections += sectionJson(R"("sectionId":)" + std::to_string(n));
    }
    return R"({"stageId":)" + std::to_string(stageId) + R"(,"group":)" + std::to_string(group) +
           R"(,"stageName":"s)" + std::to_string(stageId) + R"(","section":[)" + sections + "]}";
}
