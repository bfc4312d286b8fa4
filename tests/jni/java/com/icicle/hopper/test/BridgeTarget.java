// Static methods of every JavaBridge signature; each records its call and answers a fixed value.
package com.icicle.hopper.test;

import com.icicle.hopper.HostCalls;

final class BridgeTarget {
    private BridgeTarget() {}

    static int intS(String s) { record("intS", s); return s.length(); }
    static int intSZ(String s, boolean z) { record("intSZ", s, z); return z ? s.length() * 10 : -1; }
    static void voidS(String s) { record("voidS", s); }
    static void voidSZ(String s, boolean z) { record("voidSZ", s, z); }
    static void voidSI(String s, int i) { record("voidSI", s, i); }
    static void voidV() { record("voidV"); }
    static void voidI(int i) { record("voidI", i); }
    static void voidF(float f) { record("voidF", f); }
    static float floatV() { record("floatV"); return 1.5f; }
    static boolean boolV() { record("boolV"); return true; }
    static boolean boolI(int i) { record("boolI", i); return i == 3; }
    static void voidThrows() { throw new IllegalStateException("host failure"); }
    static int intThrows(String s) { throw new IllegalStateException("host failure " + s); }

    private static void record(String method, Object... args) {
        HostCalls.record(method, args);
    }
}
