// The host activity as the native library sees it: the static methods it calls and the callbacks
// it exports. Test code: every method records its call; no advertising or store stands behind them.
package com.icicle.hopper;

public class HopperActivity {
    public static void cppShowIntersitial() { HostCalls.record("cppShowIntersitial"); }
    public static void cppShowBanner() { HostCalls.record("cppShowBanner"); }
    public static void cppHideBanner() { HostCalls.record("cppHideBanner"); }
    public static void cppGetAdSize() { HostCalls.record("cppGetAdSize"); }
    public static void cppShowMiddleBanner() { HostCalls.record("cppShowMiddleBanner"); }
    public static void cppHideMiddleBanner() { HostCalls.record("cppHideMiddleBanner"); }
    public static void cppBuyItem(int index) { HostCalls.record("cppBuyItem", index); }
    public static void cppGooglePlayLogin() { HostCalls.record("cppGooglePlayLogin"); }
    public static void cppTrackScene(String name) { HostCalls.record("cppTrackScene", name); }

    public static void cppTrackEvent(String category, String action, String label, long value) {
        HostCalls.record("cppTrackEvent", category, action, label, value);
    }

    public static void cppAppEnd() { HostCalls.record("cppAppEnd"); }

    /** The interstitial was closed or could not be shown. */
    public native void nativeRemoveWaitingLayer();
    /** The app is closing. */
    public native void nativeCloaseApp();
    /** The bottom banner's size in window pixels. */
    public native void nativeSetAdSize(int width, int height);
    /** The middle banner's size while a popup that shows it is open. */
    public native void nativeSetAdMiddleSize(int width, int height);
    /** A coin pack purchase went through. */
    public native void nativeSuccessPurchase(int index);
    /** A purchase failed or was cancelled. */
    public native void nativeFailedPurchase(int code);
}
