// KZAllocator over malloc and free.
#include "KZEngine/KZAllocator.h"

#include <cstdlib>

void* KZAllocator::alloc(std::size_t size) {
    return std::malloc(size);
}

void KZAllocator::dealloc(void* block) {
    std::free(block);
}
