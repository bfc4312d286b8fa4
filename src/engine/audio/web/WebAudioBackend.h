// Audio played by the browser through Web Audio (the page's build): the WAV effects and the MP3
// music are decoded by the browser from the page's files and mixed by one AudioContext, which the
// first touch or key unlocks, as browsers require. This side keeps the state the game asks about.
#pragma once

#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class WebAudioBackend : public AudioBackend {
public:
    WebAudioBackend();
    ~WebAudioBackend() override;
    WebAudioBackend(const WebAudioBackend&) = delete;
    WebAudioBackend& operator=(const WebAudioBackend&) = delete;

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    /// Started, not paused and (music played once) not yet at its end.
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float v) override;
    float getBackgroundMusicVolume() const override { return _musicVolume; }
    void setEffectsVolume(float v) override;
    float getEffectsVolume() const override { return _effectsVolume; }
    /// 0 when the file is missing or cannot be decoded, or while sound is still locked.
    unsigned playEffect(std::string_view path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;

private:
    // The file's path in the page's file system, or "" with a log line when there is none.
    static std::string pagePath(const std::string& path, const char* kind);

    std::string _music;  // the page path of the music started, "" after a stop
    bool _musicStarted = false;
    bool _musicPaused = false;
    float _musicVolume = 1.f;
    float _effectsVolume = 1.f;
    unsigned _nextEffectId = 1;
};

}  // namespace engine
