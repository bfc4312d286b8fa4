// Static-method lookup into the Java host; without a VM every lookup fails silently.
#include "engine/jni/JniHelper.h"

namespace engine {

namespace {

JavaVM* g_vm = nullptr;

// The JDK declares AttachCurrentThread's out-parameter as void**, the NDK as JNIEnv**; this fits both.
struct EnvOut {
    JNIEnv* env = nullptr;
    operator void**() { return reinterpret_cast<void**>(&env); }
    operator JNIEnv**() { return &env; }
};

// A thread this library attached detaches when it ends, as the VM requires.
struct ThreadDetacher {
    bool attached = false;
    ~ThreadDetacher() {
        if (attached && g_vm) g_vm->DetachCurrentThread();
    }
};
thread_local ThreadDetacher t_detacher;

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    g_vm = vm;
}

JavaVM* JniHelper::getJavaVM() {
    return g_vm;
}

JNIEnv* JniHelper::getEnv() {
    if (!g_vm) return nullptr;
    void* env = nullptr;
    jint status = g_vm->GetEnv(&env, JNI_VERSION_1_6);
    if (status == JNI_OK) return static_cast<JNIEnv*>(env);
    if (status != JNI_EDETACHED) return nullptr;
    // A thread the VM has not seen yet (e.g. a native render thread) must attach before calling Java.
    EnvOut out;
    if (g_vm->AttachCurrentThread(out, nullptr) != JNI_OK) return nullptr;
    t_detacher.attached = true;
    return out.env;
}

bool JniHelper::clearException(JNIEnv* env) {
    if (!env || !env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
    info = JniMethodInfo{};
    JNIEnv* env = getEnv();
    if (!env || !className || !methodName || !signature) return false;
    jclass cls = env->FindClass(className);
    if (!cls) {
        clearException(env);
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
    if (!method) {
        clearException(env);
        env->DeleteLocalRef(cls);
        return false;
    }
    info.env = env;
    info.classID = cls;
    info.methodID = method;
    return true;
}

}  // namespace engine
