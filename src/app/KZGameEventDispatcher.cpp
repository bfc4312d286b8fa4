// The process-wide game-event dispatcher.
#include "app/KZGameEventDispatcher.h"

void KZGameEventDispatcher::send(const std::string& name, void* data) {
    getInstance()->dispatchEvent(new KZEvent(name, data));
}
