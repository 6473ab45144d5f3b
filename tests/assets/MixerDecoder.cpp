/*
 * Opens SDL's mixer at a fixed format and lets it decode whole files, so that length follows from
 * the sample count.
 */
#include "assets/MixerDecoder.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace assets_test {

MixerDecoder::MixerDecoder()
{
    if (SDL_Init(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) error_ = Mix_GetError();
}

MixerDecoder::~MixerDecoder()
{
    // An empty error_ means the device was opened, so there is one to close.
    if (error_.empty()) Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
}

std::vector<std::int16_t> MixerDecoder::samples(const std::string& path) const
{
    Mix_Chunk* chunk = error_.empty() ? Mix_LoadWAV(path.c_str()) : nullptr;
    if (!chunk) return {};
    const auto* data = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    // alen counts bytes, hence the division by the sample size; the copy must precede
    // Mix_FreeChunk.
    std::vector<std::int16_t> result(data, data + chunk->alen / sizeof(std::int16_t));
    Mix_FreeChunk(chunk);
    return result;
}

double MixerDecoder::seconds(const std::string& path) const
{
    const auto decoded = samples(path);
    // Two samples make one frame: 88,200 samples are 1.0 s.
    return decoded.empty() ? -1.0 : double(decoded.size()) / 2 / kRate;
}

}  // namespace assets_test
