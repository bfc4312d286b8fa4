// Fuzz target: the JNI bridge in a real JVM. The game starts once with its real assets; each input is a
// sequence of host calls made through the JVM on the library's natives (start, frames, touches, keys,
// tilt, lifecycle, surface, the activity's callbacks, what the host answers, shutdown and start
// again), with the strings and arrays the natives receive made from the input bytes. A native that
// leaves a Java exception behind, a folder the glue keeps other than the host named it, a key taken or
// left against the key table, or a surface size taken against the screen bounds aborts. The game runs on
// from one input to the next (a start-up per input would cost more than the input), so a crash may depend
// on earlier inputs and not come back when its input runs alone: its report says what failed.
#include <dlfcn.h>
#include <jni.h>
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"

// The JVM handles its own SIGSEGV, SIGBUS and SIGFPE (null checks, stack banging, division): the address
// sanitizer leaves them to it (libFuzzer's handlers, installed before the VM starts with the first input,
// are chained behind the JVM's), and what the JVM keeps on its heap is no leak. Built in, so that every
// way of running the fuzzer (scripts/fuzz, fuzz-smoke, fuzz-coverage, by hand) gets them.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace fs = std::filesystem;

namespace {

// The glue's bounds, as the host sees them.
constexpr size_t kMaxPathBytes = 4096;
constexpr jint kMaxSurfaceSide = 16384;
constexpr int kGameKeys[] = {4, 82, 111, 62, 21, 22, 19, 20};
constexpr int kWidth = 640, kHeight = 960;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_jni: %s\n", what);
    std::abort();
}

// The input read front to back; past its end every read is zero.
class Input {
public:
    Input(const uint8_t* data, size_t size) : _data(data), _size(size) {}
    bool more() const { return _pos < _size; }
    uint8_t byte() { return _pos < _size ? _data[_pos++] : 0; }
    uint16_t u16() { return static_cast<uint16_t>(byte() | byte() << 8); }
    template <typename T>
    T raw() {
        unsigned char bytes[sizeof(T)];
        for (unsigned char& b : bytes) b = byte();
        T value;
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }

private:
    const uint8_t* _data;
    size_t _size;
    size_t _pos = 0;
};

struct Native {
    const char* name;
    const char* signature;
};

// The natives as the app's Java classes declare them; the JVM binds each to the library's export of
// the same JNI name.
constexpr Native kGlue[] = {
    {"nativeInit", "(Ljava/lang/Object;Ljava/lang/String;Ljava/lang/String;II)Z"},
    {"nativeStep", "(D)Z"},
    {"nativeStepFrame", "()Z"},
    {"nativeTouchesBegin", "([I[F[F)V"},
    {"nativeTouchesMove", "([I[F[F)V"},
    {"nativeTouchesEnd", "([I[F[F)V"},
    {"nativeTouchesCancel", "([I[F[F)V"},
    {"nativeKey", "(IZ)Z"},
    {"nativeAcceleration", "(FFFJ)V"},
    {"nativePause", "()V"},
    {"nativeResume", "()V"},
    {"nativeSurfaceSize", "(II)V"},
    {"nativeSurfaceLost", "()V"},
    {"nativeShutdown", "()V"},
};
constexpr Native kCallbacks[] = {
    {"nativeRemoveWaitingLayer", "()V"}, {"nativeCloaseApp", "()V"},        {"nativeSetAdSize", "(II)V"},
    {"nativeSetAdMiddleSize", "(II)V"},  {"nativeSuccessPurchase", "(I)V"}, {"nativeFailedPurchase", "(I)V"},
};
// Indexes into kGlue.
enum Glue {
    INIT,
    STEP,
    STEP_FRAME,
    TOUCHES_BEGIN,
    TOUCHES_MOVE,
    TOUCHES_END,
    TOUCHES_CANCEL,
    KEY,
    ACCELERATION,
    PAUSE,
    RESUME,
    SURFACE_SIZE,
    SURFACE_LOST,
    SHUTDOWN
};

struct Jvm {
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jclass glue = nullptr;
    jmethodID glueMethods[std::size(kGlue)] = {};
    jobject activity = nullptr;
    jmethodID callbackMethods[std::size(kCallbacks)] = {};
    jclass answers = nullptr;
    jfieldID number = nullptr, yes = nullptr, raise = nullptr;
    jmethodID getBytes = nullptr;  // String.getBytes(Charset)
    jobject utf8 = nullptr;
};
Jvm g;
std::string g_sandbox;
std::string g_assets = ICICLE_ASSET_DIR;
std::string g_data;
bool g_started = false;

