// Labels for the desktop host's own overlays, in the game's font.
#pragma once

#include <string>

#include "engine/math/Color.hpp"
#include "engine/text/Label.hpp"

class OverlayText {
public:
    // Centred lines wrapping at `width` (0: no wrapping), anchored at their centre.
    static qm::LabelPtr create(const std::string& text, float fontSize, float width,
                               qm::Color4B color = {255, 255, 255, 255});
    // The bundled Japanese font the build copies into the assets.
    static std::string fontPath();
};
