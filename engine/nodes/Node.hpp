// The node tree: position, anchor, scale, size, z-order, visibility, opacity, children,
// actions and per-frame updates. The tree owns its nodes (shared ownership).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/math/Rect.hpp"
#include "engine/math/Size.hpp"
#include "engine/math/Transform.hpp"
#include "engine/math/Vec2.hpp"

namespace qm {

class Action;
class Renderer;
class Node;
using NodePtr = std::shared_ptr<Node>;

class Node : public std::enable_shared_from_this<Node> {
public:
    static constexpr int kNoTag = -1;

    static std::shared_ptr<Node> create();
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Runs once after construction; false means the node must not be used.
    virtual bool init() { return true; }

    // --- hierarchy (game thread) ---
    // A container that keeps its children in an inner node (the scroll views) overrides the
    // virtual ones, so a call means the same through a Node pointer as through the container's.
    // getChildren() and the draw order always show the real tree.
    virtual void addChild(const NodePtr& child);
    virtual void addChild(const NodePtr& child, int localZOrder);
    virtual void addChild(const NodePtr& child, int localZOrder, int tag);
    virtual void addChild(const NodePtr& child, int localZOrder, const std::string& name);
    // `cleanup` stops the child's actions, updates and touch listeners (recursively).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    // Found with getChildByTag / getChildByName, removed with removeChild.
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    Node* getParent() const { return parent_; }
    const std::vector<NodePtr>& getChildren() const { return children_; }
    // Room for `count` more children, for a parent about to be given many.
    void reserveChildren(size_t count) { children_.reserve(children_.size() + count); }
    // Children sorted for drawing: ascending z-order, ties in insertion order.
    std::vector<Node*> getChildrenInDrawOrder() const;
    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(const std::string& name) const;
    NodePtr getSharedPtr() { return shared_from_this(); }

    // --- geometry ---
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    // When set, `position` is where the lower-left corner sits (scale still pivots round the
    // anchor). Layers and scenes start with it set.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    // Local space → parent space.
    Transform getNodeToParentTransform() const;
    // Local space → design (world) space.
    Transform getNodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;
    // The content rectangle in design space.
    Rect getWorldBoundingBox() const;

    // --- appearance and identity ---
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // Visible itself and all its ancestors visible.
    bool isEffectivelyVisible() const;
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    // When enabled, children draw with this node's opacity multiplied into theirs.
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }

    // --- lifecycle ---
    // Called when the node (or an ancestor) joins / leaves the running scene.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions, updates and touch listeners of this node and its subtree.
    void cleanup();

    // --- per-frame update ---
    virtual void update(float /*dt*/) {}
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isUpdateScheduled() const { return updateScheduled_; }

    // --- actions ---
    Action* runAction(std::shared_ptr<Action> action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    int getNumberOfRunningActions() const;

    // --- drawing ---
    // Draws this node and its subtree; `parentOpacity` is 0…1.
    void visit(Renderer& renderer, const Transform& parentTransform, float parentOpacity);
    // The rectangle, in this node's own space, outside which its children are neither drawn
    // nor touchable (scroll views). None by default.
    virtual std::optional<Rect> getChildClipRect() const { return std::nullopt; }
    // Draws this node only, in its local space.
    virtual void draw(Renderer& /*renderer*/, const Transform& /*world*/, float /*opacity*/) {}

    // --- description, for dumps and tests ---
    // Engine node kind ("Node", "Sprite", "Label", ...).
    virtual const char* typeName() const { return "Node"; }
    // The game's class name when the node is one of the game's own classes, else "".
    std::string className() const;
    // The image the node was made from, as the game asked for it.
    virtual std::string imagePath() const { return {}; }
    // Label text or button title.
    virtual std::string text() const { return {}; }

private:
    void insertChild(const NodePtr& child, int localZOrder);
    void detachChild(std::vector<NodePtr>::iterator it, bool cleanup);

    Node* parent_ = nullptr;
    std::vector<NodePtr> children_;
    unsigned long orderOfArrival_ = 0;
    Vec2 position_;
    Vec2 anchor_;
    bool ignoreAnchor_ = false;
    float scaleX_ = 1;
    float scaleY_ = 1;
    Size contentSize_;
    int localZOrder_ = 0;
    int tag_ = kNoTag;
    std::string name_;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3B color_;
    bool running_ = false;
    bool updateScheduled_ = false;
};

}  // namespace qm