jclass globalClass(const char* name) {
    jclass local = g.env->FindClass(name);
    if (!local) fail("a class of the fuzz host is missing from its class path");
    auto global = static_cast<jclass>(g.env->NewGlobalRef(local));
    g.env->DeleteLocalRef(local);
    return global;
}

// Binds the natives of cls to the library's exports, looked up by their JNI names as the JVM would.
void bind(jclass cls, const char* prefix, const Native* natives, size_t count, jmethodID* ids,
          bool isStatic) {
    std::vector<JNINativeMethod> methods;
    for (size_t i = 0; i < count; ++i) {
        std::string symbol = std::string(prefix) + natives[i].name;
        void* function = dlsym(RTLD_DEFAULT, symbol.c_str());
        if (!function) fail(("the library does not export " + symbol).c_str());
        methods.push_back(
            {const_cast<char*>(natives[i].name), const_cast<char*>(natives[i].signature), function});
        ids[i] = isStatic ? g.env->GetStaticMethodID(cls, natives[i].name, natives[i].signature)
                          : g.env->GetMethodID(cls, natives[i].name, natives[i].signature);
        if (!ids[i]) fail(("the fuzz host does not declare " + symbol).c_str());
    }
    if (g.env->RegisterNatives(cls, methods.data(), static_cast<jint>(methods.size())) != JNI_OK)
        fail("RegisterNatives refused the natives");
}

// A native call must leave no Java exception behind for the host.
void checkNoException() {
    if (!g.env->ExceptionCheck()) return;
    g.env->ExceptionDescribe();
    fail("a native left a Java exception pending");
}

bool callInit(jobject activity, jstring assets, jstring data, jint width, jint height) {
    jboolean started =
        g.env->CallStaticBooleanMethod(g.glue, g.glueMethods[INIT], activity, assets, data, width, height);
    checkNoException();
    return started == JNI_TRUE;
}

void callVoid(Glue which) {
    g.env->CallStaticVoidMethod(g.glue, g.glueMethods[which]);
    checkNoException();
}

// Starts the game with the real folders, as the host's first surface does.
void start(jint width, jint height) {
    jstring assets = g.env->NewStringUTF(g_assets.c_str());
    jstring data = g.env->NewStringUTF(g_data.c_str());
    g_started = callInit(g.activity, assets, data, width, height);
    g.env->DeleteLocalRef(assets);
    g.env->DeleteLocalRef(data);
}

void createJvm() {
    char sandbox[] = "/tmp/icicle-fuzz-jni-XXXXXX";
    if (!mkdtemp(sandbox)) fail("cannot make a sandbox directory");
    g_sandbox = sandbox;
    g_data = g_sandbox + "/data";
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(g_sandbox, ignored);
    });
    std::string classPath = std::string("-Djava.class.path=") + ICICLE_FUZZ_JNI_CLASSES;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},  // serious JNI misuse is fatal: an abort, a crash
        {const_cast<char*>("-Xrs"), nullptr},         // SIGINT and SIGTERM stay libFuzzer's
        {const_cast<char*>("-Xint"), nullptr},
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("-XX:-UsePerfData"), nullptr},
    };
    JavaVMInitArgs args;
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(std::size(options));
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&g.vm, &env, &args) != JNI_OK)
        fail("cannot create a Java VM (is the JDK's libjvm there?)");
    g.env = static_cast<JNIEnv*>(env);

    g.glue = globalClass("com/icicle/hopper/IcicleNative");
    bind(g.glue, "Java_com_icicle_hopper_IcicleNative_", kGlue, std::size(kGlue), g.glueMethods, true);
    jclass activityClass = globalClass("com/icicle/hopper/HopperActivity");
    bind(activityClass, "Java_com_icicle_hopper_HopperActivity_", kCallbacks, std::size(kCallbacks),
         g.callbackMethods, false);
    jmethodID construct = g.env->GetMethodID(activityClass, "<init>", "()V");
    jobject activity = g.env->NewObject(activityClass, construct);
    g.activity = g.env->NewGlobalRef(activity);
    g.env->DeleteLocalRef(activity);
    g.answers = globalClass("com/icicle/hopper/HostAnswers");
    g.number = g.env->GetStaticFieldID(g.answers, "number", "I");
    g.yes = g.env->GetStaticFieldID(g.answers, "yes", "Z");
    g.raise = g.env->GetStaticFieldID(g.answers, "raise", "Z");
    jclass string = g.env->FindClass("java/lang/String");
    g.getBytes = g.env->GetMethodID(string, "getBytes", "(Ljava/nio/charset/Charset;)[B");
    jclass charsets = g.env->FindClass("java/nio/charset/StandardCharsets");
    jobject utf8 = g.env->GetStaticObjectField(
        charsets, g.env->GetStaticFieldID(charsets, "UTF_8", "Ljava/nio/charset/Charset;"));
    g.utf8 = g.env->NewGlobalRef(utf8);
    g.env->DeleteLocalRef(utf8);
    g.env->DeleteLocalRef(charsets);
    g.env->DeleteLocalRef(string);

    // The JVM hands its VM to the library as it loads it.
    auto onLoad = reinterpret_cast<jint (*)(JavaVM*, void*)>(dlsym(RTLD_DEFAULT, "JNI_OnLoad"));
    if (!onLoad) fail("the library does not export JNI_OnLoad");
    onLoad(g.vm, nullptr);
    start(kWidth, kHeight);
    if (!g_started) fail("the game did not start with its real assets");
}

