// A frame drawn by the OpenGL ES 2 renderer with no display: a framebuffer object of the frame
// size in the process's surfaceless EGL context.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/gles/GlesRenderer.h"

namespace engine {

class GlesOffscreenTarget {
public:
    /// A target of frameSize pixels; null (and a log line) when there is no ES 2 context.
    /// The context stays current on the calling thread, which must draw the frames.
    static std::unique_ptr<GlesOffscreenTarget> create(const Size& frameSize);
    ~GlesOffscreenTarget();
    GlesOffscreenTarget(const GlesOffscreenTarget&) = delete;
    GlesOffscreenTarget& operator=(const GlesOffscreenTarget&) = delete;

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

private:
    GlesOffscreenTarget() = default;
    bool makeFramebuffer();
    Size _frameSize;
    unsigned _framebuffer = 0;
    unsigned _colour = 0;  // the framebuffer's texture
    std::unique_ptr<GlesRenderer> _renderer;
};

}  // namespace engine
