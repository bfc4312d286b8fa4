// Where the OpenGL ES 2 renderer draws a frame off the screen: a framebuffer object of the frame
// size on the current context (the surfaceless EGL one headless, a window's to be shown scaled).
#pragma once

#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/gles/GlesRenderer.h"

namespace engine {

class GlesFrameTarget {
public:
    /// A target of frameSize pixels on the context current on this thread, which must stay current
    /// for every later call and the destructor; null (and a log line) on failure.
    static std::unique_ptr<GlesFrameTarget> create(const Size& frameSize);
    ~GlesFrameTarget();
    GlesFrameTarget(const GlesFrameTarget&) = delete;
    GlesFrameTarget& operator=(const GlesFrameTarget&) = delete;

    /// The renderer to install with Director::setRenderer.
    GlesRenderer& renderer() { return *_renderer; }
    Size frameSize() const { return _frameSize; }
    /// The framebuffer object the frames are drawn into.
    unsigned framebuffer() const { return _framebuffer; }
    /// The last drawn frame.
    Image captureFrame() const { return _renderer->readFrame(); }
    /// Saves the last drawn frame as a PNG file; false (and a log line) on failure.
    bool savePNG(const std::string& path) const;
    /// The context was replaced (EglContext::replace): makes the framebuffer and the renderer's
    /// objects anew in the current one.
    bool contextLost();
    /// Shows the part source (frame pixels, y up) of the last frame scaled into destination (pixels,
    /// y up) of the default framebuffer of outputSize pixels, black around it.
    void present(const Rect& source, const Rect& destination, const Size& outputSize);

private:
    GlesFrameTarget() = default;
    bool makeFramebuffer();
    Size _frameSize;
    unsigned _framebuffer = 0;
    unsigned _colour = 0;  // the framebuffer's texture
    std::unique_ptr<GlesRenderer> _renderer;
};

}  // namespace engine
