// Picks the sound device when there is a window, silence otherwise.
#include "engine/platform/AudioFactory.hpp"
#include "engine/platform/SilentAudio.hpp"
#include "engine/sdl/SdlAudio.hpp"

namespace qm {

std::unique_ptr<Audio> createDefaultAudio(const EngineConfig& config) {
    if (!config.headless) {
        if (auto audio = SdlAudio::create()) return audio;
    }
    return std::make_unique<SilentAudio>();
}

}  // namespace qm
