// Touch routing (top-most first, claim, swallow) and named custom events.
#include "engine/EventDispatcher.hpp"

#include <algorithm>

#include "engine/Node.hpp"

namespace qm {

namespace {
enum Phase { kMoved, kEnded, kCancelled };
}

void EventDispatcher::addTouchListener(const TouchListenerPtr& listener, Node* node) {
    if (!listener || !node) return;
    // The shared record lets claims and running loops hold the same entry as this list.
    touchListeners_.push_back(std::make_shared<Bound>(Bound{listener, node, nextOrder_++}));
}

void EventDispatcher::removeTouchListener(const TouchListener* listener) {
    std::erase_if(touchListeners_, [&](const auto& b) {
        if (b->listener.get() != listener) return false;
        // Flagged as well as erased: a touch in progress may still hold this record in its claims
        // or in a copied list, and the flag makes it skip the listener.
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

// Appends a node's own listeners in the order they were added, then those of its children, so the
// list runs from back to front and callers read it in reverse.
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
    // Starts at the parent, so a node's own clip doesn't limit it; each clipping ancestor must
    // contain the point.
    for (const Node* p = node->getParent(); p; p = p->getParent()) {
        const auto clip = p->getChildClipRect();
        if (!clip) continue;
        const Transform world = p->getNodeToWorldTransform();
        // The clip rectangle is in the ancestor's own space, so the touch is mapped back into it.
        // With no inverse, as at zero scale, the node counts as hidden.
        if (!world.isInvertible() || !clip->containsPoint(world.inverse().apply(location)))
            return true;
    }
    return false;
}
}  // namespace

void EventDispatcher::touchBegan(const Touch& touch, Node* scene) {
    // Claims left from an earlier touch with this id must go, or the new claimers would be added
    // to them.
    claims_.erase(touch.id);
    std::vector<std::shared_ptr<Bound>> overlay, below;
    collectInDrawOrder(overlayRoot_, overlay);
    collectInDrawOrder(scene, below);
    // Overlay listeners come before the scene's: overlay [A, B] and scene [C, D] are tried as B,
    // A, D, C.
    std::vector<std::shared_ptr<Bound>> order(overlay.rbegin(), overlay.rend());
    order.insert(order.end(), below.rbegin(), below.rend());

    for (const auto& b : order) {
        // Checked at each listener's turn, because a call-back run just before may have removed,
        // disabled or hidden this one.
        if (b->removed || !b->listener->isEnabled() || !b->node->isRunning() ||
            !b->node->isEffectivelyVisible() || hiddenByClip(b->node, touch.getLocation()))
            continue;
        const TouchListenerPtr listener = b->listener;
        if (!listener->onTouchBegan) continue;
        NodePtr keep = b->node->shared_from_this();
        // Declining passes the touch on, even if the listener swallows; only a claim can stop the
        // loop.
        if (!listener->onTouchBegan(touch)) continue;
        claims_[touch.id].push_back(b);
        if (listener->isSwallowTouches()) break;
    }
}

void EventDispatcher::deliver(const Touch& touch, int phase) {
    auto it = claims_.find(touch.id);
    if (it == claims_.end()) return;
    // Call-backs may change the claims, so the loop runs over a copy.
    const auto claimers = it->second;
    // An end or cancel releases the claim before any call-back runs, so a touch begun with the
    // same id inside one keeps its new claim.
    if (phase != kMoved) claims_.erase(it);
    for (const auto& b : claimers) {
        // An earlier claimer may have removed this one. Position and visibility are not checked
        // again, so a claimed drag continues outside its node.
        if (b->removed) continue;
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
void EventDispatcher::cancelAllTouches() {
    claims_.clear();
}

EventDispatcher::ListenerId EventDispatcher::addCustomListener(const std::string& name,
                                                               std::function<void()> fn) {
    // The id singles out one listener even when several share a name.
    const ListenerId id = nextCustomId_++;
    customs_.push_back(std::make_shared<Custom>(Custom{id, name, std::move(fn)}));
    return id;
}

void EventDispatcher::removeCustomListener(ListenerId id) {
    std::erase_if(customs_, [&](const auto& c) {
        if (c->id != id) return false;
        // Lets a dispatch already under way skip this listener, since it works from its own list.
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
    // Targets are gathered first so that call-backs can add or remove listeners; one added during
    // the dispatch waits for the next.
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
