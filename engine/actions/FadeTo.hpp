// Changes a node's opacity to a target over time.
#pragma once

#include <cstdint>

#include "engine/actions/IntervalAction.hpp"

namespace qm {

class FadeTo : public IntervalAction {
public:
    static std::shared_ptr<FadeTo> create(double seconds, uint8_t opacity) {
        return std::make_shared<FadeTo>(seconds, opacity);
    }
    FadeTo(double seconds, uint8_t opacity) : IntervalAction(seconds), to_(opacity) {}

protected:
    void onStart() override;
    void apply(float progress) override;

private:
    uint8_t from_ = 255;
    uint8_t to_;
};

}  // namespace qm
