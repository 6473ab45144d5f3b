#pragma once
// The pixels behind draw commands: images loaded once by file name from the asset root and
// shared by every command that names them; label pictures painted once per TextImage, so a
// label is painted again only when its text or style changes. What no frame has used for a
// while is released. Textures hold premultiplied alpha.
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/DrawList.h"
#include "engine/Log.h"
#include "engine/sdl/FontCache.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/TextPainter.h"

namespace engine::sdl {

class SdlTextureCache {
public:
    // Frames without use after which a texture is released.
    static constexpr std::uint64_t kImageLifetime = 600;
    static constexpr std::uint64_t kTextLifetime = 60;

    SdlTextureCache(SDL_Renderer* renderer, std::string assetRoot, Log& log);

    // The texture a command draws with: null for plain colour. False when the command must
    // draw nothing (an image or font that cannot be read).
    bool lookup(const TextureSource& source, SDL_Texture*& texture);
    // Ends a frame: releases what has not been used for its lifetime.
    void endFrame();
    // Forgets every texture (the device lost them); each is made again when next drawn.
    void clear();

    std::size_t imageCount() const { return images_.size(); }
    std::size_t textCount() const { return texts_.size(); }
    // Label pictures painted so far.
    std::uint64_t textPaints() const { return textPaints_; }

    // Premultiplies a 32-bit surface with alpha in the top byte (ARGB or ABGR) in place.
    static void premultiply(SDL_Surface& surface);
    static bool alphaOnTop(const SDL_Surface& surface);

private:
    struct Entry {
        TexturePtr texture;
        std::uint64_t lastUsed = 0;
    };
    TexturePtr upload(SDL_Surface& premultiplied);
    SDL_Texture* image(const std::string& name);
    SDL_Texture* text(const TextImage& image);

    SDL_Renderer* renderer_;
    std::string root_;
    Log& log_;
    FontCache fonts_;
    TextPainter painter_;
    std::unordered_map<std::string, Entry> images_;
    std::set<std::string> missing_;
    std::unordered_map<std::uint64_t, Entry> texts_;
    std::uint64_t frame_ = 0;
    std::uint64_t textPaints_ = 0;
};

}  // namespace engine::sdl
