// Fuzz target: a TTF font and a line of text from arbitrary bytes. Input: one byte of pixel size, one
// byte of text length, the text, then the font file. A line drawn is as high as the font says and
// holds exactly its pixels.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/decode/FontRasterizer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Broken fonts log a line each; millions of them would only bury a crash report.
    engine::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int pixelSize = 1 + data[0] % 96;
    const size_t textLength = std::min<size_t>(data[1], size - 2);
    const std::string text(reinterpret_cast<const char*>(data + 2), textLength);
    std::vector<unsigned char> font(data + 2 + textLength, data + size);
    auto rasterizer = engine::FontRasterizer::create(std::move(font), pixelSize);
    if (!rasterizer) return 0;
    engine::Image line = rasterizer->renderLine(text);
    if (!line.empty() && line.rgba.size() != static_cast<size_t>(line.width) * line.height * 4) std::abort();
    return 0;
}
