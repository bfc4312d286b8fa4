// Repeating-key XOR over byte arrays, and files of such data in the writable directory.
#pragma once

#include <string>

class KZByteArray;

class KZEncryptHelper {
public:
    KZEncryptHelper() = default;
    virtual ~KZEncryptHelper() = default;

    /// Scrambles data and writes its readable bytes to <writable>/name; nothing when the file
    /// cannot be opened.
    virtual void encodeToFile(const std::string& name, KZByteArray* data, KZByteArray* key);
    /// Unscrambles data in place (the same XOR as encode); returns data.
    virtual KZByteArray* decode(KZByteArray* data, KZByteArray* key);
    /// Reads <writable>/name whole and unscrambles it into a new little-endian array the caller
    /// owns; null when the file is missing or cannot be read whole.
    virtual KZByteArray* decodeWithFile(const std::string& name, KZByteArray* key);

    /// XORs data's first readableBytes() bytes (from the block's start) with the key's readable
    /// bytes, repeated; a key without readable bytes changes nothing. Returns data.
    KZByteArray* encode(KZByteArray* data, KZByteArray* key);

private:
    static std::string pathFor(const std::string& name);
};
