// Clipping nodes. The children are drawn into a renderer layer: the layer opens in draw()
// (before the children) and closes in a marker node that is always drawn last among them.
#include "engine/nodes/ClippingNode.hpp"

#include <climits>

#include "engine/platform/Renderer.hpp"

namespace qm {

// Closes the layer once every other child has been drawn.
class ClippingNode::End : public Node {
public:
    explicit End(ClippingNode& owner) : owner_(owner) {}
    void draw(Renderer& renderer, const Transform& world, float /*opacity*/) override {
        if (!owner_.layerOpen_) return;
        owner_.layerOpen_ = false;
        Node* stencil = owner_.stencil_.get();
        // The marker sits at the clipping node's origin, so `world` is the clipping node's own
        // space, the space the stencil is drawn in.
        renderer.endLayer(
            [stencil, world](Renderer& r) {
                if (stencil) stencil->visit(r, world, 1.0f);
            },
            owner_.threshold_, owner_.inverted_);
    }
    const char* typeName() const override { return "ClippingEnd"; }

private:
    ClippingNode& owner_;
};

std::shared_ptr<ClippingNode> ClippingNode::create(NodePtr stencil) {
    auto node = std::make_shared<ClippingNode>();
    return node->initWithStencil(std::move(stencil)) ? node : nullptr;
}

ClippingNode::ClippingNode() = default;
ClippingNode::~ClippingNode() = default;

bool ClippingNode::initWithStencil(NodePtr stencil) {
    stencil_ = std::move(stencil);
    end_ = std::make_shared<End>(*this);
    addChild(end_, INT_MAX);
    return true;
}

void ClippingNode::setStencil(NodePtr stencil) {
    if (stencil_ && isRunning()) stencil_->onExit();
    stencil_ = std::move(stencil);
    if (stencil_ && isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    // The stencil runs its actions like a child would, though it is not drawn as one.
    if (stencil_ && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::keepEndLast() {
    // Someone may have removed every child, or added one with the same top z-order after it.
    if (end_->getParent() != this) {
        addChild(end_, INT_MAX);
        return;
    }
    const auto order = getChildrenInDrawOrder();
    if (order.back() != end_.get()) {
        NodePtr keep = end_;
        removeChild(end_.get(), false);
        addChild(keep, INT_MAX);
    }
}

void ClippingNode::draw(Renderer& renderer, const Transform& /*world*/, float /*opacity*/) {
    keepEndLast();
    renderer.beginLayer();
    layerOpen_ = true;
}

}  // namespace qm
