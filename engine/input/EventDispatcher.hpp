// Touch dispatch to node-bound listeners, and custom events by name. Game thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Touch.hpp"
#include "engine/input/TouchListener.hpp"

namespace qm {

class Node;

class EventDispatcher {
public:
    using ListenerId = unsigned long;

    // --- touch ---
    // The listener lives as long as it is registered; it is removed when its node is cleaned
    // up or destroyed.
    void addTouchListener(const TouchListenerPtr& listener, Node* node);
    void removeTouchListener(const TouchListener* listener);
    void removeTouchListenersFor(const Node* node);
    // Nodes whose listeners are asked first, in this order (the host's overlays); then the
    // running scene's nodes from the top-most drawn down.
    void setOverlayRoot(Node* root) { overlayRoot_ = root; }

    void touchBegan(const Touch& touch, Node* scene);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled(const Touch& touch);
    // Gives the finger of `touch` to `taker`, which claimed it: every other claimer bound to a
    // node inside the taker's node gets the touch cancelled and sees no more of it.
    void takeTouch(const Touch& touch, const TouchListener* taker);
    // Forgets every finger in flight (a scene change cancels them).
    void cancelAllTouches();
    bool hasTouchListener(const Node* node) const;

    // --- custom events ---
    ListenerId addCustomListener(const std::string& name, std::function<void()> fn);
    void removeCustomListener(ListenerId id);
    void removeCustomListeners(const std::string& name);
    // Runs the listeners of `name` registered when the dispatch started, in order; one removed
    // during the dispatch (by itself or another) is not run.
    void dispatchCustom(const std::string& name);
    int customListenerCount(const std::string& name) const;

private:
    struct Bound {
        TouchListenerPtr listener;
        Node* node;
        unsigned long order;
        bool removed = false;
    };
    struct Custom {
        ListenerId id;
        std::string name;
        std::function<void()> fn;
        bool removed = false;
    };
    void collectInDrawOrder(Node* root, std::vector<std::shared_ptr<Bound>>& out) const;
    void deliver(const Touch& touch, int phase);
    bool claims(int touchId, const std::shared_ptr<Bound>& bound) const;

    std::vector<std::shared_ptr<Bound>> touchListeners_;
    unsigned long nextOrder_ = 0;
    Node* overlayRoot_ = nullptr;
    // Finger id → the listeners that claimed it, in the order they claimed it.
    std::map<int, std::vector<std::shared_ptr<Bound>>> claims_;
    std::vector<std::shared_ptr<Custom>> customs_;
    ListenerId nextCustomId_ = 1;
};

}  // namespace qm
