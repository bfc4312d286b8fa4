// Heap blocks for the byte buffers.
#pragma once

#include <cstddef>

class KZAllocator {
public:
    /// A block of `size` bytes from the process heap (malloc).
    static void* alloc(std::size_t size);
    /// Returns a block from alloc to the heap (free); null is ignored.
    static void dealloc(void* block);
};
