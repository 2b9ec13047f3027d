// Step-by-step sequencing with leftover time carried across steps.
#include "engine/actions/Sequence.hpp"

namespace qm {

void Sequence::start(Node* target) {
    Action::start(target);
    current_ = 0;
    if (!actions_.empty()) actions_[0]->start(target);
}

double Sequence::step(double dt) {
    if (isDone()) return dt;
    double left = dt;
    while (current_ < actions_.size()) {
        left = actions_[current_]->step(left);
        // A step (a call-back) may have stopped the whole sequence.
        if (isDone()) return 0;
        if (!actions_[current_]->isDone()) return 0;
        ++current_;
        if (current_ < actions_.size()) actions_[current_]->start(getTarget());
    }
    finish();
    return left;
}

void Sequence::stop() {
    if (current_ < actions_.size()) actions_[current_]->stop();
    Action::stop();
}

}  // namespace qm
