// The engine's Android glue: the host's GL thread drives start-up, frames, input, lifecycle and the
// surface size through the static natives of com.icicle.hopper.IcicleNative.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/host/HostAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/jni/JniHelper.h"
#include "engine/jni/glue/AndroidGlue.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/render/gles/GlesRenderer.h"

namespace {

using engine::Director;

// Longest folder name the host may pass, in bytes of UTF-8; anything longer is ignored as if none was given.
constexpr size_t kMaxPathBytes = 4096;
// More fingers than a screen reports are dropped rather than copied.
constexpr jsize kMaxTouches = 32;

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    constexpr unsigned char kLead[] = {0, 0xC0, 0xE0, 0xF0};  // by the number of continuation bytes
    int extra = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    out += static_cast<char>(kLead[extra] | (c >> (6 * extra)));
    for (int shift = 6 * (extra - 1); shift >= 0; shift -= 6)
        out += static_cast<char>(0x80 | ((c >> shift) & 0x3F));
}

// The host's folder as the file system names it: its characters in UTF-8 (the JVM's own "modified"
// UTF-8 writes NUL and characters beyond U+FFFF otherwise), or "" when it is longer than the bound or
// holds what no file name can (a NUL, an unpaired surrogate).
std::string folderName(JNIEnv* env, jstring text) {
    if (!text) return std::string();
    jsize length = env->GetStringLength(text);
    // Every unit takes at least one byte: a longer string is refused before it is copied.
    if (length <= 0 || static_cast<size_t>(length) > kMaxPathBytes) return std::string();
    std::vector<jchar> units(static_cast<size_t>(length));
    env->GetStringRegion(text, 0, length, units.data());
    std::string name;
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c == 0) return std::string();
        if (c >= 0xD800 && c <= 0xDFFF) {
            bool paired =
                c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
            if (!paired) return std::string();
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00u);
        }
        appendUtf8(name, c);
        if (name.size() > kMaxPathBytes) return std::string();
    }
    return name;
}

// Android key codes the game understands; other keys are left to the host.
struct KeyMapping {
    int android;
    engine::KeyCode key;
};
constexpr KeyMapping kKeys[] = {
    {4, engine::KeyCode::KEY_BACK},          // KEYCODE_BACK
    {82, engine::KeyCode::KEY_MENU},         // KEYCODE_MENU
    {111, engine::KeyCode::KEY_ESCAPE},      // KEYCODE_ESCAPE
    {62, engine::KeyCode::KEY_SPACE},        // KEYCODE_SPACE
    {21, engine::KeyCode::KEY_LEFT_ARROW},   // KEYCODE_DPAD_LEFT
    {22, engine::KeyCode::KEY_RIGHT_ARROW},  // KEYCODE_DPAD_RIGHT
    {19, engine::KeyCode::KEY_UP_ARROW},     // KEYCODE_DPAD_UP
    {20, engine::KeyCode::KEY_DOWN_ARROW},   // KEYCODE_DPAD_DOWN
};

using TouchHandler = void (engine::GLView::*)(int, const intptr_t[], const float[], const float[]);

// Copies the three parallel Java arrays (shortest length wins) and hands them to the view.
void deliverTouches(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys, TouchHandler handler) {
    engine::GLView* view = Director::getInstance()->getOpenGLView();
    if (!view || !ids || !xs || !ys) return;
    jsize count = env->GetArrayLength(ids);
    if (env->GetArrayLength(xs) < count) count = env->GetArrayLength(xs);
    if (env->GetArrayLength(ys) < count) count = env->GetArrayLength(ys);
    if (count > kMaxTouches) count = kMaxTouches;
    if (count <= 0) return;
    std::vector<jint> rawIds(count);
    std::vector<float> rawXs(count), rawYs(count);
    env->GetIntArrayRegion(ids, 0, count, rawIds.data());
    env->GetFloatArrayRegion(xs, 0, count, rawXs.data());
    env->GetFloatArrayRegion(ys, 0, count, rawYs.data());
    std::vector<intptr_t> touchIds(rawIds.begin(), rawIds.end());
    (view->*handler)(static_cast<int>(count), touchIds.data(), rawXs.data(), rawYs.data());
}

constexpr double kStandardGravity = 9.80665;

// The start-up hook has run in this process; a recreated activity must not start the game twice.
bool g_launched = false;

