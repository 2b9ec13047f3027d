// Opacity from where it was to the target, rounded to whole steps.
#include "engine/actions/FadeTo.hpp"

#include <cmath>

#include "engine/nodes/Node.hpp"

namespace qm {

void FadeTo::onStart() {
    from_ = getTarget()->getOpacity();
}
void FadeTo::apply(float t) {
    const float v = from_ + (static_cast<float>(to_) - from_) * t;
    getTarget()->setOpacity(static_cast<uint8_t>(std::lround(v)));
}

}  // namespace qm
