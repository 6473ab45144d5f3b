#include "engine/sdl/SdlTextureCache.h"

#include <SDL_image.h>

#include "engine/Context.h"
#include "engine/TextureCache.h"
#include "engine/sdl/SdlAssetFile.h"

namespace engine::sdl {

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer, std::string assetRoot, Log& log)
    : renderer_(renderer), root_(assetRoot), log_(log), fonts_(std::move(assetRoot), log), painter_(fonts_)
{
}

void SdlTextureCache::premultiply(SDL_Surface& s)
{
    for (int y = 0; y < s.h; ++y) {
        for (int x = 0; x < s.w; ++x) {
            Uint32& p = pixelAt(s, x, y);
            const Uint32 a = p >> 24;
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

TexturePtr SdlTextureCache::upload(SDL_Surface& s)
{
    TexturePtr texture(SDL_CreateTexture(renderer_, s.format->format, SDL_TEXTUREACCESS_STATIC, s.w, s.h));
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture.get(), nullptr, s.pixels, s.pitch);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

SDL_Texture* SdlTextureCache::image(const std::string& name)
{
    if (auto it = images_.find(name); it != images_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture.get();
    }
    if (missing_.count(name)) return nullptr;
    const std::string path = FileLocations::join(root_, name);
    Size size;
    if (TextureCache::readPngSize(path, size) && !TextureCache::fitsLimit(size)) {
        missing_.insert(name);
        log_.error("image " + name + " (" + path + ") is larger than " + std::to_string(kLongestImageSide) +
                   " on a side; drawing nothing in its place");
        return nullptr;
    }
    SDL_RWops* bytes = SdlAssetFile::open(path, AssetFile::Kind::Image);
    SurfacePtr loaded(bytes ? IMG_Load_RW(bytes, 1) : nullptr);
    SurfacePtr pixels = loaded && alphaOnTop(*loaded)
                            ? std::move(loaded)
                            : SurfacePtr(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
    TexturePtr texture;
    if (pixels) {
        premultiply(*pixels);
        texture = upload(*pixels);
    }
    if (!texture) {
        missing_.insert(name);
        log_.error("cannot load image " + name + " (" + path + "): " + SDL_GetError());
        return nullptr;
    }
    SDL_Texture* raw = texture.get();
    images_[name] = {std::move(texture), frame_};
    return raw;
}

SDL_Texture* SdlTextureCache::text(const TextImage& image)
{
    if (auto it = texts_.find(image.id); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture.get();
    }
    SurfacePtr picture = painter_.paint(image);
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
        texture = image(source.image);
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
    std::erase_if(images_, [&](const auto& e) { return frame_ - e.second.lastUsed > kImageLifetime; });
    std::erase_if(texts_, [&](const auto& e) { return frame_ - e.second.lastUsed > kTextLifetime; });
}

void SdlTextureCache::clear()
{
    images_.clear();
    texts_.clear();
}

}  // namespace engine::sdl
