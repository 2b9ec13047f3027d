// Node tree bookkeeping: transforms, children in draw order, lifecycle, actions, updates.
#include "engine/nodes/Node.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "engine/actions/ActionManager.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/EventDispatcher.hpp"

namespace qm {

namespace {
// Maintains the scene tree and walks it for drawing. A parent owns its children through shared
// pointers, while a child points back with a raw pointer; inserting and detaching keep the two in
// step and trigger enter and exit when the parent or child is running. Drawing passes the
// transform and opacity down from parent to child. Actions, updates and touch listeners live in
// the engine's managers, so cleanup and destruction must withdraw them. The counter here is shared
// by all nodes and orders siblings with equal z.
unsigned long nextArrival = 0;

// Null once the engine is gone, which turns the action calls below into no-ops.
ActionManager* actions() {
    return Engine::exists() ? &Engine::get().director().actionManager() : nullptr;
}
}  // namespace

std::shared_ptr<Node> Node::create() {
    auto node = std::make_shared<Node>();
    return node->init() ? node : nullptr;
}

Node::Node() = default;

Node::~Node() {
    // Children may outlive this node through other owners, and their back pointer must not dangle.
    for (auto& child : children_) child->parent_ = nullptr;
    if (Engine::exists()) {
        Engine& engine = Engine::get();
        engine.director().actionManager().removeAll(this);
        engine.director().unscheduleUpdate(this);
        engine.events().removeTouchListenersFor(this);
    }
}

void Node::addChild(const NodePtr& child) {
    insertChild(child, child ? child->localZOrder_ : 0);
}
void Node::addChild(const NodePtr& child, int z) {
    insertChild(child, z);
}
void Node::addChild(const NodePtr& child, int z, int tag) {
    // Set before the insert, which may run the child's onEnter().
    if (child) child->tag_ = tag;
    insertChild(child, z);
}
void Node::addChild(const NodePtr& child, int z, const std::string& name) {
    if (child) child->name_ = name;
    insertChild(child, z);
}

void Node::insertChild(const NodePtr& child, int z) {
    if (!child || child.get() == this) return;
    // A move between parents skips cleanup, so the child's actions and scheduled updates survive
    // it.
    if (child->parent_) child->removeFromParent(false);
    child->parent_ = this;
    child->localZOrder_ = z;
    child->orderOfArrival_ = nextArrival++;
    children_.push_back(child);
    // Entering comes last, when the child already has its parent and its place in the list.
    if (running_) child->onEnter();
}

void Node::detachChild(std::vector<NodePtr>::iterator it, bool cleanupChild) {
    NodePtr child = *it;  // keeps the child alive through its exit
    // Erased before any callback runs, since onExit() or cleanup() may change the list and
    // invalidate the iterator.
    children_.erase(it);
    if (child->running_) child->onExit();
    if (cleanupChild) child->cleanup();
    // Cleared last, so the child can still reach its parent during exit and cleanup.
    child->parent_ = nullptr;
}

void Node::removeChild(Node* child, bool cleanupChild) {
    // Searched from the end: children leaving are most often the latest ones, so clearing a
    // long list from its back costs no more than the list's length.
    auto it = std::find_if(children_.rbegin(), children_.rend(),
                           [&](const NodePtr& c) { return c.get() == child; });
    // A reverse iterator's base() lies one element further on, hence the step: a match on the last
    // child gives end() - 1.
    if (it != children_.rend()) detachChild(std::next(it).base(), cleanupChild);
}

void Node::removeFromParent(bool cleanupSelf) {
    // If the parent held the only reference, this node is destroyed by the time the call returns.
    if (parent_) parent_->removeChild(this, cleanupSelf);
}

// Looping until the list is empty also removes children that an exit callback adds meanwhile.
void Node::removeAllChildren(bool cleanupChildren) {
    while (!children_.empty()) detachChild(children_.end() - 1, cleanupChildren);
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanupChild);
}

void Node::removeChildByName(const std::string& name, bool cleanupChild) {
    if (Node* c = getChildByName(name)) removeChild(c, cleanupChild);
}

