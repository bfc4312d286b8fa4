// KZEncryptHelper: XOR transform and whole-file storage through stdio.
#include "KZEngine/KZEncryptHelper.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <limits>

#include "KZEngine/KZByteArray.h"
#include "engine/platform/FileUtils.h"

// Applies a repeating-key XOR in place and moves such data to and from files in the writable
// directory. Saving scrambles the caller's array and writes it; loading reads a file into a new
// array and runs the same XOR again, so both need the same key bytes.
std::string KZEncryptHelper::pathFor(const std::string& name) {
    return engine::FileUtils::getInstance()->getWritablePath() + name;
}

KZByteArray* KZEncryptHelper::encode(KZByteArray* data, KZByteArray* key) {
    if (!data || !key) return data;
    const unsigned keyLength = key->readableBytes();
    const unsigned length = data->readableBytes();
    if (keyLength == 0 || length == 0) return data;
    auto* bytes = reinterpret_cast<unsigned char*>(data->getBuffer());
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key->getBuffer());
    // With 10 data bytes and a 4-byte key, p takes 0, 4 and 8, and the last pass changes only 2
    // bytes.
    for (unsigned p = 0; p < length; p += keyLength) {
        for (unsigned i = 0; i < keyLength && i < length - p; ++i) bytes[p + i] ^= keyBytes[i];
        if (length - p <= keyLength) break;  // keeps p + keyLength from wrapping
    }
    return data;
}

KZByteArray* KZEncryptHelper::decode(KZByteArray* data, KZByteArray* key) {
    return encode(data, key);
}

void KZEncryptHelper::encodeToFile(const std::string& name, KZByteArray* data, KZByteArray* key) {
    if (!data) return;
    FILE* file = std::fopen(pathFor(name).c_str(), "wb");
    if (!file) return;
    // Runs only once the file is open, so a failed open leaves data untouched; after a successful
    // one the caller's array stays scrambled.
    encode(data, key);
    std::fwrite(data->getBuffer(), 1, data->readableBytes(), file);
    std::fclose(file);
}

KZByteArray* KZEncryptHelper::decodeWithFile(const std::string& name, KZByteArray* key) {
    FILE* file = std::fopen(pathFor(name).c_str(), "rb");
    if (!file) return nullptr;
    // Only a regular file has a length that seeking to its end can measure.
    struct stat info;
    long length = -1;
    if (fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode) && std::fseek(file, 0, SEEK_END) == 0) {
        length = std::ftell(file);
    }
    // The upper bound keeps size + 1 below from wrapping to 0.
    if (length < 0 || static_cast<unsigned long>(length) >= std::numeric_limits<uint32_t>::max() ||
        std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return nullptr;
    }
    const auto size = static_cast<unsigned>(length);
    auto* array = new KZByteArray();
    array->setCapacity(size + 1);
    const std::size_t got = size ? std::fread(array->getBuffer(), 1, size, file) : 0;
    std::fclose(file);
    if (got != size) {
        delete array;
        return nullptr;
    }
    // decode takes its length from the readable bytes, so the writer index must be set first.
    array->setWriterIndex(size);
    // The extra zero byte lies past the writer index, so the XOR skips it.
    array->setUnsignedChar(size, 0);
    decode(array, key);
    array->setOrder(KZ_LITTLE_ENDIAN);
    return array;
}
