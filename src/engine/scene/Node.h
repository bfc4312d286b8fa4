// The scene-graph node: hierarchy ordered by local z-order, transform, visibility, opacity,
// colour, scheduling, actions and enter/exit propagation.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scheduler;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    /// A new, autoreleased empty node.
    static Node* create();
    /// Second-phase initialisation; returns true on success.
    virtual bool init();

    // ---- hierarchy -------------------------------------------------------------------------
    /// Adds child with its current z-order and tag; the parent retains it.
    virtual void addChild(Node* child);
    /// Adds child with a local z-order.
    virtual void addChild(Node* child, int localZOrder);
    /// Adds child with a local z-order and tag; ties in z-order keep arrival order.
    virtual void addChild(Node* child, int localZOrder, int tag);
    /// First child with that tag, or null.
    Node* getChildByTag(int tag) const;
    /// Children in drawing order (z-order, then arrival).
    const std::vector<Node*>& getChildren() const { return _children; }
    /// Number of children.
    int getChildrenCount() const { return static_cast<int>(_children.size()); }
    /// Room for count children, so that adding up to that many allocates nothing (for a node
    /// whose children come and go during play).
    void reserveChildren(std::size_t count) { _children.reserve(count); }
    /// The parent node, or null.
    Node* getParent() const { return _parent; }
    /// Removes child; with cleanup its actions and schedules stop.
    virtual void removeChild(Node* child, bool cleanup = true);
    /// Removes every child with cleanup.
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    /// Removes every child.
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    /// Removes this node from its parent with cleanup.
    void removeFromParent() { removeFromParentAndCleanup(true); }
    /// Removes this node from its parent.
    void removeFromParentAndCleanup(bool cleanup);

    // ---- properties ------------------------------------------------------------------------
    /// Tag used by getChildByTag.
    int getTag() const { return _tag; }
    /// Sets the tag.
    void setTag(int tag) { _tag = tag; }
    /// Local z-order among siblings.
    int getLocalZOrder() const { return _localZOrder; }
    /// Sets the z-order and re-sorts the node among its siblings (it goes after equal ones).
    void setLocalZOrder(int z);

    /// Sets the position in parent space.
    virtual void setPosition(const Vec2& position);
    /// Sets the position from two coordinates (calls the virtual point form).
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    /// Position in parent space.
    const Vec2& getPosition() const { return _position; }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }

    /// Sets the untransformed size of the node's box.
    virtual void setContentSize(const Size& size) { _contentSize = size; }
    /// Untransformed size of the node's box.
    const Size& getContentSize() const { return _contentSize; }
    /// Anchor in fractions of the content size; the point that sits at the position.
    void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    /// Anchor in points.
    Vec2 getAnchorPointInPoints() const;
    /// When set, the position places the box's lower-left corner while scale and rotation
    /// still pivot about the anchor (layers and scenes).
    void setIgnoreAnchorPointForPosition(bool ignore) { _ignoreAnchorPointForPosition = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    /// Sets both scale factors.
    virtual void setScale(float s) { _scaleX = _scaleY = s; }
    virtual void setScaleX(float s) { _scaleX = s; }
    virtual void setScaleY(float s) { _scaleY = s; }
    /// The x scale (the uniform scale when both are equal).
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    /// Clockwise rotation in degrees.
    virtual void setRotation(float degrees) { _rotation = degrees; }
    float getRotation() const { return _rotation; }

    /// Shows or hides the node and its subtree.
    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }
    /// Opacity 0..255; multiplies down the subtree.
    virtual void setOpacity(uint8_t opacity) { _opacity = opacity; }
    uint8_t getOpacity() const { return _opacity; }
    /// Tint colour of the node's own drawing.
    virtual void setColor(const Color3B& color) { _color = color; }
    const Color3B& getColor() const { return _color; }
    /// Opaque user pointer (buttons carry small integers this way).
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }

    // ---- geometry --------------------------------------------------------------------------
    /// Transform from this node's space to its parent's.
    AffineTransform getNodeToParentTransform() const;
    /// Transform from this node's space to world (window) space.
    AffineTransform getNodeToWorldTransform() const;
    /// The content box in parent space.
    Rect getBoundingBox() const;
    /// World point to this node's space.
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    /// Point in this node's space to world space.
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;

    // ---- lifecycle -------------------------------------------------------------------------
    /// Called when the node joins the running scene; resumes its actions and schedules.
    virtual void onEnter();
    /// Called when the node leaves the running scene; pauses its actions and schedules.
    virtual void onExit();
    /// Whether the node is part of the running scene.
    bool isRunning() const { return _running; }
    /// Stops the node's actions and schedules, recursively.
    virtual void cleanup();

    // ---- scheduling ------------------------------------------------------------------------
    /// Calls update(dt) every frame with priority 0.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    /// Calls update(dt) every frame; lower priorities run first.
    void scheduleUpdateWithPriority(int priority);
    /// Stops the per-frame update.
    void unscheduleUpdate();
    /// Per-frame hook for scheduleUpdate.
    virtual void update(float dt);
    /// Runs callback every `interval` seconds (0 = every frame) under key.
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    /// As above with a repeat count (runs repeat + 1 times) and an initial delay.
    void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    /// Stops the callback with that key.
    void unschedule(const std::string& key);
    /// Stops every schedule of this node, the update included.
    void unscheduleAllCallbacks();
    /// Whether a callback with that key is scheduled.
    bool isScheduled(const std::string& key) const;

    // ---- actions ---------------------------------------------------------------------------
    /// Starts action on this node; returns it.
    Action* runAction(Action* action);
    /// Stops every action of this node.
    void stopAllActions();
    /// Stops one action.
    void stopAction(Action* action);
    /// Stops the first action with that tag.
    void stopActionByTag(int tag);
    /// The first running action with that tag, or null.
    Action* getActionByTag(int tag) const;
    /// Number of actions running on this node.
    int getNumberOfRunningActions() const;

    // ---- drawing ---------------------------------------------------------------------------
    /// Draws the subtree: children below zero, the node itself, then the rest.
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform, uint8_t parentOpacity);
    /// Draws the node's own content with its world transform and displayed opacity.
    virtual void draw(Renderer* renderer, const AffineTransform& transform, uint8_t opacity);

    ~Node() override;

protected:
    Node();
    /// The engine services, reached through the director.
    Scheduler* scheduler() const;
    ActionManager* actionManager() const;
    EventDispatcher* eventDispatcher() const;

    Vec2 _position;
    Size _contentSize;
    Vec2 _anchorPoint;
    float _scaleX = 1.f;
    float _scaleY = 1.f;
    float _rotation = 0.f;
    bool _visible = true;
    uint8_t _opacity = 255;
    Color3B _color;
    bool _ignoreAnchorPointForPosition = false;

private:
    void insertChild(Node* child);
    void detachChild(Node* child, bool cleanup);
    // Enters (running) or exits every child not already in that state.
    void switchChildren(bool running);

    int _tag = INVALID_TAG;
    int _localZOrder = 0;
    void* _userData = nullptr;
    Node* _parent = nullptr;
    std::vector<Node*> _children;
    bool _running = false;
};

}  // namespace engine
