/*
 * Measures how far two RGBA images differ and turns SDL surfaces into such images.
 */
#include "bench/render/FrameDifference.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace bench {

FrameDifference compareFrames(const engine::Image& a, const engine::Image& b, int tolerance) {
    FrameDifference d;
    d.comparable = !a.empty() && a.width == b.width && a.height == b.height && a.rgba.size() == b.rgba.size();
    if (!d.comparable) return d;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        int most = 0;
        // A pixel counts by its worst channel: differences 0, 3, 1, 0 give 3, which exceeds a
        // tolerance of 2 but not 3.
        for (int c = 0; c < 4; ++c) most = std::max(most, std::abs(a.rgba[i + c] - b.rgba[i + c]));
        d.largest = std::max(d.largest, most);
        if (most > tolerance) ++differing;
    }
    d.share = static_cast<double>(differing) / static_cast<double>(a.rgba.size() / 4);
    return d;
}

// Takes over the surface and frees it; null gives an empty image.
engine::Image imageOf(SDL_Surface* surface) {
    if (!surface) return engine::Image();
    engine::Image image(surface->w, surface->h);
    // Copies by row because pitch may include padding beyond the four bytes per pixel.
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(image.pixel(0, y), static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch,
                    static_cast<std::size_t>(surface->w) * 4);
    SDL_FreeSurface(surface);
    return image;
}

}  // namespace bench
