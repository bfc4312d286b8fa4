// A renderer that draws nothing and records what would be drawn, for headless tests.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    struct Item {
        enum class Kind { QUAD, TRIANGLES } kind = Kind::QUAD;
        std::string texture;  // texture path ("" for plain colour)
        Rect bounds;          // world bounds
        Color4B color;
        Rect clip;  // active clip (the whole window when none)
    };

    void beginFrame(const Size& windowSize) override;
    void drawQuad(const QuadCommand& quad) override;
    void drawTriangles(const Vec2* vertices, const Color4B* colors, int count) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    void endFrame() override;

    /// Items of the last completed frame, in drawing order.
    const std::vector<Item>& lastFrame() const { return _last; }
    /// Items drawn with the texture path, in the last frame.
    std::vector<Item> itemsWithTexture(const std::string& path) const;
    /// Number of frames drawn.
    int frames() const { return _frames; }

private:
    // The innermost clip, or the whole window when none is pushed.
    Rect currentClip() const;

    Size _window;
    std::vector<Rect> _clips;
    std::vector<Item> _current;
    std::vector<Item> _last;
    int _frames = 0;
};

}  // namespace engine
