// Base of everything a node can run over time. Time is counted in seconds (double), so a
// wait of 0.75 s ends on frame 45 at 60 frames per second, not on frame 46.
#pragma once

#include <memory>

namespace qm {

class Node;

class Action {
public:
    virtual ~Action() = default;

    // Binds the action to its node and resets it to its beginning.
    virtual void start(Node* target) {
        target_ = target;
        done_ = false;
    }
    // Advances by `dt` seconds; returns the part of `dt` left over once the action finished
    // (0 while it still runs), so sequences hand spare time to the next step.
    virtual double step(double dt) = 0;
    // Ends the action early without applying its remaining effect.
    virtual void stop() { done_ = true; }
    bool isDone() const { return done_; }
    Node* getTarget() const { return target_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    void finish() { done_ = true; }

private:
    Node* target_ = nullptr;
    bool done_ = false;
    int tag_ = -1;
};

using ActionPtr = std::shared_ptr<Action>;

}  // namespace qm
