// Fuzz target: the PNG decoder on arbitrary bytes. A picture it returns is within the size limit and
// holds exactly its pixels.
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Image image = engine::decodePng(std::vector<unsigned char>(data, data + size));
    if (image.empty()) return 0;
    if (image.width > engine::kMaxPictureSide || image.height > engine::kMaxPictureSide ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
        std::abort();
    return 0;
}
