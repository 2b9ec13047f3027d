// A one-by-one touch listener bound to a node. A began handler that returns true claims the
// touch: only claimers see its moves and its end. A swallowing claimer hides it from
// listeners below.
#pragma once

#include <functional>
#include <memory>

#include "engine/Touch.hpp"

namespace qm {

class TouchListener {
public:
    static std::shared_ptr<TouchListener> create() { return std::make_shared<TouchListener>(); }

    std::function<bool(const Touch&)> onTouchBegan;
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;
    std::function<void(const Touch&)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

private:
    bool swallow_ = false;
    bool enabled_ = true;
};

using TouchListenerPtr = std::shared_ptr<TouchListener>;

}  // namespace qm
