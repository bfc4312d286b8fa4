// Base64 decoding bounded by the size the caller expects.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

/// Decodes standard Base64, skipping ASCII whitespace anywhere. Returns false on an invalid character.
/// Never produces more than maxOut bytes (stops there, sets *truncated if given).
bool base64Decode(const char* in, size_t len, std::vector<unsigned char>& out, size_t maxOut,
                  bool* truncated = nullptr);

}  // namespace engine
