// The host activity as the native library sees it, for the bridge's fuzzer: its static methods answer
// through HostAnswers; its callbacks are the library's natives.
package com.icicle.hopper;

public class HopperActivity {
    public static void cppShowIntersitial() { HostAnswers.call(); }
    public static void cppShowBanner() { HostAnswers.call(); }
    public static void cppHideBanner() { HostAnswers.call(); }
    public static void cppGetAdSize() { HostAnswers.call(); }
    public static void cppShowMiddleBanner() { HostAnswers.call(); }
    public static void cppHideMiddleBanner() { HostAnswers.call(); }
    public static void cppBuyItem(int index) { HostAnswers.call(); }
    public static void cppGooglePlayLogin() { HostAnswers.call(); }
    public static void cppTrackScene(String name) { HostAnswers.call(); }
    public static void cppTrackEvent(String category, String action, String label, long value) { HostAnswers.call(); }
    public static void cppAppEnd() { HostAnswers.call(); }

    public native void nativeRemoveWaitingLayer();
    public native void nativeCloaseApp();
    public native void nativeSetAdSize(int width, int height);
    public native void nativeSetAdMiddleSize(int width, int height);
    public native void nativeSuccessPurchase(int index);
    public native void nativeFailedPurchase(int code);
}
