// Calls a function once, at once, then is done.
#pragma once

#include <functional>

#include "engine/actions/Action.hpp"

namespace qm {

class CallFunc : public Action {
public:
    static std::shared_ptr<CallFunc> create(std::function<void()> fn) {
        return std::make_shared<CallFunc>(std::move(fn));
    }
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}

    double step(double dt) override {
        if (isDone()) return dt;
        finish();
        // Keep the function alive while it runs: it may stop this very action.
        auto fn = fn_;
        if (fn) fn();
        return dt;
    }

private:
    std::function<void()> fn_;
};

}  // namespace qm
