// The offscreen target: SDL_CreateSoftwareRenderer on a surface, so no video driver is involved.
#include "engine/render/desktop/SdlOffscreenTarget.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<SdlOffscreenTarget> SdlOffscreenTarget::create(const Size& frameSize) {
    int w = static_cast<int>(frameSize.width), h = static_cast<int>(frameSize.height);
    if (w <= 0 || h <= 0) {
        warn("SdlOffscreenTarget: bad frame size %dx%d", w, h);
        return nullptr;
    }
    // ARGB8888 is the software blitters' native layout.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdl) {
        warn("SdlOffscreenTarget: cannot make a software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlOffscreenTarget>(new SdlOffscreenTarget(surface, sdl));
}

SdlOffscreenTarget::SdlOffscreenTarget(SDL_Surface* surface, SDL_Renderer* sdl)
    : _surface(surface), _sdl(sdl), _renderer(new SdlRenderer(sdl)) {}

SdlOffscreenTarget::~SdlOffscreenTarget() {
    _renderer.reset();  // its textures belong to the SDL renderer
    SDL_DestroyRenderer(_sdl);
    SDL_FreeSurface(_surface);
}

Size SdlOffscreenTarget::frameSize() const {
    return Size(static_cast<float>(_surface->w), static_cast<float>(_surface->h));
}

SDL_Surface* SdlOffscreenTarget::captureFrame() {
    SDL_RenderFlush(_sdl);
    return SDL_ConvertSurfaceFormat(_surface, SDL_PIXELFORMAT_RGBA32, 0);
}

}  // namespace engine
