// Audio played by the host app (on Android: music through its media player, effects through its sound
// pool): every operation goes to a static method of the host's sound class, with the file path of
// the asset as the host opens it. The methods are the sound host's rows of the host contract.
#pragma once

#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct JniMethodInfo;
enum class HostCall;

class HostAudioBackend : public AudioBackend {
public:
    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    /// The host's answer; false while the host cannot be reached.
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float v) override;
    float getBackgroundMusicVolume() const override { return _musicVolume; }
    void setEffectsVolume(float v) override;
    float getEffectsVolume() const override { return _effectsVolume; }
    /// The host's stream id; 0 when the file is missing, the host cannot be reached or refuses.
    unsigned playEffect(std::string_view path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;

private:
    // Looks a host method up; a host without it is reported once (one log line) and then stays silent.
    bool method(JniMethodInfo& info, HostCall call) const;
    // The asset's file path for the host, or "" with the desktop's log lines when it is missing.
    static std::string hostPath(const std::string& path, const char* kind);
    void callVoid(HostCall call);
    void callPath(HostCall call, const std::string& file);
    void callVolume(HostCall call, float volume);

    mutable bool _reportedMissing = false;
    float _musicVolume = 1.f;
    float _effectsVolume = 1.f;
};

}  // namespace engine
