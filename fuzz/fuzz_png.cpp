// Fuzz target: the PNG decoder on arbitrary bytes. A picture it returns is within the size and byte
// limits and holds exactly its pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/decode/PngCodec.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Broken pictures log a line each; millions of them would only bury a crash report.
    engine::setLogToStderr(false);
    return 0;
}

// Pictures of more pixels are refused by the decoder's byte limit (the texture cache's check): a
// 98-byte file may claim 8192 x 8192 pixels, and 256 MB at every such input, freed into the address
// sanitizer's quarantine, soon fills the fuzzer's memory limit. Every decoding path is reached by
// smaller pictures.
constexpr size_t kMostPixelBytes = size_t{64} << 20;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Image image = engine::decodePng(std::vector<unsigned char>(data, data + size), kMostPixelBytes);
    if (image.empty()) return 0;
    if (image.width > engine::kMaxPictureSide || image.height > engine::kMaxPictureSide ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4 ||
        image.rgba.size() > kMostPixelBytes)
        std::abort();
    return 0;
}
