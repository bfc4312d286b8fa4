// The SDL_mixer backend. Effect channels are tracked here (never through mixer callbacks, which run
// on the audio thread); a full pool stops the oldest one-shot effect rather than dropping the new one.
#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/sdl/SdlMixer.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
// Rounds to the nearest mixer step instead of truncating: 0.5 becomes 64 when MIX_MAX_VOLUME is
// 128.
int mixVolume(float v) {
    return static_cast<int>(std::lround(clampVolume(v) * MIX_MAX_VOLUME));
}
}  // namespace

// Each failure undoes the steps that had succeeded before it, so a null result leaves the SDL
// audio subsystem as it was. Once the object exists, its destructor takes over that duty.
std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open() {
    const SdlMixer* mix = SdlMixer::load();
    if (!mix) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        warn("Audio: no audio device (%s); playing without sound", SDL_GetError());
        return nullptr;
    }
    // A decoder that is not available does not stop the opening; it shows later, when a file of
    // that format fails to load.
    mix->init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // Stereo at 44100 Hz with a buffer of 1024 sample frames, about 23 ms of sound.
    if (mix->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        warn("Audio: no audio device (%s); playing without sound", Mix_GetError());
        mix->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(*mix));
    // Sized by what the mixer really allocated, so that index i here is mixer channel i everywhere
    // below.
    backend->_channels.resize(static_cast<std::size_t>(mix->allocateChannels(kEffectChannels)));
    return backend;
}

bool SdlAudioBackend::install() {
    std::unique_ptr<SdlAudioBackend> backend = open();
    if (!backend) return false;
    AudioEngine::getInstance()->setBackend(std::move(backend));
    return true;
}

