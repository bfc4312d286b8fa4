// Listeners for touches (one-by-one and all-at-once), keys and acceleration.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Node;

class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, ACCELERATION };
    Type getType() const { return _type; }
    /// A disabled listener receives nothing.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    /// The node whose scene-graph position orders this listener, or null for fixed priority.
    Node* getSceneGraphNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }
    bool isRegistered() const { return _registered; }

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    friend class EventDispatcher;
    Type _type;
    bool _enabled = true;
    bool _registered = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
    unsigned _order = 0;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    /// A new, autoreleased listener; set the callbacks before registering it.
    static EventListenerTouchOneByOne* create();
    /// A claimed touch stops here: later listeners, all-at-once ones included, never see it.
    void setSwallowTouches(bool swallow) { _swallow = swallow; }
    bool isSwallowTouches() const { return _swallow; }

    std::function<bool(Touch*, Event*)> onTouchBegan;  // return true to claim the touch
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    bool _swallow = false;
    std::vector<Touch*> _claimed;
};

class EventListenerTouchAllAtOnce : public EventListener {
public:
    /// A new, autoreleased listener.
    static EventListenerTouchAllAtOnce* create();
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;

private:
    EventListenerTouchAllAtOnce() : EventListener(Type::TOUCH_ALL_AT_ONCE) {}
};

class EventListenerKeyboard : public EventListener {
public:
    /// A new, autoreleased listener.
    static EventListenerKeyboard* create();
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

class EventListenerAcceleration : public EventListener {
public:
    /// A new, autoreleased listener calling callback with each reading.
    static EventListenerAcceleration* create(const std::function<void(Acceleration*, Event*)>& callback);
    std::function<void(Acceleration*, Event*)> onAcceleration;

private:
    EventListenerAcceleration() : EventListener(Type::ACCELERATION) {}
};

}  // namespace engine
