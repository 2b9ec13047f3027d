// Child calls forwarded to the container, so that one call means one thing.
#include "engine/nodes/ContainerNode.hpp"

namespace qm {

void ContainerNode::addChild(const NodePtr& child) {
    childContainer()->addChild(child);
}
void ContainerNode::addChild(const NodePtr& child, int localZOrder) {
    childContainer()->addChild(child, localZOrder);
}
void ContainerNode::addChild(const NodePtr& child, int localZOrder, int tag) {
    childContainer()->addChild(child, localZOrder, tag);
}
void ContainerNode::addChild(const NodePtr& child, int localZOrder, const std::string& name) {
    childContainer()->addChild(child, localZOrder, name);
}
void ContainerNode::removeChild(Node* child, bool cleanup) {
    // The node's own parts still leave through Node: removeFromParent relies on it.
    if (child && child->getParent() == this) {
        Node::removeChild(child, cleanup);
    } else {
        childContainer()->removeChild(child, cleanup);
    }
}
void ContainerNode::removeAllChildren(bool cleanup) {
    childContainer()->removeAllChildren(cleanup);
}
Node* ContainerNode::getChildByTag(int tag) const {
    return childContainer()->getChildByTag(tag);
}
Node* ContainerNode::getChildByName(const std::string& name) const {
    return childContainer()->getChildByName(name);
}

}  // namespace qm
