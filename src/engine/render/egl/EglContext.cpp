// eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA) and a context made current without a
// surface (EGL_KHR_surfaceless_context): targets draw into framebuffer objects of their own.
#include "engine/render/egl/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

// The process's one context. A context other than EGL_NO_CONTEXT implies an initialised display;
// tried records that open has run, whatever came of it.
struct Context {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    bool tried = false;
};

Context& state() {
    static Context c;
    return c;
}

EGLDisplay surfacelessDisplay() {
    // The EXT entry point covers EGL 1.4 loaders; 1.5 ones have eglGetPlatformDisplay as well.
    auto getDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // No entry point means the loader cannot offer the platform; open treats that like a missing
    // display.
    if (!getDisplay) return EGL_NO_DISPLAY;
    return getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

// Fills c with a display and a context, or leaves both at their "none" values, which is what
// makeCurrent, release and replace test for.
bool open(Context& c) {
    c.display = surfacelessDisplay();
    EGLint major = 0, minor = 0;
    if (c.display == EGL_NO_DISPLAY || !eglInitialize(c.display, &major, &minor)) {
        warn("EglContext: no surfaceless EGL display (is libegl-mesa0 installed?)");
        c.display = EGL_NO_DISPLAY;
        return false;
    }
    // The surfaceless platform has no window configs (the default surface type).
    const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                 EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    // The order counts: eglBindAPI selects the API that eglCreateContext uses, and eglChooseConfig
    // can succeed with no match, hence the test of count before config is used.
    if (!eglBindAPI(EGL_OPENGL_ES_API) || !eglChooseConfig(c.display, attributes, &config, 1, &count) ||
        count == 0 ||
        (c.context = eglCreateContext(c.display, config, EGL_NO_CONTEXT, version)) == EGL_NO_CONTEXT) {
        warn("EglContext: no OpenGL ES 2 context (EGL error 0x%x)", static_cast<unsigned>(eglGetError()));
        eglTerminate(c.display);
        c.display = EGL_NO_DISPLAY;
        return false;
    }
    return true;
}

}  // namespace

bool EglContext::makeCurrent() {
    Context& c = state();
    if (!c.tried) {
        // Set before open, so a failure is neither retried nor logged again on later calls; only
        // replace clears it.
        c.tried = true;
        open(c);
    }
    if (c.context == EGL_NO_CONTEXT) return false;
    // Repeated calls on the same thread stop here and spare a needless switch.
    if (eglGetCurrentContext() == c.context) return true;
    if (!eglMakeCurrent(c.display, EGL_NO_SURFACE, EGL_NO_SURFACE, c.context)) {
        warn("EglContext: cannot make the context current (EGL error 0x%x)",
             static_cast<unsigned>(eglGetError()));
        return false;
    }
    return true;
}

void EglContext::release() {
    const Context& c = state();
    if (c.display != EGL_NO_DISPLAY)
        eglMakeCurrent(c.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

// The context is released first because EGL puts off destroying one that is still current.
// Resetting the state clears tried as well, so makeCurrent opens display and context afresh, even
// after an earlier failure. GL names from the old context mean nothing in the new one.
bool EglContext::replace() {
    Context& c = state();
    if (c.context != EGL_NO_CONTEXT) {
        eglMakeCurrent(c.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(c.display, c.context);
        eglTerminate(c.display);
    }
    c = Context();
    return makeCurrent();
}

// Creates the context if need be and leaves it current on the calling thread.
std::string EglContext::rendererName() {
    if (!makeCurrent()) return "";
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

}  // namespace engine
