// The quillmark program: the game in a window, or headless on a virtual clock, optionally
// played by a script.
#include <malloc.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/CommandLine.hpp"
#include "desktop/DemoScene.hpp"
#include "desktop/FrameTimes.hpp"
#include "desktop/ScriptDriver.hpp"
#include "desktop/SessionRecorder.hpp"
#include "desktop/WindowLoop.hpp"
#include "engine/DataFolderLock.hpp"
#include "engine/Director.hpp"
#include "engine/Engine.hpp"
#include "engine/Graphics.hpp"
#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "engine/automation/Harness.hpp"

#if __has_include("engine/AudioFactory.hpp")
#include "engine/AudioFactory.hpp"
#define QUILLMARK_HAS_AUDIO 1
#endif
#if __has_include("engine/sdl/SdlWindow.hpp")
#include "engine/sdl/SdlWindow.hpp"
#define QUILLMARK_HAS_WINDOW 1
#endif
#if __has_include("content/AppInfo.hpp")
#include "content/AppInfo.hpp"
#define QUILLMARK_HAS_APPINFO 1
#endif
#if __has_include("desktop/DesktopHost.hpp")
#include "desktop/DesktopHost.hpp"
#define QUILLMARK_HAS_HOST 1
#endif
#if __has_include("app/AppDelegate.hpp") && __has_include("app/NativeInit.hpp")
#include "app/AppDelegate.hpp"
#include "app/NativeInit.hpp"
#include "desktop/LiveReload.hpp"
#include "util/Localize.hpp"
#define QUILLMARK_HAS_GAME 1
#endif

#ifndef QUILLMARK_DEFAULT_ASSETS
#define QUILLMARK_DEFAULT_ASSETS "assets"
#endif
#ifndef QUILLMARK_DEFAULT_ENDPOINT
#define QUILLMARK_DEFAULT_ENDPOINT "endpoint"
#endif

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

