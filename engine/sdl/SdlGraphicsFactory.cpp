// Creates the SDL graphics backend. (Stand-in until the SDL backend lands.)
#include "engine/Graphics.hpp"

namespace qm {

std::unique_ptr<Graphics> createDefaultGraphics(const EngineConfig&) { return nullptr; }

}  // namespace qm
