// Sound effects by name, played through the engine's audio service.
#include "content/SoundManager.hpp"

#include <string>

#include "content/GameManager.hpp"
#include "engine/core/Engine.hpp"

namespace {

constexpr const char* kFiles[SoundManager::kSeCount] = {
    "correct_answer.mp3", "incorrect_answer.mp3", "play_tap.mp3", "tap.mp3", "tap_start.mp3",
    "call.mp3",
};

// The bare name goes through when it doesn't resolve, so the audio backend's log names it.
std::string pathOf(const char* name) {
    auto path = qm::Engine::get().files().resolve(name);
    return path.empty() ? std::string(name) : path;
}

}  // namespace

const char* SoundManager::fileName(int type) {
    return type >= 0 && type < kSeCount ? kFiles[type] : "";
}

// The audio service is asked for at every call rather than kept: tests swap it on the engine.
void SoundManager::initialize() {
    auto& audio = qm::Engine::get().audio();
    for (const char* name : kFiles) audio.preloadEffect(pathOf(name));
}

void SoundManager::playSe(SeType type) {
    playSe(static_cast<int>(type));
}

void SoundManager::playSe(int type) {
    if (type < 0 || type >= kSeCount) return;
    if (!GameManager::isSoundEnable()) return;
    qm::Engine::get().audio().playEffect(pathOf(kFiles[type]));
}

void SoundManager::playBgm() {
    if (!GameManager::isSoundEnable()) qm::Engine::get().audio().stopBackgroundMusic();
}

void SoundManager::stopBgm() {
    qm::Engine::get().audio().stopBackgroundMusic();
}

void SoundManager::stopAllSe() {
    auto& audio = qm::Engine::get().audio();
    audio.stopAllEffects();
    audio.stopBackgroundMusic();
}
