// Record of every call the native library made into the test host, in arrival order.
package com.icicle.hopper;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

public final class HostCalls {
    /** One call: the Java method name and its arguments as they arrived. */
    public static final class Call {
        public final String method;
        public final Object[] args;

        Call(String method, Object[] args) {
            this.method = method;
            this.args = args;
        }

        @Override
        public String toString() {
            return method + Arrays.toString(args);
        }
    }

    private static final List<Call> calls = new ArrayList<>();

    private HostCalls() {}

    /** Records one call; the host classes call it first thing. */
    public static synchronized void record(String method, Object... args) {
        calls.add(new Call(method, args));
    }

    /** Every call so far. */
    public static synchronized List<Call> all() {
        return new ArrayList<>(calls);
    }

    /** The calls of one method, oldest first. */
    public static synchronized List<Call> of(String method) {
        List<Call> found = new ArrayList<>();
        for (Call call : calls) {
            if (call.method.equals(method)) found.add(call);
        }
        return found;
    }

    /** Forgets the calls recorded so far. */
    public static synchronized void clear() {
        calls.clear();
    }
}
