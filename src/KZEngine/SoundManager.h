// The one place music and effects are played through: fixed effect parameters, idempotent
// pause and resume, and the saved options turned into volumes.
#pragma once

#include "app/KZSingleton.h"

class SoundManager : public KZSingleton<SoundManager> {
public:
    /// Shuts the engine's audio engine down.
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    /// Does nothing.
    void initialize();
    /// Does nothing.
    void playStageBGM(bool first, bool second);
    /// Starts path as the background music.
    void playBackgroundMusic(const char* path, bool loop);
    /// Stops the music, keeping its data.
    void stopBackgroundMusic(bool release);
    void stopBGM(bool release);
    /// Pauses the music only while it plays.
    void pauseBackgroundMusic();
    /// Resumes the music only while it does not play.
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying();
    /// Volumes from 0.0 to 1.0.
    void setBackgroundMusicVolume(float volume);
    void setEffectsVolume(float volume);
    /// Plays path once at pitch 1, pan 0, gain 1; returns the engine's effect id.
    unsigned playEffect(const char* path);
    void stopEffect(int id);

private:
    friend class KZSingleton<SoundManager>;
    SoundManager() = default;
};
