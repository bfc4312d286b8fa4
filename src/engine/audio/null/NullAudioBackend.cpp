// Silent audio backend: real music/volume/effect-id state, and a record of calls when asked for.
#include "engine/audio/null/NullAudioBackend.h"

namespace engine {

// The path is copied into a string only while recording; otherwise a call costs just this test.
void NullAudioBackend::record(const char* op, std::string_view path, float value) {
    if (_recording) _calls.push_back(AudioCall{op, std::string(path), value});
}

void NullAudioBackend::preloadBackgroundMusic(const std::string& path) {
    record("preloadMusic", path, 0.f);
}

// The path is not checked, so a missing file also counts as playing. Starting music clears an
// earlier pause.
void NullAudioBackend::playBackgroundMusic(const std::string& path, bool loop) {
    _music = path;
    _musicStarted = true;
    _musicPaused = false;
    record("playMusic", path, loop ? 1.f : 0.f);
}

void NullAudioBackend::stopBackgroundMusic(bool releaseData) {
    // Recorded before the name is cleared, so the entry names the music that was stopped.
    record("stopMusic", _music, releaseData ? 1.f : 0.f);
    _music.clear();
    _musicStarted = false;
    _musicPaused = false;
}

void NullAudioBackend::pauseBackgroundMusic() {
    // With no music started the flag stays false, but the call is still recorded.
    if (_musicStarted) _musicPaused = true;
    record("pauseMusic", _music, 0.f);
}

void NullAudioBackend::resumeBackgroundMusic() {
    _musicPaused = false;
    record("resumeMusic", _music, 0.f);
}

bool NullAudioBackend::isBackgroundMusicPlaying() const {
    return _musicStarted && !_musicPaused;
}

void NullAudioBackend::setBackgroundMusicVolume(float v) {
    _musicVolume = clampVolume(v);
    record("musicVolume", "", _musicVolume);
}

void NullAudioBackend::setEffectsVolume(float v) {
    _effectsVolume = clampVolume(v);
    record("effectsVolume", "", _effectsVolume);
}

// Ids count up from 1, keeping 0 free as the failure value. Only loops are remembered, and the
// gain is recorded unclamped: 1.5 stays 1.5.
unsigned NullAudioBackend::playEffect(std::string_view path, bool loop, float, float, float gain) {
    unsigned id = _nextEffectId++;
    if (loop) _loopingEffects.insert(id);
    record("playEffect", path, gain);
    return id;
}

// Erasing the id of a one-shot or an unknown effect changes nothing; the call is recorded all the
// same.
void NullAudioBackend::stopEffect(unsigned id) {
    _loopingEffects.erase(id);
    record("stopEffect", "", static_cast<float>(id));
}

// Held loops stay in _loopingEffects, since that set tracks stops and not pauses.
void NullAudioBackend::pauseAllEffects() {
    record("pauseEffects", "", 0.f);
}

void NullAudioBackend::resumeAllEffects() {
    record("resumeEffects", "", 0.f);
}

void NullAudioBackend::preloadEffect(const std::string& path) {
    record("preloadEffect", path, 0.f);
}

void NullAudioBackend::unloadEffect(const std::string& path) {
    record("unloadEffect", path, 0.f);
}

}  // namespace engine
