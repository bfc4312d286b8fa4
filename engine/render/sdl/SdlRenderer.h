// The SDL2 drawing backend: draws the engine's quads, triangles and clips on any SDL_Renderer.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class SdlRenderer : public Renderer {
public:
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
    /// Forgets the upload of a destroyed texture (called through Texture2D's destroy observer).
    void dropTexture(uint64_t id);

private:
    SDL_Texture* uploadFor(const Texture2D* texture);
    void applyClip();
    bool axisAlignedDraw(const QuadCommand& quad, SDL_Texture* texture);
    float toScreenY(float worldY) const { return _height - worldY; }

    SDL_Renderer* _sdl;
    float _height = 0.f;
    std::vector<Rect> _clips;  // world rects, each already intersected with the one below
    bool _clipEmpty = false;   // the current clip holds no pixel: nothing may be drawn
    std::unordered_map<uint64_t, SDL_Texture*> _uploads;
    std::vector<SDL_Vertex> _scratch;  // reused vertex buffer
};

}  // namespace engine
