// zlib/gzip decompression bounded by the size the caller expects.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

struct InflateResult {
    bool ok = false;
    bool exceededLimit = false;
    std::vector<unsigned char> data;
};

/// One inflate accepting both gzip and zlib headers. ok=false on a corrupt or truncated stream.
/// Never produces more than limit bytes: if the stream holds more, data has the first limit bytes,
/// exceededLimit=true, ok=true.
InflateResult inflateData(const unsigned char* in, size_t len, size_t limit);

}  // namespace engine
