// Straight-line movement from where the node was to the target.
#include "engine/actions/MoveTo.hpp"

#include "engine/nodes/Node.hpp"

namespace qm {

void MoveTo::onStart() {
    from_ = getTarget()->getPosition();
}
void MoveTo::apply(float t) {
    getTarget()->setPosition(from_ + (to_ - from_) * t);
}

}  // namespace qm
