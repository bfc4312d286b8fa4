// PNG pictures to and from Image through libpng (which builds with the NDK as well).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

/// Decodes a PNG file held in memory (any colour type, converted to RGBA); empty on failure, and
/// for a picture whose pixels would take more than maxBytes (refused before they are allocated).
Image decodePng(const std::vector<unsigned char>& bytes, std::size_t maxBytes = SIZE_MAX);
/// Writes image as an RGBA PNG file; false on failure.
bool savePng(const Image& image, const std::string& path);

}  // namespace engine
