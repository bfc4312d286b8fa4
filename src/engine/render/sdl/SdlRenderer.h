// The SDL2 drawing backend: draws the engine's quads, triangles and clips on any SDL_Renderer.
// Pictures are drawn by their opacity runs, and a large picture drawn scaled or tinted, or any drawn
// flipped, the same way frame after frame (the backdrop, the fever speed lines, the character facing
// left) is prepared once at its drawn size, colour and side, then copied. A frame whose first draw covers it
// opaquely is not cleared first. Once a picture is uploaded, SDL's copy is its only one in memory.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/ClipStack.h"
#include "engine/render/OpacityRuns.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/PreparedCopy.h"

namespace engine {

struct SdlQuadPlan;

class SdlRenderer : public Renderer {
public:
    /// A prepared copy not drawn for this many frames is let go. The fever speed lines cycle
    /// through six pictures, each drawn for 0.2 s, so each must outlast the other five's second.
    static constexpr uint64_t kPreparedFramesKept = 90;

    /// Draws on sdl (not owned; it must outlive this renderer).
    explicit SdlRenderer(SDL_Renderer* sdl);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame(const Size& windowSize) override;
    void drawQuad(const QuadCommand& quad) override;
    void drawTriangles(const Vec2* vertices, const Color4B* colors, int count) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    void endFrame() override;

    /// The SDL renderer drawn on.
    SDL_Renderer* sdl() const { return _sdl; }
    /// Number of textures uploaded and still held (one per live Texture2D drawn).
    std::size_t uploadedTextures() const { return _uploads.size(); }
    /// Number of scaled or tinted copies prepared and still held (each drawn in the last
    /// kPreparedFramesKept frames).
    std::size_t preparedCopies() const;
    /// Forgets the upload of a destroyed texture (called through Texture2D's destroy observer).
    void dropTexture(uint64_t id);

private:
    struct Upload {
        SDL_Texture* texture = nullptr;
    };
    // A picture drawn at one size and colour, made once and copied while it is drawn so each frame.
    struct Prepared {
        uint64_t textureId = 0;
        int srcX = 0, srcY = 0, srcW = 0, srcH = 0, w = 0, h = 0;
        uint8_t r = 0, g = 0, b = 0;
        int flip = 0;
        PreparedCopy copy;       // no texture: seen once; made when it is drawn the same way again
        uint64_t lastDrawn = 0;  // the frame it was last drawn in
        long pixels() const { return copy.ready ? copy.pixels : static_cast<long>(w) * h; }
    };

    const Upload* uploadFor(const Texture2D* texture);
    void clearUnlessCovered(bool coversFrame);
    bool coversFrame(const SdlQuadPlan& plan, const QuadCommand& quad) const;
    void copy(const Upload& upload, const QuadCommand& quad, const SDL_Rect& src, const SDL_FRect& dst,
              int flip);
    void drawRuns(SDL_Texture* texture, const OpacityRuns& runs, const SDL_Rect& src, const SDL_FRect& dst,
                  const Color4B& color);
    void drawPrepared(const PreparedCopy& copy, const SDL_FRect& dst, uint8_t alpha);
    void copyPart(SDL_Texture* texture, const SDL_Rect& from, const SDL_FRect& to, bool opaque);
    const Prepared* preparedFor(const Upload& upload, const QuadCommand& quad, const SDL_Rect& src,
                                const SDL_FRect& dst, int flip);
    bool makeRoomForPrepared(long pixels);
    void dropUnusedPrepared();
    void applyClip();
    float toScreenY(float worldY) const { return _frameSize.height - worldY; }
    bool onFrame(const SDL_FRect& r) const {
        return r.x < _frameSize.width && r.y < _frameSize.height && r.x + r.w > 0.f && r.y + r.h > 0.f;
    }

    SDL_Renderer* _sdl;
    Size _frameSize;
    bool _clearPending = false;  // the frame is cleared before its first draw, unless that covers it
    ClipStack _clips;
    bool _clipEmpty = false;  // the current clip holds no pixel: nothing may be drawn
    std::unordered_map<uint64_t, Upload> _uploads;
    std::vector<Prepared> _prepared;
    uint64_t _frame = 0;               // frames ended so far
    std::vector<SDL_Vertex> _scratch;  // reused vertex buffer
    int _observer;                     // the destroy observer's token
};

}  // namespace engine
