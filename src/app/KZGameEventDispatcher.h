// The one process-wide game-event dispatcher every screen, actor and host callback uses.
#pragma once

#include "app/KZEventDispatcher.h"
#include "app/KZSingleton.h"

class KZGameEventDispatcher : public KZEventDispatcher, public KZSingleton<KZGameEventDispatcher> {
public:
    using KZSingleton<KZGameEventDispatcher>::getInstance;
    using KZSingleton<KZGameEventDispatcher>::getInstanceIfExists;
    using KZSingleton<KZGameEventDispatcher>::destroyInstance;

    /// Sends a new event of name with payload (shorthand for dispatchEvent(new KZEvent(...))).
    static void send(const std::string& name, void* data = nullptr);

private:
    friend class KZSingleton<KZGameEventDispatcher>;
    KZGameEventDispatcher() = default;
};
