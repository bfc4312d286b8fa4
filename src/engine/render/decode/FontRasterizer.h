// One TTF font at one pixel size, drawing lines of UTF-8 text through FreeType (which builds with
// the NDK as well): white glyphs whose alpha is their coverage, on a transparent line.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

class FontRasterizer {
public:
    /// The font in fontFile's bytes at pixelSize; null (and a log line) when FreeType cannot read it.
    static std::unique_ptr<FontRasterizer> create(std::vector<unsigned char> fontFile, int pixelSize);
    ~FontRasterizer();
    FontRasterizer(const FontRasterizer&) = delete;
    FontRasterizer& operator=(const FontRasterizer&) = delete;

    /// Distance between the tops of two lines, in pixels.
    int lineSkip() const { return _lineSkip; }
    /// One line of text: as wide as its glyphs reach, as high as the font; empty for empty text.
    Image renderLine(const std::string& utf8) const;

private:
    struct Face;
    explicit FontRasterizer(std::unique_ptr<Face> face);
    std::unique_ptr<Face> _face;
    int _ascent = 0;
    int _height = 0;
    int _lineSkip = 0;
};

}  // namespace engine