// ---- the values a hostile host sends ----

// Bytes of the modified UTF-8 the JVM accepts in NewStringUTF.
bool isModifiedUtf8(const std::vector<char>& bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        auto lead = static_cast<unsigned char>(bytes[i]);
        size_t extra = 0;
        if (lead == 0 || lead >= 0xF0 || (lead & 0xC0) == 0x80) return false;
        if (lead >= 0xE0)
            extra = 2;
        else if (lead >= 0xC0)
            extra = 1;
        if (bytes.size() - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

// '/' and '.' become '_': a folder the fuzzer names stays a single name inside the sandbox.
template <typename Unit>
Unit inSandbox(Unit unit) {
    return unit == '/' || unit == '.' ? static_cast<Unit>('_') : unit;
}

// A folder argument: null, empty, the real folder, or a name in the sandbox made of UTF-16 units straight
// from the input (unpaired surrogates and NULs included), of bytes as modified UTF-8 where valid (else
// as Latin-1 units), or of one unit repeated up to 65535 times, around and far over the glue's bound.
jstring folder(Input& in, const std::string& real) {
    std::string prefix = g_sandbox + "/";
    std::vector<jchar> units(prefix.begin(), prefix.end());
    switch (in.byte() % 6) {
        case 0:
            return nullptr;
        case 1:
            return g.env->NewStringUTF("");
        case 2:
            return g.env->NewStringUTF(real.c_str());
        case 3:
            for (size_t n = in.byte(); n > 0 && in.more(); --n) units.push_back(inSandbox<jchar>(in.u16()));
            break;
        case 4: {
            std::vector<char> bytes(prefix.begin(), prefix.end());
            for (size_t n = in.byte(); n > 0 && in.more(); --n) bytes.push_back(inSandbox<char>(in.byte()));
            if (isModifiedUtf8(bytes)) {
                bytes.push_back('\0');
                return g.env->NewStringUTF(bytes.data());
            }
            units.clear();
            for (char b : bytes) units.push_back(static_cast<unsigned char>(b));
            break;
        }
        default: {
            jchar unit = inSandbox<jchar>(in.u16());
            units.insert(units.end(), in.u16(), unit);
        }
    }
    return g.env->NewString(units.data(), static_cast<jsize>(units.size()));
}

// The folder the game must use for a folder string: the bytes the host's Java code names it by (its
// UTF-8, as Android's file APIs encode names), or "" (the glue ignores it) when there are none, they are
// over the bound or no file name can hold the string (a NUL, an unpaired surrogate).
std::string hostFolder(jstring text) {
    if (!text) return "";
    // Every unit takes at least one byte of UTF-8.
    auto length = static_cast<size_t>(g.env->GetStringLength(text));
    if (length > kMaxPathBytes) return "";
    std::vector<jchar> units(length);
    g.env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), units.data());
    for (size_t i = 0; i < units.size(); ++i) {
        jchar c = units[i];
        bool high = c >= 0xD800 && c < 0xDC00, low = c >= 0xDC00 && c < 0xE000;
        bool nextLow = i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000;
        if (c == 0 || low || (high && !nextLow)) return "";
        if (high) ++i;
    }
    auto bytes = static_cast<jbyteArray>(g.env->CallObjectMethod(text, g.getBytes, g.utf8));
    checkNoException();
    std::string name(static_cast<size_t>(g.env->GetArrayLength(bytes)), '\0');
    g.env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(name.size()),
                              reinterpret_cast<jbyte*>(name.data()));
    g.env->DeleteLocalRef(bytes);
    return name.size() > kMaxPathBytes ? "" : name;
}

