// The audio facade: owns one backend and forwards every call to it.
#include "engine/audio/AudioEngine.h"

#include "engine/audio/null/NullAudioBackend.h"

namespace engine {

namespace {
AudioEngine* s_instance = nullptr;
}

// Starting with a silent backend lets the forwarders below use _backend without a null test.
AudioEngine::AudioEngine() : _backend(new NullAudioBackend) {}

AudioEngine* AudioEngine::getInstance() {
    if (!s_instance) s_instance = new AudioEngine();
    return s_instance;
}

// Pointers obtained from getInstance() are dead after this. Calling it twice is harmless, and a
// later getInstance() builds a new engine with the silent backend, so setBackend has to be called
// again.
void AudioEngine::end() {
    delete s_instance;
    s_instance = nullptr;
}

// Nothing is carried over: music, effects and volumes belong to the old backend. With a volume of
// 0.5 set before the swap, the getter afterwards reports the new backend's own value, 1 for a
// fresh one of either kind here.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (backend)
        _backend = std::move(backend);
    else
        _backend.reset(new NullAudioBackend);
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    _backend->preloadBackgroundMusic(path);
}
void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    _backend->playBackgroundMusic(path, loop);
}
void AudioEngine::stopBackgroundMusic(bool releaseData) {
    _backend->stopBackgroundMusic(releaseData);
}
void AudioEngine::pauseBackgroundMusic() {
    _backend->pauseBackgroundMusic();
}
void AudioEngine::resumeBackgroundMusic() {
    _backend->resumeBackgroundMusic();
}
bool AudioEngine::isBackgroundMusicPlaying() const {
    return _backend->isBackgroundMusicPlaying();
}
// Passed on unclamped; the backend limits it, so 1.5 is read back as 1.
void AudioEngine::setBackgroundMusicVolume(float v) {
    _backend->setBackgroundMusicVolume(v);
}
float AudioEngine::getBackgroundMusicVolume() const {
    return _backend->getBackgroundMusicVolume();
}
void AudioEngine::setEffectsVolume(float v) {
    _backend->setEffectsVolume(v);
}
float AudioEngine::getEffectsVolume() const {
    return _backend->getEffectsVolume();
}
unsigned AudioEngine::playEffect(std::string_view path, bool loop, float pitch, float pan, float gain) {
    return _backend->playEffect(path, loop, pitch, pan, gain);
}
// An id has meaning only for the backend whose playEffect returned it.
void AudioEngine::stopEffect(unsigned id) {
    _backend->stopEffect(id);
}
void AudioEngine::pauseAllEffects() {
    _backend->pauseAllEffects();
}
void AudioEngine::resumeAllEffects() {
    _backend->resumeAllEffects();
}
void AudioEngine::preloadEffect(const std::string& path) {
    _backend->preloadEffect(path);
}
void AudioEngine::unloadEffect(const std::string& path) {
    _backend->unloadEffect(path);
}

}  // namespace engine
