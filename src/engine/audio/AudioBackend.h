// What an audio backend must provide: one background-music channel and any number of effects.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

namespace engine {

/// A volume or gain limited to 0..1; NaN counts as silence.
inline float clampVolume(float v) {
    if (std::isnan(v) || v < 0.f) return 0.f;
    return v > 1.f ? 1.f : v;
}

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Loads the music file ahead of playing it.
    virtual void preloadBackgroundMusic(const std::string& path) = 0;
    /// Starts path as the music, replacing any music playing.
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    /// Stops the music; releaseData also frees the loaded file.
    virtual void stopBackgroundMusic(bool releaseData) = 0;
    /// Pauses the music where it is.
    virtual void pauseBackgroundMusic() = 0;
    /// Continues paused music.
    virtual void resumeBackgroundMusic() = 0;
    /// True while music is started and not paused.
    virtual bool isBackgroundMusicPlaying() const = 0;
    /// Music volume, clamped to 0..1.
    virtual void setBackgroundMusicVolume(float v) = 0;
    virtual float getBackgroundMusicVolume() const = 0;
    /// Volume of all effects, clamped to 0..1.
    virtual void setEffectsVolume(float v) = 0;
    virtual float getEffectsVolume() const = 0;
    /// Plays an effect; returns its id (nonzero, increasing), 0 when it cannot play. The game plays
    /// effects in the middle of its steps: the name is only read (no string is made of it).
    virtual unsigned playEffect(std::string_view path, bool loop, float pitch, float pan, float gain) = 0;
    /// Stops the effect with that id, if it still plays.
    virtual void stopEffect(unsigned id) = 0;
    /// Holds every playing effect where it is (the app went to the background).
    virtual void pauseAllEffects() = 0;
    /// Continues the effects pauseAllEffects held.
    virtual void resumeAllEffects() = 0;
    /// Loads an effect file ahead of playing it.
    virtual void preloadEffect(const std::string& path) = 0;
    /// Frees a loaded effect file.
    virtual void unloadEffect(const std::string& path) = 0;
};

}  // namespace engine
