// Test engines with throw-away folders and captured log lines.
#include "engine/testing/TestEngine.hpp"

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "engine/core/Director.hpp"
#include "engine/testing/RecordingHost.hpp"

namespace qm::testing {

// Builds a headless engine around a writable folder, a log sink and, if asked, a recording host,
// and takes them down again. The folder and the sink are in place before the engine is made, so
// lines logged during its start are captured. The sink and the object share one LogBuffer, and
// logged searches the copy that logLines takes under the lock.
struct TestEngine::LogBuffer {
    mutable std::mutex mutex;
    std::vector<std::string> lines;
};

std::string TestEngine::defaultAssetRoot() {
    if (const char* env = std::getenv("QUILLMARK_ASSETS")) return env;
#ifdef QUILLMARK_TEST_ASSETS
    return QUILLMARK_TEST_ASSETS;
#else
    return "assets";
#endif
}

TestEngine::TestEngine(TestEngineOptions options) : log_(std::make_shared<LogBuffer>()) {
    namespace fs = std::filesystem;
    if (options.writableDir.empty()) {
        std::string pattern = (fs::temp_directory_path() / "quillmark-test-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
        if (!mkdtemp(pattern.data())) std::abort();
        writableDir_ = pattern + "/";
        ownsDir_ = true;
    } else {
        writableDir_ = options.writableDir;
    }
    // The sink keeps its own reference, so the buffer lives as long as the sink does.
    auto log = log_;
    Log::setSink([log](Log::Level, std::string_view tag, std::string_view line) {
        // Lines can come from other threads, such as the settings writer reporting a failed save.
        std::lock_guard lock(log->mutex);
        log->lines.push_back(std::string(tag) + ": " + std::string(line));
    });

    EngineConfig config;
    config.assetRoot = options.assetRoot.empty() ? defaultAssetRoot() : options.assetRoot;
    config.writableDir = writableDir_;
    config.headless = true;
    config.graphics = options.graphics;
    config.seed = options.seed;
    engine_ = std::make_unique<Engine>(config);
    // The game's screen, as its launch sets it; a test that launches the game sets it again.
    engine_->director().setDesignResolution(640, 1136, Director::ResolutionPolicy::ShowAll);
    if (options.recordingHost) {
        host_ = std::make_shared<RecordingHost>();
        engine_->host().setBackend(host_);
    }
}

TestEngine::~TestEngine() {
    // The engine goes first: while closing it may still log and write settings, so the sink and
    // the folder must outlast it.
    engine_.reset();
    Log::setSink({});
    if (ownsDir_) {
        std::error_code ec;
        std::filesystem::remove_all(writableDir_, ec);
    }
}

std::vector<std::string> TestEngine::logLines() const {
    std::lock_guard lock(log_->mutex);
    return log_->lines;
}

bool TestEngine::logged(const std::string& fragment) const {
    for (const auto& line : logLines())
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace qm::testing
