// Saving frames shared by every target.
#include "engine/render/desktop/DesktopTarget.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/decode/PngCodec.h"

namespace engine {

namespace {

// The pixels of an RGBA32 surface, rows without the surface's padding.
Image imageOf(const SDL_Surface* surface) {
    Image image(surface->w, surface->h);
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(image.pixel(0, y), static_cast<const Uint8*>(surface->pixels) + y * surface->pitch,
                    static_cast<std::size_t>(surface->w) * 4);
    return image;
}

}  // namespace

bool DesktopTarget::savePNG(const std::string& path) {
    SDL_Surface* frame = captureFrame();
    if (!frame) {
        warn("DesktopTarget: cannot read the frame: %s", SDL_GetError());
        return false;
    }
    // Written beside and renamed into place, so that nobody ever reads a half-written picture.
    const std::string part = path + ".part";
    const Image image = imageOf(frame);
    SDL_FreeSurface(frame);
    bool saved = savePng(image, part);  // logs why not
    if (saved && std::rename(part.c_str(), path.c_str()) != 0) {
        warn("DesktopTarget: cannot save \"%s\": %s", path.c_str(), std::strerror(errno));
        saved = false;
    }
    if (!saved) std::remove(part.c_str());
    return saved;
}

SDL_Surface* surfaceOf(const Image& image) {
    if (image.empty()) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; s && y < image.height; ++y)
        std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch, image.pixel(0, y),
                    static_cast<std::size_t>(image.width) * 4);
    return s;
}

}  // namespace engine
