// Music and effect playback over the engine's audio facade.
#include "KZEngine/SoundManager.h"

#include "engine/audio/AudioEngine.h"

namespace {
engine::AudioEngine* audio() {
    return engine::AudioEngine::getInstance();
}
}  // namespace

SoundManager::~SoundManager() {
    // Called on the class, not through audio(), so no instance is requested just to shut it down.
    engine::AudioEngine::end();
}

void SoundManager::initialize() {}

void SoundManager::playStageBGM(bool, bool) {}

void SoundManager::playBackgroundMusic(const char* path, bool loop) {
    audio()->playBackgroundMusic(path, loop);
}

void SoundManager::stopBackgroundMusic(bool) {
    // The argument is ignored: the engine receives false whatever the caller passes, and stopBGM
    // does the same.
    audio()->stopBackgroundMusic(false);
}

void SoundManager::stopBGM(bool) {
    audio()->stopBackgroundMusic(false);
}

void SoundManager::pauseBackgroundMusic() {
    if (audio()->isBackgroundMusicPlaying()) audio()->pauseBackgroundMusic();
}

void SoundManager::resumeBackgroundMusic() {
    // "Not playing" is also true of music that was stopped or never started, so the engine gets
    // the resume call in those cases too.
    if (!audio()->isBackgroundMusicPlaying()) audio()->resumeBackgroundMusic();
}

bool SoundManager::isBackgroundMusicPlaying() {
    return audio()->isBackgroundMusicPlaying();
}

void SoundManager::setBackgroundMusicVolume(float volume) {
    audio()->setBackgroundMusicVolume(volume);
}

void SoundManager::setEffectsVolume(float volume) {
    audio()->setEffectsVolume(volume);
}

unsigned SoundManager::playEffect(const char* path) {
    return audio()->playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

void SoundManager::stopEffect(int id) {
    // playEffect returns an unsigned id while callers pass an int here; the cast gives back the
    // original value even if the id became negative on the way.
    audio()->stopEffect(static_cast<unsigned>(id));
}
