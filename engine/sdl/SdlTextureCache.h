#pragma once
// The pixels behind draw commands: images loaded once per entry of the texture cache and
// shared by every command that names them; label pictures painted once per TextImage, so a
// label is painted again only when its text or style changes. What no frame has used for a
// while is released. Textures hold premultiplied alpha.
// An image can be prepared before it is first drawn: it is decoded on a thread of its own and
// uploaded a few at a time between frames, so that a scene that comes in finds its pictures
// ready instead of loading them all in its first frame. One drawn before it is ready is
// finished on the spot, exactly as if it had not been prepared.
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/DrawList.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "engine/sdl/BackgroundLoader.h"
#include "engine/sdl/FontCache.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/TextPainter.h"

namespace engine::sdl {

class SdlTextureCache {
public:
    // Frames without use after which a texture is released.
    static constexpr std::uint64_t kImageLifetime = 600;
    static constexpr std::uint64_t kTextLifetime = 60;
    // A prepared image not drawn yet waits this long for its first frame (a scene may show a
    // picture it made at its start only a minute later).
    static constexpr std::uint64_t kPreparedLifetime = 60 * 90;
    // The time uploads of prepared images may take between two frames.
    static constexpr double kUploadSecondsPerFrame = 0.004;

    SdlTextureCache(SDL_Renderer* renderer, std::string assetRoot, Log& log);

    // The texture a command draws with: null for plain colour. False when the command must
    // draw nothing (an image or font that cannot be read).
    bool lookup(const TextureSource& source, SDL_Texture*& texture);
    // Starts decoding an image that will be drawn soon.
    void prepare(const ImageInfo& image);
    // Uploads prepared images whose pixels are decoded, for up to the given time.
    void uploadPrepared(double seconds = kUploadSecondsPerFrame);
    // Whether every image the list draws is uploaded (or known to be unreadable); the ones that
    // are not are prepared.
    bool readyFor(const DrawList& list);
    // Prepared images not uploaded yet.
    std::size_t preparing() const { return decoder_.outstanding(); }
    // Ends a frame: releases what has not been used for its lifetime.
    void endFrame();
    // Forgets every texture (the device lost them); each is made again when next drawn.
    void clear();

    std::size_t imageCount() const { return images_.size(); }
    // Images decoded on the game's thread because they were drawn before they were ready (or
    // without being prepared).
    std::uint64_t loadsInFrame() const { return loadsInFrame_; }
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
    // An image file's pixels, premultiplied, or why there are none.
    struct Decoded {
        SurfacePtr pixels;
        std::string error;
    };
    // Safe on any thread: touches nothing of the cache.
    static Decoded decode(const std::string& path);
    TexturePtr upload(SDL_Surface& premultiplied);
    SDL_Texture* image(const ImageInfo& info);
    SDL_Texture* keep(const ImageInfo& info, Decoded decoded, std::uint64_t lastUsed);
    SDL_Texture* text(const TextImage& image);

    SDL_Renderer* renderer_;
    std::string root_;
    Log& log_;
    FontCache fonts_;
    TextPainter painter_;
    std::unordered_map<const ImageInfo*, Entry> images_;
    std::set<const ImageInfo*> missing_;
    std::unordered_map<std::uint64_t, Entry> texts_;
    std::uint64_t frame_ = 0;
    std::uint64_t textPaints_ = 0;
    std::uint64_t loadsInFrame_ = 0;
    // Last member: its thread ends before anything it could hand over is gone.
    BackgroundLoader<const ImageInfo*, Decoded> decoder_{&SdlTextureCache::decode, decodeThreads()};
    static unsigned decodeThreads();
};

}  // namespace engine::sdl