// A touch id array: null, or up to 254 ids, raw or among ten fingers.
jintArray touchIds(Input& in) {
    size_t length = in.byte();
    if (length == 255) return nullptr;
    bool raw = in.byte() & 1;
    std::vector<jint> values(length);
    for (jint& v : values) v = raw ? in.raw<jint>() : in.byte() % 10;
    jintArray array = g.env->NewIntArray(static_cast<jsize>(length));
    g.env->SetIntArrayRegion(array, 0, static_cast<jsize>(length), values.data());
    return array;
}

// A coordinate array: null, or up to 254 values, raw bits (NaN, infinities, huge) or across extent.
jfloatArray coordinates(Input& in, float extent) {
    size_t length = in.byte();
    if (length == 255) return nullptr;
    bool raw = in.byte() & 1;
    std::vector<jfloat> values(length);
    for (jfloat& v : values) v = raw ? in.raw<jfloat>() : extent * static_cast<float>(in.byte()) / 255.f;
    jfloatArray array = g.env->NewFloatArray(static_cast<jsize>(length));
    g.env->SetFloatArrayRegion(array, 0, static_cast<jsize>(length), values.data());
    return array;
}

// A size: raw (zero, negative, huge) or a plausible screen side.
jint side(Input& in) {
    return in.byte() & 1 ? in.raw<jint>() : 1 + in.u16() % 4096;
}

engine::Size frameSize() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    return view ? view->getFrameSize() : engine::Size(kWidth, kHeight);
}

// ---- one input ----

bool g_foldersChanged = false;

// The folder the game kept must be the one the host named, or the one before when it was refused.
void checkFolder(const char* which, const std::string& kept, const std::string& named,
                 const std::string& before) {
    const std::string& expected = named.empty() ? before : named;
    if (kept == expected) return;
    std::fprintf(stderr, "fuzz_jni: %s folder: kept %zu bytes, expected %zu\n", which, kept.size(),
                 expected.size());
    fail("a folder the game uses is not the one the host named");
}

void init(Input& in, bool fresh) {
    jobject activity = in.byte() % 8 == 0 ? nullptr : g.activity;
    jstring assets = folder(in, g_assets);
    jstring data = folder(in, g_data);
    jint width = side(in), height = side(in);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string assetsBefore = files->getSearchRoot(), dataBefore = files->getWritablePath();
    std::string namedAssets = hostFolder(assets), namedData = hostFolder(data);
    if (fresh) callVoid(SHUTDOWN);
    g_started = callInit(activity, assets, data, width, height);
    g.env->DeleteLocalRef(assets);
    g.env->DeleteLocalRef(data);
    // The asset root is kept without its trailing slashes, the data folder with one.
    while (namedAssets.size() > 1 && namedAssets.back() == '/') namedAssets.pop_back();
    if (!namedData.empty() && namedData.back() != '/') namedData += '/';
    checkFolder("asset", files->getSearchRoot(), namedAssets, assetsBefore);
    checkFolder("data", files->getWritablePath(), namedData, dataBefore);
    g_foldersChanged = true;
}

void touches(Input& in, Glue phase) {
    engine::Size size = frameSize();
    jintArray ids = touchIds(in);
    jfloatArray xs = coordinates(in, size.width);
    jfloatArray ys = coordinates(in, size.height);
    g.env->CallStaticVoidMethod(g.glue, g.glueMethods[phase], ids, xs, ys);
    checkNoException();
    g.env->DeleteLocalRef(ids);
    g.env->DeleteLocalRef(xs);
    g.env->DeleteLocalRef(ys);
}

void key(Input& in) {
    jint code = in.byte() & 1 ? in.raw<jint>() : kGameKeys[in.byte() % std::size(kGameKeys)];
    jboolean pressed = in.byte() & 1 ? JNI_TRUE : JNI_FALSE;
    jboolean taken = g.env->CallStaticBooleanMethod(g.glue, g.glueMethods[KEY], code, pressed);
    checkNoException();
    bool gameKey = std::find(std::begin(kGameKeys), std::end(kGameKeys), code) != std::end(kGameKeys);
    if ((taken == JNI_TRUE) != gameKey) fail("a key was taken or left against the key table");
}

