// The quillmark program: the game in a window, or headless on a virtual clock, optionally
// played by a script.
#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppDelegate.hpp"
#include "app/NativeInit.hpp"
#include "content/AppInfo.hpp"
#include "desktop/CommandLine.hpp"
#include "desktop/DemoScene.hpp"
#include "desktop/DesktopHost.hpp"
#include "desktop/FrameTimes.hpp"
#include "desktop/LiveReload.hpp"
#include "desktop/ScriptDriver.hpp"
#include "desktop/SessionRecorder.hpp"
#include "desktop/WindowLoop.hpp"
#include "engine/automation/Harness.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/platform/AudioFactory.hpp"
#include "engine/platform/Graphics.hpp"
#include "engine/sdl/SdlWindow.hpp"
#include "engine/storage/DataFolderLock.hpp"
#include "util/Localize.hpp"

namespace {

// The phone screen the game is given, in a window or headless: ads are placed in its pixels.
constexpr int kPhoneWidth = 360;
constexpr int kPhoneHeight = 640;

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    out = buffer.str();
    return true;
}

// The script is read and checked before anything starts, so a typo costs no launch.
bool readScript(const std::string& path, ScriptDriver::Script& script) {
    if (path.empty()) return true;
    std::string source;
    if (!readFile(path, source)) {
        std::fprintf(stderr, "quillmark: %s: cannot read the script\n", path.c_str());
        return false;
    }
    ScriptDriver::ParseResult result = ScriptDriver::parse(source);
    if (!result.ok) {
        std::fprintf(stderr, "quillmark: %s: %s\n", path.c_str(), result.error.c_str());
        return false;
    }
    script = std::move(result.script);
    return true;
}

// A script that says how its session starts (a recording does) is followed, unless the
// command line says otherwise. A recording needs the seed written down; without one given,
// one is drawn here.
void followScriptStart(const ScriptDriver::Script& script, CommandLine::Options& options) {
    if (script.start.language && !options.languageGiven) options.language = *script.start.language;
    if (script.start.seed && !options.seed) options.seed = script.start.seed;
    if (script.start.noVideo) options.noVideo = true;
    if (!options.record.empty() && !options.seed) options.seed = qm::Random::freshSeed();
}

qm::EngineConfig engineConfigFor(const CommandLine::Options& options) {
    qm::EngineConfig config;
    config.assetRoot = options.assets;
    config.writableDir = options.dataDir;
    config.headless = options.headless;
    config.graphics = true;
    // 0 × 0 asks the window to fit the display. Headless, there is only the phone's screen.
    config.windowWidth = options.headless ? kPhoneWidth : options.windowWidth;
    config.windowHeight = options.headless ? kPhoneHeight : options.windowHeight;
    config.seed = options.seed;
    config.http.allowPlainHttp = options.allowPlainHttp;
    config.http.caFile = options.caFile;
    return config;
}

void startDemo(qm::Director& director) {
    if (!director.hasRenderView()) director.createRenderView("quillmark");
    director.setDesignResolution(640, 1136, qm::Director::ResolutionPolicy::ShowAll);
    director.setAnimationInterval(1.0 / 60);
    director.runWithScene(DemoScene::createScene());
}

void launchGame(const CommandLine::Options& options, qm::Director& director) {
    if (options.demo) {
        startDemo(director);
        return;
    }
    quillmarkNativeInit();
    // The desktop renderer needs no context attributes, but the moment comes first, before
    // the launch makes the render view, as on the phone.
    (void)quillmarkApplication()->initGLContextAttrs();
    quillmarkApplication()->applicationDidFinishLaunching();
}

// Everything one run of the program holds between launch and shutdown.
class Session {
public:
    Session(const CommandLine::Options& options, qm::Engine& engine)
        : options_(options),
          engine_(engine),
          director_(engine.director()),
          graphics_(engine.graphics()),
          liveReload_(options.assets) {}

    void startAudio() {
        if (options_.headless) return;
        if (auto audio = qm::createDefaultAudio(engine_.config()))
            engine_.setAudio(std::move(audio));
    }

