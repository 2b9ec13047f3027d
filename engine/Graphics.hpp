// The drawing backend: texture cache, fonts, frame output and screenshots.
#pragma once

#include <memory>
#include <string>

#include "engine/EngineConfig.hpp"
#include "engine/Renderer.hpp"
#include "engine/Texture.hpp"

namespace qm {

class Graphics {
public:
    virtual ~Graphics() = default;
    // Cached by path. A missing or undecodable image gives a placeholder texture (never null)
    // and one log line naming the file.
    virtual std::shared_ptr<Texture> texture(const std::string& path) = 0;
    virtual Renderer& renderer() = 0;
};

// Made by the SDL backend (engine/sdl). Null when graphics cannot start.
std::unique_ptr<Graphics> createDefaultGraphics(const EngineConfig& config);

}  // namespace qm
