// libpng's simplified API: it expands palettes, grey and 16-bit channels to 8-bit RGBA for us.
#include "engine/render/decode/PngCodec.h"

#include <png.h>

#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Whether every chunk up to the end chunk lies within the bytes. libpng allocates what a chunk's
// header claims before it reads the chunk (with only a warning when that is beyond its own limit):
// a 98-byte file claiming a 1.9 GB text chunk took 1.9 GB. A chunk that runs past the end of the
// bytes cannot be read anyway.
bool chunksFit(const std::vector<unsigned char>& bytes) {
    constexpr std::size_t kSignature = 8, kHeader = 8, kChecksum = 4;
    for (std::size_t at = kSignature; at + kHeader <= bytes.size();) {
        const std::size_t length = std::size_t{bytes[at]} << 24 | std::size_t{bytes[at + 1]} << 16 |
                                   std::size_t{bytes[at + 2]} << 8 | bytes[at + 3];
        const std::size_t left = bytes.size() - at - kHeader;
        if (length + kChecksum > left) return false;
        if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) return true;
        at += kHeader + length + kChecksum;
    }
    return true;  // a file cut short between chunks is libpng's to tell
}

}  // namespace

Image decodePng(const std::vector<unsigned char>& bytes, std::size_t maxBytes) {
    if (bytes.empty()) return Image();
    if (!chunksFit(bytes)) {
        log("PngCodec: a chunk runs past the end of the file");
        return Image();
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        log("PngCodec: %s", png.message);
        return Image();
    }
    if (png.width == 0 || png.height == 0 || png.width > kMaxPictureSide || png.height > kMaxPictureSide) {
        log("PngCodec: refusing a %ux%u picture", png.width, png.height);
        png_image_free(&png);
        return Image();
    }
    const std::size_t pixelBytes = std::size_t{png.width} * png.height * 4;
    if (pixelBytes > maxBytes) {
        log("PngCodec: refusing a %ux%u picture: %zu bytes of pixels, %zu left", png.width, png.height,
            pixelBytes, maxBytes);
        png_image_free(&png);
        return Image();
    }
    png.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        log("PngCodec: %s", png.message);
        png_image_free(&png);
        return Image();
    }
    return image;
}

bool savePng(const Image& image, const std::string& path) {
    if (image.empty()) return false;
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr)) {
        log("PngCodec: cannot save \"%s\": %s", path.c_str(), png.message);
        return false;
    }
    return true;
}

}  // namespace engine
