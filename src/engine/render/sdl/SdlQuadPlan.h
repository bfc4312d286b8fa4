// How one engine quad becomes SDL calls: a copy of a texture rectangle (the fast path on the
// software renderer), a filled rectangle, or triangles for anything turned or sheared; and how a
// world clip rectangle becomes SDL's.
#pragma once

#include <SDL.h>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine {

struct SdlQuadPlan {
    enum Kind { NOTHING, COPY, FILL, GEOMETRY };
    Kind kind = NOTHING;
    SDL_Rect src{0, 0, 0, 0};   // COPY: texture pixels
    SDL_FRect dst{0, 0, 0, 0};  // COPY, FILL: screen pixels (y down), whole-pixel edges
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Vertex vertices[5];  // GEOMETRY: screen positions, colour, texture coordinates
    int vertexCount = 0;
    const int* indices = nullptr;
    int indexCount = 0;
};

/// Plans quad on a frame frameHeight pixels high, for a texture of textureW x textureH pixels
/// (0 x 0 for an untextured quad).
SdlQuadPlan planQuad(const QuadCommand& quad, int textureW, int textureH, float frameHeight);

/// A static texture of sdl holding image's pixels; null (SDL_GetError says why) on failure.
SDL_Texture* uploadImage(SDL_Renderer* sdl, const Image& image);

/// The SDL clip rectangle (y down) for a world clip rectangle (y up); false when it holds no pixel.
bool planClip(const Rect& worldRect, float frameHeight, SDL_Rect* clip);

}  // namespace engine
