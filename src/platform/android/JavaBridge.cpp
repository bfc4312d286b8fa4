// Static calls into Java through the engine's method lookup; strings and class references are deleted after
// each call.
#include "platform/android/JavaBridge.h"

#include "engine/jni/JniHelper.h"

#include <initializer_list>

namespace {

using engine::JniHelper;
using engine::JniLocalRef;
using engine::JniMethodInfo;
using engine::JniString;

// One looked-up static method with its class reference released at the end of the call.
struct StaticCall {
    // The order of these members matters, since C++ initialises them as declared: info first, then
    // found, whose lookup fills info, then classRef, which reads the env and class from it. With
    // classRef above found, it would be built before the lookup had run.
    JniMethodInfo info;
    bool found;
    JniLocalRef classRef;

    StaticCall(const char* method, const char* classPath, const char* signature)
        : found(JniHelper::getStaticMethodInfo(info, classPath, method, signature)),
          classRef(info.env, info.classID) {}

    // The JVM reads as many jvalues as the signature has parameters and checks neither count nor
    // type, so the list must match the signature in order. For "()V" it reads none, which is why
    // an empty list works.
    void callVoid(std::initializer_list<jvalue> args) {
        info.env->CallStaticVoidMethodA(info.classID, info.methodID, args.begin());
        // A Java exception left pending would make most later JNI calls on this thread invalid, so
        // it is cleared before returning.
        JniHelper::clearException(info.env);
    }
    jint callInt(std::initializer_list<jvalue> args) {
        jint result = info.env->CallStaticIntMethodA(info.classID, info.methodID, args.begin());
        // After an exception the returned value has no meaning, so 0 takes its place.
        return JniHelper::clearException(info.env) ? 0 : result;
    }
    jfloat callFloat(std::initializer_list<jvalue> args) {
        jfloat result = info.env->CallStaticFloatMethodA(info.classID, info.methodID, args.begin());
        return JniHelper::clearException(info.env) ? 0.0f : result;
    }
    bool callBool(std::initializer_list<jvalue> args) {
        jboolean result = info.env->CallStaticBooleanMethodA(info.classID, info.methodID, args.begin());
        return JniHelper::clearException(info.env) ? false : result == JNI_TRUE;
    }
};

// jvalue is a union, so each of these helpers must set the member that belongs to the signature's
// letter: l for an object, i for I, z for Z, f for F.
jvalue objectValue(jobject value) {
    jvalue v;
    v.l = value;
    return v;
}

jvalue intValue(jint value) {
    jvalue v;
    v.i = value;
    return v;
}

jvalue boolValue(bool value) {
    jvalue v;
    v.z = value ? JNI_TRUE : JNI_FALSE;
    return v;
}

jvalue floatValue(float value) {
    jvalue v;
    v.f = value;
    return v;
}

}  // namespace

int JavaBridge::jniCommonIntCall(const char* method, const char* classPath, const char* arg) {
    StaticCall call(method, classPath, "(Ljava/lang/String;)I");
    // Leaves before the string is made, because info is filled in only by a successful lookup.
    if (!call.found) return 0;
    // A named local keeps the Java string alive until the call below has returned.
    JniString text(call.info.env, arg);
    return call.callInt({objectValue(text.get())});
}

int JavaBridge::jniCommonIntCall(const char* method, const char* classPath, const char* arg, bool flag) {
    StaticCall call(method, classPath, "(Ljava/lang/String;Z)I");
    if (!call.found) return 0;
    JniString text(call.info.env, arg);
    return call.callInt({objectValue(text.get()), boolValue(flag)});
}

void JavaBridge::jniCommonVoidCall(const char* method, const char* classPath, const char* arg) {
    StaticCall call(method, classPath, "(Ljava/lang/String;)V");
    if (!call.found) return;
    JniString text(call.info.env, arg);
    call.callVoid({objectValue(text.get())});
}

void JavaBridge::jniCommonVoidCall(const char* method, const char* classPath, const char* arg, bool flag) {
    StaticCall call(method, classPath, "(Ljava/lang/String;Z)V");
    if (!call.found) return;
    JniString text(call.info.env, arg);
    call.callVoid({objectValue(text.get()), boolValue(flag)});
}

// The long overload lets a long argument resolve; with only bool and int to convert to, the call
// would be ambiguous. Where long has 64 bits just the low 32 reach Java: 4294967297 arrives as 1.
void JavaBridge::jniCommonVoidCall(const char* method, const char* classPath, const char* arg, long value) {
    StaticCall call(method, classPath, "(Ljava/lang/String;I)V");
    if (!call.found) return;
    JniString text(call.info.env, arg);
    call.callVoid({objectValue(text.get()), intValue(static_cast<jint>(value))});
}

void JavaBridge::jniCommonVoidCall(const char* method, const char* classPath, const char* arg, int value) {
    StaticCall call(method, classPath, "(Ljava/lang/String;I)V");
    if (!call.found) return;
    JniString text(call.info.env, arg);
    call.callVoid({objectValue(text.get()), intValue(value)});
}

void JavaBridge::jniCommonVoidCall(const char* method, const char* classPath) {
    StaticCall call(method, classPath, "()V");
    if (!call.found) return;
    call.callVoid({});
}

// Java has no unsigned int, so values above 2147483647 arrive negative: 4294967295 becomes -1. The
// argument must really be unsigned, as a plain int would fit this overload and the float one
// equally well.
void JavaBridge::jniCommonVoidCall(const char* method, const char* classPath, unsigned int value) {
    StaticCall call(method, classPath, "(I)V");
    if (!call.found) return;
    call.callVoid({intValue(static_cast<jint>(value))});
}

void JavaBridge::jniCommonVoidCall(const char* method, const char* classPath, float value) {
    StaticCall call(method, classPath, "(F)V");
    if (!call.found) return;
    // In a jvalue the float stays a float, whereas a variadic call would promote it to double.
    call.callVoid({floatValue(value)});
}

// A result of 0.0 can mean a missing method, a Java exception or a real zero; the caller cannot
// tell them apart.
float JavaBridge::jniCommonFloatCall(const char* method, const char* classPath) {
    StaticCall call(method, classPath, "()F");
    if (!call.found) return 0.0f;
    return call.callFloat({});
}

bool JavaBridge::jniCommonBoolCall(const char* method, const char* classPath) {
    StaticCall call(method, classPath, "()Z");
    if (!call.found) return false;
    return call.callBool({});
}

// As above, false covers a failed lookup and an exception as well as Java's own false.
bool JavaBridge::jniCommonBoolCall(const char* method, const char* classPath, unsigned int value) {
    StaticCall call(method, classPath, "(I)Z");
    if (!call.found) return false;
    return call.callBool({intValue(static_cast<jint>(value))});
}
