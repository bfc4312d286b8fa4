// SDL2_mixer audio: one music stream (MP3, OGG, WAV) and effects on their own channel pool. The
// mixer library is loaded when the backend first opens (SdlMixer).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

struct SdlMixer;

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kEffectChannels = 16;

    /// Loads the mixer and opens the audio device; null (and a log line with the reason) when either
    /// is missing.
    static std::unique_ptr<SdlAudioBackend> open();
    /// Installs an SDL_mixer backend in the AudioEngine, or keeps the null backend when no audio
    /// device exists (one log line); returns whether real audio is on.
    static bool install();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float v) override;
    float getBackgroundMusicVolume() const override { return _musicVolume; }
    void setEffectsVolume(float v) override;
    float getEffectsVolume() const override { return _effectsVolume; }
    /// Pitch is not supported by SDL_mixer and is ignored; pan is -1 (left) .. 1 (right).
    unsigned playEffect(std::string_view path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;

    /// Whether the effect with that id is still sounding.
    bool isEffectPlaying(unsigned id) const;
    /// Number of effect files held in memory.
    std::size_t loadedEffects() const { return _chunks.size(); }

private:
    explicit SdlAudioBackend(const SdlMixer& mix) : _mix(mix) {}
    struct Channel {
        unsigned id = 0;  // effect playing (or last played) here
        bool loop = false;
        float gain = 1.f;
    };
    Mix_Chunk* chunkFor(std::string_view path);
    _Mix_Music* musicFor(const std::string& path);
    int freeChannel();
    int channelOf(unsigned id) const;

    const SdlMixer& _mix;
    std::map<std::string, Mix_Chunk*, std::less<>> _chunks;
    std::map<std::string, _Mix_Music*> _music;
    std::string _currentMusic;
    bool _musicStarted = false;
    bool _musicPaused = false;
    float _musicVolume = 1.f;
    float _effectsVolume = 1.f;
    unsigned _nextEffectId = 1;
    std::vector<Channel> _channels;
};

}  // namespace engine
