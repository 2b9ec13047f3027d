// The quillmark program: the game in a window, or headless on a virtual clock, optionally
// played by a script.
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "desktop/CommandLine.hpp"
#include "desktop/DemoScene.hpp"
#include "desktop/FrameTimes.hpp"
#include "desktop/ScriptDriver.hpp"
#include "engine/Director.hpp"
#include "engine/Engine.hpp"
#include "engine/Graphics.hpp"
#include "engine/Log.hpp"
#include "engine/testing/Harness.hpp"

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
#define QUILLMARK_HAS_GAME 1
#endif

#ifndef QUILLMARK_DEFAULT_ASSETS
#define QUILLMARK_DEFAULT_ASSETS "assets"
#endif
#ifndef QUILLMARK_DEFAULT_ENDPOINT
#define QUILLMARK_DEFAULT_ENDPOINT "endpoint"
#endif

namespace {

using Clock = std::chrono::steady_clock;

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
    const CommandLine::Options& options = parsed.options;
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

    if (options.headless) {
        // SDL picks badly when there is no display or sound card: say what we want.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    qm::EngineConfig config;
    config.assetRoot = options.assets;
    config.writableDir = options.dataDir;
    config.headless = options.headless;
    config.graphics = true;
    config.windowWidth = options.windowWidth;
    config.windowHeight = options.windowHeight;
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
#ifdef QUILLMARK_HAS_HOST
        DesktopHostOptions hostOptions;
        hostOptions.languageCode = options.language;
        hostOptions.videoReady = !options.noVideo;
        hostOptions.hostLogPath = options.hostLog;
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

#ifdef QUILLMARK_HAS_WINDOW
        std::unique_ptr<qm::SdlWindow> window;
        if (!options.headless) {
            window = std::make_unique<qm::SdlWindow>(director);
#ifdef QUILLMARK_HAS_GAME
            if (!options.demo) {
                window->onBackground = [] {
                    quillmarkApplication()->applicationDidEnterBackground();
                };
                window->onForeground = [] {
                    quillmarkApplication()->applicationWillEnterForeground();
                };
            }
#endif
        }
#endif
        // Window mode: real time, one drawn frame per tick; false once the window closed.
        auto last = Clock::now();
        // From waking to the frame on screen, including what a script did in between.
        const std::unique_ptr<FrameTimes> frameTimes =
            options.headless ? nullptr : FrameTimes::fromEnvironment();
        auto awake = Clock::now();
        auto frame = [&]() -> bool {
#ifdef QUILLMARK_HAS_WINDOW
            window->pollEvents();
            if (window->quitRequested()) return false;
#endif
            const auto now = Clock::now();
            // A stall (a breakpoint, a dragged window) must not jump the game ahead.
            const double dt = std::min(0.1, std::chrono::duration<double>(now - last).count());
            last = now;
            if (director.isAnimating()) director.tick(dt);
            graphics->presentFrame();
            if (frameTimes)
                frameTimes->add(std::chrono::duration<double>(Clock::now() - awake).count());
            std::this_thread::sleep_until(
                now + std::chrono::duration<double>(director.getAnimationInterval()));
            awake = Clock::now();
            return true;
        };

        ScriptDriver::Services services;
        if (options.headless) {
            services.wait = [](double seconds) {
                qm::testing::Harness::advance(seconds);
                return true;
            };
        } else {
            services.wait = [&](double seconds) {
                const auto end = Clock::now() + std::chrono::duration<double>(seconds);
                do {
                    if (!frame()) return false;
                } while (Clock::now() < end);
                return true;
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
        services.hostConfirm = [host](bool yes) { return host->answerConfirm(yes); };
        services.hostVideo = [host](bool watched) { return host->finishVideo(watched); };
        services.hostInterstitial = [host] { return host->closeInterstitial(); };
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
        if (!options.headless) {
            while (!quit && status == 0 && frame()) {
            }
        }

#ifdef QUILLMARK_HAS_HOST
        // The host's overlays go while the engine is still there to take them down.
        engine.host().setBackend(nullptr);
        host.reset();
#endif
    }
    return status;
}
