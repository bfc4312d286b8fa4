// The operations of a game-event dispatcher.
#pragma once

#include <string>

#include "app/KZEventListener.h"

class KZIEventDispatcher {
public:
    virtual ~KZIEventDispatcher() = default;
    /// Registers handler of target for name (ignored when exactly that registration exists).
    virtual void addEventListener(const std::string& name, engine::Ref* target, KZEventHandler handler) = 0;
    /// Delivers event to every handler of its name, then deletes it.
    virtual void dispatchEvent(KZEvent* event) = 0;
    /// Removes every registration for name.
    virtual void removeEventListener(const std::string& name) = 0;
    /// Removes every registration of target, under any name.
    virtual void removeEventListener(engine::Ref* target) = 0;
    /// Removes target's registrations for name.
    virtual void removeEventListener(const std::string& name, engine::Ref* target) = 0;
    /// Whether name has at least one registration.
    virtual bool hasEventListener(const std::string& name) = 0;
};
