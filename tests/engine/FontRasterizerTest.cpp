// TTF text through FreeType: a real font draws its line, and a font whose metrics are damaged gives
// an empty line rather than a crash or a huge allocation.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/render/decode/FontRasterizer.h"

namespace {

std::vector<unsigned char> dejaVu() {
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// Sets the ascender and descender of the font's horizontal header (big-endian, 4 bytes into it).
void setLineMetrics(std::vector<unsigned char>& font, int16_t ascender, int16_t descender) {
    const unsigned tables = font[4] << 8 | font[5];
    for (unsigned i = 0; i < tables; ++i) {
        const unsigned char* entry = &font[12 + 16 * i];
        if (std::memcmp(entry, "hhea", 4) != 0) continue;
        const size_t at = static_cast<size_t>(entry[8]) << 24 | entry[9] << 16 | entry[10] << 8 | entry[11];
        font[at + 4] = static_cast<unsigned char>(ascender >> 8);
        font[at + 5] = static_cast<unsigned char>(ascender);
        font[at + 6] = static_cast<unsigned char>(descender >> 8);
        font[at + 7] = static_cast<unsigned char>(descender);
        return;
    }
    FAIL() << "no hhea table";
}

TEST(FontRasterizer, DrawsALineAsHighAsTheFont) {
    std::vector<unsigned char> font = dejaVu();
    ASSERT_FALSE(font.empty()) << "fonts-dejavu-core is not installed";
    auto rasterizer = engine::FontRasterizer::create(font, 24);
    ASSERT_TRUE(rasterizer);
    engine::Image line = rasterizer->renderLine("12345 m");
    EXPECT_GT(line.width, 50);
    EXPECT_GE(line.height, 24);
    EXPECT_EQ(line.rgba.size(), static_cast<size_t>(line.width) * line.height * 4);
}

TEST(FontRasterizer, DamagedLineMetricsGiveAnEmptyLine) {
    std::vector<unsigned char> font = dejaVu();
    ASSERT_FALSE(font.empty()) << "fonts-dejavu-core is not installed";
    setLineMetrics(font, 5393, 8977);  // a descender above the ascender: a line of negative height
    auto rasterizer = engine::FontRasterizer::create(font, 24);
    if (!rasterizer) return;  // refusing the font outright is just as sound
    EXPECT_TRUE(rasterizer->renderLine("12345 m").empty());
}

}  // namespace
