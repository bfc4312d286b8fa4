// Text labels: TTF text rendered once per string (FreeType) and character-map labels.
#pragma once

#include <string>

#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
public:
    /// A TTF label (lines split at '\n'); dimensions zero means "fit the text".
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    /// Changes the text (re-rendered through the shared text cache).
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    /// Colour of the glyphs (same as setColor).
    void setTextColor(const Color4B& color);

    void draw(Renderer* renderer, const AffineTransform& transform, uint8_t opacity) override;
    ~Label() override;

private:
    Label() = default;
    void refresh();
    std::string _text;
    std::string _fontFile;
    float _fontSize = 0.f;
    Size _dimensions;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    Texture2D* _texture = nullptr;
};

/// Numbers drawn from a strip picture of equal glyphs in character-code order.
class LabelAtlas : public Node {
public:
    /// A label of text using charMapFile's glyphs of itemWidth x itemHeight starting at startCharMap.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                              int itemHeight, int startCharMap);
    /// Changes the text; the content size becomes (length x itemWidth, itemHeight).
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint8_t opacity) override;
    ~LabelAtlas() override;

private:
    LabelAtlas() = default;
    std::string _text;
    Texture2D* _texture = nullptr;
    int _itemWidth = 0;
    int _itemHeight = 0;
    int _startChar = 0;
};

/// Releases the fonts and rendered texts kept by the TTF labels.
void purgeLabelCaches();

}  // namespace engine
