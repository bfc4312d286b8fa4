// Test-only natives (tests/jni/egl): the GL surface of the host's GL thread, on Mesa's EGL.
package com.icicle.hopper.test;

final class GlSurface {
    private GlSurface() {}

    static native boolean create(int width, int height);
    static native boolean resize(int width, int height);
    static native int[] read(int width, int height);
    static native String renderer();
    static native void destroy();
}
