// The six callbacks the host activity calls (on the GL thread), exported under its class path.
#include <jni.h>

#include "platform/NativeCallbacks.h"

extern "C" {

// Passes the host activity's calls straight on to NativeCallbacks and drops the JNIEnv and the
// calling object, so no Java reference is kept here. The JVM finds these functions by symbol name,
// which spells out the Java class path and method, and extern "C" keeps those names unmangled.
JNIEXPORT void JNICALL Java_com_icicle_hopper_HopperActivity_nativeRemoveWaitingLayer(JNIEnv*, jobject) {
    NativeCallbacks::removeWaitingLayer();
}

// The spelling Cloase is part of the symbol the JVM looks up, so it can only change together with
// the Java declaration; otherwise the call fails with an UnsatisfiedLinkError.
JNIEXPORT void JNICALL Java_com_icicle_hopper_HopperActivity_nativeCloaseApp(JNIEnv*, jobject) {
    NativeCallbacks::closeApp();
}

JNIEXPORT void JNICALL Java_com_icicle_hopper_HopperActivity_nativeSetAdSize(JNIEnv*, jobject, jint width,
                                                                             jint height) {
    NativeCallbacks::setAdSize(width, height);
}

JNIEXPORT void JNICALL Java_com_icicle_hopper_HopperActivity_nativeSetAdMiddleSize(JNIEnv*, jobject,
                                                                                   jint width, jint height) {
    NativeCallbacks::setAdMiddleSize(width, height);
}

JNIEXPORT void JNICALL Java_com_icicle_hopper_HopperActivity_nativeSuccessPurchase(JNIEnv*, jobject,
                                                                                   jint index) {
    NativeCallbacks::successPurchase(index);
}

JNIEXPORT void JNICALL Java_com_icicle_hopper_HopperActivity_nativeFailedPurchase(JNIEnv*, jobject,
                                                                                  jint code) {
    NativeCallbacks::failedPurchase(code);
}

}  // extern "C"
