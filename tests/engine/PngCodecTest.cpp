// PNG decoding through libpng: every colour type comes out as straight RGBA, and broken or
// oversized files give an empty picture rather than a crash or a huge allocation.
#include <gtest/gtest.h>

#include <png.h>
#include <zlib.h>

#include <cstring>
#include <vector>

#include "engine/render/decode/PngCodec.h"
#include "tests/support/Harness.h"

namespace {

// A 2x1 PNG in format holding the given samples (one or more bytes a pixel, as format says).
std::vector<unsigned char> encode(png_uint_32 format, const std::vector<unsigned char>& samples,
                                  const std::vector<unsigned char>& colormap = {}) {
    png_image png;
    // The libpng simplified API needs its opaque pointer to be null before a write starts, and
    // zeroing the whole struct sees to that.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = 2;
    png.height = 1;
    png.format = format;
    // Counts four bytes an entry, so a colour map must be given as RGBA: 8 bytes make 2 entries,
    // and no map makes 0.
    png.colormap_entries = static_cast<png_uint_32>(colormap.size() / 4);
    png_alloc_size_t size = 0;
    // The first pass only measures. A row stride of 0 lets libpng work out the stride from the
    // width and format.
    png_image_write_get_memory_size(png, size, 0, samples.data(), 0,
                                    colormap.empty() ? nullptr : colormap.data());
    std::vector<unsigned char> bytes(size);
    EXPECT_TRUE(png_image_write_to_memory(&png, bytes.data(), &size, 0, samples.data(), 0,
                                          colormap.empty() ? nullptr : colormap.data()))
        << png.message;
    // The write sets size to the bytes it really used, so anything left over at the end of the
    // buffer is cut off.
    bytes.resize(size);
    return bytes;
}

TEST(PngCodec, EveryColourTypeDecodesToStraightRgba) {
    struct Case {
        const char* name;
        std::vector<unsigned char> file;
        std::vector<unsigned char> rgba;  // both pixels
    };
    // Transparent pixels must keep their colour: grey 90 with alpha 0 comes back as 90, 90, 90, 0,
    // not as black. The palette case stores index 1 before index 0, so the second entry, the blue
    // one, is expected first.
    const Case cases[] = {
        {"grey", encode(PNG_FORMAT_GRAY, {0, 200}), {0, 0, 0, 255, 200, 200, 200, 255}},
        {"grey and alpha", encode(PNG_FORMAT_GA, {90, 0, 255, 128}), {90, 90, 90, 0, 255, 255, 255, 128}},
        {"rgb", encode(PNG_FORMAT_RGB, {10, 20, 30, 40, 50, 60}), {10, 20, 30, 255, 40, 50, 60, 255}},
        {"rgba", encode(PNG_FORMAT_RGBA, {1, 2, 3, 4, 250, 251, 252, 253}), {1, 2, 3, 4, 250, 251, 252, 253}},
        {"palette with alpha",
         encode(PNG_FORMAT_RGBA_COLORMAP, {1, 0}, {255, 0, 0, 255, 0, 0, 255, 100}),
         {0, 0, 255, 100, 255, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Image image = engine::decodePng(c.file);
        ASSERT_EQ(image.width, 2);
        ASSERT_EQ(image.height, 1);
        EXPECT_EQ(image.rgba, c.rgba);
    }
}

// Sets the width and height in a PNG's header and mends the header's checksum.
void claimSize(std::vector<unsigned char>& png, png_uint_32 w, png_uint_32 h) {
    // The width starts at byte 16, after the 8-byte signature and the chunk's length and type, and
    // the height follows at 20. Both are stored high byte first, so 100000 is written as 00 01 86
    // A0.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<unsigned char>(w >> (24 - 8 * i));
        png[20 + i] = static_cast<unsigned char>(h >> (24 - 8 * i));
    }
    // Covers bytes 12 to 28, the 4-byte type and 13 bytes of header data, and the sum goes right
    // after them at 29. With a stale checksum the file could be refused for that instead of for
    // its size.
    const uLong crc = crc32(0, &png[12], 17);  // chunk type and data
    for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
}

TEST(PngCodec, BrokenOrOversizedFilesGiveNoPicture) {
    const std::vector<unsigned char> good = encode(PNG_FORMAT_RGB, {10, 20, 30, 40, 50, 60});
    // Cuts off the 12-byte end chunk and the last 8 bytes of the chunk before it.
    std::vector<unsigned char> truncated(good.begin(), good.end() - 20);
    std::vector<unsigned char> huge = good;
    claimSize(huge, 100000, 100000);
    std::vector<unsigned char> wide = good;
    // One past the limit on one side with a height of 1, so the side is too long although the
    // picture has few pixels.
    claimSize(wide, engine::kMaxPictureSide + 1, 1);
    std::vector<unsigned char> garbled = good;
    garbled[40] ^= 0xFF;  // inside the compressed pixels
    const std::vector<unsigned char> text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    for (const auto& bytes : {std::vector<unsigned char>(), text, truncated, huge, wide, garbled}) {
        SCOPED_TRACE(bytes.size());
        EXPECT_TRUE(engine::decodePng(bytes).empty());
    }
}

TEST(PngCodec, SavedPictureReadsBackTheSame) {
    // Six pixels make 24 bytes, and the largest value is 23 * 11 = 253, so no value wraps or
    // repeats. The alphas differ too, which shows that partly transparent pixels survive saving.
    engine::Image image(3, 2);
    for (std::size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<uint8_t>(i * 11);
    const std::string dir = harness::makeTempDir();
    const std::string path = dir + "/saved.png";
    ASSERT_TRUE(engine::savePng(image, path));
    FILE* f = std::fopen(path.c_str(), "rb");
    std::vector<unsigned char> bytes;
    // An int is needed to tell EOF from a byte of 0xFF.
    for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<unsigned char>(c));
    std::fclose(f);
    EXPECT_EQ(engine::decodePng(bytes).rgba, image.rgba);
    // Saving into a folder that does not exist has to report failure.
    EXPECT_FALSE(engine::savePng(image, dir + "/no/such/folder/x.png"));
    harness::removeTree(dir);
}

}  // namespace
