// Changes a node's scale to a target over time.
#pragma once

#include "engine/actions/IntervalAction.hpp"

namespace qm {

// Moves a node's two scale axes over one shared duration, each along its own straight line to its
// target.
class ScaleTo : public IntervalAction {
public:
    static std::shared_ptr<ScaleTo> create(double seconds, float scale) {
        return std::make_shared<ScaleTo>(seconds, scale, scale);
    }
    static std::shared_ptr<ScaleTo> create(double seconds, float scaleX, float scaleY) {
        return std::make_shared<ScaleTo>(seconds, scaleX, scaleY);
    }
    ScaleTo(double seconds, float scaleX, float scaleY)
        : IntervalAction(seconds), toX_(scaleX), toY_(scaleY) {}

protected:
    void onStart() override;
    void apply(float progress) override;

private:
    // Overwritten by onStart, so each start begins from the node's scale at that moment.
    float fromX_ = 1, fromY_ = 1;
    float toX_, toY_;
};

}  // namespace qm
