// Scale from where it was to the target, each axis on its own.
#include "engine/actions/ScaleTo.hpp"

#include "engine/nodes/Node.hpp"

namespace qm {

void ScaleTo::onStart() {
    fromX_ = getTarget()->getScaleX();
    fromY_ = getTarget()->getScaleY();
}
void ScaleTo::apply(float t) {
    getTarget()->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t);
}

}  // namespace qm