    void installHost() {
        DesktopHostOptions hostOptions;
        hostOptions.onAnswer = [this](const std::string& line) {
            if (recorder_ && !scriptAnswering_) recorder_->note("the touches above: " + line);
        };
        hostOptions.languageCode = options_.language;
        hostOptions.videoReady = !options_.noVideo;
        hostOptions.hostLogPath = options_.hostLog;
        hostOptions.hostLogInDataFolder = options_.hostLog == options_.dataDir + "host.log";
        hostOptions.clock = [this] { return director_.getTime(); };
        if (options_.headless) {
            // Scripted runs never start a browser; the host log still records the call.
            hostOptions.openBrowser = [](const std::string& url) {
                qm::Log::info("headless: not opening " + url);
            };
        }
        host_ = DesktopHost::install(hostOptions);
    }

    void openWindow() {
        if (options_.headless) return;
        // The game sees one phone's screen whatever the window's size, as headless.
        director_.setFrameSize(kPhoneWidth, kPhoneHeight);
        window_ = std::make_unique<qm::SdlWindow>(director_, *graphics_);
        // The title and icon in the run's language, from the game's own table and pictures.
        graphics_->setWindowTitle(Localize::getString("app_name"));
        graphics_->setWindowIcon(Localize::getImagePath("top/bg.png"), {380, 60, 200, 200});
        if (options_.demo) return;
        window_->onBackground = [] { quillmarkApplication()->applicationDidEnterBackground(); };
        window_->onForeground = [] { quillmarkApplication()->applicationWillEnterForeground(); };
        window_->onReload = [this] {
            liveReload_.reload();
            graphics_->setWindowTitle(Localize::getString("app_name"));
        };
    }

    bool startRecording() {
        if (options_.record.empty()) return true;
        SessionRecorder::Start start;
        start.language = options_.language;
        start.seed = qm::Random::lastSeed().value_or(options_.seed.value_or(0));
        start.noVideo = options_.noVideo;
        recorder_ = std::make_unique<SessionRecorder>(options_.record, start,
                                                      director_.getAnimationInterval());
        if (!recorder_->ok()) return false;
        director_.onTouch = [this](qm::Director::TouchPhase phase, int id, qm::Vec2 at) {
            const double now = director_.getTime();
            if (phase == qm::Director::TouchPhase::Down) recorder_->down(id, at, now);
            if (phase == qm::Director::TouchPhase::Move) recorder_->move(id, at, now);
            if (phase == qm::Director::TouchPhase::Up) recorder_->up(id, at, now);
        };
        return true;
    }

    void startFrameLoop() {
        if (!window_) return;
        // One frame of the game clock. While recording, each frame first lets the network
        // answer, as a headless replay does, so the document arrives in the same frame.
        auto step = [this] {
            if (recorder_)
                qm::automation::Harness::step();
            else
                director_.advance(director_.getAnimationInterval());
        };
        loop_ = std::make_unique<WindowLoop>(director_, *graphics_, *window_, step);
        // From waking to the frame on screen; the benchmarks read it for the hitches.
        loop_->setFrameTimes(frameTimes_.get());
    }

    // Plays the script, if any, then the window until it is closed; the exit status.
    int play(const ScriptDriver::Script& script) {
        int status = 0;
        bool quit = false;
        if (!options_.script.empty()) {
            ScriptDriver driver(scriptServices());
            const ScriptDriver::Outcome outcome = driver.run(script);
            if (!outcome.ok) {
                std::fprintf(stderr, "quillmark: %s: %s\n", options_.script.c_str(),
                             outcome.message.c_str());
                status = 1;
            }
            quit = outcome.quit || options_.headless;
        } else if (options_.headless) {
            // Nothing to play: start up, run a second, and stop.
            director_.advance(1.0);
            quit = true;
        }
        if (loop_ && !quit && status == 0) {
            if (!options_.script.empty())
                qm::Log::info("the script has ended: the game is yours (close the window to quit)");
            loop_->runUntilClosed();
        }
        return status;
    }

