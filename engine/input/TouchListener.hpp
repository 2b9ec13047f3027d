// A one-by-one touch listener bound to a node. A began handler that returns true claims the
// touch: only claimers see its moves and its end. A swallowing claimer hides it from
// listeners below.
#pragma once

#include <functional>
#include <memory>

#include "engine/input/Touch.hpp"

namespace qm {

class TouchListener {
public:
    static std::shared_ptr<TouchListener> create() { return std::make_shared<TouchListener>(); }

    std::function<bool(const Touch&)> onTouchBegan;
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;
    std::function<void(const Touch&)> onTouchCancelled;
    // Asked, after the began handlers, about a touch that a listener of a node inside this
    // listener's node claimed and swallowed; true follows that touch too (moves and end), so
    // the listener can take it over later (EventDispatcher::takeTouch). A scroll view uses it to
    // scroll a drag that starts on one of its buttons.
    std::function<bool(const Touch&)> onTouchBeganInside;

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
