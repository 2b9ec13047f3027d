// Dragging, clamping, spring-back and clipping of the scrolling container.
#include "engine/nodes/ScrollView.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

#include "engine/core/Engine.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/platform/Renderer.hpp"

namespace qm {

namespace {

// Length of the spring-back. update() divides the elapsed time by it, so it must stay above zero.
constexpr float kSettleSeconds = 0.2f;
// Also sets where the bar stands: it is drawn 2 units in from the right edge, so in a view 300
// wide it covers x 292 to 298.
constexpr float kScrollBarWidth = 6;

// A child that only draws: the view's scroll bar, and the end of its clip (drawn after every
// other child, so whatever the inner container holds stays inside the clip).
class DrawHook : public Node {
public:
    explicit DrawHook(std::function<void(Renderer&, const Transform&, float)> fn)
        : fn_(std::move(fn)) {}
    void draw(Renderer& renderer, const Transform& world, float opacity) override {
        if (fn_) fn_(renderer, world, opacity);
    }

private:
    std::function<void(Renderer&, const Transform&, float)> fn_;
};

}  // namespace

std::shared_ptr<ScrollView> ScrollView::create() {
    auto view = std::make_shared<ScrollView>();
    return view->init() ? view : nullptr;
}

// Builds the view's real tree. Node::addChild is called by its qualified name because addChild on
// the view itself means the inner container, while these three nodes must be direct children.
// Their z-orders carry the drawing sequence: inner area, then scroll bar, then the end of the
// clip.
bool ScrollView::init() {
    setAnchorPoint(Vec2(0, 0));
    inner_ = std::make_shared<Node>();
    inner_->setAnchorPoint(Vec2(0, 0));
    Node::addChild(inner_, 0);

    // The function holds a plain pointer to the view, so this hook must not be drawn once the view
    // is gone.
    scrollBarNode_ =
        std::make_shared<DrawHook>([this](Renderer& r, const Transform& world, float opacity) {
            if (!scrollBar_) return;
            const Size view = getContentSize();
            const Size inner = getInnerContainerSize();
            // Nothing to scroll means no bar. Past this test `range` is above zero, which the
            // division below relies on.
            if (inner.height <= view.height || view.height <= 0) return;
            // The bar is to the view as the view is to the inner area: a view of 200 over 800
            // gives 50. Over 4000 it would be 10, so it is raised to 20 to stay visible.
            const float length = std::max(20.0f, view.height * view.height / inner.height);
            const float range = inner.height - view.height;
            // 0 at the top of the inner area, 1 at its bottom.
            const float scrolled = std::clamp(
                (inner_->getPositionY() + inner.height - view.height) / range, 0.0f, 1.0f);
            // y grows upward, so the top of the list puts the bar at the highest y. With a view of
            // 200 and a bar of 50, `scrolled` 0 gives 150 and `scrolled` 1 gives 0.
            const float y = (view.height - length) * (1 - scrolled);
            // The clamp keeps the product between 0 and 110, within what the cast can hold.
            const auto alpha = static_cast<uint8_t>(std::clamp(opacity, 0.0f, 1.0f) * 110);
            r.fillRect(world, Rect(view.width - kScrollBarWidth - 2, y, kScrollBarWidth, length),
                       Color4B{40, 40, 40, alpha});
        });
    // One below the clip end, so the bar lies over the inner area yet is still clipped to the
    // view.
    Node::addChild(scrollBarNode_, INT_MAX - 1);
    // Pairs with the pushClip in draw(). A node drawn after this one would fall outside the clip,
    // hence the highest z-order there is.
    clipEnd_ =
        std::make_shared<DrawHook>([](Renderer& r, const Transform&, float) { r.popClip(); });
    Node::addChild(clipEnd_, INT_MAX);

    listener_ = TouchListener::create();
    listener_->setSwallowTouches(false);
    // Shared start of both kinds of touch. One finger is followed at a time: while fingerId_ is
    // set, or when scrolling is off, further touches are refused.
    auto follow = [this](const Touch& touch, bool onChild) {
        if (fingerId_ != -1 || direction_ == Direction::None) return false;
        // Converting the touch to view space needs the inverse transform, which a scale of zero,
        // for example, does not have.
        if (!getNodeToWorldTransform().isInvertible()) return false;
        const Vec2 p = convertToNodeSpace(touch.location);
        const Size view = getContentSize();
        if (!Rect(0, 0, view.width, view.height).containsPoint(p)) return false;
        fingerId_ = touch.id;
        lastTouch_ = p;
        unclamped_ = inner_->getPosition();
        // A touch a child took stays the child's until the finger moves too far for a tap.
        waitingForSlop_ = onChild;
        dragging_ = !onChild;
        // A direct touch catches the inner area in the middle of a spring-back. A touch on a child
        // lets the spring-back run until the touch turns into a drag.
        if (!onChild) settling_ = false;
        return true;
    };
    listener_->onTouchBegan = [follow](const Touch& touch) { return follow(touch, false); };
    listener_->onTouchBeganInside = [follow](const Touch& touch) { return follow(touch, true); };
    listener_->onTouchMoved = [this](const Touch& touch) {
        if (touch.id != fingerId_) return;
        const Vec2 p = convertToNodeSpace(touch.location);
        if (waitingForSlop_) {
            const Vec2 moved = p - lastTouch_;
            const float along = direction_ == Direction::Vertical     ? std::abs(moved.y)
                                : direction_ == Direction::Horizontal ? std::abs(moved.x)
                                                                      : moved.length();
            // lastTouch_ is not moved while waiting, so the distance counts from where the finger
            // went down. In a vertical view a move of (30, 12) counts as 12 and stays with the
            // child. A move of (0, 21) takes over, and the delta below then covers all 21 units at
            // once.
            if (along <= kTapSlop) return;
            // A drag now: the child's touch is cancelled and the list catches up with the
            // finger.
            waitingForSlop_ = false;
            dragging_ = true;
            settling_ = false;
            if (Engine::exists()) Engine::get().events().takeTouch(touch, listener_.get());
        }
        Vec2 delta = p - lastTouch_;
        lastTouch_ = p;
        if (direction_ == Direction::Vertical) delta.x = 0;
        if (direction_ == Direction::Horizontal) delta.y = 0;
        // Collects the raw drag without limits, so the half-speed pull is worked out afresh on
        // each move instead of being halved again and again. With y limited to -600…0 and bounce
        // on, an unclamped y of 40 is shown at 20.
        unclamped_ = unclamped_ + delta;
        const Vec2 clamped = clampInner(unclamped_);
        if (bounce_) {
            // Past an end the inner area follows the finger at half speed.
            inner_->setPosition(clamped + (unclamped_ - clamped) * 0.5f);
        } else {
            // Without bounce, turning back moves the list at once, wherever the finger went.
            unclamped_ = clamped;
            inner_->setPosition(clamped);
        }
    };
    // Ends the drag for a lifted and a cancelled finger alike, and starts the spring-back if the
    // inner area was left past an end. After a tap on a child during a spring-back, it starts
    // again from the present position.
    auto release = [this](const Touch& touch) {
        if (touch.id != fingerId_) return;
        fingerId_ = -1;
        dragging_ = false;
        waitingForSlop_ = false;
        const Vec2 target = clampInner(inner_->getPosition());
        // An exact comparison is enough, since clamping returns a value within the limits
        // unchanged.
        if (target == inner_->getPosition()) return;
        settling_ = true;
        settleFrom_ = inner_->getPosition();
        settleTo_ = target;
        settleTime_ = 0;
        scheduleUpdate();
    };
    listener_->onTouchEnded = release;
    listener_->onTouchCancelled = release;
    return true;
}

// The scroll distance is taken before the base class stores the new size, because the getters must
// still give the old one. With an inner height of 800 at y -500, a view of 200 is scrolled down by
// 100. Growing the view to 300 gives y = 300 - 800 + 100 = -400, still 100 from the top.
void ScrollView::setContentSize(const Size& size) {
    const float scrolled = inner_ ? getInnerContainerPosition().y + getInnerContainerSize().height -
                                        getContentSize().height
                                  : 0;
    Node::setContentSize(size);
    // Before init() there is no inner container to lay out, so just the view size is stored.
    if (!inner_) return;
    layoutInner();
    // Keep how far the view was scrolled down from the top.
    inner_->setPosition(clampInner(
        Vec2(inner_->getPositionX(), size.height - getInnerContainerSize().height + scrolled)));
}

// Keeps the distance from the top, so rows added at the end of a list do not shift what is shown.
// In a view of 200, growing the inner height from 800 to 1000 at y -500 moves it to -700. Needs
// init() to have run.
void ScrollView::setInnerContainerSize(const Size& size) {
    const float scrolled =
        getInnerContainerPosition().y + getInnerContainerSize().height - getContentSize().height;
    // The requested size is kept apart from the one in use, which may have been grown to fill the
    // view. When the view shrinks later, layoutInner() can return to the request.
    innerWanted_ = size;
    layoutInner();
    inner_->setPosition(
        clampInner(Vec2(inner_->getPositionX(),
                        getContentSize().height - getInnerContainerSize().height + scrolled)));
}

Size ScrollView::getInnerContainerSize() const {
    return inner_ ? inner_->getContentSize() : Size();
}

void ScrollView::layoutInner() {
    // An inner area smaller than the view is grown to it, so short lists sit at the top of the
    // view and never scroll.
    const Size view = getContentSize();
    inner_->setContentSize(
        Size(std::max(view.width, innerWanted_.width), std::max(view.height, innerWanted_.height)));
}

void ScrollView::setInnerContainerPosition(Vec2 position) {
    // Otherwise the next update() would overwrite the position with a step of the spring-back.
    settling_ = false;
    inner_->setPosition(clampInner(position));
}

Vec2 ScrollView::getInnerContainerPosition() const {
    return inner_ ? inner_->getPosition() : Vec2();
}

// The lowest position a drag may reach; the highest is 0 on both axes. A view of 200 over 800
// gives -600. Capping at 0 keeps the lower bound from passing the upper one, which std::clamp
// requires.
Vec2 ScrollView::minInnerPosition() const {
    const Size view = getContentSize();
    const Size inner = getInnerContainerSize();
    return {std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height)};
}

