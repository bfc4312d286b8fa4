// Delivers input to listeners: scene-graph listeners of the node drawn on top first, then
// fixed-priority ones; listeners of nodes outside the running scene receive nothing.
#pragma once

#include <vector>

#include "engine/input/EventListener.h"

namespace engine {

class EventDispatcher {
public:
    enum class TouchPhase { BEGAN, MOVED, ENDED, CANCELLED };

    EventDispatcher() = default;
    ~EventDispatcher();
    /// Registers listener (retained), ordered by node's place in the scene graph.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    /// Registers listener (retained) with a fixed priority: below 0 before the scene graph, above after.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    /// Unregisters listener.
    void removeEventListener(EventListener* listener);
    /// Unregisters every listener of node (and of its subtree when recursive).
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    /// Unregisters every listener.
    void removeAllEventListeners();
    /// Number of registered listeners (for tests).
    std::size_t listenerCount() const;
    /// Whether node has a live swallowing one-by-one touch listener of its own: a modal layer, which
    /// keeps the touches it claims from everything drawn below it.
    bool swallowsTouches(const Node* node) const;

    /// Delivers touches of one phase.
    void dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches);
    /// Delivers a key press or release.
    void dispatchKey(KeyCode code, bool pressed);
    /// Delivers an accelerometer reading.
    void dispatchAcceleration(const Acceleration& acceleration);

private:
    std::vector<EventListener*> orderedListeners(EventListener::Type type) const;
    std::vector<EventListener*> _listeners;
    unsigned _nextOrder = 0;
};

}  // namespace engine
