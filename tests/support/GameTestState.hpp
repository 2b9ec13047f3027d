// A fresh game for every test or benchmark run: the game singletons as on first use.
#pragma once

#include "app/HostHooks.hpp"
#include "app/SceneFlow.hpp"
#include "content/AppInfo.hpp"
#include "content/GameManager.hpp"
#include "content/SoundManager.hpp"
#include "content/StageManager.hpp"
#include "engine/testing/TestEngine.hpp"
#include "util/Localize.hpp"

class GameTestState {
public:
    // Every game singleton and the string tables back to their first use, and the game's own
    // scene flow and host hooks again (as the launch connects them), so nothing one run did
    // reaches the next.
    static void reset() {
        Singleton<StageManager>::resetForTesting();
        Singleton<GameManager>::resetForTesting();
        Singleton<AppInfo>::resetForTesting();
        Singleton<SoundManager>::resetForTesting();
        Localize::resetForTesting();
        Navigator::install(std::make_shared<SceneFlow>());
        connectHostHooks();
    }

    // The scene flow with the play scene replaced by `factory`'s scenes.
    static void replacePlayScene(SceneFlow::PlayFactory factory) {
        auto flow = std::make_shared<SceneFlow>();
        flow->setPlayFactoryForTesting(std::move(factory));
        Navigator::install(flow);
    }

    static qm::testing::TestEngineOptions withGraphics() {
        qm::testing::TestEngineOptions options;
        options.graphics = true;  // real image sizes, so layouts are measured as on screen
        return options;
    }
};
