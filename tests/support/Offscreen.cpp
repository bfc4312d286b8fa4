/*
 * Lets picture tests draw through either SDL or OpenGL ES without knowing which. The factory picks
 * an adapter by backend, and each adapter owns its engine target and forwards drawing, capture and
 * texture counts to it. Setting up can fail, in which case the caller gets null.
 */
#include "tests/support/Offscreen.h"

#include "engine/render/desktop/SdlOffscreenTarget.h"
#include "engine/render/egl/EglContext.h"
#include "engine/render/gles/GlesFrameTarget.h"

namespace screenshots {

namespace {

class SdlOffscreen : public Offscreen {
public:
    explicit SdlOffscreen(std::unique_ptr<engine::SdlOffscreenTarget> target) : _target(std::move(target)) {}
    engine::Renderer& renderer() override { return _target->renderer(); }
    SDL_Surface* capture() override { return _target->captureFrame(); }
    std::size_t uploadedTextures() const override { return _target->renderer().uploadedTextures(); }

private:
    std::unique_ptr<engine::SdlOffscreenTarget> _target;
};

class GlesOffscreen : public Offscreen {
public:
    explicit GlesOffscreen(std::unique_ptr<engine::GlesFrameTarget> target) : _target(std::move(target)) {}
    engine::Renderer& renderer() override { return _target->renderer(); }
    SDL_Surface* capture() override { return engine::surfaceOf(_target->captureFrame()); }
    std::size_t uploadedTextures() const override { return _target->renderer().uploadedTextures(); }

private:
    std::unique_ptr<engine::GlesFrameTarget> _target;
};

}  // namespace

std::string nameOf(Backend backend) {
    // Anything other than SDL is named "gles", so a new enumerator would need its own case here.
    return backend == Backend::SDL ? "sdl" : "gles";
}

std::unique_ptr<Offscreen> Offscreen::create(Backend backend, const engine::Size& frameSize) {
    if (backend == Backend::SDL) {
        auto target = engine::SdlOffscreenTarget::create(frameSize);
        return target ? std::make_unique<SdlOffscreen>(std::move(target)) : nullptr;
    }
    // GL calls need a current context, so this must succeed before the frame target is created.
    if (!engine::EglContext::makeCurrent()) return nullptr;
    auto target = engine::GlesFrameTarget::create(frameSize);
    return target ? std::make_unique<GlesOffscreen>(std::move(target)) : nullptr;
}

}  // namespace screenshots
