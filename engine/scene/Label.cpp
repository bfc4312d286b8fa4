/*
 * Turns strings into textured quads in two ways. Label renders a whole string with SDL_ttf into
 * one texture, which renderText keeps in a shared cache keyed by font, size, text, box and
 * alignment; refresh fetches that texture when the text changes and draw tints it. LabelAtlas
 * renders no text: at draw time it cuts fixed-size cells out of an image, one quad per character.
 * The caches hold their fonts and texture references until purgeLabelCaches or program exit
 * empties them.
 */
#include "engine/scene/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <tuple>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {

// Colour is not part of the key because texts are rendered white and tinted when drawn. Whatever
// else changes the pixels must be a field here and in both std::tie lists, or two different texts
// would share one texture.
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
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    std::map<TextKey, Texture2D*> texts;
    ~TextCaches() { purge(); }
    // Empties both maps after giving up their contents, so the destructor's later call has nothing
    // to release twice.
    void purge() {
        for (auto& t : texts) t.second->release();
        texts.clear();
        for (auto& f : fonts)
            if (f.second) TTF_CloseFont(f.second);
        fonts.clear();
    }
};

TextCaches& caches() {
    static TextCaches c;
    return c;
}

// A font that cannot be opened is stored as null, so it is looked up and logged once until the
// next purge. A failed TTF_Init returns before anything is stored, so the next call tries again.
TTF_Font* fontFor(const std::string& file, int size) {
    auto key = std::make_pair(file, size);
    auto found = caches().fonts.find(key);
    if (found != caches().fonts.end()) return found->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("Label: SDL_ttf cannot start: %s", TTF_GetError());
        return nullptr;
    }
    std::string full = FileUtils::getInstance()->fullPathForFilename(file);
    TTF_Font* font = full.empty() ? nullptr : TTF_OpenFont(full.c_str(), size);
    if (!font) log("Label: cannot open font \"%s\"", file.c_str());
    caches().fonts[key] = font;
    return font;
}

// The cache keeps its own reference to the texture it returns; a caller that holds on to it needs
// another, as a purge gives up the cache's.
Texture2D* renderText(const TextKey& key) {
    auto found = caches().texts.find(key);
    if (found != caches().texts.end()) return found->second;
    TTF_Font* font = fontFor(key.font, key.size);
    if (!font || key.text.empty()) return nullptr;

    std::vector<SDL_Surface*> lines;
    std::stringstream stream(key.text);
    std::string line;
    int width = 0;
    while (std::getline(stream, line)) {
        SDL_Color white{255, 255, 255, 255};
        SDL_Surface* s = line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), white);
        if (s) width = std::max(width, s->w);
        lines.push_back(s);
    }
    // std::getline reports no empty line after a final newline, so it is added here: one word and
    // a newline count as two lines and make the text two line skips high.
    if (key.text.back() == '\n') lines.push_back(nullptr);
    int skip = TTF_FontLineSkip(font);
    int textHeight = std::max(1, static_cast<int>(lines.size()) * skip);
    int boxW = key.boxW > 0 ? key.boxW : std::max(1, width);
    int boxH = key.boxH > 0 ? key.boxH : textHeight;

    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, boxW, boxH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    int top = 0;
    // With three lines, a skip of 20 and a box 100 high, the text is 60 high and starts at 20 when
    // centred or at 40 at the bottom. In a box 40 high the bottom start is -20, and the blit cuts
    // off what falls outside.
    if (key.vAlign == static_cast<int>(TextVAlignment::CENTER)) top = (boxH - textHeight) / 2;
    if (key.vAlign == static_cast<int>(TextVAlignment::BOTTOM)) top = boxH - textHeight;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SDL_Surface* s = lines[i];
        if (!s) continue;
        int x = 0;
        if (key.hAlign == static_cast<int>(TextHAlignment::CENTER)) x = (boxW - s->w) / 2;
        if (key.hAlign == static_cast<int>(TextHAlignment::RIGHT)) x = boxW - s->w;
        SDL_Rect dst{x, top + static_cast<int>(i) * skip, s->w, s->h};
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(s, nullptr, canvas, &dst);
        SDL_FreeSurface(s);
    }
    Texture2D* texture = Texture2D::createWithSurface(canvas, "<text:" + key.text + ">");
    if (texture) texture->retain();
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

void Label::setTextColor(const Color4B& color) {
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
}

void Label::refresh() {
    // The font size rounds to the nearest integer, 17.6 to 18, while the box sides lose their
    // fraction, 99.9 to 99. A side of 0 makes renderText fit the box to the text.
    TextKey key{_fontFile,
                static_cast<int>(std::lround(_fontSize)),
                _text,
                static_cast<int>(_dimensions.width),
                static_cast<int>(_dimensions.height),
                static_cast<int>(_hAlignment),
                static_cast<int>(_vAlignment)};
    assignRef(_texture, renderText(key));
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
    // Must follow the item sizes, since setString computes the content size from them.
    label->setString(text);
    label->autorelease();
    return label;
}

LabelAtlas::~LabelAtlas() {
    if (_texture) _texture->release();
}

void LabelAtlas::setString(const std::string& text) {
    _text = text;
    setContentSize(Size(static_cast<float>(_itemWidth * static_cast<int>(text.size())),
                        static_cast<float>(_itemHeight)));
}

void LabelAtlas::draw(Renderer* renderer, const AffineTransform& transform, uint8_t opacity) {
    if (!_texture || opacity == 0 || _itemWidth <= 0 || _itemHeight <= 0) return;
    int columns = _texture->getPixelsWide() / _itemWidth;
    int rows = _texture->getPixelsHigh() / _itemHeight;
    if (columns <= 0 || rows <= 0) return;
    for (std::size_t i = 0; i < _text.size(); ++i) {
        // With a start of 32, 'A' is 65 - 32 = 33, which in 16 columns is column 1 of row 2, both
        // counted from 0. The unsigned cast keeps bytes above 127 from turning negative.
        int index = static_cast<unsigned char>(_text[i]) - _startChar;
        if (index < 0 || index >= columns * rows) continue;  // a character the strip does not hold
        Rect glyph(static_cast<float>((index % columns) * _itemWidth),
                   static_cast<float>((index / columns) * _itemHeight), static_cast<float>(_itemWidth),
                   static_cast<float>(_itemHeight));
        // Placed by position in the string, so a skipped character leaves an empty cell.
        Rect local(static_cast<float>(i) * _itemWidth, 0.f, static_cast<float>(_itemWidth),
                   static_cast<float>(_itemHeight));
        QuadCommand quad;
        makeTexturedQuad(quad, _texture, local, glyph, transform, _color, opacity);
        renderer->drawQuad(quad);
    }
}

}  // namespace engine
