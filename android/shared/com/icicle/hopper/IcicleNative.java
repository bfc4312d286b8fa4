// The engine's glue: the host's GL thread starts the game, runs its frames and feeds it input.
package com.icicle.hopper;

public final class IcicleNative {
    private IcicleNative() {}

    /** Asset root, data directory and surface size; runs the native-start and start-up hooks. */
    public static native boolean nativeInit(Object activity, String assetDir, String dataDir, int width, int height);
    /** One frame of real time; false once the game has ended. */
    public static native boolean nativeStep(double elapsedSeconds);
    /** Exactly one fixed step and one draw; false once the game has ended. */
    public static native boolean nativeStepFrame();
    /** Touches in surface pixels, y down. */
    public static native void nativeTouchesBegin(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesEnd(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);
    /** An Android key code; true when the game takes the key. */
    public static native boolean nativeKey(int keyCode, boolean pressed);
    /** A raw accelerometer sample: m/s^2 on the device axes, timestamp in nanoseconds. */
    public static native void nativeAcceleration(float x, float y, float z, long timestampNanos);
    /** The activity paused / resumed. */
    public static native void nativePause();
    public static native void nativeResume();
    /** The surface changed size. */
    public static native void nativeSurfaceSize(int width, int height);
    /** The GL context was lost and a new one is current: the renderer makes its objects again. */
    public static native void nativeSurfaceLost();
    /** Tears the game down at process end. */
    public static native void nativeShutdown();
}
