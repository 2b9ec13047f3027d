// Finding nodes in the running scene, as a finger or a script would look for them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/nodes/Node.hpp"

namespace qm::automation {

class NodeQuery {
public:
    // Every node under `root` (root included) in draw order, bottom first.
    static std::vector<Node*> inDrawOrder(Node* root);
    static std::vector<Node*> findAll(Node* root, const std::function<bool(Node*)>& match);
    static Node* findByName(Node* root, const std::string& name);
    static Node* findByTag(Node* root, int tag);
    // The game class name, e.g. "QuestionLayer".
    static Node* findByClass(Node* root, const std::string& className);
    // The top-most (last drawn) effectively visible node whose image path ends with `text`, or
    // whose label or button title equals it, or whose name equals it.
    static Node* findTopmostVisible(Node* root, const std::string& text);
    static bool matchesText(Node* node, const std::string& text);
    // The running scene.
    static Node* scene();
};

}  // namespace qm::automation
