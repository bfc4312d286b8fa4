// Named game event.
#include "app/KZEvent.h"

// Copies the name into the event but keeps just the payload pointer, which the destructor leaves
// alone.
KZEvent::KZEvent(const std::string& eventName, void* payload) : name(eventName), data(payload) {}

KZEvent::KZEvent(std::string& eventName, void* payload) : name(eventName), data(payload) {}

KZEvent::KZEvent(const char* eventName, void* payload) : name(eventName), data(payload) {}
