// Picks the audio backend: the sound device in window mode, silence when headless or when no
// device opens.
#pragma once

#include <memory>

#include "engine/core/EngineConfig.hpp"
#include "engine/platform/Audio.hpp"

namespace qm {

std::unique_ptr<Audio> createDefaultAudio(const EngineConfig& config);

}  // namespace qm