void startDemo(qm::Director& director) {
    if (!director.hasRenderView()) director.createRenderView("quillmark");
    director.setDesignResolution(640, 1136, qm::Director::ResolutionPolicy::ShowAll);
    director.setAnimationInterval(1.0 / 60);
    director.runWithScene(DemoScene::createScene());
}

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

    // The script is read and checked before anything starts, so a typo costs no launch.
    ScriptDriver::Script script;
    if (!options.script.empty()) {
        std::string source;
        if (!readFile(options.script, source)) {
            std::fprintf(stderr, "quillmark: %s: cannot read the script\n", options.script.c_str());
            return 1;
        }
        ScriptDriver::ParseResult result = ScriptDriver::parse(source);
        if (!result.ok) {
            std::fprintf(stderr, "quillmark: %s: %s\n", options.script.c_str(),
                         result.error.c_str());
            return 1;
        }
        script = std::move(result.script);
    }

    // A script that says how its session starts (a recording does) is followed, unless the
    // command line says otherwise.
    if (script.start.language && !options.languageGiven) options.language = *script.start.language;
    if (script.start.seed && !options.seed) options.seed = script.start.seed;
    if (script.start.noVideo) options.noVideo = true;
    // A recording needs the seed written down; without one given, one is drawn here.
    if (!options.record.empty() && !options.seed) options.seed = qm::Random::freshSeed();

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

    int status = 0;
    {
        qm::Engine engine(config);
        qm::Director& director = engine.director();
        qm::Graphics* graphics = engine.graphics();
        if (!graphics && !options.headless) {
            std::fprintf(stderr,
                         "quillmark: cannot open a window (is there a display?); "
                         "try --headless\n");
            return 1;
        }
        if (!graphics) qm::Log::warning("no graphics: nothing is drawn, screenshots fail", "main");
#ifdef QUILLMARK_HAS_AUDIO
        if (!options.headless) {
            if (auto audio = qm::createDefaultAudio(config)) engine.setAudio(std::move(audio));
        }
#endif
#ifdef QUILLMARK_HAS_APPINFO
        AppInfo::setEndpoint(options.endpoint);
#endif
        std::unique_ptr<SessionRecorder> recorder;
        // True while a script's command answers the host: that answer is written as the
        // command; one a finger gives is already in the recording as its touches.
        bool scriptAnswering = false;
#ifdef QUILLMARK_HAS_HOST
        DesktopHostOptions hostOptions;
        hostOptions.onAnswer = [&recorder, &scriptAnswering](const std::string& line) {
            if (recorder && !scriptAnswering) recorder->note("the touches above: " + line);
        };
        hostOptions.languageCode = options.language;
        hostOptions.videoReady = !options.noVideo;
        hostOptions.hostLogPath = options.hostLog;
        hostOptions.hostLogInDataFolder = options.hostLog == options.dataDir + "host.log";
        hostOptions.clock = [&director] { return director.getTime(); };
        if (options.headless) {
            // Scripted runs never start a browser; the host log still records the call.
            hostOptions.openBrowser = [](const std::string& url) {
                qm::Log::info("headless: not opening " + url);
            };
        }
        std::shared_ptr<DesktopHost> host = DesktopHost::install(hostOptions);
#endif

#ifdef QUILLMARK_HAS_GAME
        if (options.demo) {
            startDemo(director);
        } else {
            quillmarkNativeInit();
            // The desktop renderer needs no context attributes, but the moment comes first,
            // before the launch makes the render view, as on the phone.
            (void)quillmarkApplication()->initGLContextAttrs();
            quillmarkApplication()->applicationDidFinishLaunching();
        }
#else
        startDemo(director);
#endif

#ifdef QUILLMARK_HAS_GAME
        LiveReload liveReload(options.assets);
#endif
#ifdef QUILLMARK_HAS_WINDOW
        std::unique_ptr<qm::SdlWindow> window;
        if (!options.headless) {
            // The game sees one phone's screen whatever the window's size, as headless.
            director.setFrameSize(kPhoneWidth, kPhoneHeight);
            window = std::make_unique<qm::SdlWindow>(director, *graphics);
#ifdef QUILLMARK_HAS_GAME
            // The title and icon in the run's language, from the game's own table and pictures.
            graphics->setWindowTitle(Localize::getString("app_name"));
            graphics->setWindowIcon(Localize::getImagePath("top/bg.png"), {380, 60, 200, 200});
#endif
#ifdef QUILLMARK_HAS_GAME
            if (!options.demo) {
                window->onBackground = [] {
                    quillmarkApplication()->applicationDidEnterBackground();
                };
                window->onForeground = [] {
                    quillmarkApplication()->applicationWillEnterForeground();
                };
                window->onReload = [&liveReload, graphics] {
                    liveReload.reload();
                    graphics->setWindowTitle(Localize::getString("app_name"));
                };
            }
#endif
        }
#endif
        if (!options.record.empty()) {
            SessionRecorder::Start start;
            start.language = options.language;
            start.seed = qm::Random::lastSeed().value_or(options.seed.value_or(0));
            start.noVideo = options.noVideo;
            recorder = std::make_unique<SessionRecorder>(options.record, start,
                                                         director.getAnimationInterval());
            if (!recorder->ok()) return 1;
            director.onTouch = [&director, &recorder](qm::Director::TouchPhase phase, int id,
                                                      qm::Vec2 at) {
                const double now = director.getTime();
                if (phase == qm::Director::TouchPhase::Down) recorder->down(id, at, now);
                if (phase == qm::Director::TouchPhase::Move) recorder->move(id, at, now);
                if (phase == qm::Director::TouchPhase::Up) recorder->up(id, at, now);
            };
        }
        auto record = [&](const std::string& line) {
            if (recorder) recorder->command(line, director.getTime());
        };

        // One frame of the game clock. While recording, each frame first lets the network
        // answer, as a headless replay does, so the document arrives in the same frame.
        auto step = [&] {
            if (recorder)
                qm::automation::Harness::step();
            else
                director.advance(director.getAnimationInterval());
        };
        std::unique_ptr<WindowLoop> loop;
#ifdef QUILLMARK_HAS_WINDOW
        // From waking to the frame on screen; the benchmarks read it for the hitches.
        const std::unique_ptr<FrameTimes> frameTimes = FrameTimes::fromEnvironment();
        if (window) {
            loop = std::make_unique<WindowLoop>(director, *graphics, *window, step);
            loop->setFrameTimes(frameTimes.get());
        }
#endif

        ScriptDriver::Services services;
        if (options.headless) {
            services.wait = [](double seconds) {
                qm::automation::Harness::advance(seconds);
                return true;
            };
        } else {
            services.wait = [&](double seconds) {
                return loop->runFrames(std::lround(seconds / director.getAnimationInterval()));
            };
        }
        if (graphics) {
            services.screenshot = [graphics](const std::string& path) {
                return graphics->saveScreenshot(path);
            };
            services.draw = [graphics] {
                graphics->drawFrame();
                return true;
            };
        }
#ifdef QUILLMARK_HAS_HOST
        // Written down only when the answer was taken, at the frame it was given.
        auto answer = [&](const std::string& line, const std::function<bool()>& give) {
            scriptAnswering = true;
            const bool taken = give();
            scriptAnswering = false;
            if (taken) record(line);
            return taken;
        };
        services.hostConfirm = [host, answer](bool yes) {
            return answer(yes ? "host confirm yes" : "host confirm no",
                          [&] { return host->answerConfirm(yes); });
        };
        services.hostVideo = [host, answer](bool watched) {
            return answer(watched ? "host video watched" : "host video failed",
                          [&] { return host->finishVideo(watched); });
        };
        services.hostInterstitial = [host, answer] {
            return answer("host interstitial close", [&] { return host->closeInterstitial(); });
        };
#endif
        ScriptDriver driver(services);

        bool quit = false;
        if (!options.script.empty()) {
            const ScriptDriver::Outcome outcome = driver.run(script);
            if (!outcome.ok) {
                std::fprintf(stderr, "quillmark: %s: %s\n", options.script.c_str(),
                             outcome.message.c_str());
                status = 1;
            }
            quit = outcome.quit || options.headless;
        } else if (options.headless) {
            // Nothing to play: start up, run a second, and stop.
            director.advance(1.0);
            quit = true;
        }
        if (loop && !quit && status == 0) {
            if (!options.script.empty())
                qm::Log::info("the script has ended: the game is yours (close the window to quit)");
            loop->runUntilClosed();
        }
        if (recorder) {
            recorder->finish(director.getTime());
            director.onTouch = nullptr;
        }

#ifdef QUILLMARK_HAS_HOST
        // The host's overlays go while the engine is still there to take them down.
        engine.host().setBackend(nullptr);
        host.reset();
#endif
    }
    return status;
}
