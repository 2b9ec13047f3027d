// Frame loop, scene changes and input routing.
#include "engine/core/Director.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/input/Touch.hpp"
#include "engine/platform/Renderer.hpp"

namespace qm {

// Runs the frames and holds what is on screen: the running scene, an overlay drawn above it and,
// during a fade, the outgoing scene. advance splits time into fixed intervals, and tick runs
// queued work, node updates, actions and the fade clock in that order. Touches are tracked by
// finger id in fingers_ and handed to the event dispatcher, except during a fade. Replacing a
// scene first finishes a fade still under way and cancels open touches.
Director::Director() : overlay_(std::make_shared<Node>()) {
    overlay_->setContentSize(design_);
    overlay_->onEnter();
}

Director::~Director() {
    end();
}

void Director::end() {
    // The scene a fade was leaving gets its exit too, as it would at the fade's end.
    if (transition_.active) finishTransition();
    transition_ = {};
    if (running_) {
        // Moved out first, so running_ is already null while onExit and cleanup run, and the scene
        // lives until both return.
        ScenePtr scene = std::move(running_);
        if (scene->isRunning()) scene->onExit();
        scene->cleanup();
    }
    if (overlay_) {
        overlay_->removeAllChildren();
    }
    updates_.clear();
    fingers_.clear();
}

void Director::setDesignResolution(float width, float height, ResolutionPolicy) {
    design_ = Size(width, height);
    overlay_->setContentSize(design_);
}

void Director::setFrameSize(int width, int height) {
    frame_ = Size(static_cast<float>(width), static_cast<float>(height));
}

namespace {
// The smaller ratio keeps the whole design area inside the frame: a 1280 x 1136 frame and a 640 x
// 1136 design give min(2, 1) = 1.
float showAllScale(Size frame, Size design) {
    if (design.width <= 0 || design.height <= 0) return 1;
    return std::min(frame.width / design.width, frame.height / design.height);
}
// Splits the unused space evenly: the same sizes leave (1280 - 640) / 2 = 320 pixels on the left
// and right, none above or below.
Vec2 showAllOffset(Size frame, Size design) {
    const float s = showAllScale(frame, design);
    return {(frame.width - design.width * s) / 2, (frame.height - design.height * s) / 2};
}
}  // namespace

float Director::getDesignScale() const {
    return showAllScale(frame_, design_);
}

Vec2 Director::getDesignOffset() const {
    return showAllOffset(frame_, design_);
}

Vec2 Director::frameToDesign(Vec2 pixel) const {
    return frameToDesign(pixel, frame_, design_);
}

// Takes off the offset, undoes the scale and flips y, since pixel rows count downwards and design
// y upwards. With the sizes above, pixel (640, 0) becomes (320, 1136).
Vec2 Director::frameToDesign(Vec2 pixel, Size frame, Size design) {
    const float s = showAllScale(frame, design);
    if (s <= 0) return {};
    const Vec2 off = showAllOffset(frame, design);
    return {(pixel.x - off.x) / s, design.height - (pixel.y - off.y) / s};
}

void Director::tick(double dt) {
    Engine::get().scheduler().runQueued();

    // A copy is walked because an update may schedule more nodes and grow updates_; those get
    // their first update in the next frame.
    const auto updates = updates_;
    for (Node* node : updates) {
        // Unscheduled during this frame: skipped (the slot is cleared, not erased).
        if (!node || std::find(updates_.begin(), updates_.end(), node) == updates_.end()) continue;
        if (!node->isRunning()) continue;
        // Holds the node through its own update, which may drop the last other reference to it.
        NodePtr keep = node->shared_from_this();
        node->update(static_cast<float>(dt));
    }
    std::erase(updates_, nullptr);

    actions_.update(dt);

    if (transition_.active) {
        transition_.elapsed += dt;
        // The tolerance ends the fade on the expected frame when the summed intervals fall a hair
        // short of the duration.
        if (transition_.elapsed + 1e-6 >= transition_.duration) finishTransition();
    }
    time_ += dt;
    ++frames_;
}

bool Director::isIdle() const {
    // A stopped loop only counts time: its frames change nothing.
    if (!animating_) return true;
    return !transition_.active &&
           std::none_of(updates_.begin(), updates_.end(),
                        [](Node* n) { return n && n->isRunning(); }) &&
           !actions_.anyRunning() && !Engine::get().scheduler().hasQueued() &&
           // A transfer in flight answers into the queue: not idle until it has.
           Engine::get().http().waitForTransfers(0);
}

void Director::advance(double seconds) {
    const long n = std::lround(seconds / interval_);
    for (long i = 0; i < n; ++i) {
        // Read again for each interval, so a tick that stops the animation leaves the rest of the
        // call only counting time.
        if (animating_)
            tick(interval_);
        else
            time_ += interval_;
    }
}

void Director::runWithScene(const ScenePtr& scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    running_ = scene;
    scene->onEnter();
}

void Director::replaceScene(const ScenePtr& scene) {
    if (!scene) return;
    // Finishing the fade leaves its incoming scene in running_, and that is the scene replaced
    // below.
    if (transition_.active) finishTransition();
    ScenePtr old = std::move(running_);
    Engine::get().events().cancelAllTouches();
    fingers_.clear();
    // Set before the old scene exits, so code run by its exit already finds the new scene here.
    running_ = scene;
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    scene->onEnter();
}

void Director::replaceSceneWithFade(const ScenePtr& scene, double seconds) {
    if (!scene) return;
    if (seconds <= 0) {
        replaceScene(scene);
        return;
    }
    if (transition_.active) finishTransition();
    Engine::get().events().cancelAllTouches();
    fingers_.clear();
    transition_.active = true;
    transition_.duration = seconds;
    transition_.elapsed = 0;
    transition_.outgoing = std::move(running_);
    // The outgoing scene leaves the tree now and is only drawn while it fades: what it had
    // scheduled (a delayed verdict, a trap, a per-frame update) must not act from behind the
    // black, over the scene that replaces it.
    if (transition_.outgoing && transition_.outgoing->isRunning()) transition_.outgoing->onExit();
    running_ = scene;
    scene->onEnter();
}

void Director::finishTransition() {
    ScenePtr old = std::move(transition_.outgoing);
    // Reset before the call-backs below, so they no longer see an active fade.
    transition_ = {};
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
}

void Director::render(Renderer& renderer) {
    const Transform identity;
    const Rect all(0, 0, design_.width, design_.height);
    renderer.fillRect(identity, all, Color4B{0, 0, 0, 255});
    if (transition_.active) {
        const double t = transition_.duration > 0 ? transition_.elapsed / transition_.duration : 1;
        Scene* shown = t < 0.5 ? transition_.outgoing.get() : running_.get();
        // Black peaks at the middle, where the scenes swap: t = 0.25 shows the outgoing scene
        // under half black, t = 0.75 the new one under half black.
        const double black = t < 0.5 ? t * 2 : (1 - t) * 2;
        if (shown) shown->visit(renderer, identity, 1.0f);
        const auto alpha = static_cast<uint8_t>(std::clamp(black, 0.0, 1.0) * 255 + 0.5);
        renderer.fillRect(identity, all, Color4B{0, 0, 0, alpha});
    } else if (running_) {
        running_->visit(renderer, identity, 1.0f);
    }
    overlay_->visit(renderer, identity, 1.0f);
}

// The pointer leads into fingers_ and is invalid once a finger is added or erased, so callers copy
// what they need into a Touch first.
Director::Finger* Director::finger(int id) {
    auto it =
        std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; });
    return it == fingers_.end() ? nullptr : &*it;
}

