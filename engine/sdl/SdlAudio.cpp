// Opening the audio device, loading effects once, playing them on any free channel.
#include "engine/sdl/SdlAudio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fmt/format.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace qm {

std::unique_ptr<SdlAudio> SdlAudio::create() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::info(std::string("no audio device: ") + SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::info(std::string("no audio device: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::make_unique<SdlAudio>();
}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Why an effect file is not to be decoded, or empty. The mixer decodes an effect whole, into
// the device's format: a few megabytes of a compressed file can be hours of sound and
// gigabytes of samples. The length is asked of the streaming decoder, which reads no samples.
std::string SdlAudio::refusal(const std::string& file) {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(file, error);
    if (error) return "it cannot be read";
    if (bytes > kMaxEffectBytes)
        return fmt::format("it is {} bytes, more than {}", bytes, kMaxEffectBytes);
    Mix_Music* stream = Mix_LoadMUS(file.c_str());
    if (!stream) return {};  // not a sound the stream decoder knows: the effect loader decides
    const double seconds = Mix_MusicDuration(stream);
    Mix_FreeMusic(stream);
    if (seconds < 0) return "its length cannot be told";
    if (seconds > kMaxEffectSeconds)
        return fmt::format("it lasts {:.0f} s, more than {:.0f} s", seconds, kMaxEffectSeconds);
    return {};
}

Mix_Chunk* SdlAudio::chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    const std::string resolved = Engine::exists() ? Engine::get().files().resolve(path) : path;
    Mix_Chunk* c = nullptr;
    if (resolved.empty()) {
        if (reported_.insert(path).second) Log::warning("sound not found: " + path);
    } else if (const std::string why = refusal(resolved); !why.empty()) {
        if (reported_.insert(path).second) Log::warning("sound refused: " + path + ": " + why);
    } else {
        c = Mix_LoadWAV(resolved.c_str());
        if (!c && reported_.insert(path).second)
            Log::warning("sound cannot be decoded: " + path + " (" + Mix_GetError() + ")");
    }
    // A failure is remembered too, so a missing file is looked for and reported once.
    chunks_[path] = c;
    return c;
}

void SdlAudio::preloadEffect(const std::string& path) {
    chunk(path);
}

void SdlAudio::playEffect(const std::string& path) {
    if (Mix_Chunk* c = chunk(path)) Mix_PlayChannel(-1, c, 0);
}

void SdlAudio::stopAllEffects() {
    Mix_HaltChannel(-1);
}

void SdlAudio::stopBackgroundMusic() {
    Mix_HaltMusic();
}

}  // namespace qm
