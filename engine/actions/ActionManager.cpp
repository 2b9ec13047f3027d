// Action bookkeeping that stays safe while call-backs change the tree.
#include "engine/actions/ActionManager.hpp"

#include <algorithm>

#include "engine/nodes/Node.hpp"

namespace qm {

void ActionManager::add(const ActionPtr& action, Node* target) {
    if (!action || !target) return;
    action->start(target);
    auto entry = std::make_shared<Entry>(Entry{action, target});
    entries_.push_back(entry);
    byTarget_[target].push_back(std::move(entry));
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
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    for (auto& e : it->second)
        if (e->action->getTag() == tag && !e->removed) {
            drop(*e);
            return;
        }
}

void ActionManager::removeAll(Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    // Taken out first: stopping an action may run code that starts or stops others.
    const auto entries = std::move(it->second);
    byTarget_.erase(it);
    for (const auto& e : entries) drop(*e);
}

int ActionManager::count(const Node* target) const {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return 0;
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(), [](const auto& e) {
        return !e->removed && !e->action->isDone();
    }));
}

bool ActionManager::anyRunning() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const auto& e) {
        return !e->removed && !e->action->isDone() && e->target->isRunning();
    });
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
    std::erase_if(entries_, [this](const auto& e) {
        if (!e->removed) return false;
        // A node's list may be gone already (all its actions stopped), or belong to a newer
        // node at the same address: only this very entry is taken out.
        auto it = byTarget_.find(e->target);
        if (it != byTarget_.end()) {
            std::erase(it->second, e);
            if (it->second.empty()) byTarget_.erase(it);
        }
        return true;
    });
}

}  // namespace qm
