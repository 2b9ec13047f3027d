// An action with a duration that maps elapsed time to progress 0…1.
#pragma once

#include "engine/actions/Action.hpp"

namespace qm {

class IntervalAction : public Action {
public:
    explicit IntervalAction(double duration) : duration_(duration < 0 ? 0 : duration) {}
    double getDuration() const { return duration_; }

    void start(Node* target) override;
    double step(double dt) override;

protected:
    // Called when the action starts and on each step; `progress` is 0…1.
    virtual void onStart() {}
    virtual void apply(float progress) = 0;

private:
    double duration_;
    double elapsed_ = 0;
};

}  // namespace qm
