// The shared end-to-end set-up: one graphics test engine for measuring, scratch folders.
#include "E2eFixture.hpp"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "app/HostHooks.hpp"
#include "content/Singleton.hpp"
#include "content/StageManager.hpp"
#include "engine/testing/RecordingHost.hpp"
#include "engine/testing/TestEngine.hpp"
#include "layers/TextPager.hpp"
#include "util/Localize.hpp"
#include "util/Utility.hpp"

// Gives each test its own folder, built from suite and test name, and wipes it first, so that what
// a failed earlier run left behind cannot leak into this one.
void E2eTest::SetUp() {
    namespace fs = std::filesystem;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    scratch_ = (fs::path(QUILLMARK_BUILD_DIR) / "e2e-runs" / info->test_suite_name() / info->name())
                   .string();
    fs::remove_all(scratch_);
    fs::create_directories(scratch_);
}

void E2eTest::TearDown() {
    // Kept when the test failed (or QUILLMARK_KEEP_RUNS is set), for a look at the scripts,
    // settings and host logs.
    if (!HasFailure() && !std::getenv("QUILLMARK_KEEP_RUNS")) std::filesystem::remove_all(scratch_);
}

// Asking twice for the same name within a test empties the folder again, so a data folder that
// must outlive a restart is requested once and its path kept.
std::string E2eTest::folder(const std::string& name) {
    const std::string path = scratch_ + "/" + name;
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

std::string E2eTest::bundledDocument(const std::string& language) {
    return SavedState::readFile(std::string(QUILLMARK_SOURCE_DIR) + "/endpoint/mirune/quillmark_" +
                                language + ".json");
}

// Everything that needs the font is worked out here while the local engine lives. The result
// carries finished page counts, not labels, and can be used after the engine is gone.
PlayScript::Environment E2eTest::environment(const std::string& document,
                                             const std::string& language) {
    // Pages are measured with the game's own font, in an engine that lives only for this:
    // other tests of the process may start engines of their own.
    qm::testing::TestEngine engine({.graphics = true});
    // The documents are named with "ja", but the host's answer and the image folder go by "jp";
    // other codes pass through unchanged.
    const std::string host = language == "ja" ? "jp" : language;
    engine.host()->setAnswer("getLanguageCode", std::string(host));
    connectHostHooks();
    Localize::resetForTesting();

    PlayScript::Environment env;
    Singleton<StageManager>::resetForTesting();
    StageManager::getInstance()->initStageDataFromText(document);
    // Read out before the singleton is reset again, so the loaded story does not linger in it for
    // later tests.
    env.stages = StageManager::getInstance()->stageList;
    Singleton<StageManager>::resetForTesting();
    env.remote = PlayScript::remoteFrom(document);

    // Counts pages by laying them out one after another: buildPage moves position on to the first
    // character not yet shown, and the loop ends once it reaches total. An empty text has total 0
    // and so gives 0 pages.
    auto count = [](const std::string& text, float fontSize) {
        // The novel panels' text label: 80 narrower than the panel, lines 40 apart.
        auto label = Utility::createCustomLabel("", fontSize, 640 - 80, {60, 60, 60, 255});
        label->setLineHeight(40);
        int position = 0;
        const int total = TextPager::length(text);
        int pages = 0;
        while (position < total) {
            TextPager::buildPage(*label, text, position, total);
            ++pages;
        }
        return pages;
    };
    // Before a question at size 36, after a section at size 40.
    auto pages = std::make_shared<std::map<std::pair<std::string, float>, int>>();
    for (const auto& stage : env.stages)
        for (const auto& section : stage.sections) {
            (*pages)[{section.topScript, 36.0f}] = count(section.topScript, 36);
            (*pages)[{section.endScript, 40.0f}] = count(section.endScript, 40);
        }
    Localize::resetForTesting();
    // Only looks up what was measured above: a text that is not in the story, or a size other than
    // the one measured for it, gives 0 pages.
    env.pages = [pages](const std::string& text, float fontSize) {
        auto it = pages->find({text, fontSize});
        return it == pages->end() ? 0 : it->second;
    };
    const std::string images =
        std::string(QUILLMARK_TEST_ASSETS) + "/" + Localize::imageFolderFor(host) + "/";
    env.imageSize = PlayScript::imageSizesIn(images);
    return env;
}

// The name must differ between runs that share a test, because the script is written to the
// scratch folder as <name>.qms and a second run of that name would overwrite it.
GameProcess::Options E2eTest::options(const std::string& name, const std::string& dataDir,
                                      const std::string& script) {
    GameProcess::Options o;
    o.name = name;
    o.dataDir = dataDir;
    o.script = script;
    o.workDir = scratch_;
    return o;
}

// Rebuilds the script writer's state from the settings on disk. A data folder without readable
// settings gives a default Saved, the same as a new install.
PlayScript::Saved E2eTest::savedFrom(const std::string& dataDir) {
    PlayScript::Saved saved;
    const auto settings = SavedState::readSettings(dataDir);
    if (!settings) return saved;
    for (const auto& [key, value] : *settings) {
        int stage = 0, section = 0;
        char tail = 0;
        // The trailing %c catches keys with something after the second number. "StageStatus1-2"
        // fills two fields and is taken; "StageStatus1-2x" fills three and is passed over. The
        // type check keeps std::get from throwing.
        if (std::sscanf(key.c_str(), "StageStatus%d-%d%c", &stage, &section, &tail) == 2 &&
            std::holds_alternative<int>(value))
            saved.status[{stage, section}] = std::get<int>(value);
        if (std::sscanf(key.c_str(), "CheckHint%d-%d%c", &stage, &section, &tail) == 2 &&
            std::holds_alternative<bool>(value) && std::get<bool>(value))
            saved.unlockedHints.insert({stage, section});
        // One number here, so a whole match is 1: "level_start_3" gives 1, "level_start_3b" gives
        // 2 and is ignored.
        if (std::sscanf(key.c_str(), "level_start_%d%c", &stage, &tail) == 1 &&
            std::holds_alternative<bool>(value) && std::get<bool>(value))
            saved.tenjinSent.insert(stage);
    }
    saved.reviewCounter = SavedState::intValue(*settings, "reachedToThreshold", 0);
    saved.notWriteReview = SavedState::boolValue(*settings, "notWriteReview", true);
    saved.hintCount = SavedState::intValue(*settings, "CheckHintCount", 0);
    saved.retentionSent = SavedState::boolValue(*settings, "RetentionSended", false);
    saved.soundOn = SavedState::boolValue(*settings, "SoundEnable", true);
    return saved;
}

// Tests exited as well as status. A run ended by SIGKILL is reported with status -1 and signal 9.
void E2eTest::expectClean(const GameProcess::Result& result, const std::string& what) {
    EXPECT_TRUE(result.exited && result.status == 0)
        << what << " ended with status " << result.status << ", signal " << result.signal
        << "; it printed:\n"
        << result.output;
}