// Draws on the context the host made current on its GL thread (none: the null renderer draws nothing).
std::unique_ptr<engine::GlesRenderer> g_renderer;

// Draws from now on with the context current on this thread: a first one gets a renderer, a new one
// (the old context is gone) has the renderer make its objects again.
void drawOnCurrentContext() {
    if (g_renderer) {
        if (!g_renderer->contextLost()) engine::log("IcicleNative: the new ES 2 context cannot draw");
        return;
    }
    g_renderer = engine::GlesRenderer::create();
    if (g_renderer)
        Director::getInstance()->setRenderer(g_renderer.get());
    else
        engine::log("IcicleNative: no ES 2 context on this thread; frames are not drawn");
}

// Sides no screen has (none, negative, beyond 16384 pixels) are ignored: the game lays itself out in
// ints from the size, which holds only for sizes a screen can have.
constexpr jint kMaxSurfaceSide = 16384;

bool isScreenSize(jint width, jint height) {
    return width > 0 && height > 0 && width <= kMaxSurfaceSide && height <= kMaxSurfaceSide;
}

// A new frame size for the view; a game already running is laid out again for it.
void resizeView(jint width, jint height) {
    if (!isScreenSize(width, height)) return;
    engine::Size size(static_cast<float>(width), static_cast<float>(height));
    engine::GLView::setDefaultFrameSize(size);
    engine::GLView* view = Director::getInstance()->getOpenGLView();
    if (!view || view->getFrameSize() == size) return;
    view->setFrameSize(size.width, size.height);
    engine::Application* app = engine::Application::getInstance();
    if (app && g_launched) app->applicationScreenSizeChanged(width, height);
}

}  // namespace

extern "C" {

/// Sets the asset root, the data directory and the frame size, runs the game's native-start hook
/// and then its start-up hook (both once per process: a later call, from a recreated activity with
/// its own GL context, draws on that context and resizes the view); false when the game did not start.
JNIEXPORT jboolean JNICALL Java_com_icicle_hopper_IcicleNative_nativeInit(JNIEnv* env, jclass,
                                                                          jobject activity, jstring assetDir,
                                                                          jstring dataDir, jint width,
                                                                          jint height) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string assets = folderName(env, assetDir);
    std::string data = folderName(env, dataDir);
    if (!assets.empty()) files->setSearchRoot(assets);
    if (!data.empty()) files->setWritablePath(data);
    drawOnCurrentContext();
    if (g_launched) {
        resizeView(width, height);
        return JNI_TRUE;
    }
    if (isScreenSize(width, height))
        engine::GLView::setDefaultFrameSize(
            engine::Size(static_cast<float>(width), static_cast<float>(height)));
    // On a phone the host plays the sound; a host without its sound class leaves the game silent.
    engine::AudioEngine::getInstance()->setBackend(std::make_unique<engine::HostAudioBackend>());
    if (!engine::Application::getInstance()) icicleNativeStart(env, activity);
    engine::Application* app = engine::Application::getInstance();
    g_launched = app && app->applicationDidFinishLaunching();
    return g_launched ? JNI_TRUE : JNI_FALSE;
}

/// One frame of real time: the steps due for elapsedSeconds and one draw; false once the game has ended.
JNIEXPORT jboolean JNICALL Java_com_icicle_hopper_IcicleNative_nativeStep(JNIEnv*, jclass,
                                                                          jdouble elapsedSeconds) {
    Director* director = Director::getInstance();
    director->mainLoop(elapsedSeconds);
    return director->isEnded() ? JNI_FALSE : JNI_TRUE;
}

/// Exactly one fixed step and one draw (deterministic frames for tests); false once the game has ended.
JNIEXPORT jboolean JNICALL Java_com_icicle_hopper_IcicleNative_nativeStepFrame(JNIEnv*, jclass) {
    Director* director = Director::getInstance();
    if (!director->isEnded()) director->stepFrame();
    return director->isEnded() ? JNI_FALSE : JNI_TRUE;
}

/// Touches in view pixels, y down from the top of the surface.
JNIEXPORT void JNICALL Java_com_icicle_hopper_IcicleNative_nativeTouchesBegin(JNIEnv* env, jclass,
                                                                              jintArray ids, jfloatArray xs,
                                                                              jfloatArray ys) {
    deliverTouches(env, ids, xs, ys, &engine::GLView::handleTouchesBegin);
}

