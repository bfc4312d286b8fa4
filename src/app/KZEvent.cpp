// Named game event.
#include "app/KZEvent.h"

#include <functional>
#include <new>
#include <set>

#include "engine/base/AddressSanitizer.h"

namespace {

// Under AddressSanitizer every event has a block of its own, so an event used after its
// dispatch is still reported.
constexpr bool kKeepBlocks = !ICICLE_ADDRESS_SANITIZER;

// More than dispatches nest: an event handled while another is delivered also finds one.
constexpr std::size_t kSpareBlocks = 8;
void* spareBlocks[kSpareBlocks];
std::size_t spareCount = 0;

}  // namespace

KZEvent::KZEvent(const std::string& eventName, void* payload) : name(sharedName(eventName)), data(payload) {}

KZEvent::KZEvent(std::string& eventName, void* payload) : name(sharedName(eventName)), data(payload) {}

KZEvent::KZEvent(const char* eventName, void* payload) : name(sharedName(eventName)), data(payload) {}

const std::string& KZEvent::sharedName(std::string_view name) {
    // Kept to the end of the process: a name must outlive its events, whatever goes first at exit.
    static auto* names = new std::set<std::string, std::less<>>();
    auto found = names->find(name);
    if (found == names->end()) found = names->emplace(name).first;
    return *found;
}

void* KZEvent::operator new(std::size_t size) {
    if (kKeepBlocks && size == sizeof(KZEvent) && spareCount > 0) return spareBlocks[--spareCount];
    return ::operator new(size);
}

void KZEvent::operator delete(void* block, std::size_t size) noexcept {
    if (kKeepBlocks && size == sizeof(KZEvent) && spareCount < kSpareBlocks) {
        spareBlocks[spareCount++] = block;
        return;
    }
    ::operator delete(block);
}
