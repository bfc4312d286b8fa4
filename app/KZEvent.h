// A named game event with a pointer-sized payload; created with new, deleted by the dispatcher.
#pragma once

#include <cstdint>
#include <string>

#include "app/KZObject.h"

class KZEventDispatcher;

class KZEvent : public KZObject {
public:
    KZEvent(const std::string& name, void* data);
    KZEvent(std::string& name, void* data);
    /// From a name constant (the event names are): the name is made once, not via a temporary.
    KZEvent(const char* name, void* data);
    ~KZEvent() override = default;

    const std::string& getName() const { return name; }
    void* getData() const { return data; }
    /// The payload read as the small integer most events carry.
    int getIntData() const { return static_cast<int>(reinterpret_cast<intptr_t>(data)); }
    /// The dispatcher delivering the event; null before delivery.
    KZEventDispatcher* getDispatcher() const { return dispatcher; }

    /// A small integer stored in the payload pointer.
    static void* intPayload(int value) { return reinterpret_cast<void*>(static_cast<intptr_t>(value)); }

private:
    friend class KZEventDispatcher;
    const std::string name;
    KZEventDispatcher* dispatcher = nullptr;
    void* data = nullptr;
};