JNIEXPORT void JNICALL Java_com_icicle_hopper_IcicleNative_nativeTouchesMove(JNIEnv* env, jclass,
                                                                             jintArray ids, jfloatArray xs,
                                                                             jfloatArray ys) {
    deliverTouches(env, ids, xs, ys, &engine::GLView::handleTouchesMove);
}

JNIEXPORT void JNICALL Java_com_icicle_hopper_IcicleNative_nativeTouchesEnd(JNIEnv* env, jclass,
                                                                            jintArray ids, jfloatArray xs,
                                                                            jfloatArray ys) {
    deliverTouches(env, ids, xs, ys, &engine::GLView::handleTouchesEnd);
}

JNIEXPORT void JNICALL Java_com_icicle_hopper_IcicleNative_nativeTouchesCancel(JNIEnv* env, jclass,
                                                                               jintArray ids, jfloatArray xs,
                                                                               jfloatArray ys) {
    deliverTouches(env, ids, xs, ys, &engine::GLView::handleTouchesCancel);
}

/// An Android key event; true when the game takes the key (the host handles the others).
JNIEXPORT jboolean JNICALL Java_com_icicle_hopper_IcicleNative_nativeKey(JNIEnv*, jclass, jint androidKeyCode,
                                                                         jboolean pressed) {
    for (const KeyMapping& mapping : kKeys) {
        if (mapping.android != androidKeyCode) continue;
        if (engine::GLView* view = Director::getInstance()->getOpenGLView())
            view->handleKey(mapping.key, pressed == JNI_TRUE);
        return JNI_TRUE;
    }
    return JNI_FALSE;
}

/// A raw accelerometer sample (m/s^2, Android's device axes, timestamp in ns); the engine wants g with
/// x growing as the device tilts to the right, the opposite sign of Android's axes.
JNIEXPORT void JNICALL Java_com_icicle_hopper_IcicleNative_nativeAcceleration(JNIEnv*, jclass, jfloat x,
                                                                              jfloat y, jfloat z,
                                                                              jlong timestampNanos) {
    engine::GLView* view = Director::getInstance()->getOpenGLView();
    if (!view) return;
    engine::Acceleration a;
    a.x = -x / kStandardGravity;
    a.y = -y / kStandardGravity;
    a.z = -z / kStandardGravity;
    a.timestamp = static_cast<double>(timestampNanos) / 1e9;
    view->handleAcceleration(a);
}

/// The activity went to the background: the game's hook, then the effects still sounding are held.
JNIEXPORT void JNICALL Java_com_icicle_hopper_IcicleNative_nativePause(JNIEnv*, jclass) {
    engine::Application* app = engine::Application::getInstance();
    if (!app) return;
    app->applicationDidEnterBackground();
    engine::AudioEngine::getInstance()->pauseAllEffects();
}

/// The activity came back to the foreground: the held effects go on, then the game's hook.
JNIEXPORT void JNICALL Java_com_icicle_hopper_IcicleNative_nativeResume(JNIEnv*, jclass) {
    engine::Application* app = engine::Application::getInstance();
    if (!app) return;
    engine::AudioEngine::getInstance()->resumeAllEffects();
    app->applicationWillEnterForeground();
}

/// The GL surface got a new size in pixels: a running game is laid out again for it.
JNIEXPORT void JNICALL Java_com_icicle_hopper_IcicleNative_nativeSurfaceSize(JNIEnv*, jclass, jint width,
                                                                             jint height) {
    resizeView(width, height);
}

/// The GL context was lost and the host made a new one current (on Android: onSurfaceCreated after the
/// first): the renderer makes its objects again; pictures upload again when next drawn.
JNIEXPORT void JNICALL Java_com_icicle_hopper_IcicleNative_nativeSurfaceLost(JNIEnv*, jclass) {
    drawOnCurrentContext();
}

/// Tears the game down at process end: the application object (and with it the game's managers),
/// then the engine's director and audio.
JNIEXPORT void JNICALL Java_com_icicle_hopper_IcicleNative_nativeShutdown(JNIEnv*, jclass) {
    delete engine::Application::getInstance();
    Director::destroyInstance();  // it only points at the renderer
    g_renderer.reset();
    engine::AudioEngine::end();
    g_launched = false;
}

}  // extern "C"
