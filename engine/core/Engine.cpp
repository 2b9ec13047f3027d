// Builds the engine's services and keeps track of the current engine.
#include "engine/core/Engine.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "engine/core/Director.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/curl/CurlHttpClient.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/platform/Graphics.hpp"
#include "engine/platform/SilentAudio.hpp"

namespace qm {

namespace {
// The game thread reads `current` freely; other threads reach the engine only through
// postToGameThread, under the lock that start and stop also take.
std::atomic<Engine*> current{nullptr};
std::mutex& currentMutex() {
    static std::mutex mutex;
    return mutex;
}
}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    if (current) {
        std::fprintf(stderr, "quillmark: a second engine was started while one runs\n");
        std::abort();
    }
    files_ = std::make_unique<Files>(config_.assetRoot, config_.writableDir);
    settings_ = std::make_unique<Settings>(files_->writableDir() + "settings.json");
    // A host call or a frame on screen may show a change: the settings reach disk first.
    host_.setBeforeCall([this] { settings_->flush(); });
    http_ = std::make_unique<CurlHttpClient>(scheduler_, config_.http);
    audio_ = std::make_unique<SilentAudio>();
    events_ = std::make_unique<EventDispatcher>();
    {
        std::lock_guard lock(currentMutex());
        current = this;
    }
    director_ = std::make_unique<Director>();
    director_->setFrameSize(config_.windowWidth, config_.windowHeight);
    events_->setOverlayRoot(director_->overlay());
    // Both generators, the C library's too: left alone, every launch would draw from its
    // default seed (the same first ad network, the same first questions). A given seed makes
    // a run repeatable.
    Random::seed(config_.seed ? *config_.seed : Random::freshSeed());
    if (config_.graphics) graphics_ = createDefaultGraphics(config_);
}

Engine::~Engine() {
    director_->end();
    // Nodes destroyed from here on find no engine and skip their bookkeeping; a post waits
    // for this, so none reaches the scheduler after it.
    {
        std::lock_guard lock(currentMutex());
        current = nullptr;
    }
    // Work a host thread posted for a frame that will not come: say so, since a host answer
    // lost here (a video watched, a purchase) is otherwise invisible in the log.
    if (const std::size_t dropped = scheduler_.discardQueued())
        Log::warning(std::to_string(dropped) +
                     " piece(s) of work posted to the game thread were dropped: the engine "
                     "stopped before the next frame");
    director_.reset();
    graphics_.reset();
    http_.reset();
}

Engine& Engine::get() {
    if (!current) {
        std::fprintf(stderr, "quillmark: no engine is running\n");
        std::abort();
    }
    return *current.load();
}

bool Engine::exists() {
    return current != nullptr;
}

bool Engine::postToGameThread(std::function<void()> fn) {
    std::lock_guard lock(currentMutex());
    Engine* engine = current;
    if (!engine) return false;
    engine->scheduler_.runOnGameThread(std::move(fn));
    return true;
}

void Engine::setGraphics(std::unique_ptr<Graphics> graphics) {
    graphics_ = std::move(graphics);
}

}  // namespace qm
