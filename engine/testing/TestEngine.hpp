// An engine for tests: fresh temporary writable folder, headless virtual clock, a recording
// host, and the log lines it wrote.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace qm {
class RecordingHost;
}

namespace qm::testing {

struct TestEngineOptions {
    bool graphics = false;      // true: SDL offscreen renderer, real textures and fonts
    std::string assetRoot;      // default: the build's assets (QUILLMARK_TEST_ASSETS)
    std::string writableDir;    // default: a new temporary folder, removed afterwards
    bool recordingHost = true;  // install a RecordingHost as the host backend
    // Repeatable by default; none: seeded afresh, as an ordinary launch is.
    std::optional<uint32_t> seed = 1;
};

class TestEngine {
public:
    explicit TestEngine(TestEngineOptions options = {});
    ~TestEngine();

    Engine& engine() { return *engine_; }
    RecordingHost* host() { return host_.get(); }
    const std::string& writableDir() const { return writableDir_; }
    // Every log line since the engine started, as "tag: line".
    std::vector<std::string> logLines() const;
    bool logged(const std::string& fragment) const;

    // Default asset root used when options.assetRoot is empty.
    static std::string defaultAssetRoot();

private:
    struct LogBuffer;
    std::shared_ptr<LogBuffer> log_;
    std::string writableDir_;
    bool ownsDir_ = false;
    std::shared_ptr<RecordingHost> host_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace qm::testing
