// The host's sound class as the native library sees it. Test code: records each call and keeps the
// music state a media player would report; no sound is played.
package com.icicle.hopper;

public class SoundHost {
    private static boolean musicStarted;
    private static boolean musicPaused;
    private static int nextStream = 1;

    public static synchronized void preloadMusic(String path) { HostCalls.record("preloadMusic", path); }

    public static synchronized void playMusic(String path, boolean loop) {
        HostCalls.record("playMusic", path, loop);
        musicStarted = true;
        musicPaused = false;
    }

    public static synchronized void stopMusic(boolean release) {
        HostCalls.record("stopMusic", release);
        musicStarted = false;
    }

    public static synchronized void pauseMusic() {
        HostCalls.record("pauseMusic");
        musicPaused = true;
    }

    public static synchronized void resumeMusic() {
        HostCalls.record("resumeMusic");
        musicPaused = false;
    }

    public static synchronized boolean isMusicPlaying() { return musicStarted && !musicPaused; }
    public static synchronized void setMusicVolume(float volume) { HostCalls.record("setMusicVolume", volume); }
    public static synchronized void setEffectsVolume(float volume) { HostCalls.record("setEffectsVolume", volume); }

    public static synchronized int playEffect(String path, boolean loop, float pitch, float pan, float gain) {
        HostCalls.record("playEffect", path, loop, pitch, pan, gain);
        return nextStream++;
    }

    public static synchronized void stopEffect(int stream) { HostCalls.record("stopEffect", stream); }
    public static synchronized void pauseAllEffects() { HostCalls.record("pauseAllEffects"); }
    public static synchronized void resumeAllEffects() { HostCalls.record("resumeAllEffects"); }
    public static synchronized void preloadEffect(String path) { HostCalls.record("preloadEffect", path); }
    public static synchronized void unloadEffect(String path) { HostCalls.record("unloadEffect", path); }
}
