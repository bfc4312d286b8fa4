// An incomplete host on purpose: an activity that lacks the methods the library calls (one has the wrong
// signature), and no game services or sound class beside it: every host call must fail silently. The host
// contract test (tests/jni/contract) checks that it lacks exactly that.
package com.icicle.hopper;

public class HopperActivity {
    public static void cppTrackScene(int wrongSignature) { HostCalls.record("cppTrackScene", wrongSignature); }

    public native void nativeRemoveWaitingLayer();
    public native void nativeCloaseApp();
    public native void nativeSetAdSize(int width, int height);
    public native void nativeSetAdMiddleSize(int width, int height);
    public native void nativeSuccessPurchase(int index);
    public native void nativeFailedPurchase(int code);
}
