// Sound effects on SDL2_mixer: preloaded chunks, overlapping plays on a pool of channels.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/platform/Audio.hpp"

struct Mix_Chunk;

namespace qm {

class SdlAudio : public Audio {
public:
    static constexpr int kChannels = 16;
    // Effects are short (the longest of ours is under a second); longer or larger files are
    // refused with one log line rather than decoded whole. Ten seconds cost under 2 MiB.
    static constexpr std::uintmax_t kMaxEffectBytes = 1 << 20;
    static constexpr double kMaxEffectSeconds = 10;
    // Null when no audio device opens.
    static std::unique_ptr<SdlAudio> create();
    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void preloadEffect(const std::string& path) override;
    void playEffect(const std::string& path) override;
    void stopAllEffects() override;
    void stopBackgroundMusic() override;

private:
    Mix_Chunk* chunk(const std::string& path);
    static std::string refusal(const std::string& file);

    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> reported_;
};

}  // namespace qm
