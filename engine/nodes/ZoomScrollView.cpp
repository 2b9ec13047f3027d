// Pan, pinch-zoom, clamping and clipping of the zoomable scroll view.
#include "engine/nodes/ZoomScrollView.hpp"

#include <algorithm>
#include <climits>

#include "engine/core/Engine.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/platform/Renderer.hpp"

namespace qm {

namespace {

// Length of the glide to a target offset. update() divides by it, so it must stay above zero.
constexpr float kAnimSeconds = 0.15f;

// Drawn after every other child of the view: ends the clip the view started.
class ClipEnd : public Node {
public:
    void draw(Renderer& renderer, const Transform&, float) override { renderer.popClip(); }
};

// Accepts its bounds in either order, since std::clamp is undefined when the lower one is greater.
// That happens when the content is smaller than the view: 200 in a view of 300 gives a "minimum"
// offset of 100.
float clampRange(float v, float a, float b) {
    return std::clamp(v, std::min(a, b), std::max(a, b));
}

}  // namespace

std::shared_ptr<ZoomScrollView> ZoomScrollView::create() {
    auto view = std::make_shared<ZoomScrollView>();
    return view->init() ? view : nullptr;
}

ZoomScrollView::ZoomScrollView() = default;

ZoomScrollView::~ZoomScrollView() = default;

bool ZoomScrollView::init() {
    setAnchorPoint(Vec2(0, 0));
    setIgnoreAnchorPointForPosition(true);
    container_ = std::make_shared<Node>();
    container_->setAnchorPoint(Vec2(0, 0));
    // The qualified call makes the container a direct child of the view, not of itself.
    Node::addChild(container_, 0);
    clipEnd_ = std::make_shared<ClipEnd>();
    Node::addChild(clipEnd_, INT_MAX);
    // The listener is just created here; onEnter() registers it with the dispatcher.
    makeListener();
    return true;
}

void ZoomScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    // The node's own size is the view. The base class is called directly because setContentSize()
    // on this class resizes the container instead.
    Node::setContentSize(size);
    if (container_) container_->setPosition(clampOffset(container_->getPosition()));
}

void ZoomScrollView::setContentSize(const Size& size) {
    if (!container_) return;
    container_->setContentSize(size);
    container_->setPosition(clampOffset(container_->getPosition()));
}

// Hides the Node getter, which is not virtual: through a Node pointer the same call returns the
// view size. Needs init() to have run.
const Size& ZoomScrollView::getContentSize() const {
    return container_->getContentSize();
}

Vec2 ZoomScrollView::getContentOffset() const {
    return container_->getPosition();
}

// Offset at which the content's upper-right corner meets the view's. A width of 400 at zoom 2 in a
// view of 300 gives 300 - 800 = -500.
Vec2 ZoomScrollView::minContainerOffset() const {
    const Size content = container_->getContentSize();
    const float zoom = container_->getScaleX();
    return {viewSize_.width - content.width * zoom, viewSize_.height - content.height * zoom};
}

Vec2 ZoomScrollView::clampOffset(Vec2 offset) const {
    // Content smaller than the view may sit anywhere inside it, never outside.
    const Vec2 low = minContainerOffset();
    const Vec2 high = maxContainerOffset();
    return {clampRange(offset.x, low.x, high.x), clampRange(offset.y, low.y, high.y)};
}

Vec2 ZoomScrollView::limitPan(Vec2 offset) const {
    const Vec2 clamped = clampOffset(offset);
    if (!bounceable_) return clamped;
    // Past a limit the content follows at half the finger's speed.
    return clamped + (offset - clamped) * 0.5f;
}

float ZoomScrollView::clampZoom(float scale) const {
    // If the maximum is set below the minimum, the minimum wins and the bounds stay in order for
    // std::clamp.
    return std::clamp(scale, minScale_, std::max(minScale_, maxScale_));
}

void ZoomScrollView::setContentOffset(Vec2 offset, bool animated) {
    // Clamped before the choice, so an animated move also ends within the limits.
    const Vec2 target = clampOffset(offset);
    if (animated) {
        animateTo(target);
        return;
    }
    animating_ = false;
    container_->setPosition(target);
}