std::vector<Node*> Node::getChildrenInDrawOrder() const {
    std::vector<Node*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    // Children with z 1, 0, 1 added in that order are drawn second, first, third. The stored list
    // keeps its own order.
    std::stable_sort(out.begin(), out.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    return out;
}

Node* Node::getChildByTag(int tag) const {
    // Only direct children are searched; among duplicates the earliest added wins.
    for (const auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

void Node::setPosition(Vec2 position) {
    position_ = position;
}
void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
}
Vec2 Node::getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
}
void Node::setScale(float s) {
    scaleX_ = scaleY_ = s;
}
void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
}
void Node::setScaleX(float sx) {
    scaleX_ = sx;
}
void Node::setScaleY(float sy) {
    scaleY_ = sy;
}
void Node::setContentSize(const Size& size) {
    contentSize_ = size;
}
void Node::setLocalZOrder(int z) {
    // No re-sorting is needed, as each visit works out the draw order afresh.
    localZOrder_ = z;
}

Transform Node::getNodeToParentTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 at = position_;
    // With size 100x40, anchor (0.5, 0.5) and position (10, 20), the anchor lands at (60, 40),
    // which puts the unscaled lower-left corner at (10, 20).
    if (ignoreAnchor_) at = at + anchor;
    // Read from right to left: move the anchor to the origin, scale about it, then place it.
    return Transform::translation(at.x, at.y) * Transform::scaling(scaleX_, scaleY_) *
           Transform::translation(-anchor.x, -anchor.y);
}

Transform Node::getNodeToWorldTransform() const {
    Transform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    // With a zero scale anywhere up the chain the inverse is all zeros, so the result is (0, 0).
    return getNodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Rect Node::getWorldBoundingBox() const {
    return getNodeToWorldTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

bool Node::isEffectivelyVisible() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

void Node::onEnter() {
    // Set first, so a child added during this call enters at once through insertChild(); the
    // running check below then skips it.
    running_ = true;
    // Copy: a child's onEnter may add or remove siblings.
    const auto children = children_;
    for (const auto& c : children)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onExit() {
    // The copy keeps the children alive and the loop valid if an exit callback changes the list.
    const auto children = children_;
    for (const auto& c : children)
        if (c->running_) c->onExit();
    running_ = false;
}

void Node::cleanup() {
    if (Engine::exists()) {
        Engine& engine = Engine::get();
        engine.director().actionManager().removeAll(this);
        engine.director().unscheduleUpdate(this);
        engine.events().removeTouchListenersFor(this);
    }
    // The director's entry was dropped above, so the flag must follow or scheduleUpdate() would
    // refuse to register again.
    updateScheduled_ = false;
    const auto children = children_;
    for (const auto& c : children) c->cleanup();
}

void Node::scheduleUpdate() {
    if (updateScheduled_ || !Engine::exists()) return;
    updateScheduled_ = true;
    Engine::get().director().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    if (!updateScheduled_) return;
    updateScheduled_ = false;
    if (Engine::exists()) Engine::get().director().unscheduleUpdate(this);
}

Action* Node::runAction(std::shared_ptr<Action> action) {
    ActionManager* manager = actions();
    if (!manager || !action) return nullptr;
    manager->add(action, this);
    // The returned pointer does not own the action.
    return action.get();
}

void Node::stopAction(Action* action) {
    if (ActionManager* m = actions()) m->remove(action);
}

void Node::stopActionByTag(int tag) {
    if (ActionManager* m = actions()) m->removeByTag(this, tag);
}

void Node::stopAllActions() {
    if (ActionManager* m = actions()) m->removeAll(this);
}

int Node::getNumberOfRunningActions() const {
    const ActionManager* m = actions();
    return m ? m->count(this) : 0;
}

void Node::visit(Renderer& renderer, const Transform& parentTransform, float parentOpacity) {
    if (!visible_) return;
    const Transform world = parentTransform * getNodeToParentTransform();
    // A node is drawn before all its children, even those with a negative z-order.
    draw(renderer, world, parentOpacity * (opacity_ / 255.0f));
    // At opacity 128 under a parent value of 0.5, children receive about 0.25 with cascading and
    // 0.5 without.
    const float forChildren = cascadeOpacity_ ? parentOpacity * (opacity_ / 255.0f) : parentOpacity;
    for (Node* child : getChildrenInDrawOrder()) child->visit(renderer, world, forChildren);
}

std::string Node::className() const {
    int status = 0;
    const char* mangled = typeid(*this).name();
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    // The demangler allocates with malloc, so the buffer is freed once copied; on failure it is
    // null, which free() accepts.
    std::free(demangled);
    // Engine kinds live in namespace qm; anything else is one of the game's classes.
    if (name.rfind("qm::", 0) == 0) return {};
    return name;
}

}  // namespace qm
