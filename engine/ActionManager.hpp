// Runs the actions of every node that is in the running scene, once per frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/Action.hpp"

namespace qm {

class Node;

class ActionManager {
public:
    void add(const ActionPtr& action, Node* target);
    void remove(Action* action);
    void removeByTag(Node* target, int tag);
    void removeAll(Node* target);
    int count(const Node* target) const;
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

    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace qm
