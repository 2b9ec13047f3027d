// Tree walks for tests and scripts.
#include "engine/automation/NodeQuery.hpp"

#include "engine/core/Director.hpp"
#include "engine/core/Engine.hpp"

namespace qm::automation {

namespace {
// Flattens a node tree into a list, parents before their children, and searches that list. Lookups
// by name, tag and class take the first match, while the text lookup scans from the back to get
// the node drawn last. The results are raw pointers that keep no node alive, and a null root finds
// nothing.
void walk(Node* node, std::vector<Node*>& out) {
    if (!node) return;
    out.push_back(node);
    for (Node* child : node->getChildrenInDrawOrder()) walk(child, out);
}
// The length test must come first, or the subtraction would wrap around for a tail longer than the
// string.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

Node* NodeQuery::scene() {
    return Engine::get().director().getRunningScene();
}

std::vector<Node*> NodeQuery::inDrawOrder(Node* root) {
    std::vector<Node*> out;
    walk(root, out);
    return out;
}

std::vector<Node*> NodeQuery::findAll(Node* root, const std::function<bool(Node*)>& match) {
    std::vector<Node*> out;
    // The list is complete before the first call of match, so match must not destroy nodes under
    // the root.
    for (Node* n : inDrawOrder(root))
        if (match(n)) out.push_back(n);
    return out;
}

Node* NodeQuery::findByName(Node* root, const std::string& name) {
    auto all = findAll(root, [&](Node* n) { return n->getName() == name; });
    return all.empty() ? nullptr : all.front();
}

Node* NodeQuery::findByTag(Node* root, int tag) {
    auto all = findAll(root, [&](Node* n) { return n->getTag() == tag; });
    return all.empty() ? nullptr : all.front();
}

Node* NodeQuery::findByClass(Node* root, const std::string& className) {
    auto all = findAll(root, [&](Node* n) { return n->className() == className; });
    return all.empty() ? nullptr : all.front();
}

bool NodeQuery::matchesText(Node* node, const std::string& text) {
    // An empty text is a suffix of each path and would match any node with an image.
    if (text.empty()) return false;
    const std::string image = node->imagePath();
    // The image needs only the same ending, so "ok.png" also matches "book.png"; title and name
    // must be equal.
    return (!image.empty() && endsWith(image, text)) || node->text() == text ||
           node->getName() == text;
}

Node* NodeQuery::findTopmostVisible(Node* root, const std::string& text) {
    const auto all = inDrawOrder(root);
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->isEffectivelyVisible() && matchesText(*it, text)) return *it;
    return nullptr;
}

}  // namespace qm::automation
