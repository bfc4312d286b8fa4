// The library built as the phone gets it (ES 2 renderer, the host's sound and assets, no SDL) in a
// real JVM: a GL thread like a GLSurfaceView's makes a real ES 2 context, drives the game through the
// natives with GameLoop as the app does, and reads each frame back to hold it against the frames the
// SDL renderer drew of the same moments (tests/e2e/references).
package com.icicle.hopper.test;

import com.icicle.hopper.AssetUnpacker;
import com.icicle.hopper.GameLoop;
import com.icicle.hopper.HopperActivity;
import com.icicle.hopper.HostCalls;
import com.icicle.hopper.IcicleNative;
import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.util.ArrayList;
import java.util.List;
import javax.imageio.ImageIO;

public final class PhoneTest {
    // As the SDL references: a channel may be off by 40 levels, 0.4 % of the pixels may differ more.
    private static final int CHANNEL_TOLERANCE = 40;
    private static final double MAX_DIFFERING_SHARE = 0.004;
    private static final int SEED = 20240611;
    private static final int MENU = 3, CONTINUE = 4;

    private static final List<String> failures = new ArrayList<>();
    private static File references;
    private static File actualDir;
    private static int width = 640, height = 960;
    private static HopperActivity activity;

    private PhoneTest() {}

    public static void main(String[] args) throws Exception {
        if (args.length != 6) {
            System.err.println("usage: PhoneTest <library> <gl helper> <assets.zip> <dataDir> <referenceDir> <actualDir>");
            System.exit(2);
        }
        System.load(args[1]);
        System.load(args[0]);
        File dataDir = new File(args[3]);
        AssetUnpacker.Source assets = BridgeTest.zipSource(new File(args[2]));
        references = new File(args[4]);
        actualDir = new File(args[5]);
        Thread gl = new Thread(() -> glThread(assets, dataDir), "GLThread");
        gl.setUncaughtExceptionHandler((t, e) -> failures.add("the GL thread threw " + e));
        gl.start();
        gl.join();
        if (!failures.isEmpty()) {
            for (String failure : failures) System.err.println("FAIL: " + failure);
            System.exit(1);
        }
        System.out.println("PhoneTest: all checks passed");
    }

    // What the GLSurfaceView's renderer thread does, in the same order: a surface, its size, frames.
    private static void glThread(AssetUnpacker.Source assets, File dataDir) {
        if (!GlSurface.create(width, height)) {
            failures.add("no ES 2 context from EGL");
            return;
        }
        System.out.println("GL_RENDERER: " + GlSurface.renderer());
        activity = new HopperActivity();
        GameLoop loop = new GameLoop(activity, assets, dataDir);
        Probe.seed(SEED);
        check("the first surface size unpacks the assets and starts the game", surfaceChanged(loop, width, height));

        stepUntil(() -> Probe.sceneKind() == 1, 5);
        frames(50);
        expectFrame("logo");
        check("the game scene comes", stepUntil(() -> Probe.sceneKind() == 2, 400));
        check("an interstitial is asked for", HostCalls.of("cppShowIntersitial").size() == 1);
        activity.nativeRemoveWaitingLayer();
        frames(1 + 24);
        expectFrame("title");

        resize(loop, 720, 1280);
        expectFrame("title_720x1280");
        resize(loop, 640, 960);
        expectFrame("title");

        float[] play = Probe.widgetCenter(MENU, "test/ui/btn_pause_play_1.png");
        check("the play button is on screen", play != null);
        if (play == null) return;
        touch(play[0], play[1]);
        frames(1 + 24);
        touch(width * 0.5f, height * 0.7f);
        frames(1);
        boolean died = false;
        for (int i = 0; i < 3000 && !died; ++i) {
            if (Probe.playerState() == 3) {  // the tutorial waits for a touch
                touch(width * 0.5f, height * 0.7f);
                frames(1);
            }
            // Full tilt to the right: the device's x axis points left of the tilt the game wants.
            IcicleNative.nativeAcceleration(-9.80665f, 0f, 0f, 0L);
            died = Probe.popupShown(CONTINUE);
            if (!died) frames(1);
        }
        check("the tilted run ends in the continue popup", died);
        check("the phone's library plays through the sound host", heard("sound/bg_theme1.mp3", "playMusic")
              && heard("sound/jump_01.wav", "playEffect") && heard("sound/gameover.wav", "playEffect"));
        frames(24);
        expectFrame("death_tilted");

        // The context is lost (the app went away and Android took its EGL context): a new one is
        // made current, the renderer makes its objects again and every picture uploads again.
        GlSurface.destroy();
        check("a new ES 2 context", GlSurface.create(width, height));
        loop.surfaceCreated();
        surfaceChanged(loop, width, height);
        frames(1);
        expectFrame("death_tilted");

        // The activity is recreated in the same process with a context of its own: the game goes on.
        GlSurface.destroy();
        check("a context for the new activity", GlSurface.create(width, height));
        activity = new HopperActivity();
        loop = new GameLoop(activity, assets, dataDir);
        loop.surfaceCreated();
        check("the new activity's surface takes the running game", surfaceChanged(loop, width, height));
        frames(1);
        expectFrame("death_tilted");

        loop.pause();
        loop.resume();
        long now = System.nanoTime();
        for (int i = 1; i <= 3; ++i) check("real-time frame " + i, loop.drawFrame(now + i * 16_666_667L));
        IcicleNative.nativeShutdown();
        GlSurface.destroy();
    }

