/*
 * Makes the process's EGL context current before the frame target is built, because its
 * framebuffer, texture and renderer come into being in whichever context is current.
 */
#include "engine/render/desktop/GlesHeadlessTarget.h"

#include "engine/render/egl/EglContext.h"

namespace engine {

std::unique_ptr<GlesHeadlessTarget> GlesHeadlessTarget::create(const Size& frameSize) {
    if (!EglContext::makeCurrent()) return nullptr;
    auto frame = GlesFrameTarget::create(frameSize);
    if (!frame) return nullptr;
    frame->renderer().setFinishEachFrame(true);
    frame->renderer().setReleasesImages(true);
    return std::unique_ptr<GlesHeadlessTarget>(new GlesHeadlessTarget(std::move(frame)));
}

}  // namespace engine
