// The property-changing actions: fade, move and scale.
#include <cmath>

#include "engine/FadeTo.hpp"
#include "engine/MoveTo.hpp"
#include "engine/Node.hpp"
#include "engine/ScaleTo.hpp"

namespace qm {

// The starting opacity is read here, so the fade begins from the value the node has at that
// moment.
void FadeTo::onStart() {
    from_ = getTarget()->getOpacity();
}
void FadeTo::apply(float t) {
    const float v = from_ + (static_cast<float>(to_) - from_) * t;
    // Rounded, not truncated: fading from 255 to 0 at t = 0.5 gives 127.5, stored as 128.
    getTarget()->setOpacity(static_cast<uint8_t>(std::lround(v)));
}

void MoveTo::onStart() {
    from_ = getTarget()->getPosition();
}
void MoveTo::apply(float t) {
    getTarget()->setPosition(from_ + (to_ - from_) * t);
}

void ScaleTo::onStart() {
    fromX_ = getTarget()->getScaleX();
    fromY_ = getTarget()->getScaleY();
}
void ScaleTo::apply(float t) {
    getTarget()->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t);
}

}  // namespace qm