    // The surface changes size under a running game, as in multi-window or on a folding phone.
    private static void resize(GameLoop loop, int w, int h) {
        check("the surface resizes to " + w + "x" + h, GlSurface.resize(w, h));
        width = w;
        height = h;
        surfaceChanged(loop, w, h);
        frames(1);
    }

    private static boolean surfaceChanged(GameLoop loop, int w, int h) {
        try {
            return loop.surfaceChanged(w, h);
        } catch (IOException e) {
            failures.add("the assets cannot be unpacked: " + e);
            return false;
        }
    }

    private static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            if (!IcicleNative.nativeStepFrame()) failures.add("the game ended unexpectedly");
        }
    }

    private static boolean stepUntil(java.util.function.BooleanSupplier done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done.getAsBoolean()) return true;
            frames(1);
        }
        return done.getAsBoolean();
    }

    // The host was asked to play that asset, by a path of the unpacked tree.
    private static boolean heard(String asset, String method) {
        for (HostCalls.Call call : HostCalls.of(method)) {
            String path = (String) call.args[0];
            if (path.endsWith("/assets/" + asset) && new File(path).isFile()) return true;
        }
        return false;
    }

    private static void touch(float x, float y) {
        IcicleNative.nativeTouchesBegin(new int[] {1}, new float[] {x}, new float[] {y});
        IcicleNative.nativeTouchesEnd(new int[] {1}, new float[] {x}, new float[] {y});
    }

    // The frame on the surface against the SDL reference of the same moment.
    private static void expectFrame(String name) {
        int[] pixels = GlSurface.read(width, height);
        if (pixels == null) {
            failures.add(name + ": the frame cannot be read");
            return;
        }
        BufferedImage reference;
        try {
            reference = ImageIO.read(new File(references, name + ".png"));
        } catch (IOException e) {
            reference = null;
        }
        if (reference == null || reference.getWidth() != width || reference.getHeight() != height) {
            failures.add(name + ": no " + width + "x" + height + " reference in " + references);
            return;
        }
        int differing = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (!close(pixels[y * width + x], reference.getRGB(x, y))) ++differing;
            }
        }
        int allowed = (int) (width * height * MAX_DIFFERING_SHARE);
        // Every ES 2 frame is kept beside the build, to be looked at next to its reference.
        File kept = new File(actualDir, "phone_" + name + "_" + width + "x" + height + ".png");
        BufferedImage actual = new BufferedImage(width, height, BufferedImage.TYPE_INT_ARGB);
        actual.setRGB(0, 0, width, height, pixels, 0, width);
        try {
            ImageIO.write(actual, "png", kept);
        } catch (IOException e) {
            kept = null;
        }
        System.out.println(name + ": " + differing + " of " + width * height + " pixels differ (allowed " + allowed
                           + "); ES 2 frame: " + kept);
        if (differing > allowed) failures.add(name + ": " + differing + " pixels differ from the SDL reference");
    }

    private static boolean close(int a, int b) {
        for (int shift = 0; shift < 32; shift += 8) {
            if (Math.abs(((a >>> shift) & 0xff) - ((b >>> shift) & 0xff)) > CHANNEL_TOLERANCE) return false;
        }
        return true;
    }

    private static void check(String name, boolean ok) {
        if (!ok) failures.add(name);
    }
}
