// The host's sound class as the native library sees it, for the bridge's fuzzer: stream ids and the
// music state are whatever HostAnswers says.
package com.icicle.hopper;

public class SoundHost {
    public static void preloadMusic(String path) { HostAnswers.call(); }
    public static void playMusic(String path, boolean loop) { HostAnswers.call(); }
    public static void stopMusic(boolean release) { HostAnswers.call(); }
    public static void pauseMusic() { HostAnswers.call(); }
    public static void resumeMusic() { HostAnswers.call(); }
    public static boolean isMusicPlaying() { return HostAnswers.yes(); }
    public static void setMusicVolume(float volume) { HostAnswers.call(); }
    public static void setEffectsVolume(float volume) { HostAnswers.call(); }
    public static int playEffect(String path, boolean loop, float pitch, float pan, float gain) { return HostAnswers.number(); }
    public static void stopEffect(int stream) { HostAnswers.call(); }
    public static void pauseAllEffects() { HostAnswers.call(); }
    public static void resumeAllEffects() { HostAnswers.call(); }
    public static void preloadEffect(String path) { HostAnswers.call(); }
    public static void unloadEffect(String path) { HostAnswers.call(); }
}
