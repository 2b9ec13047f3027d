// The settings file is written off the game thread, but never later than the player could
// see the change: every host call and every frame on screen finds it on disk.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/platform/Graphics.hpp"
#include "engine/platform/HostBackend.hpp"
#include "engine/storage/Settings.hpp"
#include "engine/testing/TestEngine.hpp"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads the settings file at every call, as a kill at that moment would leave it.
class DiskWitness : public qm::HostBackend {
public:
    explicit DiskWitness(std::string path) : path_(std::move(path)) {}
    std::optional<qm::HostValue> invoke(const std::string&, const std::string&, const std::string&,
                                        const std::vector<qm::HostValue>&) override {
        seen.push_back(readFile(path_));
        return std::nullopt;
    }
    std::vector<std::string> seen;

private:
    std::string path_;
};

TEST(SettingsShownTest, AHostCallAndAFrameFindEveryEarlierChangeOnDisk) {
    qm::testing::TestEngineOptions options;
    options.graphics = true;
    qm::testing::TestEngine te(options);
    qm::Engine& engine = qm::Engine::get();
    const std::string path = engine.settings().filePath();
    auto witness = std::make_shared<DiskWitness>(path);
    engine.host().setBackend(witness);

    for (int i = 1; i <= 20; ++i) {
        engine.settings().setInt("StageStatus1-" + std::to_string(i), 2);
        engine.host().call("Host", "sendScreen", "(Ljava/lang/String;)V");
        ASSERT_NE(witness->seen.back().find("\"StageStatus1-" + std::to_string(i) + "\": 2"),
                  std::string::npos)
            << "call " << i << " saw:\n"
            << witness->seen.back();
    }

    engine.settings().setBool("SoundEnable", false);
    ASSERT_NE(engine.graphics(), nullptr);
    engine.graphics()->renderFrame();
    EXPECT_NE(readFile(path).find("\"SoundEnable\": false"), std::string::npos);
}

}  // namespace
