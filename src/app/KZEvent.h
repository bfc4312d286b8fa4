// A named game event with a pointer-sized payload; created with new, deleted by the dispatcher.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/KZObject.h"

class KZEventDispatcher;

class KZEvent : public KZObject {
public:
    KZEvent(const std::string& name, void* data);
    KZEvent(std::string& name, void* data);
    KZEvent(const char* name, void* data);
    ~KZEvent() override = default;

    // Events come and go all through a run (a letter picked up, rows laid): a deleted event's
    // block is kept for the next one instead of going back to the heap. Game thread only.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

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
    /// The process's one copy of a name: event names are the program's own constants, so each
    /// is made once and every event of that name refers to it.
    static const std::string& sharedName(std::string_view name);

    const std::string& name;
    KZEventDispatcher* dispatcher = nullptr;
    void* data = nullptr;
};
