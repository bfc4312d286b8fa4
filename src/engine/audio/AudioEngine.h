// The process-wide audio facade the game plays music and effects through; the backend does the work.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioEngine {
public:
    /// The instance, created on first use with a NullAudioBackend.
    static AudioEngine* getInstance();
    /// Destroys the instance and its backend.
    static void end();

    /// Replaces the backend (the old one is destroyed); nullptr installs a NullAudioBackend.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    /// The current backend (never null).
    AudioBackend* backend() { return _backend.get(); }

    /// Forwarders to the backend, with its meaning.
    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop);
    void stopBackgroundMusic(bool releaseData);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicVolume(float v);
    float getBackgroundMusicVolume() const;
    void setEffectsVolume(float v);
    float getEffectsVolume() const;
    unsigned playEffect(std::string_view path, bool loop, float pitch, float pan, float gain);
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);

private:
    AudioEngine();
    std::unique_ptr<AudioBackend> _backend;
};

}  // namespace engine
