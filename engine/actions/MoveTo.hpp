// Moves a node's position to a target over time.
#pragma once

#include "engine/actions/IntervalAction.hpp"
#include "engine/math/Vec2.hpp"

namespace qm {

class MoveTo : public IntervalAction {
public:
    static std::shared_ptr<MoveTo> create(double seconds, Vec2 position) {
        return std::make_shared<MoveTo>(seconds, position);
    }
    MoveTo(double seconds, Vec2 position) : IntervalAction(seconds), to_(position) {}

protected:
    void onStart() override;
    void apply(float progress) override;

private:
    Vec2 from_;
    Vec2 to_;
};

}  // namespace qm
