/*
 * Draws the renderer's frames into a texture attached to a framebuffer object, from which they can
 * be read back or saved. Creation needs a fixed order: current context, framebuffer, renderer,
 * then the link between the last two; a failing step gives null. After a context change both sets
 * of objects are built again in that order.
 */
#include "engine/render/gles/egl/GlesOffscreenTarget.h"

#include <GLES2/gl2.h>

#include "engine/base/Log.h"
#include "engine/render/decode/PngCodec.h"
#include "engine/render/gles/egl/EglContext.h"

namespace engine {

std::unique_ptr<GlesOffscreenTarget> GlesOffscreenTarget::create(const Size& frameSize) {
    // Sizes are cut to whole pixels before the test, so a width of 0.5 becomes 0 and is refused.
    const int w = static_cast<int>(frameSize.width), h = static_cast<int>(frameSize.height);
    if (w <= 0 || h <= 0) {
        log("GlesOffscreenTarget: bad frame size %dx%d", w, h);
        return nullptr;
    }
    if (!EglContext::makeCurrent()) return nullptr;
    std::unique_ptr<GlesOffscreenTarget> target(new GlesOffscreenTarget());
    target->_frameSize = frameSize;
    if (!target->makeFramebuffer()) return nullptr;
    target->_renderer = GlesRenderer::create();
    if (!target->_renderer) return nullptr;
    // A surfaceless context has no default framebuffer to draw into, so the renderer's default of
    // 0 must be replaced.
    target->_renderer->setFramebuffer(target->_framebuffer);
    return target;
}

bool GlesOffscreenTarget::makeFramebuffer() {
    const int w = static_cast<int>(_frameSize.width), h = static_cast<int>(_frameSize.height);
    glGenTextures(1, &_colour);
    glBindTexture(GL_TEXTURE_2D, _colour);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colour, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log("GlesOffscreenTarget: the %dx%d framebuffer is incomplete", w, h);
        return false;
    }
    return true;
}

// The old names died with their context and are overwritten, not deleted. The renderer gets the
// framebuffer again because its new name may differ.
bool GlesOffscreenTarget::contextLost() {
    if (!makeFramebuffer() || !_renderer->contextLost()) return false;
    _renderer->setFramebuffer(_framebuffer);
    return true;
}

GlesOffscreenTarget::~GlesOffscreenTarget() {
    if (!EglContext::makeCurrent()) return;
    // The renderer goes first, while the context is current and its framebuffer still exists.
    _renderer.reset();
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteTextures(1, &_colour);
}

bool GlesOffscreenTarget::savePNG(const std::string& path) const {
    return savePng(captureFrame(), path);
}

}  // namespace engine