Vec2 ScrollView::clampInner(Vec2 position) const {
    const Vec2 low = minInnerPosition();
    return {std::clamp(position.x, low.x, 0.0f), std::clamp(position.y, low.y, 0.0f)};
}

void ScrollView::setScrollBarEnabled(bool enabled) {
    scrollBar_ = enabled;
}

void ScrollView::jumpToTop() {
    // The inner area hangs from its lower-left corner, so its top shows when y is at its minimum,
    // and its bottom when y is 0.
    setInnerContainerPosition(Vec2(inner_->getPositionX(), minInnerPosition().y));
}

void ScrollView::jumpToBottom() {
    setInnerContainerPosition(Vec2(inner_->getPositionX(), 0));
}

void ScrollView::onEnter() {
    Node::onEnter();
    // Registered while in the scene only, so leaving and coming back never doubles it.
    if (Engine::exists()) Engine::get().events().addTouchListener(listener_, this);
    // onExit() leaves settling_ set, so a spring-back cut short by leaving the scene carries on
    // here.
    if (settling_) scheduleUpdate();
}

void ScrollView::onExit() {
    if (Engine::exists()) Engine::get().events().removeTouchListener(listener_.get());
    // With the listener removed, the end of this touch is not reported. A finger id left behind
    // would make the view refuse later touches.
    fingerId_ = -1;
    dragging_ = false;
    waitingForSlop_ = false;
    Node::onExit();
}

void ScrollView::update(float dt) {
    // A drag or a set position clears settling_ without unscheduling, so the update switches
    // itself off here.
    if (!settling_) {
        unscheduleUpdate();
        return;
    }
    settleTime_ += dt;
    const float t = std::min(1.0f, settleTime_ / kSettleSeconds);
    // Fast at first, slow at the end: halfway through the time (t = 0.5), 0.75 of the way is done.
    const float eased = 1 - (1 - t) * (1 - t);
    inner_->setPosition(settleFrom_ + (settleTo_ - settleFrom_) * eased);
    if (t >= 1) {
        settling_ = false;
        unscheduleUpdate();
    }
}

// The same rectangle draw() clips to, so children can be touched just where they can be seen.
std::optional<Rect> ScrollView::getChildClipRect() const {
    const Size view = getContentSize();
    return Rect(0, 0, view.width, view.height);
}

// Opens the clip that clipEnd_ closes after the other children. The rectangle goes through `world`
// first, as the clip is pushed in world coordinates.
void ScrollView::draw(Renderer& renderer, const Transform& world, float) {
    const Size view = getContentSize();
    renderer.pushClip(world.apply(Rect(0, 0, view.width, view.height)));
}

}  // namespace qm
