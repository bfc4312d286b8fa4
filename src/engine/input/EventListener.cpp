/*
 * Creates the four kinds of listener and hands each out autoreleased. The dispatcher retains a
 * listener when it is registered, so one that is to be kept without being registered, or after its
 * removal, needs a retain of its own.
 */
#include "engine/input/EventListener.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    auto* l = new EventListenerTouchAllAtOnce();
    l->autorelease();
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}

EventListenerAcceleration* EventListenerAcceleration::create(
    const std::function<void(Acceleration*, Event*)>& callback) {
    auto* l = new EventListenerAcceleration();
    l->onAcceleration = callback;
    l->autorelease();
    return l;
}

}  // namespace engine
