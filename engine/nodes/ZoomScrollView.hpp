// The zoomable scroll view: a view rectangle onto a container that one finger pans and two
// fingers pinch-zoom, described by a content offset and a zoom scale. Clips to the view.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/input/TouchListener.hpp"
#include "engine/nodes/ContainerNode.hpp"

namespace qm {

// Sizes: setViewSize is the visible rectangle (and the node's bounding box, so hit tests
// against the view use it); setContentSize / getContentSize are the size of what scrolls, the
// container's own unscaled size. The container's lower-left corner sits at the content offset
// and it is scaled by the zoom, so a content point p shows at offset + p × zoom in the view.
//
// Children belong in the container: addChild, removeChild(ByTag/ByName), removeAllChildren
// and getChildByTag / getChildByName go to getContainer(), through a ZoomScrollView pointer or
// a Node one alike; getChildren() shows the real tree. The view's lower-left corner is at
// `position`.
//
// Touch: the view makes its one-by-one listener when it is created and registers it while it
// is in the running scene; it claims touches inside the view and swallows them by default.
class ZoomScrollView : public ContainerNode {
public:
    enum class Direction { None, Horizontal, Vertical, Both };

    static std::shared_ptr<ZoomScrollView> create();
    ZoomScrollView();
    ~ZoomScrollView() override;
    bool init() override;
    const char* typeName() const override { return "ZoomScrollView"; }

    void setViewSize(const Size& size);
    Size getViewSize() const { return viewSize_; }
    // The content's unscaled size (see the class comment).
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;
    Node* getContainer() const { return container_.get(); }

    // Clamped between minContainerOffset() and maxContainerOffset(). Animated moves take a
    // short ease on the engine clock.
    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 getContentOffset() const;
    // view − content × zoom, per axis: the offset that shows the content's right and top edges.
    Vec2 minContainerOffset() const;
    // (0, 0): the offset that shows the content's left and bottom edges.
    Vec2 maxContainerOffset() const { return {}; }

    // Clamped to [min scale, max scale]; zooms about the centre of the view.
    void setZoomScale(float scale);
    float getZoomScale() const;
    void setMinScale(float scale) { minScale_ = scale; }
    void setMaxScale(float scale) { maxScale_ = scale; }
    float getMinScale() const { return minScale_; }
    float getMaxScale() const { return maxScale_; }

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    // Off: the content never leaves its limits. On: a pan may pull past them and springs back
    // when the fingers lift.
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }

    // Turning touch off drops the view's listener; turning it on makes a new one.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return listener_ != nullptr; }
    TouchListener* getTouchListener() const { return listener_.get(); }
    // Sets the listener's swallow flag, and remembers it for a listener made later.
    virtual void setSwallowsTouches(bool swallow);
    // True while a finger that the view claimed is down.
    bool isTouching() const { return !fingers_.empty(); }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const Transform& world, float opacity) override;
    std::optional<Rect> getChildClipRect() const override {
        return Rect(0, 0, viewSize_.width, viewSize_.height);
    }

private:
    Node* childContainer() const override { return container_.get(); }
    struct Finger {
        int id;
        Vec2 at;  // last location, in the view's space
    };
    void makeListener();
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void startGesture();
    Vec2 clampOffset(Vec2 offset) const;
    Vec2 limitPan(Vec2 offset) const;
    float clampZoom(float scale) const;
    void animateTo(Vec2 offset);

    std::shared_ptr<Node> container_;
    std::shared_ptr<Node> clipEnd_;
    TouchListenerPtr listener_;
    bool swallow_ = true;
    bool registered_ = false;
    Size viewSize_;
    float minScale_ = 1;
    float maxScale_ = 1;
    Direction direction_ = Direction::Both;
    bool bounceable_ = true;

    std::vector<Finger> fingers_;
    // The gesture in progress, from the moment the finger count last changed.
    Vec2 panStart_;       // one finger: where it was
    Vec2 offsetAtStart_;  // the offset then
    float pinchDistance_ = 0;
    float zoomAtStart_ = 1;
    Vec2 pinchAnchor_;  // two fingers: the content point under their centre

    bool animating_ = false;
    Vec2 animFrom_;
    Vec2 animTo_;
    float animTime_ = 0;
};

}  // namespace qm
