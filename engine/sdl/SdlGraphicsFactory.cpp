// Creates the SDL graphics backend.
#include "engine/platform/Graphics.hpp"
#include "engine/sdl/SdlGraphics.hpp"

namespace qm {

std::unique_ptr<Graphics> createDefaultGraphics(const EngineConfig& config) {
    return SdlGraphics::create(config);
}

}  // namespace qm