    void shutDown() {
        if (recorder_) {
            recorder_->finish(director_.getTime());
            director_.onTouch = nullptr;
        }
        // The host's overlays go while the engine is still there to take them down.
        engine_.host().setBackend(nullptr);
        host_.reset();
    }

private:
    ScriptDriver::Services scriptServices() {
        ScriptDriver::Services services;
        if (options_.headless) {
            services.wait = [](double seconds) {
                qm::automation::Harness::advance(seconds);
                return true;
            };
        } else {
            services.wait = [this](double seconds) {
                return loop_->runFrames(std::lround(seconds / director_.getAnimationInterval()));
            };
        }
        if (graphics_) {
            services.screenshot = [graphics = graphics_](const std::string& path) {
                return graphics->saveScreenshot(path);
            };
            services.draw = [graphics = graphics_] {
                graphics->drawFrame();
                return true;
            };
        }
        services.hostConfirm = [this](bool yes) {
            return answer(yes ? "host confirm yes" : "host confirm no",
                          [&] { return host_->answerConfirm(yes); });
        };
        services.hostVideo = [this](bool watched) {
            return answer(watched ? "host video watched" : "host video failed",
                          [&] { return host_->finishVideo(watched); });
        };
        services.hostInterstitial = [this] {
            return answer("host interstitial close", [&] { return host_->closeInterstitial(); });
        };
        return services;
    }

    // A script's answer to the host is written down as its command only when it was taken,
    // at the frame it was given; one a finger gives is already in the recording as touches.
    bool answer(const std::string& line, const std::function<bool()>& give) {
        scriptAnswering_ = true;
        const bool taken = give();
        scriptAnswering_ = false;
        if (taken && recorder_) recorder_->command(line, director_.getTime());
        return taken;
    }

    const CommandLine::Options& options_;
    qm::Engine& engine_;
    qm::Director& director_;
    qm::Graphics* graphics_;
    LiveReload liveReload_;
    std::shared_ptr<DesktopHost> host_;
    std::unique_ptr<SessionRecorder> recorder_;
    bool scriptAnswering_ = false;
    std::unique_ptr<qm::SdlWindow> window_;
    const std::unique_ptr<FrameTimes> frameTimes_ = FrameTimes::fromEnvironment();
    std::unique_ptr<WindowLoop> loop_;
};

}  // namespace

int main(int argc, char** argv) {
    // glibc raises its mmap threshold each time a large block is freed, after which decoded
    // pictures come from the heap and stay there once freed: a long play would keep the
    // largest pictures it has seen. A fixed threshold gives every picture back when it goes.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);

    const std::vector<std::string> args(argv + 1, argv + argc);
    const CommandLine::Result parsed =
        CommandLine::parse(args, CommandLine::processEnvironment(),
                           {QUILLMARK_DEFAULT_ASSETS, QUILLMARK_DEFAULT_ENDPOINT});
    if (!parsed.ok) {
        std::fprintf(stderr, "quillmark: %s\n", parsed.error.c_str());
        return 2;
    }
    CommandLine::Options options = parsed.options;
    if (options.help) {
        std::fputs(CommandLine::usage().c_str(), stdout);
        return 0;
    }

    ScriptDriver::Script script;
    if (!readScript(options.script, script)) return 1;
    followScriptStart(script, options);

    if (options.headless) {
        // SDL picks badly when there is no display or sound card: say what we want.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    // Two games on one folder would write over each other's progress: the second stops here,
    // before it reads or writes anything there.
    std::string lockProblem;
    const auto folderLock = qm::DataFolderLock::acquire(options.dataDir, lockProblem);
    if (!folderLock) {
        std::fprintf(stderr, "quillmark: %s\n", lockProblem.c_str());
        return 1;
    }

    qm::Engine engine(engineConfigFor(options));
    if (!engine.graphics() && !options.headless) {
        std::fprintf(stderr,
                     "quillmark: cannot open a window (is there a display?); try --headless\n");
        return 1;
    }
    if (!engine.graphics())
        qm::Log::warning("no graphics: nothing is drawn, screenshots fail", "main");

    Session session(options, engine);
    session.startAudio();
    AppInfo::setEndpoint(options.endpoint);
    session.installHost();
    launchGame(options, engine.director());
    session.openWindow();
    if (!session.startRecording()) return 1;
    session.startFrameLoop();
    const int status = session.play(script);
    session.shutDown();
    return status;
}
