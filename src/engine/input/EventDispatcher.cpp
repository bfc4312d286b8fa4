/*
 * Turns each touch, key or acceleration input into calls on the registered listeners of that type.
 * Every dispatch asks orderedListeners() for a freshly sorted list, so changes of z-order or scene
 * count from the next dispatch on, and holds it in a Snapshot, because callbacks may remove
 * listeners or nodes. live() is therefore checked again right before each call. Touches go to
 * one-by-one listeners first, and what these do not swallow goes on to the all-at-once ones. The
 * claims made when a touch begins decide who receives its later phases.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Index of every node of the running scene in drawing order (children below zero, the node, the rest).
void numberNodes(const Node* node, std::unordered_map<const Node*, int>& order, int& next) {
    const auto& children = node->getChildren();
    std::size_t i = 0;
    // Relies on children being sorted by z-order, as it stops at the first one that is not
    // negative. A node with children A at -1 and B at 0 gives A 0, the node 1 and B 2, so a higher
    // number means drawn later, on top.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberNodes(children[i], order, next);
    order[node] = next++;
    for (; i < children.size(); ++i) numberNodes(children[i], order, next);
}

// Keeps the listeners (and their nodes) alive while their callbacks run.
class Snapshot {
public:
    explicit Snapshot(std::vector<EventListener*> listeners) : _listeners(std::move(listeners)) {
        for (EventListener* l : _listeners) {
            l->retain();
            if (l->getSceneGraphNode()) l->getSceneGraphNode()->retain();
        }
    }
    ~Snapshot() {
        for (EventListener* l : _listeners) {
            // The node goes first, because it is reached through the listener, which the next
            // release may destroy.
            if (l->getSceneGraphNode()) l->getSceneGraphNode()->release();
            l->release();
        }
    }
    const std::vector<EventListener*>& get() const { return _listeners; }

private:
    std::vector<EventListener*> _listeners;
};

// Whether node hangs in the tree under root (or is root).
bool isUnder(const Node* node, const Node* root) {
    for (; node; node = node->getParent())
        if (node == root) return true;
    // A null root ends here too, so without a running scene no node counts as being under it.
    return false;
}

// A listener may be called only while it is registered, enabled and, if it belongs to a node, that
// node is running.
bool live(const EventListener* l) {
    return l->isRegistered() && l->isEnabled() &&
           (!l->getSceneGraphNode() || l->getSceneGraphNode()->isRunning());
}

}  // namespace

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->_registered) return;
    listener->retain();
    listener->_registered = true;
    // The node is not retained, yet live() calls into it on later dispatches, so the listener has
    // to be removed before its node is destroyed.
    listener->_node = node;
    listener->_fixedPriority = 0;
    listener->_order = _nextOrder++;
    _listeners.push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    // Priority 0 is refused: fixed priorities lie below or above the scene graph, and 0 is what
    // scene-graph listeners carry.
    if (!listener || listener->_registered || priority == 0) return;
    listener->retain();
    listener->_registered = true;
    listener->_node = nullptr;
    listener->_fixedPriority = priority;
    listener->_order = _nextOrder++;
    _listeners.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    auto found = std::find(_listeners.begin(), _listeners.end(), listener);
    if (found == _listeners.end()) return;
    _listeners.erase(found);
    listener->_registered = false;
    // The claims are dropped before the release, which may destroy the listener. Without this, a
    // listener registered again later would still hold touches from before its removal.
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
        static_cast<EventListenerTouchOneByOne*>(listener)->_claimed.clear();
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    // Collected first, because removeEventListener erases from the list being searched.
    std::vector<EventListener*> doomed;
    for (EventListener* l : _listeners)
        if (l->_node == node) doomed.push_back(l);
    for (EventListener* l : doomed) removeEventListener(l);
    if (recursive)
        for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> all;
    // Swapping empties the list before the first release, so a destructor that calls back into the
    // dispatcher finds no listeners instead of a list being walked.
    all.swap(_listeners);
    for (EventListener* l : all) {
        l->_registered = false;
        l->release();
    }
}

std::size_t EventDispatcher::listenerCount() const {
    return _listeners.size();
}

bool EventDispatcher::swallowsTouches(const Node* node) const {
    for (const EventListener* l : _listeners)
        if (l->getSceneGraphNode() == node && l->getType() == EventListener::Type::TOUCH_ONE_BY_ONE &&
            live(l) && static_cast<const EventListenerTouchOneByOne*>(l)->isSwallowTouches())
            return true;
    return false;
}

std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Type type) const {
    std::vector<EventListener*> before, graph, after;
    for (EventListener* l : _listeners) {
        if (l->getType() != type || !live(l)) continue;
        if (l->_node)
            graph.push_back(l);
        else if (l->_fixedPriority < 0)
            before.push_back(l);
        else
            after.push_back(l);
    }
    // std::sort does not keep ties in place, so the registration number decides between equal
    // priorities.
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->_fixedPriority != b->_fixedPriority ? a->_fixedPriority < b->_fixedPriority
                                                      : a->_order < b->_order;
    };
    std::sort(before.begin(), before.end(), byPriority);
    std::sort(after.begin(), after.end(), byPriority);
    if (!graph.empty()) {
        // Listeners of nodes outside the running scene receive nothing.
        const Scene* scene = Director::getInstance()->getRunningScene();
        // With no running scene this drops every scene-graph listener, so the numbering below is
        // reached only with a scene to start from.
        graph.erase(std::remove_if(graph.begin(), graph.end(),
                                   [&](const EventListener* l) { return !isUnder(l->_node, scene); }),
                    graph.end());
    }
    if (graph.size() > 1) {
        // Only several listeners need the drawing order: a lone one (the usual acceleration case) skips it.
        std::unordered_map<const Node*, int> order;
        int next = 0;
        numberNodes(Director::getInstance()->getRunningScene(), order, next);
        // The node drawn on top first; listeners of one node keep their registration order.
        std::stable_sort(graph.begin(), graph.end(), [&](const EventListener* a, const EventListener* b) {
            return order[a->_node] > order[b->_node];
        });
    }
    before.insert(before.end(), graph.begin(), graph.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

void EventDispatcher::dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    // Starts as a copy of all touches and loses the swallowed ones: if the second of three is
    // swallowed, the all-at-once listeners get the first and third.
    std::vector<Touch*> remaining = touches;
    {
        // One list serves all touches of this call; a listener that a callback adds here waits for
        // the next dispatch. The block ends before the all-at-once list is built, so that list
        // already reflects what these callbacks changed.
        Snapshot oneByOne(orderedListeners(EventListener::Type::TOUCH_ONE_BY_ONE));
        for (Touch* touch : touches) {
            bool swallowed = false;
            for (EventListener* base : oneByOne.get()) {
                if (!live(base)) continue;
                auto* l = static_cast<EventListenerTouchOneByOne*>(base);
                Event event(Event::Type::TOUCH);
                event.setCurrentTarget(l->_node);
                if (phase == TouchPhase::BEGAN) {
                    if (l->onTouchBegan && l->onTouchBegan(touch, &event)) {
                        // The callback may have removed its own listener, and a claim added after
                        // that would outlive the clearing done on removal.
                        if (l->_registered) l->_claimed.push_back(touch);
                        swallowed = l->isSwallowTouches();
                    }
                } else {
                    auto claimed = std::find(l->_claimed.begin(), l->_claimed.end(), touch);
                    // Listeners that did not claim the touch at its beginning get none of its
                    // later phases and cannot swallow it.
                    if (claimed == l->_claimed.end()) continue;
                    // The claim is erased before the callback, which may remove the listener and
                    // clear _claimed, leaving this iterator invalid.
                    if (phase != TouchPhase::MOVED) l->_claimed.erase(claimed);
                    if (phase == TouchPhase::MOVED && l->onTouchMoved) l->onTouchMoved(touch, &event);
                    if (phase == TouchPhase::ENDED && l->onTouchEnded) l->onTouchEnded(touch, &event);
                    if (phase == TouchPhase::CANCELLED && l->onTouchCancelled)
                        l->onTouchCancelled(touch, &event);
                    // A claimed touch is swallowed even if the listener has no callback for this
                    // phase.
                    swallowed = l->isSwallowTouches();
                }
                // Without swallowing the loop goes on, so several listeners may claim the same
                // touch.
                if (swallowed) break;
            }
            if (swallowed) remaining.erase(std::find(remaining.begin(), remaining.end(), touch));
        }
    }
    if (remaining.empty()) return;
    Snapshot allAtOnce(orderedListeners(EventListener::Type::TOUCH_ALL_AT_ONCE));
    for (EventListener* base : allAtOnce.get()) {
        if (!live(base)) continue;
        auto* l = static_cast<EventListenerTouchAllAtOnce*>(base);
        Event event(Event::Type::TOUCH);
        event.setCurrentTarget(l->_node);
        const auto& callback = phase == TouchPhase::BEGAN   ? l->onTouchesBegan
                               : phase == TouchPhase::MOVED ? l->onTouchesMoved
                               : phase == TouchPhase::ENDED ? l->onTouchesEnded
                                                            : l->onTouchesCancelled;
        if (callback) callback(remaining, &event);
    }
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
    Snapshot listeners(orderedListeners(EventListener::Type::KEYBOARD));
    for (EventListener* base : listeners.get()) {
        if (!live(base)) continue;
        auto* l = static_cast<EventListenerKeyboard*>(base);
        // The event lives on the stack for this one call, so a callback must not keep the pointer.
        Event event(Event::Type::KEYBOARD);
        event.setCurrentTarget(l->_node);
        const auto& callback = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (callback) callback(code, &event);
    }
}

void EventDispatcher::dispatchAcceleration(const Acceleration& acceleration) {
    Snapshot listeners(orderedListeners(EventListener::Type::ACCELERATION));
    for (EventListener* base : listeners.get()) {
        if (!live(base)) continue;
        auto* l = static_cast<EventListenerAcceleration*>(base);
        Event event(Event::Type::ACCELERATION);
        event.setCurrentTarget(l->_node);
        // The callback gets a pointer it may write through; a fresh copy for each listener keeps
        // such changes from the next one.
        Acceleration copy = acceleration;
        if (l->onAcceleration) l->onAcceleration(&copy, &event);
    }
}

}  // namespace engine
