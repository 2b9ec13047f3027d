// Sound effects and background music. Paths are resolved by the caller or through Files.
#pragma once

#include <string>

namespace qm {

class Audio {
public:
    virtual ~Audio() = default;
    virtual void preloadEffect(const std::string& path) = 0;
    // Plays once: no loop, pitch 1, pan 0, gain 1. Plays may overlap.
    virtual void playEffect(const std::string& path) = 0;
    virtual void stopAllEffects() = 0;
    virtual void stopBackgroundMusic() = 0;
};

}  // namespace qm
