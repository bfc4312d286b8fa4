// What the GL thread does for the game as the surface comes and goes: shared by the Android app's
// GLSurfaceView renderer and the JVM test host's GL thread, so that both drive the natives alike.
// Every method runs on the GL thread; other threads hand their events to it (queueEvent on Android).
package com.icicle.hopper;

import java.io.File;
import java.io.IOException;

public final class GameLoop {
    /** Longest step one frame may take: a stall (a debugger, a slow surface) is not played as lost time. */
    private static final double MAX_STEP_SECONDS = 0.25;

    private final Object activity;
    private final AssetUnpacker.Source assets;
    private final File filesDir;
    private boolean started;
    private boolean ended;
    private long lastFrameNanos;

    /** The game of activity, its assets from the package, unpacked into filesDir beside its saved data. */
    public GameLoop(Object activity, AssetUnpacker.Source assets, File filesDir) {
        this.activity = activity;
        this.assets = assets;
        this.filesDir = filesDir;
    }

    /** A GL context is current (a new one after the first: the old one and its objects are gone). */
    public void surfaceCreated() {
        if (started) IcicleNative.nativeSurfaceLost();
    }

    /**
     * The surface has a (new) size: the first one starts the game (after unpacking the assets, here on
     * the GL thread rather than the UI thread), later ones lay it out again. False when the game
     * cannot start.
     */
    public boolean surfaceChanged(int width, int height) throws IOException {
        if (!started) {
            File tree = AssetUnpacker.unpack(assets, filesDir);
            String data = new File(filesDir, "data").getPath();
            started = IcicleNative.nativeInit(activity, tree.getPath(), data, width, height);
            lastFrameNanos = 0;
            return started;
        }
        IcicleNative.nativeSurfaceSize(width, height);
        return true;
    }

    /** One frame of real time; false once the game has ended (the host then closes). */
    public boolean drawFrame(long nowNanos) {
        if (!started || ended) return !ended;
        double elapsed = lastFrameNanos == 0 ? 0.0 : (nowNanos - lastFrameNanos) / 1e9;
        lastFrameNanos = nowNanos;
        ended = !IcicleNative.nativeStep(Math.max(0.0, Math.min(elapsed, MAX_STEP_SECONDS)));
        return !ended;
    }

    /** The activity went to the background: no time passes until resume. */
    public void pause() {
        if (started) IcicleNative.nativePause();
    }

    public void resume() {
        if (!started) return;
        lastFrameNanos = 0;
        IcicleNative.nativeResume();
    }

    /** True once nativeInit has started the game. */
    public boolean started() {
        return started;
    }
}
