// A picture drawn stretched, tinted or flipped the same way frame after frame, made once at its
// drawn size, colour and side so that drawing it is plain copies. Only the parts of it that show are
// kept, each in a texture of its own: a mostly transparent picture (the fever speed lines) holds
// little memory.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/base/Types.h"

namespace engine {

/// A part that shows: its texture, and where it goes in the drawn rectangle.
struct PreparedPart {
    SDL_Texture* texture;
    int toX, toY, w, h;  // from the drawn rectangle's top-left corner
    bool opaque;         // every pixel has full alpha: copied without blending at full opacity
};

struct PreparedCopy {
    bool ready = false;  // false: the renderer could not make it
    std::vector<PreparedPart> parts;
    long pixels = 0;  // held by the parts' textures
};

/// src of source stretched to w x h, tinted and flipped as a copy would draw it, alpha kept. The
/// render target is restored; its clip rectangle is not.
PreparedCopy prepareCopy(SDL_Renderer* sdl, SDL_Texture* source, const SDL_Rect& src, int w, int h,
                         const Color4B& tint, SDL_RendererFlip flip);
/// Destroys the textures of copy.
void releaseCopy(PreparedCopy& copy);

}  // namespace engine
