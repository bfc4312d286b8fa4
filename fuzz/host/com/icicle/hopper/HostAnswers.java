// What the fuzzed host answers the native library: the fuzzer sets these fields between calls. Every
// host method below goes through here, so any of them can return odd values or throw.
package com.icicle.hopper;

public final class HostAnswers {
    public static int number;
    public static boolean yes;
    /** When set, every host method throws instead of answering. */
    public static boolean raise;

    private HostAnswers() {}

    static void call() {
        if (raise) throw new IllegalStateException("the host failed");
    }

    static int number() {
        call();
        return number;
    }

    static boolean yes() {
        call();
        return yes;
    }
}