void ZoomScrollView::animateTo(Vec2 offset) {
    animating_ = true;
    animFrom_ = container_->getPosition();
    animTo_ = offset;
    animTime_ = 0;
    // Outside the scene the animation just waits, and onEnter() schedules it.
    if (isRunning()) scheduleUpdate();
}

float ZoomScrollView::getZoomScale() const {
    return container_->getScaleX();
}

void ZoomScrollView::setZoomScale(float scale) {
    const float zoom = clampZoom(scale);
    const float old = getZoomScale();
    // A zero, negative or NaN zoom would make the content vanish and the offsets meaningless.
    if (!(zoom > 0) || zoom == old) return;
    // Keep the content point at the view's centre where it is.
    const Vec2 centre(viewSize_.width / 2, viewSize_.height / 2);
    // The content point at the centre, in unscaled units. With a view width of 300, an offset of
    // -50 and zoom 1 it is (150 + 50) / 1 = 200. At zoom 2 the new offset is 150 - 400 = -250,
    // which puts 200 back at the centre unless the limits shift it.
    const Vec2 point = (centre - container_->getPosition()) / old;
    container_->setScale(zoom);
    // A running animation aims at an offset worked out for the old zoom.
    animating_ = false;
    container_->setPosition(clampOffset(centre - point * zoom));
}

void ZoomScrollView::makeListener() {
    listener_ = TouchListener::create();
    listener_->setSwallowTouches(swallow_);
    listener_->onTouchBegan = [this](const Touch& t) { return touchBegan(t); };
    listener_->onTouchMoved = [this](const Touch& t) { touchMoved(t); };
    listener_->onTouchEnded = [this](const Touch& t) { touchEnded(t); };
    listener_->onTouchCancelled = [this](const Touch& t) { touchEnded(t); };
}

void ZoomScrollView::setTouchEnabled(bool enabled) {
    if (enabled == isTouchEnabled()) return;
    if (enabled) {
        makeListener();
        if (isRunning() && Engine::exists()) {
            Engine::get().events().addTouchListener(listener_, this);
            registered_ = true;
        }
        return;
    }
    if (registered_ && Engine::exists())
        Engine::get().events().removeTouchListener(listener_.get());
    registered_ = false;
    listener_.reset();
    // No end will be reported for these fingers, and stale entries would take the places of new
    // ones.
    fingers_.clear();
}

