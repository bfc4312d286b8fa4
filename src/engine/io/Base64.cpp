// Base64 decoding that skips whitespace and never grows past the caller's bound.
#include "engine/io/Base64.h"

namespace engine {

namespace {

// 0..63 for alphabet characters, -1 invalid, -2 whitespace, -3 padding.
int classify(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') return -2;
    if (c == '=') return -3;
    return -1;
}

}  // namespace

bool base64Decode(const char* in, size_t len, std::vector<unsigned char>& out, size_t maxOut,
                  bool* truncated) {
    out.clear();
    if (truncated) *truncated = false;
    // Reserve from the input length (3 bytes per 4 characters), never more than the bound.
    size_t estimate = len / 4 * 3 + 3;
    out.reserve(estimate < maxOut ? estimate : maxOut);

    unsigned accum = 0;
    int bits = 0;
    bool padded = false;
    for (size_t i = 0; i < len; ++i) {
        int v = classify(static_cast<unsigned char>(in[i]));
        if (v == -2) continue;
        if (v == -1) return false;
        if (v == -3) {
            padded = true;
            continue;
        }
        if (padded) return false;  // data after padding
        accum = (accum << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            if (out.size() >= maxOut) {
                if (truncated) *truncated = true;
                return true;
            }
            out.push_back(static_cast<unsigned char>((accum >> bits) & 0xFF));
        }
    }
    return true;
}

}  // namespace engine
