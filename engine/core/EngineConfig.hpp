// How an engine instance is set up: folders, window or headless, network options.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/HttpClient.hpp"

namespace qm {

struct EngineConfig {
    std::string assetRoot;    // folder holding image/, sound/, data/, localizable/, fonts/
    std::string writableDir;  // settings.json, data.json, logs
    bool headless = true;     // virtual clock, offscreen rendering, no audio device
    bool graphics = true;     // false: no SDL at all (pure logic tests)
    int windowWidth = 360;    // window size; 0 × 0 fits the window to the display
    int windowHeight = 640;
    std::string windowTitle = "Quillmark";
    std::optional<uint32_t> seed;
    HttpOptions http;
};

}  // namespace qm
