// Action bookkeeping that stays safe while call-backs change the tree.
#include "engine/ActionManager.hpp"

#include <algorithm>

#include "engine/Node.hpp"

namespace qm {

void ActionManager::add(const ActionPtr& action, Node* target) {
    if (!action || !target) return;
    action->start(target);
    entries_.push_back(std::make_shared<Entry>(Entry{action, target}));
}

void ActionManager::drop(Entry& e) {
    if (e.removed) return;
    e.removed = true;
    // Stopping tells a running sequence not to go on with its next step.
    e.action->stop();
}

void ActionManager::remove(Action* action) {
    for (auto& e : entries_)
        if (e->action.get() == action) drop(*e);
}

void ActionManager::removeByTag(Node* target, int tag) {
    for (auto& e : entries_)
        if (e->target == target && e->action->getTag() == tag && !e->removed) {
            drop(*e);
            return;
        }
}

void ActionManager::removeAll(Node* target) {
    for (auto& e : entries_)
        if (e->target == target) drop(*e);
}

int ActionManager::count(const Node* target) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) {
        return e->target == target && !e->removed && !e->action->isDone();
    }));
}

void ActionManager::update(double dt) {
    const auto snapshot = entries_;
    for (const auto& e : snapshot) {
        if (e->removed || !e->target->isRunning()) continue;
        // The node must outlive its own call-backs, even if one removes it from the tree.
        NodePtr keep = e->target->shared_from_this();
        const ActionPtr action = e->action;
        action->step(dt);
        if (action->isDone()) e->removed = true;
    }
    std::erase_if(entries_, [](const auto& e) { return e->removed; });
}

}  // namespace qm
