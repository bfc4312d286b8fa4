// One registration of a game-event handler: the target object and its member-function handler.
#pragma once

#include "app/KZObject.h"

class KZEvent;

/// A handler: a member function of the target's class, converted to a member of engine::Ref so
/// that one type holds every handler. It keeps the full member-function pointer, so a virtual
/// handler still dispatches on the target's dynamic type.
using KZEventHandler = void (engine::Ref::*)(KZEvent*);

/// Converts a handler of class T (which derives from engine::Ref once) to the stored form.
template <typename T>
KZEventHandler kzEventHandler(void (T::*handler)(KZEvent*)) {
    return static_cast<KZEventHandler>(handler);
}

class KZEventListener : public KZObject {
public:
    KZEventListener(engine::Ref* target, KZEventHandler handler);
    ~KZEventListener() override = default;

    engine::Ref* getTarget() const { return target; }
    KZEventHandler getHandler() const { return handler; }
    /// Calls the handler on the target unless the registration has been removed.
    void invoke(KZEvent* event);
    /// Marks the registration dead (the dispatcher is going away): a dispatch still holding this
    /// record no longer calls it.
    void detach() { removed = true; }
    bool isDetached() const { return removed; }

private:
    engine::Ref* target;  // not retained
    KZEventHandler handler;
    bool removed = false;
};
