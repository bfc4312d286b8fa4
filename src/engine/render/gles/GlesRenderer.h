// The OpenGL ES 2.0 drawing backend (the phone's renderer): draws the engine's quads, triangles and
// clips on the ES 2 context current on the calling thread, with ES 2.0 calls only. Pictures are drawn
// by their opacity runs; a frame whose first draw covers it opaquely is not cleared first. Pictures
// keep their pixels in memory unless told otherwise: a phone's context is lost with its surface, and
// uploading again from memory spares reading and decoding every file when the game comes back.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/ClipStack.h"
#include "engine/render/Image.h"
#include "engine/render/OpacityRuns.h"
#include "engine/render/Renderer.h"

namespace engine {

class GlesRenderer : public Renderer {
public:
    /// A renderer on the current context; null (and a log line) when its shaders do not build.
    /// Every later call, the destructor included, must come on a thread where that context is current.
    static std::unique_ptr<GlesRenderer> create();
    ~GlesRenderer() override;
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    void beginFrame(const Size& windowSize) override;
    void drawQuad(const QuadCommand& quad) override;
    void drawTriangles(const Vec2* vertices, const Color4B* colors, int count) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    void endFrame() override;

    /// Frames are drawn into this framebuffer object (0, the default: the context's own surface).
    void setFramebuffer(unsigned framebuffer) { _framebuffer = framebuffer; }
    /// Whether each frame's end waits until the frame is drawn: a program that draws without
    /// presenting has nothing else that holds the driver back from queueing frames without end.
    void setFinishEachFrame(bool finish) { _finishEachFrame = finish; }
    /// Whether pictures read from files let go of their pixels once uploaded, as where the context is
    /// not lost with a surface (the desktop); a lost context then reads the files again.
    void setReleasesImages(bool release) { _releasesImages = release; }
    /// The last frame's pixels, read back from its framebuffer (rows top to bottom).
    Image readFrame() const;
    /// Draws the part source (frame pixels, y up) of frameTexture, the colour of a framebuffer object
    /// the last frame was drawn into, scaled into destination (pixels, y up) of the default
    /// framebuffer of outputSize pixels, black around.
    void present(unsigned frameTexture, const Rect& source, const Rect& destination, const Size& outputSize);
    /// The context's objects are gone (on Android: the surface was lost and a new context made):
    /// makes the shaders and buffer anew on the current context; textures upload again on first use.
    bool contextLost();

    /// Draw calls issued by the last frame.
    int drawCalls() const { return _drawCalls; }
    /// Number of textures uploaded and still held (one per live Texture2D drawn).
    std::size_t uploadedTextures() const { return _uploads.size(); }
    /// Forgets the upload of a destroyed texture (called through Texture2D's destroy observer).
    void dropTexture(uint64_t id);

    struct Vertex {
        float x, y;  // window pixels, y up
        float u, v;
        float uMin, vMin, uMax, vMax;  // texture coordinates are clamped to these (the part drawn)
        uint8_t r, g, b, a;
    };

private:
    struct Programs;
    // A run of vertices drawn with one texture (0: untextured) under one scissor, blended or not.
    struct Batch {
        unsigned texture;
        int scissor;  // index into _scissors, -1 for none
        bool blend;
        int first;
        int count;
    };
    struct Upload {
        unsigned name = 0;         // 0: the upload failed
        OpacityRuns filteredRuns;  // for the picture drawn scaled
    };
    struct Scissor {
        int x, y, w, h;
    };

    GlesRenderer();
    bool makeObjects();
    const Upload& uploadFor(const Texture2D* texture);
    void append(unsigned texture, bool blend, const Vertex* vertices, int count);
    void appendQuad(unsigned texture, bool blend, const Vec2* corners, const Vec2* uv, const Color4B& color,
                    const float* bounds);
    void appendRuns(const QuadCommand& q, const Upload& upload, const Vec2* corners, const Vec2* uv,
                    const float* bounds);
    bool coversFrame(const Vec2* corners) const;
    void applyClip();

    std::unique_ptr<Programs> _programs;
    unsigned _buffer = 0;
    unsigned _framebuffer = 0;
    int _observer;  // the destroy observer's token
    Size _window;
    ClipStack _clips;
    bool _clipEmpty = false;  // the current clip holds no pixel: nothing may be drawn
    int _scissor = -1;        // the current clip's scissor
    std::vector<Scissor> _scissors;
    std::vector<Vertex> _vertices;  // the frame's vertices, uploaded in one buffer at its end
    std::vector<Batch> _batches;
    std::unordered_map<uint64_t, Upload> _uploads;
    bool _coveredOpaquely = false;  // the frame's first draw covers it opaquely: it needs no clear
    bool _finishEachFrame = false;
    bool _releasesImages = false;
    int _drawCalls = 0;
    int _maxTextureSize = 0;
};

}  // namespace engine
