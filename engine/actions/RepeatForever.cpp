// Endless repetition; a zero-length inner action runs once per frame, not in a tight loop.
#include "engine/actions/RepeatForever.hpp"

namespace qm {

double RepeatForever::step(double dt) {
    if (isDone() || !inner_) return 0;
    double left = dt;
    // Time left over by a finished round goes on to the next one, so a short inner action
    // still repeats at its own pace; a round that used none of its time (a call-back, a wait
    // of zero) ends the frame, or it would run again and again within it.
    for (int guard = 0; guard < 1000; ++guard) {
        const double given = left;
        left = inner_->step(given);
        if (isDone()) return 0;
        if (!inner_->isDone()) return 0;
        inner_->start(getTarget());
        if (left <= 0 || left >= given) return 0;
    }
    return 0;
}

}  // namespace qm
