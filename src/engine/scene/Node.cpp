/*
 * Keeps a tree of nodes with children sorted by z-order, and walks it to enter, exit, clean up and
 * draw. A parent holds a reference to each child, while the child's pointer back holds none, so
 * attaching and detaching must update both sides. Schedules and actions live in the director's
 * services, registered under the node: entering resumes them, exiting pauses them, and those
 * started on a node that is not running begin paused. Drawing passes the combined transform and
 * opacity from parent to child.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"

namespace engine {

Node::Node() = default;

// A child that someone else still retains outlives this node, so its parent pointer is cleared
// before the release. The children get no onExit or cleanup call from here.
Node::~Node() {
    for (Node* child : _children) {
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
    // A node may die without cleanup (never added, or removed without it): drop what refers to it.
    Director* director = Director::getInstanceIfExists();
    // A node can outlive the director, and then there are no services to clear.
    if (!director) return;
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getActionManager()->resumeTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
}

Node* Node::create() {
    Node* node = new Node();
    node->init();
    node->autorelease();
    return node;
}

bool Node::init() {
    return true;
}

Scheduler* Node::scheduler() const {
    return Director::getInstance()->getScheduler();
}
ActionManager* Node::actionManager() const {
    return Director::getInstance()->getActionManager();
}
EventDispatcher* Node::eventDispatcher() const {
    return Director::getInstance()->getEventDispatcher();
}

// ---- hierarchy ---------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    addChild(child, child->_localZOrder, child->_tag);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child->_tag);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // A child that already has a parent is ignored rather than moved; it must be removed from the
    // old parent first.
    if (!child || child == this || child->_parent) return;
    child->retain();
    child->_localZOrder = localZOrder;
    child->_tag = tag;
    child->_parent = this;
    insertChild(child);
    // Runs last, so the child's onEnter already finds its parent, tag and place among its
    // siblings.
    if (_running) child->onEnter();
}

void Node::insertChild(Node* child) {
    // After every sibling with an equal or lower z-order: ties keep arrival order.
    auto pos = std::upper_bound(_children.begin(), _children.end(), child->_localZOrder,
                                [](int z, const Node* n) { return z < n->_localZOrder; });
    // With siblings at z-orders 0, 0 and 5, a new child at 0 goes to index 2.
    _children.insert(pos, child);
}

Node* Node::getChildByTag(int tag) const {
    // Looks at direct children only, in drawing order, so with duplicate tags the one drawn first
    // wins.
    for (Node* child : _children)
        if (child->_tag == tag) return child;
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    // Without a parent there is nothing to sort; the value is used when the node is added without
    // an explicit z-order.
    if (!_parent) {
        _localZOrder = z;
        return;
    }
    auto& siblings = _parent->_children;
    // The node leaves the list before its z-order changes, because insertChild searches by halves
    // and needs the remaining siblings sorted.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    _localZOrder = z;
    _parent->insertChild(this);
}

// onExit and cleanup run while the child still has its parent and its place in the list. The
// release comes last because it may destroy the child.
void Node::detachChild(Node* child, bool cleanup) {
    if (child->_running) child->onExit();
    if (cleanup) child->cleanup();
    child->_parent = nullptr;
    _children.erase(std::find(_children.begin(), _children.end(), child));
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->_parent != this) return;
    detachChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!_children.empty()) detachChild(_children.back(), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

// ---- geometry ----------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    _position = position;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

AffineTransform Node::getNodeToParentTransform() const {
    Vec2 anchor = getAnchorPointInPoints();
    float x = _position.x, y = _position.y;
    // Shifts the pivot to where the anchor lies when the box's corner is at the position. With
    // anchor (50,50), position (0,0) and scale 2, the pivot is (50,50) and the corner lands at
    // (-50,-50).
    if (_ignoreAnchorPointForPosition) {
        x += anchor.x;
        y += anchor.y;
    }
    // Rotation is clockwise in degrees, as on screen with y up.
    float radians = -_rotation * static_cast<float>(M_PI) / 180.f;
    // An unrotated node skips the trigonometry and gets exact factors.
    float cs = _rotation == 0.f ? 1.f : std::cos(radians);
    float sn = _rotation == 0.f ? 0.f : std::sin(radians);
    AffineTransform t;
    t.a = cs * _scaleX;
    t.b = sn * _scaleX;
    t.c = -sn * _scaleY;
    t.d = cs * _scaleY;
    // Chosen so that the anchor lands exactly on (x, y): position (100,50), anchor (10,20) and
    // scale 2 give a translation of (80,10).
    t.tx = x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor's transform is applied after those below it. Nothing is cached, so the cost
    // grows with the depth of the node.
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform().concat(t);
    return t;
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0, 0, _contentSize.width, _contentSize.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getNodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

// ---- lifecycle ---------------------------------------------------------------------------------

void Node::onEnter() {
    // Set first, so a child added during the steps below enters at once through addChild and the
    // walk then passes over it.
    _running = true;
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
    switchChildren(true);
}

void Node::onExit() {
    // Cleared first, so a child added while this node exits is not entered.
    _running = false;
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
    switchChildren(false);
}

void Node::switchChildren(bool running) {
    // A child's onEnter or onExit may add or remove siblings: then the walk starts again, passing
    // over the children already switched. No copy of the list, so a detach allocates nothing.
    std::size_t i = 0;
    while (i < _children.size()) {
        Node* c = _children[i];
        if (c->_running == running) {
            ++i;
            continue;
        }
        // The callback may detach the child and drop the parent's reference; this one keeps it
        // alive until the walk is done with it.
        c->retain();
        if (running)
            c->onEnter();
        else
            c->onExit();
        // If B, at index 1 of A, B, C, removes A in its onEnter, slot 1 now holds C. The walk
        // restarts at 0, passes over B and enters C.
        const bool inPlace = i < _children.size() && _children[i] == c;
        c->release();
        i = inPlace ? i + 1 : 0;
    }
}

// Covers the whole subtree but detaches nothing and calls no onExit; the nodes stay where they are
// in the tree.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (Node* child : _children) child->cleanup();
}

// ---- scheduling --------------------------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority) {
    // The callback holds a plain pointer to this node, which is why the destructor unschedules
    // everything. On a node that is not running it starts paused until onEnter.
    scheduler()->scheduleUpdate(this, priority, !_running, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    scheduler()->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    schedule(callback, interval, Scheduler::REPEAT_FOREVER, 0.f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    scheduler()->schedule(callback, this, interval, repeat, delay, !_running, key);
}

void Node::unschedule(const std::string& key) {
    scheduler()->unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    scheduler()->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler()->isScheduled(key, this);
}

// ---- actions -----------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // On a node that is not running the action is added paused, and onEnter resumes it.
    actionManager()->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() {
    actionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    actionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager()->getActionByTag(tag, this);
}

int Node::getNumberOfRunningActions() const {
    return actionManager()->getNumberOfRunningActionsInTarget(this);
}

// ---- drawing -----------------------------------------------------------------------------------

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) {
    // Hiding stops the drawing of the whole subtree, but schedules and actions carry on.
    if (!_visible) return;
    AffineTransform transform = parentTransform.concat(getNodeToParentTransform());
    // Two nested opacities of 128 give 64, while 255 leaves the other factor unchanged.
    auto opacity = static_cast<uint8_t>(static_cast<unsigned>(_opacity) * parentOpacity / 255u);
    std::size_t i = 0;
    // The list is sorted, so the negative z-orders come first. The index carries over to the
    // second loop: children at -1, 0 and 3 draw as -1, this node, 0, 3.
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i)
        _children[i]->visit(renderer, transform, opacity);
    // Called even at opacity 0; an override that wants to skip that case checks it itself.
    draw(renderer, transform, opacity);
    for (; i < _children.size(); ++i) _children[i]->visit(renderer, transform, opacity);
}

void Node::draw(Renderer*, const AffineTransform&, uint8_t) {}

}  // namespace engine