void acceleration(Input& in) {
    jfloat axes[3];
    bool raw = in.byte() & 1;
    for (jfloat& a : axes)
        a = raw ? in.raw<jfloat>() : static_cast<float>(static_cast<int8_t>(in.byte())) / 8.f;
    g.env->CallStaticVoidMethod(g.glue, g.glueMethods[ACCELERATION], axes[0], axes[1], axes[2],
                                in.raw<jlong>());
    checkNoException();
}

void surfaceSize(Input& in) {
    jint width = side(in), height = side(in);
    engine::Size before = frameSize();
    g.env->CallStaticVoidMethod(g.glue, g.glueMethods[SURFACE_SIZE], width, height);
    checkNoException();
    bool screen = width > 0 && height > 0 && width <= kMaxSurfaceSide && height <= kMaxSurfaceSide;
    engine::Size expected =
        screen ? engine::Size(static_cast<float>(width), static_cast<float>(height)) : before;
    if (!(frameSize() == expected)) fail("the view did not take a screen's size, or took one no screen has");
}

void callback(Input& in) {
    size_t which = in.byte() % std::size(kCallbacks);
    jmethodID method = g.callbackMethods[which];
    switch (which) {
        case 0:
        case 1:
            g.env->CallVoidMethod(g.activity, method);
            break;
        case 2:
        case 3: {
            jint width = side(in), height = side(in);
            g.env->CallVoidMethod(g.activity, method, width, height);
            break;
        }
        default:
            g.env->CallVoidMethod(g.activity, method, in.raw<jint>());
    }
    checkNoException();
}

void answer(jint number, bool yes, bool raise) {
    g.env->SetStaticIntField(g.answers, g.number, number);
    g.env->SetStaticBooleanField(g.answers, g.yes, yes ? JNI_TRUE : JNI_FALSE);
    g.env->SetStaticBooleanField(g.answers, g.raise, raise ? JNI_TRUE : JNI_FALSE);
}

// What the host answers from now on: any stream id, music playing or not, or an exception for every call.
void hostAnswers(Input& in) {
    jint number = in.raw<jint>();
    uint8_t flags = in.byte();
    answer(number, flags & 1, flags & 2);
}

bool ended() {
    return engine::Director::getInstance()->isEnded();
}

void run(Input& in) {
    for (int op = 0; op < 64 && in.more(); ++op) {
        switch (in.byte() % 16) {
            case 0:
                init(in, false);
                break;
            case 1:
                init(in, true);
                break;
            case 2:
                g.env->CallStaticBooleanMethod(g.glue, g.glueMethods[STEP], in.raw<jdouble>());
                checkNoException();
                break;
            case 3:
                for (int n = in.byte() % 8 + 1; n > 0; --n) {
                    g.env->CallStaticBooleanMethod(g.glue, g.glueMethods[STEP_FRAME]);
                    checkNoException();
                }
                break;
            case 4:
            case 5:
            case 6:
            case 7:
                touches(in, static_cast<Glue>(TOUCHES_BEGIN + in.byte() % 4));
                break;
            case 8:
                key(in);
                break;
            case 9:
                acceleration(in);
                break;
            case 10:
                callVoid(in.byte() & 1 ? PAUSE : RESUME);
                break;
            case 11:
                surfaceSize(in);
                break;
            case 12:
                callVoid(SURFACE_LOST);
                break;
            case 13:
                callback(in);
                break;
            case 14:
                hostAnswers(in);
                break;
            default:
                g.env->CallStaticBooleanMethod(g.glue, g.glueMethods[STEP_FRAME]);
                checkNoException();
        }
        if (!g_started || ended()) return;
    }
}

// Back to a running game on the real folders, with a host that answers, for the next input.
void restore() {
    answer(1, false, false);
    if (!g_started || ended()) {
        callVoid(SHUTDOWN);
        start(kWidth, kHeight);
        if (!g_started) fail("the game did not start again with its real assets");
    } else if (g_foldersChanged) {
        start(0, 0);  // a running game keeps its size
    }
    if (g_foldersChanged) {
        for (const fs::directory_entry& entry : fs::directory_iterator(g_sandbox))
            if (entry.path() != g_data) fs::remove_all(entry.path());
    }
    g_foldersChanged = false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Hostile input makes the game log a line for each odd thing; millions would bury a crash report.
    engine::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The VM starts with the first input, not before: libFuzzer's fork and merge parents run none.
    if (!g.vm) createJvm();
    Input in(data, size);
    run(in);
    restore();
    return 0;
}
