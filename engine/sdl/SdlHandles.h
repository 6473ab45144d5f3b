#pragma once
// Owning handles for the SDL objects the backend passes around.
#include <memory>

#include <SDL.h>

namespace engine::sdl {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

// A blank surface in the backend's one pixel format (32-bit ARGB); null when out of memory.
inline SurfacePtr makeSurface(int width, int height)
{
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
}

// The pixel at (x, y) of a 32-bit surface.
inline Uint32& pixelAt(SDL_Surface& s, int x, int y)
{
    return static_cast<Uint32*>(s.pixels)[std::size_t(y) * (std::size_t(s.pitch) / 4) + std::size_t(x)];
}

}  // namespace engine::sdl
