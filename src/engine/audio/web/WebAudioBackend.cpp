// The Web Audio backend's C++ half: it resolves the game's sound names to the page's files and
// keeps the music's state; WebAudio.js (linked with the page) decodes and plays.
#include "engine/audio/web/WebAudioBackend.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

extern "C" {
// WebAudio.js. Paths are the page's file system's; volumes and gains are 0..1.
void icicle_audio_open();
void icicle_audio_close();
void icicle_audio_load(const char* path);
void icicle_audio_unload(const char* path);
void icicle_audio_play_music(const char* path, int loop);
void icicle_audio_stop_music();
// 1 pauses and 0 resumes, here and for the effects.
void icicle_audio_pause_music(int paused);
int icicle_audio_music_ended();
void icicle_audio_set_volumes(double music, double effects);
// Returns 0 when the effect did not start; the id is chosen on this side and names the effect in
// later stop calls.
int icicle_audio_play_effect(const char* path, unsigned id, int loop, double pitch, double pan, double gain);
void icicle_audio_stop_effect(unsigned id);
void icicle_audio_pause_effects(int paused);
}

namespace engine {

// Opening and closing the page's audio is tied to this object's lifetime.
WebAudioBackend::WebAudioBackend() {
    icicle_audio_open();
}

WebAudioBackend::~WebAudioBackend() {
    icicle_audio_close();
}

// The kind only words the log line. Callers take an empty result as the sign to skip the page
// call.
std::string WebAudioBackend::pagePath(const std::string& path, const char* kind) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) log("Audio: cannot load %s \"%s\": no such file", kind, path.c_str());
    return full;
}

void WebAudioBackend::preloadBackgroundMusic(const std::string& path) {
    std::string file = pagePath(path, "music");
    if (!file.empty()) icicle_audio_load(file.c_str());
}

void WebAudioBackend::playBackgroundMusic(const std::string& path, bool loop) {
    stopBackgroundMusic(false);  // a new music replaces the old one even when it cannot play
    std::string file = pagePath(path, "music");
    if (file.empty()) return;
    // The page reports no result here, so the music counts as started from this point until it is
    // stopped or the page says it has ended.
    icicle_audio_play_music(file.c_str(), loop ? 1 : 0);
    _music = file;
    _musicStarted = true;
}

// The unload needs the stored path, so it comes after the stop and before the clear. Calling this
// with no music started is fine: the path is empty and nothing is unloaded.
void WebAudioBackend::stopBackgroundMusic(bool releaseData) {
    icicle_audio_stop_music();
    if (releaseData && !_music.empty()) icicle_audio_unload(_music.c_str());
    _music.clear();
    _musicStarted = false;
    _musicPaused = false;
}

// Ignored when no music was started, so the paused flag is set only for music that exists.
void WebAudioBackend::pauseBackgroundMusic() {
    if (!_musicStarted) return;
    icicle_audio_pause_music(1);
    _musicPaused = true;
}

void WebAudioBackend::resumeBackgroundMusic() {
    if (!_musicStarted) return;
    icicle_audio_pause_music(0);
    _musicPaused = false;
}

// The page is asked only when the local flags leave the question open.
bool WebAudioBackend::isBackgroundMusicPlaying() const {
    return _musicStarted && !_musicPaused && !icicle_audio_music_ended();
}

// The page takes both volumes in one call, so the effects volume is sent along unchanged.
void WebAudioBackend::setBackgroundMusicVolume(float v) {
    _musicVolume = clampVolume(v);
    icicle_audio_set_volumes(_musicVolume, _effectsVolume);
}

void WebAudioBackend::setEffectsVolume(float v) {
    _effectsVolume = clampVolume(v);
    icicle_audio_set_volumes(_musicVolume, _effectsVolume);
}

// The gain is clamped, while pitch and pan are handed on as given. The effects volume is not
// multiplied in here, since the page already has it from icicle_audio_set_volumes.
unsigned WebAudioBackend::playEffect(std::string_view path, bool loop, float pitch, float pan, float gain) {
    std::string file = pagePath(std::string(path), "effect");
    if (file.empty()) return 0;
    const unsigned id = _nextEffectId;
    if (!icicle_audio_play_effect(file.c_str(), id, loop ? 1 : 0, pitch, pan, clampVolume(gain))) return 0;
    // The id advances only after a successful start, so a refused effect leaves no gap: if 4 is
    // refused, the next effect gets 4.
    ++_nextEffectId;
    return id;
}

// 0 is what playEffect returns on failure, so it is dropped here and callers may pass it on
// unchecked.
void WebAudioBackend::stopEffect(unsigned id) {
    if (id != 0) icicle_audio_stop_effect(id);
}

void WebAudioBackend::pauseAllEffects() {
    icicle_audio_pause_effects(1);
}

void WebAudioBackend::resumeAllEffects() {
    icicle_audio_pause_effects(0);
}

void WebAudioBackend::preloadEffect(const std::string& path) {
    std::string file = pagePath(path, "effect");
    if (!file.empty()) icicle_audio_load(file.c_str());
}

// Resolves the name directly instead of through pagePath, so unloading a file that does not exist
// logs nothing.
void WebAudioBackend::unloadEffect(const std::string& path) {
    std::string file = FileUtils::getInstance()->fullPathForFilename(path);
    if (!file.empty()) icicle_audio_unload(file.c_str());
}

}  // namespace engine