void ZoomScrollView::setSwallowsTouches(bool swallow) {
    swallow_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

bool ZoomScrollView::touchBegan(const Touch& touch) {
    // Two fingers are enough for a pinch; a third is refused and left untracked.
    if (fingers_.size() >= 2 || !getNodeToWorldTransform().isInvertible()) return false;
    const Vec2 p = convertToNodeSpace(touch.location);
    if (!Rect(0, 0, viewSize_.width, viewSize_.height).containsPoint(p)) return false;
    // Positions are kept in view space, which stays still while the container moves and scales
    // under the fingers.
    fingers_.push_back({touch.id, p});
    animating_ = false;
    startGesture();
    return true;
}

// Records the state that moves are measured from. It must run whenever the number of fingers
// changes, or the content would jump. The pinch anchor is a content point: a centre of 150, an
// offset of -50 and a zoom of 2 give 100.
void ZoomScrollView::startGesture() {
    offsetAtStart_ = container_->getPosition();
    zoomAtStart_ = getZoomScale();
    if (fingers_.size() == 1) {
        panStart_ = fingers_[0].at;
    } else if (fingers_.size() == 2) {
        pinchDistance_ = fingers_[0].at.distance(fingers_[1].at);
        const Vec2 centre = (fingers_[0].at + fingers_[1].at) / 2;
        pinchAnchor_ = (centre - offsetAtStart_) / zoomAtStart_;
    }
}

void ZoomScrollView::touchMoved(const Touch& touch) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(),
                           [&](const Finger& f) { return f.id == touch.id; });
    if (it == fingers_.end()) return;
    it->at = convertToNodeSpace(touch.location);

    if (fingers_.size() == 1) {
        Vec2 delta = it->at - panStart_;
        // Directions restrict panning with one finger; a pinch goes past this branch and may move
        // the content on both axes.
        if (direction_ == Direction::None) return;
        if (direction_ == Direction::Horizontal) delta.y = 0;
        if (direction_ == Direction::Vertical) delta.x = 0;
        // Measured from the start of the gesture, not from the last move, so the half-speed pull
        // past a limit does not build up.
        container_->setPosition(limitPan(offsetAtStart_ + delta));
        if (!bounceable_) {
            // Held at a limit, the content follows again as soon as the finger turns back.
            offsetAtStart_ = container_->getPosition();
            panStart_ = it->at;
        }
        return;
    }
    // Two fingers: zoom by how far they spread, about the content point that was under their
    // centre, which follows the centre as it moves.
    const float distance = fingers_[0].at.distance(fingers_[1].at);
    // Two fingers on the same spot give no ratio to zoom by. The zoom then stays, and the content
    // still follows their centre.
    if (pinchDistance_ > 0 && distance > 0) {
        // Fingers spreading from 100 to 200 apart double the starting zoom: 1.5 becomes 3, if the
        // limits allow it.
        const float zoom = clampZoom(zoomAtStart_ * distance / pinchDistance_);
        if (zoom > 0) container_->setScale(zoom);
    }
    // Read back because the limits may have changed the zoom asked for. With the anchor at 100,
    // zoom 3 and the centre at 150, the offset is 150 - 300 = -150.
    const float zoom = getZoomScale();
    const Vec2 centre = (fingers_[0].at + fingers_[1].at) / 2;
    container_->setPosition(limitPan(centre - pinchAnchor_ * zoom));
}

void ZoomScrollView::touchEnded(const Touch& touch) {
    const auto before = fingers_.size();
    std::erase_if(fingers_, [&](const Finger& f) { return f.id == touch.id; });
    // The finger was not being tracked, so the gesture goes on untouched.
    if (fingers_.size() == before) return;
    if (!fingers_.empty()) {
        // The finger left behind carries on panning from here.
        startGesture();
        return;
    }
    // After the last finger, content pulled past a limit glides back; content within the limits
    // stays put.
    const Vec2 target = clampOffset(container_->getPosition());
    if (!(target == container_->getPosition())) animateTo(target);
}

void ZoomScrollView::onEnter() {
    Node::onEnter();
    // Registered only while in the scene, so leaving and coming back never doubles it.
    if (listener_ && !registered_ && Engine::exists()) {
        Engine::get().events().addTouchListener(listener_, this);
        registered_ = true;
    }
    // Picks up an animation that was started outside the scene or cut short by leaving it.
    if (animating_) scheduleUpdate();
}

void ZoomScrollView::onExit() {
    if (listener_ && registered_ && Engine::exists())
        Engine::get().events().removeTouchListener(listener_.get());
    registered_ = false;
    fingers_.clear();
    Node::onExit();
}

void ZoomScrollView::update(float dt) {
    // Touches and direct moves clear animating_ without unscheduling, so the update switches
    // itself off here.
    if (!animating_) {
        unscheduleUpdate();
        return;
    }
    animTime_ += dt;
    const float t = std::min(1.0f, animTime_ / kAnimSeconds);
    // Slows toward the end: at half the time, three quarters of the distance is covered.
    const float eased = 1 - (1 - t) * (1 - t);
    container_->setPosition(animFrom_ + (animTo_ - animFrom_) * eased);
    if (t >= 1) {
        animating_ = false;
        unscheduleUpdate();
    }
}

void ZoomScrollView::draw(Renderer& renderer, const Transform& world, float) {
    // Uses viewSize_, as getContentSize() on this class is the size of the content. The clip
    // opened here is closed by clipEnd_.
    renderer.pushClip(world.apply(Rect(0, 0, viewSize_.width, viewSize_.height)));
}

}  // namespace qm
