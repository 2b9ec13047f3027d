// Runs the actions of every node that is in the running scene, once per frame.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.hpp"

namespace qm {

class Node;

class ActionManager {
public:
    void add(const ActionPtr& action, Node* target);
    void remove(Action* action);
    void removeByTag(Node* target, int tag);
    void removeAll(Node* target);
    int count(const Node* target) const;
    // True while some action would step in the next frame (its node is running).
    bool anyRunning() const;
    // Steps every action whose node is running. Actions may add, stop and remove actions and
    // nodes while this runs.
    void update(double dt);

private:
    struct Entry {
        ActionPtr action;
        Node* target;
        bool removed = false;
    };
    void drop(Entry& entry);

    // In the order they run.
    std::vector<std::shared_ptr<Entry>> entries_;
    // The same entries by node, so stopping a node's actions (which every node does when it
    // leaves the tree) costs no walk over every action of the scene.
    std::unordered_map<const Node*, std::vector<std::shared_ptr<Entry>>> byTarget_;
};

}  // namespace qm
