// Synchronous named-event dispatcher.
#include "app/KZEventDispatcher.h"

KZEventDispatcher::~KZEventDispatcher() {
    for (auto& entry : listeners) {
        entry.second->detach();
        entry.second->release();
    }
    listeners.clear();
}

void KZEventDispatcher::addEventListener(const std::string& name, engine::Ref* target,
                                         KZEventHandler handler) {
    auto range = listeners.equal_range(name);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second->getTarget() == target && it->second->getHandler() == handler) return;
    }
    listeners.emplace_hint(range.second, name, new KZEventListener(target, handler));
    // Listening is set up before play: the name is made then, not by the first event sent in a run.
    KZEvent::sharedName(name);
}

void KZEventDispatcher::dispatchEvent(KZEvent* event) {
    if (!event) return;
    // Every registration of the name at the start is called, even one removed by an earlier handler;
    // its target is held for the dispatch so that a popup closed by that handler is still there.
    // A target already in its destructor (no references left) cannot be held and is not called.
    const std::size_t first = _held.size();
    auto range = listeners.equal_range(event->getName());
    for (auto it = range.first; it != range.second; ++it) {
        KZEventListener* listener = it->second;
        engine::Ref* target = listener->getTarget();
        if (target && target->getReferenceCount() == 0) continue;
        listener->retain();
        if (target) target->retain();
        _held.push_back({listener, target});
    }
    const std::size_t end = _held.size();
    event->dispatcher = this;
    // By index and by value: a handler's own dispatch adds to the list (and takes its part off).
    for (std::size_t k = first; k < end; ++k) {
        const Held entry = _held[k];
        entry.listener->invoke(event);
        if (entry.target) entry.target->release();
        entry.listener->release();
    }
    _held.resize(first);
    event->release();
}

void KZEventDispatcher::removeEventListener(const std::string& name) {
    auto range = listeners.equal_range(name);
    for (auto it = range.first; it != range.second; ++it) it->second->release();
    listeners.erase(range.first, range.second);
}

void KZEventDispatcher::removeEventListener(engine::Ref* target) {
    for (auto it = listeners.begin(); it != listeners.end();) {
        if (it->second->getTarget() == target) {
            it->second->release();
            it = listeners.erase(it);
        } else {
            ++it;
        }
    }
}

void KZEventDispatcher::removeEventListener(const std::string& name, engine::Ref* target) {
    auto range = listeners.equal_range(name);
    for (auto it = range.first; it != range.second;) {
        if (it->second->getTarget() == target) {
            it->second->release();
            it = listeners.erase(it);
        } else {
            ++it;
        }
    }
}

bool KZEventDispatcher::hasEventListener(const std::string& name) {
    return listeners.count(name) > 0;
}

std::size_t KZEventDispatcher::listenerCount(const std::string& name) const {
    return listeners.count(name);
}
