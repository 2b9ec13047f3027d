// Endless repetition; a zero-length inner action runs once per frame, not in a tight loop.
#include "engine/RepeatForever.hpp"

namespace qm {

double RepeatForever::step(double dt) {
    if (isDone() || !inner_) return 0;
    double left = dt;
    for (int guard = 0; guard < 1000; ++guard) {
        left = inner_->step(left);
        if (isDone()) return 0;
        if (!inner_->isDone()) return 0;
        inner_->start(getTarget());
        if (left <= 0) return 0;
    }
    return 0;
}

}  // namespace qm
