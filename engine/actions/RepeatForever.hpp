// Restarts an action each time it ends, until stopped.
#pragma once

#include "engine/actions/Action.hpp"

namespace qm {

// Passes start and stop on to one inner action, which step restarts on the same target when it
// finishes.
class RepeatForever : public Action {
public:
    static std::shared_ptr<RepeatForever> create(ActionPtr inner) {
        return std::make_shared<RepeatForever>(std::move(inner));
    }
    explicit RepeatForever(ActionPtr inner) : inner_(std::move(inner)) {}

    void start(Node* target) override {
        Action::start(target);
        if (inner_) inner_->start(target);
    }
    double step(double dt) override;
    // The inner action is stopped too, so a sequence inside does not go on to its next step.
    void stop() override {
        if (inner_) inner_->stop();
        Action::stop();
    }

private:
    ActionPtr inner_;
};

}  // namespace qm
