// Test-only natives (tests/jni/probe): drive game paths and read game state.
package com.icicle.hopper.test;

final class Probe {
    private Probe() {}

    static native void trackEvent(String category, String action, String label, int value);
    static native void addDieCount(int n);
    static native boolean waitingPopupShown();
    static native int totalCoins();
    static native void countEvents(String name);
    static native int eventCount(String name);
    static native int lastPayload(String name);
    static native int purchaseListeners();
    static native boolean openPopup(int type);
    static native void closePopup(int type);
    static native float popupPartY(int type, int tag);
    static native float scenePositionY();
    static native float adHeight();
    static native boolean hasRunningScene();
    static native boolean isAnimating();
    static native int activeTouches();
    static native float frameWidth();
    /** The data folder the game writes in, as the bytes of its path. */
    static native byte[] writablePath();
    static native void listenAcceleration();
    static native double lastAccelerationX();
    static native void callEveryOperation();
    static native boolean isSignedIn();
    static native String bridgeCalls(String classPath);
    static native void seed(int seed);
    static native int sceneKind();
    static native float[] widgetCenter(int type, String picture);
    static native boolean popupShown(int type);
    static native int playerState();
    static native boolean placeFeverLetter(int index);
    static native boolean placeEnergyBall();
    static native void captureLog();
    static native int logLines(String text);
}
