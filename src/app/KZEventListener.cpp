// One game-event registration.
#include "app/KZEventListener.h"

// Stores one target and handler pair and calls it until the record is detached.
KZEventListener::KZEventListener(engine::Ref* eventTarget, KZEventHandler eventHandler)
    : target(eventTarget), handler(eventHandler) {}

void KZEventListener::invoke(KZEvent* event) {
    if (removed || !target || !handler) return;
    (target->*handler)(event);
}
