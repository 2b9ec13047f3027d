// A fresh game for every test or benchmark run: the game singletons as on first use.
#pragma once

#include "content/AppInfo.hpp"
#include "content/GameManager.hpp"
#include "content/SoundManager.hpp"
#include "content/StageManager.hpp"
#include "engine/testing/TestEngine.hpp"
#include "menus/PlayEntry.hpp"
#include "util/Localize.hpp"

class GameTestState {
public:
    // Every game singleton and the string tables back to their first use, and the real play
    // scene again, so nothing one run did reaches the next.
    static void reset() {
        Singleton<StageManager>::resetForTesting();
        Singleton<GameManager>::resetForTesting();
        Singleton<AppInfo>::resetForTesting();
        Singleton<SoundManager>::resetForTesting();
        Localize::resetForTesting();
        PlayEntry::setFactoryForTesting({});
    }

    static qm::testing::TestEngineOptions withGraphics() {
        qm::testing::TestEngineOptions options;
        options.graphics = true;  // real image sizes, so layouts are measured as on screen
        return options;
    }
};
