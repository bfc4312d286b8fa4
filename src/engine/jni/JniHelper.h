// Static-method lookup into the Java host: the JavaVM, the calling thread's environment, local-reference
// guards.
#pragma once

#include <jni.h>

namespace engine {

/// A looked-up static method: the environment of the calling thread, the class (a local reference
/// the caller deletes) and the method.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

class JniHelper {
public:
    /// Records the process's VM (from JNI_OnLoad); null forgets it, so every lookup fails.
    static void setJavaVM(JavaVM* vm);
    /// The recorded VM, or null when the library was not loaded by a JVM.
    static JavaVM* getJavaVM();
    /// The environment of the calling thread, attaching the thread when needed; null without a VM.
    static JNIEnv* getEnv();
    /// Finds a static method; false (and any Java exception cleared) when the VM, class or method is missing.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);
    /// Clears a pending Java exception so a failed host call stays silent; true if one was pending.
    static bool clearException(JNIEnv* env);
};

/// Deletes one local reference when it goes out of scope; an empty guard deletes nothing.
class JniLocalRef {
public:
    JniLocalRef(JNIEnv* env, jobject ref) : _env(env), _ref(ref) {}
    ~JniLocalRef() {
        if (_env && _ref) _env->DeleteLocalRef(_ref);
    }
    JniLocalRef(const JniLocalRef&) = delete;
    JniLocalRef& operator=(const JniLocalRef&) = delete;

    /// The guarded reference.
    jobject get() const { return _ref; }

private:
    JNIEnv* _env;
    jobject _ref;
};

/// A new Java string from UTF-8 held by a guard; a null C string gives a null Java string.
class JniString {
public:
    JniString(JNIEnv* env, const char* utf8) : _ref(env, utf8 ? env->NewStringUTF(utf8) : nullptr) {}

    /// The Java string, or null.
    jstring get() const { return static_cast<jstring>(_ref.get()); }

private:
    JniLocalRef _ref;
};

}  // namespace engine
