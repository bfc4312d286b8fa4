// KZMemory: allocation, copy and resizing of one block.
#include "KZEngine/KZMemory.h"

#include <algorithm>
#include <cstring>

#include "KZEngine/KZAllocator.h"

// Manages one heap block obtained from KZAllocator and released by the destructor. Both resizing
// methods replace the block, so a pointer taken from buffer earlier must be fetched again
// afterwards.
KZMemory::KZMemory(uint32_t size)
    : buffer(static_cast<unsigned char*>(KZAllocator::alloc(size))), len(size) {}

KZMemory::~KZMemory() {
    KZAllocator::dealloc(buffer);
    buffer = nullptr;
    len = 0;
}

void KZMemory::copy(const void* src, uint32_t n) {
    if (!buffer || !src) return;
    std::memcpy(buffer, src, std::min(n, len));
}

void KZMemory::realloc(uint32_t size, bool keep) {
    if (keep) {
        auto* fresh = static_cast<unsigned char*>(KZAllocator::alloc(size));
        // Copying must precede the release of the old block; shrinking from 100 to 40 bytes copies
        // 40.
        if (fresh && buffer) std::memcpy(fresh, buffer, std::min(len, size));
        KZAllocator::dealloc(buffer);
        buffer = fresh;
    } else {
        // Nothing is kept here, so the old block can go before the new one is requested.
        KZAllocator::dealloc(buffer);
        buffer = static_cast<unsigned char*>(KZAllocator::alloc(size));
    }
    len = size;
}

void KZMemory::enlarge(uint32_t n) {
    auto* fresh = static_cast<unsigned char*>(KZAllocator::alloc(std::size_t(len) + n));
    if (fresh && buffer) std::memcpy(fresh, buffer, len);
    KZAllocator::dealloc(buffer);
    buffer = fresh;
    len += n;
}
