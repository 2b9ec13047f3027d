// Mirrors the desktop program's start, minus the window and the script.
#include "bench/support/BenchGame.hpp"

#include <cstdlib>
#include <filesystem>

#include "app/AppDelegate.hpp"
#include "bench/support/OffscreenGl.hpp"
#include "content/AppInfo.hpp"
#include "desktop/DesktopHost.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Graphics.hpp"
#include "engine/testing/Harness.hpp"
#include "tests/support/GameTestState.hpp"

BenchGame::BenchGame(Backend backend, std::string writableDir) : dir_(std::move(writableDir)) {
    // The final 0 keeps a value already set in the environment, so a caller can still pick another
    // driver. Both must be in place before the engine below is built.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Warnings and errors still reach stderr; the rest would only slow the frames down.
    qm::Log::setSink([](qm::Log::Level level, std::string_view tag, std::string_view line) {
        if (level >= qm::Log::Level::Warning)
            std::fprintf(stderr, "[%.*s] %.*s\n", int(tag.size()), tag.data(), int(line.size()),
                         line.data());
    });
    GameTestState::reset();

    if (dir_.empty()) {
        namespace fs = std::filesystem;
        // `mkdtemp` overwrites the six X's in place, so afterwards `pattern` holds the real folder
        // name.
        std::string pattern = (fs::temp_directory_path() / "quillmark-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir_ = pattern + "/";
        // Only a folder made here is deleted by the destructor; one passed in by the caller stays.
        ownsDir_ = true;
    } else if (dir_.back() != '/') {
        dir_ += '/';
    }

    qm::EngineConfig config;
    config.assetRoot = QUILLMARK_TEST_ASSETS;
    config.writableDir = dir_;
    config.headless = true;
    config.graphics = true;
    config.seed = 1;
    engine_ = std::make_unique<qm::Engine>(config);
    if (backend == Backend::Gl) {
        // On failure `ok_` is false and the engine keeps the graphics it was built with, so
        // callers must check `ok()` before timing anything.
        auto gl = OffscreenGl::createGraphics();
        ok_ = gl != nullptr;
        if (gl) engine_->setGraphics(std::move(gl));
    } else {
        ok_ = engine_->graphics() != nullptr;
    }

    DesktopHostOptions hostOptions;
    qm::Director* director = &engine_->director();
    // Host time follows the director's virtual clock, not the wall clock. The raw pointer is good
    // only while `engine_` lives.
    hostOptions.clock = [director] { return director->getTime(); };
    hostOptions.openBrowser = [](const std::string&) {};
    host_ = DesktopHost::install(hostOptions);
    AppInfo::setEndpoint("file://" QUILLMARK_SOURCE_DIR "/endpoint");
}

BenchGame::~BenchGame() {
    // Order matters: the host's clock points into the engine's director, so the backend is
    // detached and the host released before `engine_` goes.
    engine_->director().end();
    engine_->host().setBackend(nullptr);
    host_.reset();
    app_.reset();
    GameTestState::reset();
    engine_.reset();
    qm::Log::setSink({});
    if (ownsDir_) {
        // With an error code `remove_all` reports failure without throwing a filesystem error out
        // of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
}

bool BenchGame::launchToTitle() {
    app_ = std::make_unique<AppDelegate>();
    app_->applicationDidFinishLaunching();
    auto& director = engine_->director();
    for (int frame = 0; frame < 600; ++frame) {
        qm::testing::Harness::step();
        // "Top" may already be the running scene while its fade is still going, so both conditions
        // are needed.
        if (mainClass() == "Top" && !director.isTransitionRunning()) return true;
    }
    return false;
}

void BenchGame::show(const qm::ScenePtr& scene, double seconds) {
    qm::testing::Harness::runScene(scene);
    qm::testing::Harness::advance(seconds);
}

std::string BenchGame::mainClass() {
    // Being static, this can be called with no engine alive; the answer is then "".
    if (!qm::Engine::exists()) return {};
    auto* scene = qm::Engine::get().director().getRunningScene();
    auto* layer = scene ? scene->getChildByName("main_layer") : nullptr;
    return layer ? layer->className() : std::string();
}
