#pragma once
// SDL2_mixer is opened when sound is first asked for, not when the program starts: it brings
// some thirty libraries of its own (decoders, a synthesiser and what they need) that headless
// runs, tools and tests never use, and loading them was a good part of every start. Where the
// build links the mixer itself (a browser page), nothing is loaded here.
namespace engine::sdl {

class MixerLoader {
public:
    // The mixer's function of that name; null when the library cannot be loaded (SDL's error
    // then says so, and audio goes on as on a machine without a sound device).
    static void* function(const char* name);
};

}  // namespace engine::sdl
