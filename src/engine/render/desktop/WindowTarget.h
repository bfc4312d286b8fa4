// A resizable window: the frame is drawn into a texture of the frame size, then shown scaled into
// the rectangle the caller chooses (letterboxing), so the game's layout never depends on the window.
// The drawing is SDL's renderer's, or the OpenGL ES 2 renderer's on an SDL ES 2 context.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/desktop/DesktopTarget.h"
#include "engine/render/gles/GlesFrameTarget.h"
#include "engine/render/sdl/SdlRenderer.h"

#include <SDL_rect.h>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class WindowTarget : public DesktopTarget {
public:
    struct Options {
        std::string title;
        Size frameSize{640.f, 960.f};
        Size windowSize{640.f, 960.f};
        bool fullscreen = false;
        bool software = false;  // skip the accelerated renderer
        bool gles = false;      // draw with the OpenGL ES 2 renderer
        Size minimumSize;       // the smallest the window may be made (window coordinates); none when zero
    };
    /// Opens the window (SDL video must be initialised); null (and a log line) on failure.
    /// The renderer is accelerated when the machine has one, software otherwise.
    static std::unique_ptr<WindowTarget> create(const Options& options);
    ~WindowTarget() override;
    WindowTarget(const WindowTarget&) = delete;
    WindowTarget& operator=(const WindowTarget&) = delete;

    Renderer& renderer() override;
    Size frameSize() const override { return _frameSize; }
    SDL_Surface* captureFrame() override;

    SDL_Window* window() const { return _window; }
    /// Whether the drawing is hardware accelerated.
    bool isAccelerated() const { return _accelerated; }
    /// The window's drawable size in pixels (larger than its size on high-density screens).
    Size outputSize() const;
    /// The window's size in window coordinates (the coordinates of mouse events).
    Size windowSize() const;
    /// Shows the part source (frame pixels, y down) of the last drawn frame scaled into destination
    /// (output pixels), black elsewhere, and fills marks (output pixels) in markColor over it.
    void present(const SDL_Rect& source, const SDL_Rect& destination, const std::vector<SDL_Rect>& marks = {},
                 const Color3B& markColor = Color3B::WHITE);
    /// Shows the PNG picture at pngPath as the window's icon; false (and a log line) if it cannot be read.
    bool setIcon(const std::string& pngPath);
    /// Switches between a window and desktop fullscreen.
    void setFullscreen(bool fullscreen);
    bool isFullscreen() const;

private:
    WindowTarget() = default;
    bool makeGles();
    SDL_Window* _window = nullptr;
    SDL_Renderer* _sdl = nullptr;
    SDL_Texture* _frame = nullptr;
    Size _frameSize;
    bool _accelerated = false;
    std::unique_ptr<SdlRenderer> _renderer;
    void* _gl = nullptr;                     // the ES 2 context, with gles
    std::unique_ptr<GlesFrameTarget> _gles;  // the frame drawn by the ES 2 renderer, with gles
};

}  // namespace engine
