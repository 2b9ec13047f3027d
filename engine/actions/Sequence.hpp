// Runs actions one after another; time left over by one step goes on to the next.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.hpp"

namespace qm {

class Sequence : public Action {
public:
    static std::shared_ptr<Sequence> create(std::vector<ActionPtr> actions) {
        return std::make_shared<Sequence>(std::move(actions));
    }
    explicit Sequence(std::vector<ActionPtr> actions) : actions_(std::move(actions)) {}

    void start(Node* target) override;
    double step(double dt) override;
    void stop() override;

private:
    std::vector<ActionPtr> actions_;
    std::size_t current_ = 0;
};

}  // namespace qm
