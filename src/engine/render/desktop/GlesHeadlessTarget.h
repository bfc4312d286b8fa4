// The desktop's headless target drawn by the OpenGL ES 2 renderer: a framebuffer object in the
// process's surfaceless EGL context, so no display is needed. Nothing presents its frames, so each
// is waited for; the context is never lost with a surface, so uploaded pictures keep no pixels.
#pragma once

#include <memory>

#include "engine/render/desktop/DesktopTarget.h"
#include "engine/render/gles/GlesFrameTarget.h"

namespace engine {

class GlesHeadlessTarget : public DesktopTarget {
public:
    /// A target of frameSize pixels; null (and a log line) when EGL gives no ES 2 context.
    static std::unique_ptr<GlesHeadlessTarget> create(const Size& frameSize);

    GlesRenderer& renderer() override { return _frame->renderer(); }
    Size frameSize() const override { return _frame->frameSize(); }
    SDL_Surface* captureFrame() override { return surfaceOf(_frame->captureFrame()); }

private:
    explicit GlesHeadlessTarget(std::unique_ptr<GlesFrameTarget> frame) : _frame(std::move(frame)) {}
    std::unique_ptr<GlesFrameTarget> _frame;
};

}  // namespace engine
