// An audio backend that plays nothing and remembers what it was asked, for headless runs and tests.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/Audio.hpp"

namespace qm {

class SilentAudio : public Audio {
public:
    void preloadEffect(const std::string& path) override;
    void playEffect(const std::string& path) override;
    void stopAllEffects() override;
    void stopBackgroundMusic() override;

    // Every request in order: "preload:<path>", "play:<path>", "stopAllEffects",
    // "stopBackgroundMusic". Game thread only.
    std::vector<std::string> calls;
};

}  // namespace qm
