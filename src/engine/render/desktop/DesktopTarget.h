// Where the desktop draws a frame: a window or offscreen, by the SDL renderer or the OpenGL ES 2 one;
// every target can save the frame as PNG.
#pragma once

#include <string>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

struct SDL_Surface;

namespace engine {

class DesktopTarget {
public:
    virtual ~DesktopTarget() = default;
    /// The renderer to install with Director::setRenderer.
    virtual Renderer& renderer() = 0;
    /// The frame size in pixels (the engine's window size).
    virtual Size frameSize() const = 0;
    /// A copy of the last drawn frame as an RGBA32 surface (caller frees), or null.
    virtual SDL_Surface* captureFrame() = 0;
    /// Saves the last drawn frame as a PNG file; false (and a log line) on failure.
    bool savePNG(const std::string& path);
};

/// An RGBA32 surface holding a copy of image (caller frees), or null for an empty image.
SDL_Surface* surfaceOf(const Image& image);

}  // namespace engine
