// The two offscreen drawing backends behind one face for the picture tests: SDL's software renderer
// and the OpenGL ES 2 renderer in a surfaceless EGL context. Frames come back as RGBA32 surfaces.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace screenshots {

enum class Backend { SDL, GLES };

/// "sdl" or "gles", for test names and kept frames.
std::string nameOf(Backend backend);

class Offscreen {
public:
    /// A target of frameSize pixels drawn by backend; null (and a log line) when it cannot be made.
    static std::unique_ptr<Offscreen> create(Backend backend, const engine::Size& frameSize);
    virtual ~Offscreen() = default;
    virtual engine::Renderer& renderer() = 0;
    /// The last drawn frame (RGBA32, caller frees).
    virtual SDL_Surface* capture() = 0;
    /// Textures the renderer holds uploaded.
    virtual std::size_t uploadedTextures() const = 0;
};

}  // namespace screenshots
