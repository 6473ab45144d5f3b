#include "engine/sdl/FontCache.h"

#include "engine/AssetFile.h"
#include "engine/Context.h"

namespace engine::sdl {

namespace {
// The measurer and the painter each keep a cache of the same fonts; a font that cannot be
// opened is still reported only once.
bool firstFailure(const std::string& path)
{
    static std::set<std::string> reported;
    return reported.insert(path).second;
}
}  // namespace

FontCache::FontCache(std::string assetRoot, Log& log) : root_(std::move(assetRoot)), log_(log)
{
    ttfUp_ = TTF_Init() == 0;
    if (!ttfUp_) log_.error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
}

FontCache::~FontCache()
{
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ttfUp_) TTF_Quit();
}

// Every size of a font reads the same file: it is read once and each size opens the bytes in
// memory, which spares a file's worth of reads and seeks per size.
SDL_RWops* FontCache::fileBytes(const std::string& file)
{
    auto it = files_.find(file);
    if (it == files_.end()) {
        AssetFile::Result read = AssetFile::read(path(file), AssetFile::Kind::Font);
        if (!read.ok()) {
            SDL_SetError("%s", read.error.c_str());
            return nullptr;
        }
        it = files_.emplace(file, std::move(read.bytes)).first;
    }
    return SDL_RWFromConstMem(it->second.data(), int(it->second.size()));
}

std::string FontCache::path(const std::string& file) const { return FileLocations::resolve(root_, file); }

TTF_Font* FontCache::font(const std::string& file, int pixelSize, int outline)
{
    const auto key = std::make_tuple(file, pixelSize, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = nullptr;
    if (ttfUp_ && pixelSize > 0 && !failed(file)) {
        SDL_RWops* bytes = fileBytes(file);
        font = bytes ? TTF_OpenFontRW(bytes, 1, pixelSize) : nullptr;
        if (!font) {
            failed_.insert(file);
            if (firstFailure(path(file))) log_.error("cannot open font " + file + " (" + path(file) + "): " + TTF_GetError());
        } else if (outline > 0) {
            TTF_SetFontOutline(font, outline);
        }
    }
    fonts_[key] = font;
    return font;
}

}  // namespace engine::sdl
