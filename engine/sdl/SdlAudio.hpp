// Sound effects on SDL2_mixer: preloaded chunks, overlapping plays on a pool of channels.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/Audio.hpp"

struct Mix_Chunk;

namespace qm {

class SdlAudio : public Audio {
public:
    static constexpr int kChannels = 16;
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

    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> reported_;
};

}  // namespace qm
