// PNG pictures to and from Image through libpng (which builds with the NDK as well).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

/// Decodes a PNG file held in memory (any colour type, converted to RGBA); empty on failure.
Image decodePng(const std::vector<unsigned char>& bytes);
/// Writes image as an RGBA PNG file; false on failure.
bool savePng(const Image& image, const std::string& path);

}  // namespace engine