// The order matters: playback stops before the sounds are freed, the sounds are freed while the
// mixer is still open, and the SDL subsystem that open() started goes last.
SdlAudioBackend::~SdlAudioBackend() {
    _mix.haltChannel(-1);
    _mix.haltMusic();
    for (auto& c : _chunks) _mix.freeChunk(c.second);
    for (auto& m : _music) _mix.freeMusic(m.second);
    _mix.closeAudio();
    _mix.quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The cache key is the name as the caller gave it, not the resolved path, so unloadEffect needs
// the same spelling. A failure is not cached: the next call tries the file again and warns again.
// The map keeps ownership of the returned chunk.
Mix_Chunk* SdlAudioBackend::chunkFor(std::string_view path) {
    auto found = _chunks.find(path);
    if (found != _chunks.end()) return found->second;
    const std::string name(path);
    std::string full = FileUtils::getInstance()->fullPathForFilename(name);
    Mix_Chunk* chunk = full.empty() ? nullptr : _mix.loadWAV(full.c_str());
    if (!chunk) {
        warn("Audio: cannot load effect \"%s\": %s", name.c_str(),
             full.empty() ? "no such file" : Mix_GetError());
        return nullptr;
    }
    _chunks.emplace(name, chunk);
    return chunk;
}

// Works like chunkFor, with the music cache as owner of the result.
_Mix_Music* SdlAudioBackend::musicFor(const std::string& path) {
    auto found = _music.find(path);
    if (found != _music.end()) return found->second;
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    Mix_Music* music = full.empty() ? nullptr : _mix.loadMUS(full.c_str());
    if (!music) {
        warn("Audio: cannot load music \"%s\": %s", path.c_str(),
             full.empty() ? "no such file" : Mix_GetError());
        return nullptr;
    }
    _music[path] = music;
    return music;
}

void SdlAudioBackend::preloadBackgroundMusic(const std::string& path) {
    musicFor(path);
}

// The old music is halted and its flags reset before the new one is looked up, so a missing file
// leaves silence rather than the previous tune.
void SdlAudioBackend::playBackgroundMusic(const std::string& path, bool loop) {
    _mix.haltMusic();
    _musicStarted = false;
    _musicPaused = false;
    Mix_Music* music = musicFor(path);
    if (!music) return;
    _mix.volumeMusic(mixVolume(_musicVolume));
    // Music takes the number of times to play, so 1 is once, while playChannel in playEffect takes
    // the number of extra repeats, so 0 is once. In both, -1 repeats without end.
    if (_mix.playMusic(music, loop ? -1 : 1) != 0) {
        warn("Audio: cannot play music \"%s\": %s", path.c_str(), Mix_GetError());
        return;
    }
    _currentMusic = path;
    _musicStarted = true;
}

// With releaseData the cached music is freed as well, after the halt, and the next play loads it
// from its file again. The name is cleared last because it is the key for that lookup.
void SdlAudioBackend::stopBackgroundMusic(bool releaseData) {
    _mix.haltMusic();
    _musicStarted = false;
    _musicPaused = false;
    if (releaseData && !_currentMusic.empty()) {
        auto found = _music.find(_currentMusic);
        if (found != _music.end()) {
            _mix.freeMusic(found->second);
            _music.erase(found);
        }
    }
    _currentMusic.clear();
}

void SdlAudioBackend::pauseBackgroundMusic() {
    if (!_musicStarted) return;
    _mix.pauseMusic();
    _musicPaused = true;
}

void SdlAudioBackend::resumeBackgroundMusic() {
    if (!_musicStarted) return;
    _mix.resumeMusic();
    _musicPaused = false;
}

bool SdlAudioBackend::isBackgroundMusicPlaying() const {
    // Music played once ends by itself; the mixer knows when.
    return _musicStarted && !_musicPaused && _mix.playingMusic() != 0;
}

// The clamped value is kept because playBackgroundMusic applies it again to the next music.
void SdlAudioBackend::setBackgroundMusicVolume(float v) {
    _musicVolume = clampVolume(v);
    _mix.volumeMusic(mixVolume(_musicVolume));
}

// Volumes are recomputed from each channel's own gain, so effects keep their relative loudness:
// effects volume 0.5 with gain 0.5 gives 0.25, mixer volume 32 of 128.
void SdlAudioBackend::setEffectsVolume(float v) {
    _effectsVolume = clampVolume(v);
    for (std::size_t i = 0; i < _channels.size(); ++i)
        _mix.volume(static_cast<int>(i), mixVolume(_effectsVolume * _channels[i].gain));
}

// Returns the first idle channel, or else halts the one-shot effect with the smallest id. Ids
// count upwards, so with one-shots 7, 5 and 9 playing, 5 is the oldest and gives way. A paused
// channel still counts as playing to the mixer.
int SdlAudioBackend::freeChannel() {
    unsigned oldestId = 0;
    int oldest = -1;
    for (std::size_t i = 0; i < _channels.size(); ++i) {
        int ch = static_cast<int>(i);
        if (!_mix.playing(ch)) return ch;
        const Channel& c = _channels[i];
        if (!c.loop && (oldest < 0 || c.id < oldestId)) {
            oldest = ch;
            oldestId = c.id;
        }
    }
    if (oldest >= 0) _mix.haltChannel(oldest);
    return oldest;  // -1 when every channel holds a looping effect
}

// A slot keeps its id after the effect has ended, so the id alone proves nothing and the mixer is
// asked too. Reusing the slot overwrites the id, after which the old one matches no channel.
int SdlAudioBackend::channelOf(unsigned id) const {
    for (std::size_t i = 0; i < _channels.size(); ++i)
        if (_channels[i].id == id && _mix.playing(static_cast<int>(i))) return static_cast<int>(i);
    return -1;
}

// Returns 0 when the file does not load, when looping effects hold the whole pool or when the
// mixer refuses to play. Issued ids start at 1.
unsigned SdlAudioBackend::playEffect(std::string_view path, bool loop, float /*pitch*/, float pan,
                                     float gain) {
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return 0;
    int ch = freeChannel();
    if (ch < 0) return 0;
    gain = clampVolume(gain);
    // Volume and panning are set before the channel starts, so the first samples already have
    // them.
    _mix.volume(ch, mixVolume(_effectsVolume * gain));
    float p = std::clamp(pan, -1.f, 1.f);
    // Panning only lowers the far side: pan 0 gives 255 and 255, pan 0.5 gives 128 left and 255
    // right, pan -1 gives 255 and 0.
    Uint8 left = static_cast<Uint8>(std::lround(255.f * std::min(1.f, 1.f - p)));
    Uint8 right = static_cast<Uint8>(std::lround(255.f * std::min(1.f, 1.f + p)));
    _mix.setPanning(ch, left, right);
    if (_mix.playChannel(ch, chunk, loop ? -1 : 0) < 0) {
        warn("Audio: cannot play effect \"%.*s\": %s", static_cast<int>(path.size()), path.data(),
             Mix_GetError());
        return 0;
    }
    // The slot is recorded only after playback has started; a failed start uses up no id.
    unsigned id = _nextEffectId++;
    _channels[static_cast<std::size_t>(ch)] = Channel{id, loop, gain};
    return id;
}

// Stopping an effect that has already ended does nothing, because channelOf no longer finds it.
void SdlAudioBackend::stopEffect(unsigned id) {
    int ch = channelOf(id);
    if (ch >= 0) _mix.haltChannel(ch);
}

// Channel -1 addresses the whole effect pool; the music stream is separate and plays on.
void SdlAudioBackend::pauseAllEffects() {
    _mix.pause(-1);
}

void SdlAudioBackend::resumeAllEffects() {
    _mix.resume(-1);
}

// Id 0 is ruled out first because slots not used yet carry it.
bool SdlAudioBackend::isEffectPlaying(unsigned id) const {
    return id != 0 && channelOf(id) >= 0;
}

void SdlAudioBackend::preloadEffect(const std::string& path) {
    chunkFor(path);
}

void SdlAudioBackend::unloadEffect(const std::string& path) {
    auto found = _chunks.find(path);
    if (found == _chunks.end()) return;
    // A chunk must not be freed while a channel still plays it.
    for (std::size_t i = 0; i < _channels.size(); ++i)
        if (_mix.getChunk(static_cast<int>(i)) == found->second) _mix.haltChannel(static_cast<int>(i));
    _mix.freeChunk(found->second);
    _chunks.erase(found);
}

}  // namespace engine
