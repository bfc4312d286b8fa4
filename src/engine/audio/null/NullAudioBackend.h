// Audio backend that plays nothing but keeps the real state it reports (headless runs, muted play,
// no sound card) and, for tests that ask for it, a record of every call.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// One recorded call. op: "playEffect", "playMusic", "pauseMusic", "resumeMusic", "stopMusic",
/// "preloadEffect", "preloadMusic", "stopEffect", "pauseEffects", "resumeEffects", "unloadEffect",
/// "musicVolume", "effectsVolume". value: the gain for playEffect, 1/0 for loop on playMusic, the clamped
/// volume for the volume ops, the id for stopEffect, 1/0 for releaseData on stopMusic.
struct AudioCall {
    std::string op;
    std::string path;
    float value = 0.f;
};

class NullAudioBackend : public AudioBackend {
public:
    /// recordCalls: keep every call for calls(). Off for play: the record would grow with every sound.
    explicit NullAudioBackend(bool recordCalls = false) : _recording(recordCalls) {}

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
    unsigned playEffect(std::string_view path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;

    /// Every call so far, oldest first (empty unless recording).
    const std::vector<AudioCall>& calls() const { return _calls; }
    /// Forgets the record (state is kept).
    void clearCalls() { _calls.clear(); }
    /// The music last started ("" after a stop).
    const std::string& currentMusic() const { return _music; }
    /// True while started music is paused.
    bool isBackgroundMusicPaused() const { return _musicStarted && _musicPaused; }
    /// Ids of looping effects not yet stopped (one-shot effects end at once here).
    const std::set<unsigned>& loopingEffects() const { return _loopingEffects; }

private:
    void record(const char* op, std::string_view path, float value);

    bool _recording;
    std::vector<AudioCall> _calls;
    std::string _music;
    bool _musicStarted = false;
    bool _musicPaused = false;
    float _musicVolume = 1.f;
    float _effectsVolume = 1.f;
    unsigned _nextEffectId = 1;
    std::set<unsigned> _loopingEffects;
};

}  // namespace engine
