// One owned heap block with its length, the storage of KZByteArray.
#pragma once

#include <cstdint>

class KZMemory {
public:
    /// Allocates `size` bytes (contents undefined).
    explicit KZMemory(uint32_t size);
    virtual ~KZMemory();
    KZMemory(const KZMemory&) = delete;
    KZMemory& operator=(const KZMemory&) = delete;

    /// Copies n bytes from src to the start of the block; never more than the block holds.
    void copy(const void* src, uint32_t n);
    /// Gives the block `size` bytes; with keep the first min(len, size) bytes survive.
    void realloc(uint32_t size, bool keep);
    /// Grows the block by n bytes keeping its contents.
    void enlarge(uint32_t n);

    unsigned char* buffer = nullptr;
    uint32_t len = 0;
};
