/*
 * Defines the mixer's C functions under their own names, so calls to them land here and no mixer
 * library is needed at program start. Each one looks up its real counterpart through
 * MixerLoader::function on its first call and keeps the answer, null included. The first lookup
 * opens the library for all of them. Without the build macro only a lookup that finds nothing
 * remains.
 */
#include "engine/sdl/MixerLoader.h"

#ifdef HEARTSTRINGS_LOAD_MIXER
#include <dlfcn.h>

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine::sdl {

void* MixerLoader::function(const char* name)
{
    // Opened once, even if several threads ask together; a failed open is remembered and not tried
    // again. The handle is never closed, because the forwards keep pointers into the library.
    // RTLD_NOW makes an unresolved symbol fail here instead of in the middle of a later call.
    static void* const library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        SDL_SetError("cannot load the sound library libSDL2_mixer-2.0.so.0");
        return nullptr;
    }
    // Searching through this handle finds the library's own function, not the forward of the same
    // name below. A name it lacks gives null, and the forward then returns its failure value.
    return dlsym(library, name);
}

}  // namespace engine::sdl

// The mixer's functions the game uses, each forwarding to the loaded library; without it they
// answer as the mixer does when it fails.
#define FORWARD(result, name, params, args, failed)                                                   \
    extern "C" result SDLCALL name params                                                             \
    {                                                                                                 \
        using Real = result(SDLCALL*) params;                                                         \
        static const Real real = reinterpret_cast<Real>(engine::sdl::MixerLoader::function(#name)); \
        if (!real) return failed;                                                                     \
        return real args;                                                                             \
    }

// The parameter and argument lists stand in parentheses so that their commas stay within one macro
// argument. Signatures have to match SDL_mixer.h, which declares the same C functions. For a void
// function the failure value is void(), which a return statement accepts.
FORWARD(int, Mix_Init, (int flags), (flags), 0)
FORWARD(void, Mix_Quit, (void), (), void())
FORWARD(int, Mix_OpenAudio, (int frequency, Uint16 format, int channels, int chunksize),
        (frequency, format, channels, chunksize), -1)
FORWARD(void, Mix_CloseAudio, (void), (), void())
FORWARD(int, Mix_AllocateChannels, (int numchans), (numchans), 0)
FORWARD(Mix_Music*, Mix_LoadMUS_RW, (SDL_RWops * src, int freesrc), (src, freesrc), nullptr)
FORWARD(void, Mix_FreeMusic, (Mix_Music * music), (music), void())
FORWARD(int, Mix_PlayMusic, (Mix_Music * music, int loops), (music, loops), -1)
FORWARD(int, Mix_HaltMusic, (void), (), 0)
FORWARD(int, Mix_VolumeMusic, (int volume), (volume), 0)
FORWARD(void, Mix_PauseMusic, (void), (), void())
FORWARD(void, Mix_ResumeMusic, (void), (), void())
FORWARD(int, Mix_PausedMusic, (void), (), 0)
FORWARD(int, Mix_PlayingMusic, (void), (), 0)
FORWARD(Mix_Chunk*, Mix_LoadWAV, (const char* file), (file), nullptr)
FORWARD(Mix_Chunk*, Mix_LoadWAV_RW, (SDL_RWops * src, int freesrc), (src, freesrc), nullptr)
FORWARD(void, Mix_FreeChunk, (Mix_Chunk * chunk), (chunk), void())
FORWARD(int, Mix_PlayChannel, (int channel, Mix_Chunk* chunk, int loops), (channel, chunk, loops), -1)
FORWARD(int, Mix_HaltChannel, (int channel), (channel), 0)
FORWARD(int, Mix_Volume, (int channel, int volume), (channel, volume), 0)
FORWARD(int, Mix_SetPanning, (int channel, Uint8 left, Uint8 right), (channel, left, right), 0)
FORWARD(int, Mix_Playing, (int channel), (channel), 0)
FORWARD(int, Mix_Paused, (int channel), (channel), 0)
FORWARD(void, Mix_Pause, (int channel), (channel), void())
FORWARD(void, Mix_Resume, (int channel), (channel), void())

#else

namespace engine::sdl {

void* MixerLoader::function(const char*) { return nullptr; }

}  // namespace engine::sdl

#endif
