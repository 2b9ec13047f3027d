// Draws its children only where a stencil node's alpha passes a threshold (or fails it, when
// inverted). The stencil is drawn in this node's space and is not itself shown.
#pragma once

#include <memory>

#include "engine/nodes/Node.hpp"

namespace qm {

class ClippingNode : public Node {
public:
    static std::shared_ptr<ClippingNode> create(NodePtr stencil = nullptr);
    ClippingNode();
    ~ClippingNode() override;
    bool initWithStencil(NodePtr stencil);

    void setStencil(NodePtr stencil);
    Node* getStencil() const { return stencil_.get(); }
    // 0…1; children show where the stencil's alpha is above it. Default 0: wherever the
    // stencil draws anything.
    void setAlphaThreshold(float threshold) { threshold_ = threshold; }
    float getAlphaThreshold() const { return threshold_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    void onEnter() override;
    void onExit() override;
    void draw(Renderer& renderer, const Transform& world, float opacity) override;
    const char* typeName() const override { return "ClippingNode"; }

private:
    class End;
    void keepEndLast();

    NodePtr stencil_;
    std::shared_ptr<End> end_;
    float threshold_ = 0;
    bool inverted_ = false;
    bool layerOpen_ = false;
};

}  // namespace qm
