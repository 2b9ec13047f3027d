// Launch sequence and the background/foreground moments of the application object.
#include "app/AppDelegate.hpp"

#include "app/HostHooks.hpp"
#include "app/SceneFlow.hpp"
#include "app/Splash.hpp"
#include "content/GameManager.hpp"
#include "content/SoundManager.hpp"
#include "content/StageManager.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/Engine.hpp"

AppDelegate::ContextAttributes AppDelegate::initGLContextAttrs() {
    return ContextAttributes{};
}

bool AppDelegate::applicationDidFinishLaunching() {
    connectHostHooks();
    auto& engine = qm::Engine::get();
    auto& director = engine.director();

    // A host that already made the view (the phone's surface) keeps it.
    if (!director.hasRenderView()) director.createRenderView("quillmark");
    director.setDesignResolution(640, 1136, qm::Director::ResolutionPolicy::ShowAll);
    director.setAnimationInterval(1.0 / 60);

    // Effects and string tables are named by bare file names elsewhere; these folders find them.
    auto& files = engine.files();
    files.addSearchPath("sound");
    files.addSearchPath("data");
    files.addSearchPath("particle");
    files.addSearchPath("localizable");

    // The status is written before the flag, so a launch killed in between simply repeats
    // the step next time with the same result.
    if (GameManager::isFirstBoot()) {
        // A settings file whose first-boot flag was lost (hand-edited, restored from an old
        // copy) still holds progress: opening the section must never take a clear back.
        auto* stages = StageManager::getInstance();
        if (stages->getSectionStatus(1, 1) == StageManager::Locked)
            stages->setSectionStatus(1, 1, StageManager::Open);
        GameManager::updateFirstBoot();
    }

    SoundManager::getInstance()->initialize();

    Navigator::install(std::make_shared<SceneFlow>());
    director.runWithScene(Splash::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    qm::Engine::get().director().stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    qm::Engine::get().director().startAnimation();
}
