/*
 * Keeps a frame in a texture attached to a framebuffer object, from which it can be shown scaled
 * or saved. The framebuffer is made first, then the renderer, which is told the framebuffer's
 * name; contextLost repeats that sequence in a new context. A GL context must be current for all
 * of this, including destruction.
 */
#include "engine/render/gles/GlesFrameTarget.h"

#include <GLES2/gl2.h>

#include "engine/base/Log.h"
#include "engine/render/decode/PngCodec.h"

namespace engine {

std::unique_ptr<GlesFrameTarget> GlesFrameTarget::create(const Size& frameSize) {
    const int w = static_cast<int>(frameSize.width), h = static_cast<int>(frameSize.height);
    if (w <= 0 || h <= 0) {
        log("GlesFrameTarget: bad frame size %dx%d", w, h);
        return nullptr;
    }
    std::unique_ptr<GlesFrameTarget> target(new GlesFrameTarget());
    target->_frameSize = frameSize;
    if (!target->makeFramebuffer()) return nullptr;
    target->_renderer = GlesRenderer::create();
    if (!target->_renderer) return nullptr;
    target->_renderer->setFramebuffer(target->_framebuffer);
    return target;
}

bool GlesFrameTarget::makeFramebuffer() {
    const int w = static_cast<int>(_frameSize.width), h = static_cast<int>(_frameSize.height);
    glGenTextures(1, &_colour);
    glBindTexture(GL_TEXTURE_2D, _colour);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // A frame of any size: ES 2 samples such a texture only with edge clamping and no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Null pixels only reserve the storage; its contents are undefined until something is drawn.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colour, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log("GlesFrameTarget: the %dx%d framebuffer is incomplete", w, h);
        return false;
    }
    return true;
}

// Call it with the new context current. The old names are overwritten without being deleted, since
// they died with their context. The renderer has to be given the framebuffer again because its
// name may differ.
bool GlesFrameTarget::contextLost() {
    if (!makeFramebuffer() || !_renderer->contextLost()) return false;
    _renderer->setFramebuffer(_framebuffer);
    return true;
}

GlesFrameTarget::~GlesFrameTarget() {
    // The renderer goes first, while the framebuffer it draws into still exists.
    _renderer.reset();
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteTextures(1, &_colour);
}

void GlesFrameTarget::present(const Rect& source, const Rect& destination, const Size& outputSize) {
    _renderer->present(_colour, source, destination, outputSize);
}

bool GlesFrameTarget::savePNG(const std::string& path) const {
    // An empty capture makes savePng return false, so no file is written for it.
    return savePng(captureFrame(), path);
}

}  // namespace engine
