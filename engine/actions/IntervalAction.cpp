// Progress bookkeeping shared by every timed action.
#include "engine/actions/IntervalAction.hpp"

namespace qm {

namespace {
// Frames of 1/60 s do not add up exactly in binary; a wait that is this close to its end is over.
constexpr double kEpsilon = 1e-6;
}  // namespace

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    onStart();
}

double IntervalAction::step(double dt) {
    if (isDone()) return dt;
    elapsed_ += dt;
    if (elapsed_ + kEpsilon >= duration_) {
        apply(1.0f);
        finish();
        const double left = elapsed_ - duration_;
        return left > 0 ? left : 0;
    }
    apply(static_cast<float>(elapsed_ / duration_));
    return 0;
}

}  // namespace qm
