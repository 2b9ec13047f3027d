// Records audio requests instead of playing them.
#include "engine/platform/SilentAudio.hpp"

namespace qm {

void SilentAudio::preloadEffect(const std::string& path) {
    calls.push_back("preload:" + path);
}
void SilentAudio::playEffect(const std::string& path) {
    calls.push_back("play:" + path);
}
void SilentAudio::stopAllEffects() {
    calls.push_back("stopAllEffects");
}
void SilentAudio::stopBackgroundMusic() {
    calls.push_back("stopBackgroundMusic");
}

}  // namespace qm
