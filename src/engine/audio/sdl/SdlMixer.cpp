/*
 * Opens the SDL_mixer shared library at run time and fills a table of pointers to its functions.
 * SdlMixer::load is the way in: its first call runs loadLibrary, which opens the library and has
 * resolve look up each entry point by name. The outcome is either a complete table or none, so
 * callers check one pointer and may then call through any field.
 */
#include "engine/audio/sdl/SdlMixer.h"

#include <dlfcn.h>

#include <optional>

#include "engine/base/Log.h"

namespace engine {

namespace {

const char* const kLibrary = "libSDL2_mixer-2.0.so.0";

// Function is deduced from the field passed in, so the untyped address from dlsym takes the
// signature declared in SDL_mixer's header.
template <typename Function>
bool resolve(void* library, const char* name, Function& to) {
    to = reinterpret_cast<Function>(dlsym(library, name));
    if (!to) warn("Audio: SDL_mixer has no %s", name);
    return to != nullptr;
}

// RTLD_NOW binds the library's symbols at once, so an unresolved one fails here and not in the
// middle of playback; RTLD_LOCAL keeps its symbols from serving libraries loaded later.
std::optional<SdlMixer> loadLibrary() {
    // Never closed: the mixer's audio thread may run until the process ends.
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        warn("Audio: cannot load %s (%s); playing without sound", kLibrary, dlerror());
        return std::nullopt;
    }
    // The chain of && stops at the first missing name, so one warning is logged, for that name.
    SdlMixer m{};
    const bool found =
        resolve(library, "Mix_Init", m.init) && resolve(library, "Mix_Quit", m.quit) &&
        resolve(library, "Mix_OpenAudio", m.openAudio) && resolve(library, "Mix_CloseAudio", m.closeAudio) &&
        resolve(library, "Mix_AllocateChannels", m.allocateChannels) &&
        resolve(library, "Mix_LoadWAV", m.loadWAV) && resolve(library, "Mix_FreeChunk", m.freeChunk) &&
        resolve(library, "Mix_GetChunk", m.getChunk) && resolve(library, "Mix_PlayChannel", m.playChannel) &&
        resolve(library, "Mix_HaltChannel", m.haltChannel) && resolve(library, "Mix_Playing", m.playing) &&
        resolve(library, "Mix_Pause", m.pause) && resolve(library, "Mix_Resume", m.resume) &&
        resolve(library, "Mix_Volume", m.volume) && resolve(library, "Mix_SetPanning", m.setPanning) &&
        resolve(library, "Mix_LoadMUS", m.loadMUS) && resolve(library, "Mix_FreeMusic", m.freeMusic) &&
        resolve(library, "Mix_PlayMusic", m.playMusic) && resolve(library, "Mix_HaltMusic", m.haltMusic) &&
        resolve(library, "Mix_PauseMusic", m.pauseMusic) &&
        resolve(library, "Mix_ResumeMusic", m.resumeMusic) &&
        resolve(library, "Mix_PlayingMusic", m.playingMusic) &&
        resolve(library, "Mix_VolumeMusic", m.volumeMusic);
    if (!found) return std::nullopt;
    return m;
}

}  // namespace

const SdlMixer* SdlMixer::load() {
    // A static local is initialised once, even with several threads calling. A failure is
    // remembered too: later calls return null without another attempt or log line.
    static const std::optional<SdlMixer> mixer = loadLibrary();
    return mixer ? &*mixer : nullptr;
}

}  // namespace engine
