/*
 * Draws text in two ways. A Label gathers its settings into a key, and the shared cache returns
 * the texture for that key, rendering it on first use from a cached font; drawing is then a single
 * tinted quad. A LabelAtlas renders nothing in advance: it cuts one cell per character from a
 * picture and draws a quad for each. Both set their content size when the text changes.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <tuple>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/decode/FontRasterizer.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {

// Holds all the inputs that shape the rendered pixels, so labels equal in these seven fields share
// one texture. Colour and opacity stay out because they are applied when drawing.
struct TextKey {
    std::string font;
    int size;
    std::string text;
    int boxW, boxH, hAlign, vAlign;
    bool operator<(const TextKey& o) const {
        return std::tie(font, size, text, boxW, boxH, hAlign, vAlign) <
               std::tie(o.font, o.size, o.text, o.boxW, o.boxH, o.hAlign, o.vAlign);
    }
};

// Fonts and rendered texts are shared by every label: each string is rendered once.
struct TextCaches {
    std::map<std::pair<std::string, int>, std::unique_ptr<FontRasterizer>> fonts;
    std::map<TextKey, Texture2D*> texts;
    ~TextCaches() { purge(); }
    // Gives back only the cache's own reference to each texture; labels release theirs in their
    // destructor.
    void purge() {
        for (auto& t : texts)
            if (t.second) t.second->release();
        texts.clear();
        fonts.clear();
    }
};

TextCaches& caches() {
    static TextCaches c;
    return c;
}

// Returns a pointer the cache owns, valid until the next purge. A font that fails to load is
// stored as null, so later requests neither read the file nor warn again before a purge.
const FontRasterizer* fontFor(const std::string& file, int size) {
    auto key = std::make_pair(file, size);
    auto found = caches().fonts.find(key);
    if (found != caches().fonts.end()) return found->second.get();
    std::vector<unsigned char> bytes;
    std::unique_ptr<FontRasterizer> font;
    if (FileUtils::getInstance()->getFileData(file, bytes))
        font = FontRasterizer::create(std::move(bytes), size);
    if (!font) warn("Label: cannot open font \"%s\"", file.c_str());
    return (caches().fonts[key] = std::move(font)).get();
}

// Copies line into canvas with its top-left corner at (x, y); what falls outside is cut off.
void place(const Image& line, Image& canvas, int x, int y) {
    const int x0 = std::max(0, x), x1 = std::min(canvas.width, x + line.width);
    if (x1 <= x0) return;
    for (int row = std::max(0, y); row < std::min(canvas.height, y + line.height); ++row)
        std::copy_n(line.pixel(x0 - x, row - y), (x1 - x0) * 4, canvas.pixel(x0, row));
}

// Returns a borrowed texture, or null when the text is empty or the font is unavailable. Those two
// cases return before anything is stored under the key.
Texture2D* renderText(const TextKey& key) {
    auto found = caches().texts.find(key);
    if (found != caches().texts.end()) return found->second;
    const FontRasterizer* font = fontFor(key.font, key.size);
    if (!font || key.text.empty()) return nullptr;

    std::vector<Image> lines;
    std::stringstream stream(key.text);
    std::string line;
    int width = 0;
    while (std::getline(stream, line)) {
        lines.push_back(font->renderLine(line));
        width = std::max(width, lines.back().width);
    }
    // getline reports no empty line after a final newline, so it is added here: "a\n" counts as
    // two lines and is two line skips high.
    if (key.text.back() == '\n') lines.emplace_back();
    int skip = font->lineSkip();
    // At least one pixel, so a box fitted to the text has a height even if the skip is zero.
    int textHeight = std::max(1, static_cast<int>(lines.size()) * skip);
    int boxW = key.boxW > 0 ? key.boxW : std::max(1, width);
    int boxH = key.boxH > 0 ? key.boxH : textHeight;

    Image canvas(boxW, boxH);
    // Sets only the three colour bytes of each pixel to white; the alpha byte is left as the image
    // was created.
    for (std::size_t p = 0; p < canvas.rgba.size(); p += 4)
        canvas.rgba[p] = canvas.rgba[p + 1] = canvas.rgba[p + 2] = 255;
    int top = 0;
    // The offset goes negative when the text is taller than the box: a 40 high box with 60 of
    // centred text starts at -10, and place cuts off what sticks out at both ends.
    if (key.vAlign == static_cast<int>(TextVAlignment::CENTER)) top = (boxH - textHeight) / 2;
    if (key.vAlign == static_cast<int>(TextVAlignment::BOTTOM)) top = boxH - textHeight;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Image& l = lines[i];
        // A blank line has no pixels but still takes up its row, since the offset below is worked
        // out from i.
        if (l.empty()) continue;
        int x = 0;
        if (key.hAlign == static_cast<int>(TextHAlignment::CENTER)) x = (boxW - l.width) / 2;
        if (key.hAlign == static_cast<int>(TextHAlignment::RIGHT)) x = boxW - l.width;
        place(l, canvas, x, top + static_cast<int>(i) * skip);
    }
    Texture2D* texture = Texture2D::createWithImage(std::move(canvas), "<text:" + key.text + ">");
    // The cache's own reference, matched by the release in purge.
    if (texture) texture->retain();
    // A null texture is stored as well, so a failed creation is not repeated until the cache is
    // purged.
    caches().texts[key] = texture;
    return texture;
}

}  // namespace

void purgeLabelCaches() {
    caches().purge();
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new Label();
    label->init();
    label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    label->_fontFile = fontFile;
    label->_fontSize = fontSize;
    label->_dimensions = dimensions;
    label->_hAlignment = hAlignment;
    label->_vAlignment = vAlignment;
    label->_text = text;
    // Must follow the assignments above, because refresh builds its key from them.
    label->refresh();
    label->autorelease();
    return label;
}

Label::~Label() {
    if (_texture) _texture->release();
}

void Label::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    refresh();
}

// The alpha becomes the node's opacity, so it also fades the label's children.
void Label::setTextColor(const Color4B& color) {
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
}

void Label::refresh() {
    // The font size is rounded and the box is truncated: size 23.6 asks for 24, while a box 100.9
    // wide becomes 100.
    TextKey key{_fontFile,
                static_cast<int>(std::lround(_fontSize)),
                _text,
                static_cast<int>(_dimensions.width),
                static_cast<int>(_dimensions.height),
                static_cast<int>(_hAlignment),
                static_cast<int>(_vAlignment)};
    assignRef(_texture, renderText(key));
    // Without a texture the label takes the requested box as its size, which is zero for a label
    // that fits its text.
    if (_texture)
        setContentSize(_texture->getContentSize());
    else
        setContentSize(_dimensions);
}

void Label::draw(Renderer* renderer, const AffineTransform& transform, uint8_t opacity) {
    if (!_texture || opacity == 0) return;
    QuadCommand quad;
    makeTexturedQuad(quad, _texture, Rect(Vec2::ZERO, _contentSize),
                     Rect(Vec2::ZERO, _texture->getContentSize()), transform, _color, opacity);
    renderer->drawQuad(quad);
}

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, int startCharMap) {
    auto* label = new LabelAtlas();
    label->init();
    label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    assignRef(label->_texture, TextureCache::getInstance()->addImage(charMapFile));
    label->_itemWidth = itemWidth;
    label->_itemHeight = itemHeight;
    label->_startChar = startCharMap;
    // Comes after the item sizes are set, because the content size is computed from them.
    label->setString(text);
    label->autorelease();
    return label;
}

LabelAtlas::~LabelAtlas() {
    if (_texture) _texture->release();
}

// Counts bytes, including those the strip has no glyph for, so five characters 16 wide give a
// width of 80.
void LabelAtlas::setString(const std::string& text) {
    _text = text;
    setContentSize(Size(static_cast<float>(_itemWidth * static_cast<int>(text.size())),
                        static_cast<float>(_itemHeight)));
}

void LabelAtlas::draw(Renderer* renderer, const AffineTransform& transform, uint8_t opacity) {
    if (!_texture || opacity == 0 || _itemWidth <= 0 || _itemHeight <= 0) return;
    // Only whole cells count: a picture 100 wide with items 16 wide has 6 columns. Returning when
    // there are none also keeps the division by columns below valid.
    int columns = _texture->getPixelsWide() / _itemWidth;
    int rows = _texture->getPixelsHigh() / _itemHeight;
    if (columns <= 0 || rows <= 0) return;
    for (std::size_t i = 0; i < _text.size(); ++i) {
        // The unsigned cast keeps bytes above 127 positive. With a start of 48, the character '7'
        // (code 55) gives index 7.
        int index = static_cast<unsigned char>(_text[i]) - _startChar;
        if (index < 0 || index >= columns * rows) continue;  // a character the strip does not hold
        // Cells run left to right, then by row: index 13 with 10 columns is column 3 of row 1.
        Rect glyph(static_cast<float>((index % columns) * _itemWidth),
                   static_cast<float>((index / columns) * _itemHeight), static_cast<float>(_itemWidth),
                   static_cast<float>(_itemHeight));
        // Placed by position in the text, so a skipped character leaves a gap one item wide.
        Rect local(static_cast<float>(i) * _itemWidth, 0.f, static_cast<float>(_itemWidth),
                   static_cast<float>(_itemHeight));
        QuadCommand quad;
        makeTexturedQuad(quad, _texture, local, glyph, transform, _color, opacity);
        renderer->drawQuad(quad);
    }
}

}  // namespace engine
