// Touch routing (top-most first, claim, swallow) and named custom events.
#include "engine/input/EventDispatcher.hpp"

#include <algorithm>

#include "engine/nodes/Node.hpp"

namespace qm {

namespace {
// Offers a new touch to the listeners of two node trees, the overlay first and then the scene, and
// records in claims_ those whose handler returns true. Moves, ends and cancels then go through
// deliver, which reads that record and does not walk the trees again. Handlers may add or remove
// listeners while they run, so the loops that call them work on copied lists of shared entries,
// and removal sets a flag on the entry that those loops check. Named custom events follow the same
// pattern.
enum Phase { kMoved, kEnded, kCancelled };
}

// A null listener or node is ignored. Registering the same pair twice makes two entries, and each
// is asked about a touch.
void EventDispatcher::addTouchListener(const TouchListenerPtr& listener, Node* node) {
    if (!listener || !node) return;
    touchListeners_.push_back(std::make_shared<Bound>(Bound{listener, node, nextOrder_++}));
}

void EventDispatcher::removeTouchListener(const TouchListener* listener) {
    std::erase_if(touchListeners_, [&](const auto& b) {
        if (b->listener.get() != listener) return false;
        // The flag reaches copies of this entry still held by claims_ or by a running touchBegan
        // or deliver; without it a listener removed by another handler would still be called.
        b->removed = true;
        return true;
    });
}

void EventDispatcher::removeTouchListenersFor(const Node* node) {
    std::erase_if(touchListeners_, [&](const auto& b) {
        if (b->node != node) return false;
        b->removed = true;
        return true;
    });
}

bool EventDispatcher::hasTouchListener(const Node* node) const {
    return std::any_of(touchListeners_.begin(), touchListeners_.end(),
                       [&](const auto& b) { return b->node == node; });
}

// Lists a node's listeners, in the order they were added, before those of its children. touchBegan
// walks the result backwards, so a root with children A then B is asked as B, A, root. A null root
// adds nothing.
void EventDispatcher::collectInDrawOrder(Node* root,
                                         std::vector<std::shared_ptr<Bound>>& out) const {
    if (!root) return;
    for (const auto& b : touchListeners_)
        if (b->node == root) out.push_back(b);
    for (Node* child : root->getChildrenInDrawOrder()) collectInDrawOrder(child, out);
}

namespace {
// A node inside a scroll view cannot be touched where the view hides it.
bool hiddenByClip(const Node* node, Vec2 location) {
    // The walk starts at the parent, so a node's own clip rectangle does not hide it. The location
    // is converted into each clipping ancestor's local space before the test; an ancestor whose
    // transform has no inverse, such as one scaled to zero, counts as hiding the node.
    for (const Node* p = node->getParent(); p; p = p->getParent()) {
        const auto clip = p->getChildClipRect();
        if (!clip) continue;
        const Transform world = p->getNodeToWorldTransform();
        if (!world.isInvertible() || !clip->containsPoint(world.inverse().apply(location)))
            return true;
    }
    return false;
}

// A node is not inside itself, and a null node is inside nothing.
bool isInside(const Node* node, const Node* ancestor) {
    for (const Node* p = node ? node->getParent() : nullptr; p; p = p->getParent())
        if (p == ancestor) return true;
    return false;
}
}  // namespace

void EventDispatcher::touchBegan(const Touch& touch, Node* scene) {
    // A finger id can be used again, so claims left from its earlier touch are dropped first;
    // otherwise those listeners would receive the new touch's moves.
    claims_.erase(touch.id);
    std::vector<std::shared_ptr<Bound>> overlay, below;
    collectInDrawOrder(overlayRoot_, overlay);
    collectInDrawOrder(scene, below);
    std::vector<std::shared_ptr<Bound>> order(overlay.rbegin(), overlay.rend());
    order.insert(order.end(), below.rbegin(), below.rend());

    const Node* swallower = nullptr;
    for (const auto& b : order) {
        // Tested at each listener's turn and not while collecting, because an earlier handler may
        // have removed, disabled or hidden a later one.
        if (b->removed || !b->listener->isEnabled() || !b->node->isRunning() ||
            !b->node->isEffectivelyVisible() || hiddenByClip(b->node, touch.getLocation()))
            continue;
        const TouchListenerPtr listener = b->listener;
        // Below a swallowing claimer, only the nodes around it that follow what happens inside
        // them are asked.
        if (swallower && !(listener->onTouchBeganInside && isInside(swallower, b->node))) continue;
        auto& began = swallower ? listener->onTouchBeganInside : listener->onTouchBegan;
        if (!began) continue;
        NodePtr keep = b->node->shared_from_this();
        if (!began(touch)) continue;
        // Recorded only after the handler returned true, so a takeTouch call made inside that
        // handler does not find this claim yet.
        claims_[touch.id].push_back(b);
        // Example: a button in a scroll view claims and swallows; the view is then asked through
        // onTouchBeganInside, while a sibling drawn beneath the button is skipped.
        if (!swallower && listener->isSwallowTouches()) swallower = b->node;
    }
}

bool EventDispatcher::claims(int touchId, const std::shared_ptr<Bound>& bound) const {
    auto it = claims_.find(touchId);
    return it != claims_.end() &&
           std::find(it->second.begin(), it->second.end(), bound) != it->second.end();
}

// Does nothing when the taker holds no claim on this finger. Claimers outside the taker's node
// keep theirs.
void EventDispatcher::takeTouch(const Touch& touch, const TouchListener* taker) {
    auto it = claims_.find(touch.id);
    if (it == claims_.end()) return;
    auto& claimers = it->second;
    auto own = std::find_if(claimers.begin(), claimers.end(),
                            [&](const auto& b) { return b->listener.get() == taker; });
    if (own == claimers.end()) return;
    const Node* takerNode = (*own)->node;
    std::vector<std::shared_ptr<Bound>> cancelled;
    // Claims go before any cancel handler runs, so a deliver in progress skips these listeners.
    // The handlers are then called from a local list, because they may change claims_ themselves.
    std::erase_if(claimers, [&](const auto& b) {
        if (b->listener.get() == taker || !isInside(b->node, takerNode)) return false;
        cancelled.push_back(b);
        return true;
    });
    for (const auto& b : cancelled) {
        if (b->removed || !b->listener->onTouchCancelled) continue;
        const TouchListenerPtr listener = b->listener;
        NodePtr keep = b->node->shared_from_this();
        listener->onTouchCancelled(touch);
    }
}

void EventDispatcher::deliver(const Touch& touch, int phase) {
    auto it = claims_.find(touch.id);
    if (it == claims_.end()) return;
    const auto claimers = it->second;
    // For an end or cancel the record goes before the handlers run, so takeTouch called from one
    // of them finds nothing, and the claimers in the copy are told unless they were removed.
    if (phase != kMoved) claims_.erase(it);
    for (const auto& b : claimers) {
        // A claimer the touch was taken from while this move went round sees no more of it.
        if (b->removed || (phase == kMoved && !claims(touch.id, b))) continue;
        const TouchListenerPtr listener = b->listener;
        NodePtr keep = b->node->shared_from_this();
        switch (phase) {
            case kMoved:
                if (listener->onTouchMoved) listener->onTouchMoved(touch);
                break;
            case kEnded:
                if (listener->onTouchEnded) listener->onTouchEnded(touch);
                break;
            default:
                if (listener->onTouchCancelled) listener->onTouchCancelled(touch);
                break;
        }
    }
}

void EventDispatcher::touchMoved(const Touch& touch) {
    deliver(touch, kMoved);
}
void EventDispatcher::touchEnded(const Touch& touch) {
    deliver(touch, kEnded);
}
void EventDispatcher::touchCancelled(const Touch& touch) {
    deliver(touch, kCancelled);
}
// No onTouchCancelled handler is called; later moves and ends of these fingers find no claim and
// are ignored.
void EventDispatcher::cancelAllTouches() {
    claims_.clear();
}

EventDispatcher::ListenerId EventDispatcher::addCustomListener(const std::string& name,
                                                               std::function<void()> fn) {
    const ListenerId id = nextCustomId_++;
    customs_.push_back(std::make_shared<Custom>(Custom{id, name, std::move(fn)}));
    return id;
}

void EventDispatcher::removeCustomListener(ListenerId id) {
    std::erase_if(customs_, [&](const auto& c) {
        if (c->id != id) return false;
        c->removed = true;
        return true;
    });
}

void EventDispatcher::removeCustomListeners(const std::string& name) {
    std::erase_if(customs_, [&](const auto& c) {
        if (c->name != name) return false;
        c->removed = true;
        return true;
    });
}

void EventDispatcher::dispatchCustom(const std::string& name) {
    // Listeners added by a running handler are not in this list and wait for the next dispatch.
    std::vector<std::shared_ptr<Custom>> targets;
    for (const auto& c : customs_)
        if (c->name == name) targets.push_back(c);
    for (const auto& c : targets) {
        if (c->removed) continue;
        auto fn = c->fn;  // the listener may remove itself while it runs
        if (fn) fn();
    }
}

int EventDispatcher::customListenerCount(const std::string& name) const {
    return static_cast<int>(std::count_if(customs_.begin(), customs_.end(),
                                          [&](const auto& c) { return c->name == name; }));
}

}  // namespace qm
