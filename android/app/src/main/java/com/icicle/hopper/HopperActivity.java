// The host activity: unpacks the assets, owns the GL surface whose renderer thread drives the game
// through IcicleNative, feeds it touches, the back key and the accelerometer, and offers the static
// methods the library calls. No advertising, store or analytics provider is linked into this app:
// an interstitial is answered at once as closed, a purchase as failed, analytics go to the log.
package com.icicle.hopper;

import android.app.Activity;
import android.content.pm.PackageInfo;
import android.content.pm.PackageManager;
import android.hardware.Sensor;
import android.hardware.SensorEvent;
import android.hardware.SensorEventListener;
import android.hardware.SensorManager;
import android.opengl.GLSurfaceView;
import android.os.Bundle;
import android.util.Log;
import android.view.KeyEvent;
import android.view.MotionEvent;
import android.view.WindowManager;
import java.io.IOException;
import java.io.InputStream;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

public class HopperActivity extends Activity implements SensorEventListener {
    private static final String TAG = "IcicleHopper";
    private static final int KEYCODE_BACK_FOR_GAME = KeyEvent.KEYCODE_BACK;
    private static final long PAUSE_WAIT_MS = 500;

    static {
        System.loadLibrary("icicle_jni");
    }

    /** The activity the library's host calls reach (they arrive on the GL thread). */
    private static volatile HopperActivity current;

    private GLSurfaceView view;
    private GameLoop loop;
    private SensorManager sensors;
    private Sensor accelerometer;

    @Override
    protected void onCreate(Bundle state) {
        super.onCreate(state);
        getWindow().addFlags(WindowManager.LayoutParams.FLAG_FULLSCREEN | WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);
        current = this;
        loop = new GameLoop(this, packageAssets(), getFilesDir());
        view = new GLSurfaceView(this);
        view.setEGLContextClientVersion(2);
        view.setPreserveEGLContextOnPause(true);
        view.setRenderer(new GLSurfaceView.Renderer() {
            @Override
            public void onSurfaceCreated(GL10 unused, EGLConfig config) {
                loop.surfaceCreated();
            }

            @Override
            public void onSurfaceChanged(GL10 unused, int width, int height) {
                boolean running;
                try {
                    running = loop.surfaceChanged(width, height);
                } catch (IOException e) {
                    Log.e(TAG, "cannot unpack the assets", e);
                    running = false;
                }
                if (!running) runOnUiThread(HopperActivity.this::finish);
            }

            @Override
            public void onDrawFrame(GL10 unused) {
                if (!loop.drawFrame(System.nanoTime())) end();
            }
        });
        setContentView(view);
        sensors = (SensorManager) getSystemService(SENSOR_SERVICE);
        accelerometer = sensors == null ? null : sensors.getDefaultSensor(Sensor.TYPE_ACCELEROMETER);
    }

    // The game has ended (its exit question answered): it is torn down on the GL thread and the process
    // ends with the activity, so that the next launch starts the game afresh.
    private void end() {
        IcicleNative.nativeShutdown();
        runOnUiThread(() -> {
            finishAndRemoveTask();
            System.exit(0);
        });
    }

    @Override
    protected void onResume() {
        super.onResume();
        if (view == null) return;
        view.onResume();
        view.queueEvent(loop::resume);
        if (accelerometer != null) sensors.registerListener(this, accelerometer, SensorManager.SENSOR_DELAY_GAME);
    }

