// The host's sound for the library (called on the GL thread): the music through a MediaPlayer, the
// effects through a SoundPool, every file by the path of the unpacked asset tree.
package com.icicle.hopper;

import android.media.AudioAttributes;
import android.media.MediaPlayer;
import android.media.SoundPool;
import android.util.Log;
import java.io.IOException;
import java.util.HashMap;
import java.util.Map;

public final class SoundHost {
    private static final String TAG = "IcicleHopper";
    private static final int MAX_STREAMS = 16;

    private static final SoundPool pool = new SoundPool.Builder()
        .setMaxStreams(MAX_STREAMS)
        .setAudioAttributes(new AudioAttributes.Builder()
                                .setUsage(AudioAttributes.USAGE_GAME)
                                .setContentType(AudioAttributes.CONTENT_TYPE_SONIFICATION)
                                .build())
        .build();
    private static final Map<String, Integer> effects = new HashMap<>();
    private static MediaPlayer music;
    private static String musicPath;
    private static boolean musicPaused;
    private static float musicVolume = 1f;
    private static float effectsVolume = 1f;

    private SoundHost() {}

    public static void preloadMusic(String path) {
        player(path);
    }

    public static void playMusic(String path, boolean loop) {
        stopMusic(false);
        MediaPlayer player = player(path);
        if (player == null) return;
        player.setLooping(loop);
        player.setVolume(musicVolume, musicVolume);
        player.start();
        musicPaused = false;
    }

    public static void stopMusic(boolean release) {
        if (music == null) return;
        if (music.isPlaying() || musicPaused) {
            // A stopped MediaPlayer must be prepared again before it can start.
            music.stop();
            try {
                music.prepare();
            } catch (IOException e) {
                release = true;
            }
        }
        musicPaused = false;
        if (release) {
            music.release();
            music = null;
            musicPath = null;
        }
    }

    public static void pauseMusic() {
        if (music != null && music.isPlaying()) {
            music.pause();
            musicPaused = true;
        }
    }

    public static void resumeMusic() {
        if (music != null && musicPaused) {
            music.start();
            musicPaused = false;
        }
    }

    public static boolean isMusicPlaying() { return music != null && music.isPlaying(); }

    public static void setMusicVolume(float volume) {
        musicVolume = volume;
        if (music != null) music.setVolume(volume, volume);
    }

    public static void setEffectsVolume(float volume) { effectsVolume = volume; }

    public static int playEffect(String path, boolean loop, float pitch, float pan, float gain) {
        int sound = effect(path);
        float p = Math.max(-1f, Math.min(1f, pan));
        float left = gain * effectsVolume * Math.min(1f, 1f - p);
        float right = gain * effectsVolume * Math.min(1f, 1f + p);
        float rate = Math.max(0.5f, Math.min(2f, pitch));
        // 0 while the sound is still loading: the logo screen preloads every effect well before use.
        return pool.play(sound, left, right, 1, loop ? -1 : 0, rate);
    }

    public static void stopEffect(int stream) { pool.stop(stream); }
    public static void pauseAllEffects() { pool.autoPause(); }
    public static void resumeAllEffects() { pool.autoResume(); }
    public static void preloadEffect(String path) { effect(path); }

    public static void unloadEffect(String path) {
        Integer sound = effects.remove(path);
        if (sound != null) pool.unload(sound);
    }

    private static int effect(String path) {
        Integer sound = effects.get(path);
        if (sound == null) {
            sound = pool.load(path, 1);
            effects.put(path, sound);
        }
        return sound;
    }

    // The player for path, prepared; the one already made when it is the same file.
    private static MediaPlayer player(String path) {
        if (music != null && path.equals(musicPath)) return music;
        stopMusic(true);
        MediaPlayer player = new MediaPlayer();
        try {
            player.setDataSource(path);
            player.prepare();
        } catch (IOException e) {
            Log.e(TAG, "cannot open music " + path, e);
            player.release();
            return null;
        }
        music = player;
        musicPath = path;
        return player;
    }
}
