// Does nothing for a while (the pause inside a sequence).
#pragma once

#include "engine/actions/IntervalAction.hpp"

namespace qm {

class Wait : public IntervalAction {
public:
    static std::shared_ptr<Wait> create(double seconds) { return std::make_shared<Wait>(seconds); }
    explicit Wait(double seconds) : IntervalAction(seconds) {}

protected:
    void apply(float) override {}
};

}  // namespace qm
