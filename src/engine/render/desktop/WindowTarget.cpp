// The window target: an accelerated renderer when one can be made, else SDL's software renderer; or
// an OpenGL ES 2 context whose frame is drawn into a framebuffer object and shown scaled.
#include "engine/render/desktop/WindowTarget.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/decode/PngCodec.h"

namespace engine {

// Each early return destroys target, and its destructor frees whatever had been made by then, so
// the failure paths need no cleanup of their own.
std::unique_ptr<WindowTarget> WindowTarget::create(const Options& options) {
    std::unique_ptr<WindowTarget> target(new WindowTarget());
    target->_frameSize = options.frameSize;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.gles) {
        flags |= SDL_WINDOW_OPENGL;
        // SDL reads these attributes when it creates the window and the context, so they have to
        // be set before SDL_CreateWindow.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    }
    target->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       static_cast<int>(options.windowSize.width),
                                       static_cast<int>(options.windowSize.height), flags);
    if (!target->_window) {
        warn("WindowTarget: cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    if (options.minimumSize.width > 0.f && options.minimumSize.height > 0.f)
        SDL_SetWindowMinimumSize(target->_window, static_cast<int>(options.minimumSize.width),
                                 static_cast<int>(options.minimumSize.height));
    // With gles no SDL renderer or frame texture is made: _sdl, _frame and _renderer stay null,
    // and the other methods choose their path by _gles.
    if (options.gles) return target->makeGles() ? std::move(target) : nullptr;
    if (!options.software) {
        target->_sdl = SDL_CreateRenderer(
            target->_window, -1,
            SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
        target->_accelerated = target->_sdl != nullptr;
    }
    // Reached with no renderer either because options.software skipped the first attempt or
    // because that attempt failed; _accelerated is false in both cases.
    if (!target->_sdl)
        target->_sdl =
            SDL_CreateRenderer(target->_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!target->_sdl) {
        warn("WindowTarget: cannot make a renderer: %s", SDL_GetError());
        return nullptr;
    }
    target->_frame = SDL_CreateTexture(target->_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       static_cast<int>(options.frameSize.width),
                                       static_cast<int>(options.frameSize.height));
    if (!target->_frame) {
        warn("WindowTarget: cannot make the frame texture: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(target->_frame, SDL_ScaleModeLinear);
    // From here on the frame texture is the render target except inside present, so whatever the
    // renderer draws lands in the frame and not in the window.
    SDL_SetRenderTarget(target->_sdl, target->_frame);
    target->_renderer.reset(new SdlRenderer(target->_sdl));
    return target;
}

// Needs _window and _frameSize already set. On failure it leaves what it made in the members, for
// the destructor to free.
bool WindowTarget::makeGles() {
    _gl = SDL_GL_CreateContext(_window);
    if (!_gl || SDL_GL_MakeCurrent(_window, _gl) != 0) {
        warn("WindowTarget: no OpenGL ES 2 context: %s", SDL_GetError());
        return false;
    }
    SDL_GL_SetSwapInterval(1);  // vertical sync where the driver offers it
    // The frame target creates GL objects, so this has to follow SDL_GL_MakeCurrent.
    _gles = GlesFrameTarget::create(_frameSize);
    if (_gles) _gles->renderer().setReleasesImages(true);
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // llvmpipe and softpipe are Mesa's software rasterizers, so a context on either counts as
    // unaccelerated, as does one that reports no name.
    _accelerated = name && !std::strstr(name, "llvmpipe") && !std::strstr(name, "softpipe");
    return _gles != nullptr;
}

Renderer& WindowTarget::renderer() {
    if (_gles) return _gles->renderer();
    return *_renderer;
}

// Goes from dependent to owner: GL objects before their context, textures before the SDL renderer
// that owns them, and the window last. The null checks matter because create may give up at any
// stage.
WindowTarget::~WindowTarget() {
    _gles.reset();  // its objects go while their context is current
    if (_gl) SDL_GL_DeleteContext(_gl);
    _renderer.reset();
    if (_frame) SDL_DestroyTexture(_frame);
    if (_sdl) SDL_DestroyRenderer(_sdl);
    if (_window) SDL_DestroyWindow(_window);
}

Size WindowTarget::outputSize() const {
    // Not SDL_GetRendererOutputSize: between presents the frame texture is the render target, and
    // that would answer with the texture's size.
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(_window, &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

Size WindowTarget::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

// Callers give both rectangles and the marks with y down. GL counts y from the bottom, so the gles
// path flips each one: in a frame 960 high, a source at y 100 with height 200 starts at 960 - 100
// - 200 = 660. The SDL path takes them unchanged.
void WindowTarget::present(const SDL_Rect& source, const SDL_Rect& destination,
                           const std::vector<SDL_Rect>& marks, const Color3B& markColor) {
    if (_gles) {
        const Size output = outputSize();
        _gles->present(Rect(static_cast<float>(source.x), _frameSize.height - source.y - source.h,
                            static_cast<float>(source.w), static_cast<float>(source.h)),
                       Rect(static_cast<float>(destination.x), output.height - destination.y - destination.h,
                            static_cast<float>(destination.w), static_cast<float>(destination.h)),
                       output);
        // Plain rectangles need no shader: each is a cleared scissor box of the window's surface.
        glEnable(GL_SCISSOR_TEST);
        glClearColor(markColor.r / 255.f, markColor.g / 255.f, markColor.b / 255.f, 1.f);
        // The clears go to whichever framebuffer is bound, so they must come after the frame has
        // been shown, or it would cover the marks.
        for (const SDL_Rect& m : marks) {
            // The same flip against the window's height: in an output 1000 high, a mark at y 10
            // with height 20 gets its lower edge at 970.
            glScissor(m.x, static_cast<GLint>(output.height) - m.y - m.h, m.w, m.h);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        // An enabled scissor test would confine later clears and draws to the last mark's box.
        glDisable(GL_SCISSOR_TEST);
        SDL_GL_SwapWindow(_window);
        return;
    }
    // A null target means the window itself.
    SDL_SetRenderTarget(_sdl, nullptr);
    SDL_RenderSetClipRect(_sdl, nullptr);
    // The black clear fills the bars that destination leaves uncovered and wipes what the previous
    // present left there.
    SDL_SetRenderDrawColor(_sdl, 0, 0, 0, 255);
    SDL_RenderClear(_sdl);
    // Neutral modulation and no blending copy the frame's texels as they are; with blending,
    // translucent ones would let the black through.
    SDL_SetTextureColorMod(_frame, 255, 255, 255);
    SDL_SetTextureAlphaMod(_frame, 255);
    SDL_SetTextureBlendMode(_frame, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(_sdl, _frame, &source, &destination);
    if (!marks.empty()) {
        SDL_SetRenderDrawColor(_sdl, markColor.r, markColor.g, markColor.b, 255);
        SDL_RenderFillRects(_sdl, marks.data(), static_cast<int>(marks.size()));
    }
    SDL_RenderPresent(_sdl);
    // The next frame is drawn into the texture again, and captureFrame reads whatever target is
    // set, so it has to be restored here.
    SDL_SetRenderTarget(_sdl, _frame);
}

// The surface has the size of the frame, not of the window, and shows neither the scaling nor the
// marks of present.
SDL_Surface* WindowTarget::captureFrame() {
    if (_gles) return surfaceOf(_gles->captureFrame());
    int w = static_cast<int>(_frameSize.width), h = static_cast<int>(_frameSize.height);
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!frame) return nullptr;
    // The frame texture is the render target between presents.
    if (SDL_RenderReadPixels(_sdl, nullptr, SDL_PIXELFORMAT_RGBA32, frame->pixels, frame->pitch) != 0) {
        SDL_FreeSurface(frame);
        return nullptr;
    }
    return frame;
}

bool WindowTarget::setIcon(const std::string& pngPath) {
    std::vector<unsigned char> bytes;
    // An unreadable file, a failed decode and an empty picture all end as a null icon, so the one
    // check below covers them.
    SDL_Surface* icon =
        FileUtils::getInstance()->getFileData(pngPath, bytes) ? surfaceOf(decodePng(bytes)) : nullptr;
    if (!icon) {
        warn("WindowTarget: cannot read the icon \"%s\"", pngPath.c_str());
        return false;
    }
    SDL_SetWindowIcon(_window, icon);
    // SDL keeps its own copy of the icon, so the surface can go at once.
    SDL_FreeSurface(icon);
    return true;
}

void WindowTarget::setFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// The desktop flag includes the bit of plain SDL_WINDOW_FULLSCREEN, so a window in either kind of
// fullscreen gives true.
bool WindowTarget::isFullscreen() const {
    return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

}  // namespace engine
