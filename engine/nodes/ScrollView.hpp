// The scrolling container with an inner area: a view rectangle that shows a window onto a
// larger inner container, dragged with one finger and clipped to the view.
#pragma once

#include <memory>
#include <string>

#include "engine/input/TouchListener.hpp"
#include "engine/nodes/ContainerNode.hpp"

namespace qm {

// Children belong in the inner container: addChild, removeChild(ByTag/ByName),
// removeAllChildren and getChildByTag / getChildByName work on it, through a ScrollView pointer
// or a Node one alike, so callers can treat the view as the list they fill. getChildren() shows
// the real tree: the inner container and the view's own drawing helpers. Anchor (0, 0); the
// content size is the view size.
class ScrollView : public ContainerNode {
public:
    enum class Direction { None, Vertical, Horizontal, Both };

    static std::shared_ptr<ScrollView> create();
    bool init() override;
    const char* typeName() const override { return "ScrollView"; }

    // The view rectangle. The inner container never gets smaller than it.
    void setContentSize(const Size& size) override;
    void setInnerContainerSize(const Size& size);
    Size getInnerContainerSize() const;
    Node* getInnerContainer() const { return inner_.get(); }
    // Where the inner container's lower-left corner sits in the view, clamped to the range a
    // drag may reach (the inner area always covers the view).
    void setInnerContainerPosition(Vec2 position);
    Vec2 getInnerContainerPosition() const;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    // With bounce, a drag may pull past the ends and springs back when the finger lifts.
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    void setScrollBarEnabled(bool enabled);
    bool isScrollBarEnabled() const { return scrollBar_; }

    void jumpToTop();
    void jumpToBottom();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const Transform& world, float opacity) override;
    std::optional<Rect> getChildClipRect() const override;

    // A touch that began on a child that swallowed it (a button) stays the child's until the
    // finger has moved this far along the scrolling direction; then the view takes it over
    // (the child's touch is cancelled) and scrolls.
    static constexpr float kTapSlop = 20;

    // The view's own listener: claims touches inside the view and lets them pass on.
    TouchListener* getTouchListener() const { return listener_.get(); }
    bool isDragging() const { return dragging_; }

private:
    Node* childContainer() const override { return inner_.get(); }
    Vec2 minInnerPosition() const;
    Vec2 clampInner(Vec2 position) const;
    void layoutInner();
    void updateScrollBar();

    std::shared_ptr<Node> inner_;
    Size innerWanted_;
    std::shared_ptr<Node> scrollBarNode_;
    std::shared_ptr<Node> clipEnd_;
    TouchListenerPtr listener_;
    Direction direction_ = Direction::Vertical;
    bool bounce_ = false;
    bool scrollBar_ = true;
    bool dragging_ = false;
    bool waitingForSlop_ = false;  // following a child's touch, not scrolling yet
    int fingerId_ = -1;
    Vec2 lastTouch_;
    Vec2 unclamped_;  // where the drag would have put the inner area without limits
    // Spring back after a drag past an end.
    bool settling_ = false;
    Vec2 settleFrom_;
    Vec2 settleTo_;
    float settleTime_ = 0;
};

}  // namespace qm
