// Glyphs are hinted and anti-aliased; pens advance by the hinted advances, without kerning (the
// labels' look was set without it).
#include "engine/render/decode/FontRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"

namespace engine {

namespace {

// 26.6 fixed point to whole pixels.
long floor26(long v) {
    // Division truncates towards zero, so negatives are rounded away from it by hand: -1 gives -1,
    // -64 gives -1 and -65 gives -2.
    return v >= 0 ? v / 64 : -((-v + 63) / 64);
}
long ceil26(long v) {
    // Adding 63 lifts any fraction to the next pixel: 64 stays 1, while 65 becomes 2.
    return floor26(v + 63);
}

// The code points of utf8; a malformed byte stands for itself, as in Latin-1.
std::vector<char32_t> codePoints(const std::string& utf8) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
        // The shift leaves the lead byte's payload bits: 5, 4 or 3 for one, two or three following
        // bytes. For C3 A9 the lead gives 3, and 3 * 64 + 0x29 is 233.
        char32_t cp = extra == 0 ? byte : byte & (0x3F >> extra);
        // A sequence cut off by the end of the string fails here, before the loop could read past
        // it.
        bool ok = i + extra < utf8.size() || extra == 0;
        for (int k = 1; ok && k <= extra; ++k) {
            auto next = static_cast<unsigned char>(utf8[i + k]);
            ok = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(byte);
            // Only the one byte is consumed, so the bytes after it are decoded afresh and a valid
            // character there is not lost.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) log("FontRasterizer: FreeType cannot start");
        return l;
    }();
    return lib;
}

}  // namespace

struct FontRasterizer::Face {
    std::vector<unsigned char> file;  // FreeType reads the face from these bytes for its whole life
    FT_Face face = nullptr;
    // This body runs before the members are destroyed, so the face is closed while its bytes still
    // exist.
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

FontRasterizer::FontRasterizer(std::unique_ptr<Face> face) : _face(std::move(face)) {}
// Defined here because deleting a Face through unique_ptr needs the complete type.
FontRasterizer::~FontRasterizer() = default;

std::unique_ptr<FontRasterizer> FontRasterizer::create(std::vector<unsigned char> fontFile, int pixelSize) {
    if (!library() || fontFile.empty() || pixelSize <= 0) return nullptr;
    auto face = std::make_unique<Face>();
    face->file = std::move(fontFile);
    // The bytes are moved into face first, so FreeType gets the address they keep. The size is in
    // 1/64 points, and a zero resolution means 72 dpi, where a point is a pixel: 20 pixels are
    // passed as 1280. On failure the Face destructor closes whatever was opened.
    if (FT_New_Memory_Face(library(), face->file.data(), static_cast<FT_Long>(face->file.size()), 0,
                           &face->face) != 0 ||
        !FT_IS_SCALABLE(face->face) || FT_Set_Char_Size(face->face, 0, pixelSize * 64, 0, 0) != 0) {
        log("FontRasterizer: cannot read the font");
        return nullptr;
    }
    FT_Face f = face->face;
    // y_scale turns font units into 26.6 pixels; the metrics are then rounded up so that no
    // partial row is lost.
    const FT_Fixed scale = f->size->metrics.y_scale;
    std::unique_ptr<FontRasterizer> font(new FontRasterizer(std::move(face)));
    font->_ascent = static_cast<int>(ceil26(FT_MulFix(f->ascender, scale)));
    font->_height = static_cast<int>(ceil26(FT_MulFix(f->ascender - f->descender, scale)));
    font->_lineSkip = static_cast<int>(ceil26(FT_MulFix(f->height, scale)));
    return font;
}

// Works in two passes: the first renders each glyph, keeps its coverage and finds the line's
// width; the second allocates the picture and merges the glyphs into it.
Image FontRasterizer::renderLine(const std::string& utf8) const {
    auto refused = [] {
        log("FontRasterizer: the font's metrics give a line larger than a picture may be");
        return Image();
    };
    // A damaged font's metrics may ask for any size: a line no picture can hold is refused.
    if (_height <= 0 || _height > kMaxPictureSide || std::abs(_ascent) > kMaxPictureSide) return refused();
    FT_Face f = _face->face;
    struct Glyph {
        int left = 0, top = 0, width = 0, rows = 0;
        std::vector<unsigned char> coverage;
    };
    std::vector<Glyph> glyphs;
    long pen = 0;  // 26.6
    int right = 0;
    for (char32_t cp : codePoints(utf8)) {
        // A character that fails to load is left out and does not move the pen.
        if (FT_Load_Char(f, cp, FT_LOAD_RENDER) != 0) continue;
        // The slot is reused by the next FT_Load_Char, which is why the coverage is copied out
        // below.
        const FT_GlyphSlot slot = f->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        if (std::abs(slot->bitmap_left) > kMaxPictureSide || std::abs(slot->bitmap_top) > kMaxPictureSide ||
            bitmap.width > kMaxPictureSide || bitmap.rows > kMaxPictureSide)
            return refused();
        Glyph g;
        g.left = static_cast<int>(floor26(pen)) + slot->bitmap_left;
        // bitmap_top counts up from the baseline and rows count down from the top: with ascent 15
        // and top 12 the glyph starts at row 3.
        g.top = _ascent - slot->bitmap_top;
        g.width = static_cast<int>(bitmap.width);
        // A glyph without width, such as a space, gets no rows, so the copy below never indexes
        // its empty coverage.
        g.rows = g.width > 0 ? static_cast<int>(bitmap.rows) : 0;
        g.coverage.resize(static_cast<std::size_t>(g.width) * g.rows);
        // Source rows lie pitch bytes apart, which may differ from the width; the copy is packed.
        for (int row = 0; row < g.rows; ++row)
            std::copy_n(bitmap.buffer + static_cast<long>(row) * bitmap.pitch, g.width,
                        &g.coverage[row * g.width]);
        pen += slot->advance.x;
        if (std::abs(pen) > 64L * kMaxPictureSide) return refused();
        // Takes in both the ink and the pen, so an overhanging last glyph is not cut and trailing
        // spaces still widen the line.
        right = std::max({right, g.left + g.width, static_cast<int>(ceil26(pen))});
        glyphs.push_back(std::move(g));
    }
    if (glyphs.empty() || right <= 0) return Image();
    if (right > kMaxPictureSide) return refused();
    Image line(right, _height);
    // Colour is white throughout; the glyph shapes are held in alpha alone.
    for (std::size_t p = 0; p < line.rgba.size(); p += 4)
        line.rgba[p] = line.rgba[p + 1] = line.rgba[p + 2] = 255;
    for (const Glyph& g : glyphs) {
        for (int row = 0; row < g.rows; ++row) {
            const int y = g.top + row;
            // Ink above, below or beside the line's box is clipped, for instance a first glyph
            // that starts left of the pen.
            if (y < 0 || y >= line.height) continue;
            for (int col = 0; col < g.width; ++col) {
                const int x = g.left + col;
                if (x < 0 || x >= line.width) continue;
                uint8_t& alpha = line.pixel(x, y)[3];
                alpha =
                    std::max(alpha, g.coverage[row * g.width + col]);  // overlaps keep the stronger coverage
            }
        }
    }
    return line;
}

}  // namespace engine