void Director::touchDown(int id, Vec2 location) {
    // Called before the checks, so it also hears of touches that a fade makes the rest ignore.
    if (onTouch) onTouch(TouchPhase::Down, id, location);
    if (transition_.active) return;
    // A second down for an id still held cancels the earlier touch, which keeps each id in
    // fingers_ at most once.
    if (finger(id)) touchCancel(id);
    fingers_.push_back({id, location, location});
    Touch touch{id, location, location, location};
    Engine::get().events().touchBegan(touch, running_.get());
}

void Director::touchMove(int id, Vec2 location) {
    if (onTouch) onTouch(TouchPhase::Move, id, location);
    Finger* f = finger(id);
    if (!f || transition_.active) return;
    // Built before f->last is overwritten, so the touch still carries the previous location.
    Touch touch{id, location, f->last, f->start};
    f->last = location;
    Engine::get().events().touchMoved(touch);
}

void Director::touchUp(int id, Vec2 location) {
    if (onTouch) onTouch(TouchPhase::Up, id, location);
    Finger* f = finger(id);
    if (!f || transition_.active) return;
    Touch touch{id, location, f->last, f->start};
    std::erase_if(fingers_, [&](const Finger& g) { return g.id == id; });
    Engine::get().events().touchEnded(touch);
}

void Director::touchCancel(int id) {
    Finger* f = finger(id);
    if (!f) return;
    // A cancel brings no location of its own, so the last known one fills both places.
    Touch touch{id, f->last, f->last, f->start};
    std::erase_if(fingers_, [&](const Finger& g) { return g.id == id; });
    Engine::get().events().touchCancelled(touch);
}

// A node gets one slot at most, so scheduling it twice does not update it twice a frame. The list
// holds raw pointers: a node must be unscheduled before it is destroyed.
void Director::scheduleUpdate(Node* node) {
    if (std::find(updates_.begin(), updates_.end(), node) == updates_.end())
        updates_.push_back(node);
}

void Director::unscheduleUpdate(Node* node) {
    for (Node*& n : updates_)
        if (n == node) n = nullptr;
}

}  // namespace qm
