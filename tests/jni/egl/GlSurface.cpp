// Test-only natives of com.icicle.hopper.test.GlSurface: the GL surface a phone's GLSurfaceView would
// give its renderer thread, made here with Mesa's EGL on the surfaceless platform (no display): an
// ES 2 context current on the calling thread with a pbuffer of the surface's size, and the frame read
// back from it.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <jni.h>

#include <cstdio>
#include <vector>

namespace {

EGLDisplay g_display = EGL_NO_DISPLAY;
EGLConfig g_config = nullptr;
EGLContext g_context = EGL_NO_CONTEXT;
EGLSurface g_surface = EGL_NO_SURFACE;

bool fail(const char* what) {
    std::fprintf(stderr, "GlSurface: %s failed (EGL error 0x%x)\n", what, eglGetError());
    return false;
}

// A pbuffer of the size, current with the context on this thread (the old one goes).
bool makeSurface(jint width, jint height) {
    if (width <= 0 || height <= 0) return false;
    eglMakeCurrent(g_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (g_surface != EGL_NO_SURFACE) eglDestroySurface(g_display, g_surface);
    const EGLint attributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    g_surface = eglCreatePbufferSurface(g_display, g_config, attributes);
    if (g_surface == EGL_NO_SURFACE) return fail("eglCreatePbufferSurface");
    if (!eglMakeCurrent(g_display, g_surface, g_surface, g_context)) return fail("eglMakeCurrent");
    glViewport(0, 0, width, height);
    return true;
}

bool create(jint width, jint height) {
    g_display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (g_display == EGL_NO_DISPLAY) return fail("eglGetPlatformDisplay(surfaceless)");
    if (!eglInitialize(g_display, nullptr, nullptr)) return fail("eglInitialize");
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("eglBindAPI");
    const EGLint wanted[] = {EGL_SURFACE_TYPE,
                             EGL_PBUFFER_BIT,
                             EGL_RENDERABLE_TYPE,
                             EGL_OPENGL_ES2_BIT,
                             EGL_RED_SIZE,
                             8,
                             EGL_GREEN_SIZE,
                             8,
                             EGL_BLUE_SIZE,
                             8,
                             EGL_ALPHA_SIZE,
                             8,
                             EGL_NONE};
    EGLint found = 0;
    if (!eglChooseConfig(g_display, wanted, &g_config, 1, &found) || found < 1)
        return fail("eglChooseConfig");
    const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    g_context = eglCreateContext(g_display, g_config, EGL_NO_CONTEXT, version);
    if (g_context == EGL_NO_CONTEXT) return fail("eglCreateContext");
    return makeSurface(width, height);
}

}  // namespace

extern "C" {

/// An ES 2 context current on the calling thread, with a surface of width x height; false (and a line
/// on stderr) when EGL cannot give one.
JNIEXPORT jboolean JNICALL Java_com_icicle_hopper_test_GlSurface_create(JNIEnv*, jclass, jint width,
                                                                        jint height) {
    return create(width, height) ? JNI_TRUE : JNI_FALSE;
}

/// The surface changed size (the same context goes on, as with a resized window).
JNIEXPORT jboolean JNICALL Java_com_icicle_hopper_test_GlSurface_resize(JNIEnv*, jclass, jint width,
                                                                        jint height) {
    return g_context != EGL_NO_CONTEXT && makeSurface(width, height) ? JNI_TRUE : JNI_FALSE;
}

/// The surface's pixels as 0xAARRGGBB, rows top to bottom; null when nothing can be read.
JNIEXPORT jintArray JNICALL Java_com_icicle_hopper_test_GlSurface_read(JNIEnv* env, jclass, jint width,
                                                                       jint height) {
    if (g_surface == EGL_NO_SURFACE || width <= 0 || height <= 0 || width > 8192 || height > 8192)
        return nullptr;
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR) return nullptr;
    std::vector<jint> argb(static_cast<size_t>(width) * height);
    for (jint y = 0; y < height; ++y) {
        const unsigned char* row = &rgba[static_cast<size_t>(height - 1 - y) * width * 4];  // GL counts up
        for (jint x = 0; x < width; ++x) {
            const unsigned char* p = row + x * 4;
            argb[static_cast<size_t>(y) * width + x] =
                static_cast<jint>((static_cast<unsigned>(p[3]) << 24) | (p[0] << 16) | (p[1] << 8) | p[2]);
        }
    }
    jintArray result = env->NewIntArray(static_cast<jsize>(argb.size()));
    if (result) env->SetIntArrayRegion(result, 0, static_cast<jsize>(argb.size()), argb.data());
    return result;
}

/// GL_RENDERER of the context, for the log.
JNIEXPORT jstring JNICALL Java_com_icicle_hopper_test_GlSurface_renderer(JNIEnv* env, jclass) {
    const GLubyte* name = glGetString(GL_RENDERER);
    return env->NewStringUTF(name ? reinterpret_cast<const char*>(name) : "");
}

/// Releases the context and the surface.
JNIEXPORT void JNICALL Java_com_icicle_hopper_test_GlSurface_destroy(JNIEnv*, jclass) {
    if (g_display == EGL_NO_DISPLAY) return;
    eglMakeCurrent(g_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (g_surface != EGL_NO_SURFACE) eglDestroySurface(g_display, g_surface);
    if (g_context != EGL_NO_CONTEXT) eglDestroyContext(g_display, g_context);
    eglTerminate(g_display);
    g_display = EGL_NO_DISPLAY;
    g_surface = EGL_NO_SURFACE;
    g_context = EGL_NO_CONTEXT;
}

}  // extern "C"
