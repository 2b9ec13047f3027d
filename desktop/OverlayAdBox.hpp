// Ad placeholders of the desktop host: a tinted, outlined area with a small tag naming the ad.
#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.hpp"
#include "engine/nodes/LayerColor.hpp"

class OverlayAdBox {
public:
    // A box of `width` × `height` design points, lower-left corner at its position. The game
    // stays readable through it (faint tint, solid outline), so a stand-in never hides the
    // game's own buttons the way an opaque box would; the tag sits in its top-left corner.
    static std::shared_ptr<qm::LayerColor> create(const std::string& tag, float width, float height,
                                                  qm::Color4B color);
};
