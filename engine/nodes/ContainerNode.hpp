// A node that shows its children through a container of its own (the scroll views): every
// child call goes to the container, through a pointer to this class or to Node alike.
#pragma once

#include <string>

#include "engine/nodes/Node.hpp"

namespace qm {

// The node's own parts (the container itself, bars, masks) are added with Node::addChild and
// still leave through removeFromParent; getChildren() shows the real tree.
class ContainerNode : public Node {
public:
    void addChild(const NodePtr& child) override;
    void addChild(const NodePtr& child, int localZOrder) override;
    void addChild(const NodePtr& child, int localZOrder, int tag) override;
    void addChild(const NodePtr& child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;
    Node* getChildByTag(int tag) const override;
    Node* getChildByName(const std::string& name) const override;

protected:
    // Where children go; made by the subclass's init, before any child is added.
    virtual Node* childContainer() const = 0;
};

}  // namespace qm
