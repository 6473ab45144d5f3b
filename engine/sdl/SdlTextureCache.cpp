#include "engine/sdl/SdlTextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <thread>

#include "engine/Context.h"
#include "engine/TextureCache.h"
#include "engine/sdl/SdlAssetFile.h"

namespace engine::sdl {

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer, std::string assetRoot, Log& log)
    : renderer_(renderer), root_(assetRoot), log_(log), fonts_(std::move(assetRoot), log), painter_(fonts_)
{
    // The decoder's thread loads PNGs: SDL_image sets up its PNG support here, once, first.
    IMG_Init(IMG_INIT_PNG);
}

void SdlTextureCache::premultiply(SDL_Surface& s)
{
    for (int y = 0; y < s.h; ++y) {
        for (int x = 0; x < s.w; ++x) {
            Uint32& p = pixelAt(s, x, y);
            const Uint32 a = p >> 24;
            // Opaque pixels would not change. Otherwise each colour byte is scaled by alpha:
            // 0x80FF0000 becomes 0x80800000.
            if (a == 255) continue;
            p = a << 24 | mul255((p >> 16) & 0xFF, a) << 16 | mul255((p >> 8) & 0xFF, a) << 8 | mul255(p & 0xFF, a);
        }
    }
}

// A decoded PNG comes as RGBA bytes (ABGR8888): the renderer takes that order as it is, and
// premultiplying treats the three colour bytes alike, so only other layouts are converted.
bool SdlTextureCache::alphaOnTop(const SDL_Surface& s)
{
    return s.format->format == SDL_PIXELFORMAT_ARGB8888 || s.format->format == SDL_PIXELFORMAT_ABGR8888;
}

// The texture takes the surface's own format, so the pixels go over without conversion. They must
// already be premultiplied.
TexturePtr SdlTextureCache::upload(SDL_Surface& s)
{
    TexturePtr texture(SDL_CreateTexture(renderer_, s.format->format, SDL_TEXTUREACCESS_STATIC, s.w, s.h));
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture.get(), nullptr, s.pixels, s.pitch);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

SdlTextureCache::Decoded SdlTextureCache::decode(const std::string& path)
{
    // Only images whose header the texture cache has read and found within its size limit
    // come here (their info is ok).
    SDL_RWops* bytes = SdlAssetFile::open(path, AssetFile::Kind::Image);
    SurfacePtr loaded(bytes ? IMG_Load_RW(bytes, 1) : nullptr);
    SurfacePtr pixels = loaded && alphaOnTop(*loaded)
                            ? std::move(loaded)
                            : SurfacePtr(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
    if (!pixels) return {nullptr, SDL_GetError()};
    premultiply(*pixels);
    return {std::move(pixels), {}};
}

SDL_Texture* SdlTextureCache::keep(const ImageInfo& info, Decoded decoded, std::uint64_t lastUsed)
{
    TexturePtr texture = decoded.pixels ? upload(*decoded.pixels) : nullptr;
    if (!texture) {
        missing_.insert(&info);
        log_.error("cannot load image " + info.name + " (" + info.path + "): " +
                   (decoded.error.empty() ? std::string(SDL_GetError()) : decoded.error));
        return nullptr;
    }
    SDL_Texture* raw = texture.get();
    images_[&info] = {std::move(texture), lastUsed};
    return raw;
}

SDL_Texture* SdlTextureCache::image(const ImageInfo& info)
{
    if (auto it = images_.find(&info); it != images_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture.get();
    }
    // The texture cache has reported an image it could not read; so has this one, once.
    if (!info.ok || missing_.count(&info)) return nullptr;
    ++loadsInFrame_;
    std::optional<Decoded> prepared = decoder_.take(&info);
    return keep(info, prepared ? std::move(*prepared) : decode(info.path), frame_);
}

void SdlTextureCache::prepare(const ImageInfo& info)
{
    if (!info.ok || images_.count(&info) || missing_.count(&info)) return;
    decoder_.request(&info, info.path);
}

bool SdlTextureCache::readyFor(const DrawList& list)
{
    bool ready = true;
    for (const DrawCommand& cmd : list.commands()) {
        const ImageInfo* info = cmd.texture.kind == TextureSource::Kind::Image ? cmd.texture.image : nullptr;
        if (!info || !info->ok || images_.count(info) || missing_.count(info)) continue;
        decoder_.request(info, info->path);
        ready = false;
    }
    return ready;
}

unsigned SdlTextureCache::decodeThreads()
{
    // A scene's pictures come in a burst; a quarter of the machine decodes them, the renderer's
    // own threads keep the rest.
    return std::clamp(std::thread::hardware_concurrency() / 4, 1u, 3u);
}

void SdlTextureCache::uploadPrepared(double seconds)
{
    const Uint64 start = SDL_GetPerformanceCounter();
    const double frequency = double(SDL_GetPerformanceFrequency());
    const ImageInfo* info = nullptr;
    Decoded decoded;
    while (double(SDL_GetPerformanceCounter() - start) / frequency < seconds && decoder_.takeFinished(info, decoded)) {
        // Not drawn yet: it waits longer than a released picture would.
        if (!images_.count(info)) keep(*info, std::move(decoded), frame_ + kPreparedLifetime - kImageLifetime);
    }
}

SDL_Texture* SdlTextureCache::text(const TextImage& image)
{
    if (auto it = texts_.find(image.id); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture.get();
    }
    SurfacePtr picture = painter_.paint(image);
    // Counts attempts, including those that give no picture.
    ++textPaints_;
    TexturePtr texture = picture ? upload(*picture) : nullptr;
    SDL_Texture* raw = texture.get();
    // Remembered even when empty, so an unreadable font is not tried again every frame.
    texts_[image.id] = {std::move(texture), frame_};
    return raw;
}

bool SdlTextureCache::lookup(const TextureSource& source, SDL_Texture*& texture)
{
    texture = nullptr;
    switch (source.kind) {
    case TextureSource::Kind::None:
        return true;
    case TextureSource::Kind::Image:
        if (source.image) texture = image(*source.image);
        break;
    case TextureSource::Kind::Text:
        if (source.text) texture = text(*source.text);
        break;
    }
    return texture != nullptr;
}

void SdlTextureCache::endFrame()
{
    ++frame_;
    std::erase_if(images_, [&](const auto& e) { return frame_ > e.second.lastUsed && frame_ - e.second.lastUsed > kImageLifetime; });
    std::erase_if(texts_, [&](const auto& e) { return frame_ - e.second.lastUsed > kTextLifetime; });
}

// missing_ stays, so images that failed before are not tried again after a device reset.
void SdlTextureCache::clear()
{
    // Pictures being decoded are kept: they are uploaded on the new device.
    images_.clear();
    texts_.clear();
}

}  // namespace engine::sdl
