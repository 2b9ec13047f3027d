// The game as the desktop program starts it (engine, desktop host, launch sequence, bundled
// document over a file URL), inside a benchmark process, on the virtual clock.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/nodes/Scene.hpp"

class DesktopHost;
class AppDelegate;

class BenchGame {
public:
    enum class Backend { Software, Gl };

    // One at a time, like engines. Sets the headless SDL drivers when none are set. An empty
    // `writableDir` means a fresh temporary folder, removed afterwards.
    explicit BenchGame(Backend backend = Backend::Software, std::string writableDir = {});
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // False when the asked-for renderer could not be made.
    bool ok() const { return ok_; }
    qm::Engine& engine() { return *engine_; }
    qm::Graphics& graphics() { return *engine_->graphics(); }
    const std::string& writableDir() const { return dir_; }

    // The launch sequence, then frames until the title is the running scene and its fade is
    // over. False when it did not get there within ten seconds of game time.
    bool launchToTitle();
    // Replaces the running scene at once and lets `seconds` of game time pass.
    void show(const qm::ScenePtr& scene, double seconds);
    // Class name of the running scene's "main_layer", or "".
    static std::string mainClass();

private:
    std::string dir_;
    bool ownsDir_ = false;
    bool ok_ = false;
    std::unique_ptr<qm::Engine> engine_;
    std::shared_ptr<DesktopHost> host_;
    std::unique_ptr<AppDelegate> app_;
};
