// Synchronous named-event dispatcher: handlers run at once, in registration order, over a
// snapshot of the registrations taken when the dispatch starts.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/KZEvent.h"
#include "app/KZIEventDispatcher.h"
#include "app/KZObject.h"

class KZEventDispatcher : public KZObject, public KZIEventDispatcher {
public:
    KZEventDispatcher() = default;
    /// Releases every registration still held.
    ~KZEventDispatcher() override;
    KZEventDispatcher(const KZEventDispatcher&) = delete;
    KZEventDispatcher& operator=(const KZEventDispatcher&) = delete;

    void addEventListener(const std::string& name, engine::Ref* target, KZEventHandler handler) override;
    /// Registers a member function of target's own class (converted for storage).
    template <typename T>
    void addEventListener(const std::string& name, T* target, void (T::*handler)(KZEvent*)) {
        addEventListener(name, static_cast<engine::Ref*>(target), kzEventHandler(handler));
    }
    void dispatchEvent(KZEvent* event) override;
    void removeEventListener(const std::string& name) override;
    void removeEventListener(engine::Ref* target) override;
    void removeEventListener(const std::string& name, engine::Ref* target) override;
    bool hasEventListener(const std::string& name) override;

    /// Number of registrations for name.
    std::size_t listenerCount(const std::string& name) const;

private:
    /// Equal names keep insertion order (multimap insertion at the upper bound).
    std::multimap<std::string, KZEventListener*> listeners;

    // One registration a running dispatch holds, with its target.
    struct Held {
        KZEventListener* listener;
        engine::Ref* target;
    };
    // The snapshots of the running dispatches, innermost last. Kept between dispatches, so a
    // dispatch makes no list of its own once dispatches have gone as deep before.
    std::vector<Held> _held;
};
