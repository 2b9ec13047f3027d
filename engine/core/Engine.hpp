// The engine's services in one place. One Engine exists at a time; tests make their own.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/EngineConfig.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/platform/Audio.hpp"
#include "engine/platform/HostCalls.hpp"
#include "engine/platform/HttpClient.hpp"
#include "engine/storage/Files.hpp"
#include "engine/storage/Settings.hpp"

namespace qm {

class Director;
class EventDispatcher;
class Graphics;

class Engine {
public:
    // Makes the services and installs this engine as the current one.
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The current engine; aborts with a message when there is none. Game thread.
    static Engine& get();
    static bool exists();
    // Any thread: queues `fn` on the current engine's game thread. False when no engine runs
    // (before start, or once it has begun to stop); the engine cannot go away during the post.
    static bool postToGameThread(std::function<void()> fn);

    const EngineConfig& config() const { return config_; }
    Director& director() { return *director_; }
    EventDispatcher& events() { return *events_; }
    Scheduler& scheduler() { return scheduler_; }
    Settings& settings() { return *settings_; }
    Files& files() { return *files_; }
    HttpClient& http() { return *http_; }
    Audio& audio() { return *audio_; }
    HostCalls& host() { return host_; }
    // Null when the engine runs without graphics (config.graphics == false).
    Graphics* graphics() { return graphics_.get(); }

    // Tests and the desktop build swap services.
    void setAudio(std::unique_ptr<Audio> audio) { audio_ = std::move(audio); }
    void setHttp(std::unique_ptr<HttpClient> http) { http_ = std::move(http); }
    void setGraphics(std::unique_ptr<Graphics> graphics);

private:
    EngineConfig config_;
    Scheduler scheduler_;
    HostCalls host_;
    std::unique_ptr<Files> files_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<EventDispatcher> events_;
    std::unique_ptr<Graphics> graphics_;
    std::unique_ptr<Director> director_;
};

}  // namespace qm