    // The game pauses on the GL thread before the view stops that thread.
    @Override
    protected void onPause() {
        if (view != null) {
            if (accelerometer != null) sensors.unregisterListener(this);
            CountDownLatch paused = new CountDownLatch(1);
            view.queueEvent(() -> {
                loop.pause();
                paused.countDown();
            });
            try {
                paused.await(PAUSE_WAIT_MS, TimeUnit.MILLISECONDS);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
            view.onPause();
        }
        super.onPause();
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        final int action = event.getActionMasked();
        final boolean onePointer = action == MotionEvent.ACTION_POINTER_DOWN || action == MotionEvent.ACTION_POINTER_UP;
        final int first = onePointer ? event.getActionIndex() : 0;
        final int count = onePointer ? 1 : event.getPointerCount();
        final int[] ids = new int[count];
        final float[] xs = new float[count];
        final float[] ys = new float[count];
        for (int i = 0; i < count; ++i) {
            ids[i] = event.getPointerId(first + i);
            xs[i] = event.getX(first + i);
            ys[i] = event.getY(first + i);
        }
        switch (action) {
            case MotionEvent.ACTION_DOWN:
            case MotionEvent.ACTION_POINTER_DOWN:
                view.queueEvent(() -> IcicleNative.nativeTouchesBegin(ids, xs, ys));
                return true;
            case MotionEvent.ACTION_MOVE:
                view.queueEvent(() -> IcicleNative.nativeTouchesMove(ids, xs, ys));
                return true;
            case MotionEvent.ACTION_UP:
            case MotionEvent.ACTION_POINTER_UP:
                view.queueEvent(() -> IcicleNative.nativeTouchesEnd(ids, xs, ys));
                return true;
            case MotionEvent.ACTION_CANCEL:
                view.queueEvent(() -> IcicleNative.nativeTouchesCancel(ids, xs, ys));
                return true;
            default:
                return super.onTouchEvent(event);
        }
    }

    // The back key is the game's (its popups and the exit question); other keys stay the system's.
    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (keyCode != KEYCODE_BACK_FOR_GAME || view == null) return super.onKeyDown(keyCode, event);
        view.queueEvent(() -> IcicleNative.nativeKey(keyCode, true));
        return true;
    }

    @Override
    public boolean onKeyUp(int keyCode, KeyEvent event) {
        if (keyCode != KEYCODE_BACK_FOR_GAME || view == null) return super.onKeyUp(keyCode, event);
        view.queueEvent(() -> IcicleNative.nativeKey(keyCode, false));
        return true;
    }

    @Override
    public void onSensorChanged(SensorEvent event) {
        final float x = event.values[0], y = event.values[1], z = event.values[2];
        final long timestamp = event.timestamp;
        view.queueEvent(() -> IcicleNative.nativeAcceleration(x, y, z, timestamp));
    }

    @Override
    public void onAccuracyChanged(Sensor sensor, int accuracy) {}

    // The APK's asset folder, versioned by the package's install time so that an update unpacks again.
    private AssetUnpacker.Source packageAssets() {
        return new AssetUnpacker.Source() {
            @Override
            public List<String> files() throws IOException {
                List<String> names = new ArrayList<>();
                collect("", names);
                return names;
            }

            private void collect(String dir, List<String> names) throws IOException {
                String[] children = getAssets().list(dir);
                if (children == null) return;
                for (String child : children) {
                    String path = dir.isEmpty() ? child : dir + "/" + child;
                    String[] inner = getAssets().list(path);
                    if (inner != null && inner.length > 0) {
                        collect(path, names);
                    } else if (!isSystemAsset(path)) {
                        names.add(path);
                    }
                }
            }

            @Override
            public InputStream open(String name) throws IOException {
                return getAssets().open(name);
            }

            @Override
            public String version() {
                try {
                    PackageInfo info = getPackageManager().getPackageInfo(getPackageName(), 0);
                    return info.versionName + "-" + info.lastUpdateTime;
                } catch (PackageManager.NameNotFoundException e) {
                    return "unknown";
                }
            }
        };
    }

    // Folders the system adds to every APK's assets.
    private static boolean isSystemAsset(String path) {
        return path.startsWith("images/") || path.startsWith("webkit/") || path.startsWith("sounds/");
    }

    private static void onGlThread(Runnable event) {
        HopperActivity activity = current;
        if (activity != null && activity.view != null) activity.view.queueEvent(event);
    }

    // ---- the static methods the library calls (on the GL thread) ----

    public static void cppShowIntersitial() {
        HopperActivity activity = current;
        if (activity != null) onGlThread(activity::nativeRemoveWaitingLayer);
    }

    public static void cppShowBanner() { Log.d(TAG, "banner: no advertising provider"); }
    public static void cppHideBanner() {}
    public static void cppGetAdSize() {}
    public static void cppShowMiddleBanner() {}
    public static void cppHideMiddleBanner() {}

    public static void cppBuyItem(int index) {
        HopperActivity activity = current;
        Log.d(TAG, "purchase of pack " + index + ": no store provider");
        if (activity != null) onGlThread(() -> activity.nativeFailedPurchase(index));
    }

    public static void cppGooglePlayLogin() { Log.d(TAG, "game services: no provider"); }
    public static void cppTrackScene(String name) { Log.d(TAG, "screen " + name); }

    public static void cppTrackEvent(String category, String action, String label, long value) {
        Log.d(TAG, "event " + category + " " + action + " " + label + " " + value);
    }

    public static void cppAppEnd() {
        HopperActivity activity = current;
        if (activity != null) activity.runOnUiThread(activity::finish);
    }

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
