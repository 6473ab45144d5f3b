#pragma once
// SDL's loaders (images, sounds, music) read through an SDL stream; this one holds the bytes
// of a file that passed the game's file rule (engine/AssetFile.h), so no SDL loader ever
// opens a path itself.
#include <string>

#include <SDL.h>

#include "engine/AssetFile.h"

namespace engine::sdl {

class SdlAssetFile {
public:
    // A stream that owns the file's bytes and frees them when closed; null, with SDL's error
    // set to why, when the file is missing or refused.
    static SDL_RWops* open(const std::string& path, AssetFile::Kind kind);
};

}  // namespace engine::sdl
