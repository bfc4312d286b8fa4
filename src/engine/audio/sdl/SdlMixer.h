// SDL_mixer's entry points, loaded when sound first starts rather than linked to the program: the
// library brings its decoders and synthesisers (fluidsynth, glib, jack, pulse, modplug, ...) with it,
// and linked they would be mapped and relocated at every start, muted and headless ones included.
#pragma once

#include <SDL_mixer.h>

namespace engine {

struct SdlMixer {
    /// The library, loaded on the first call; null (and one log line) when it cannot be loaded.
    static const SdlMixer* load();

    decltype(&::Mix_Init) init;
    decltype(&::Mix_Quit) quit;
    decltype(&::Mix_OpenAudio) openAudio;
    decltype(&::Mix_CloseAudio) closeAudio;
    decltype(&::Mix_AllocateChannels) allocateChannels;
    decltype(&::Mix_LoadWAV) loadWAV;
    decltype(&::Mix_FreeChunk) freeChunk;
    decltype(&::Mix_GetChunk) getChunk;
    decltype(&::Mix_PlayChannel) playChannel;
    decltype(&::Mix_HaltChannel) haltChannel;
    decltype(&::Mix_Playing) playing;
    decltype(&::Mix_Pause) pause;
    decltype(&::Mix_Resume) resume;
    decltype(&::Mix_Volume) volume;
    decltype(&::Mix_SetPanning) setPanning;
    decltype(&::Mix_LoadMUS) loadMUS;
    decltype(&::Mix_FreeMusic) freeMusic;
    decltype(&::Mix_PlayMusic) playMusic;
    decltype(&::Mix_HaltMusic) haltMusic;
    decltype(&::Mix_PauseMusic) pauseMusic;
    decltype(&::Mix_ResumeMusic) resumeMusic;
    decltype(&::Mix_PlayingMusic) playingMusic;
    decltype(&::Mix_VolumeMusic) volumeMusic;
};

}  // namespace engine
