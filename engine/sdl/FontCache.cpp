#include "engine/sdl/FontCache.h"

#include <utility>

#include "engine/AssetFile.h"
#include "engine/Context.h"

namespace engine::sdl {

namespace {
// FreeType's library is shared by every font: faces are made and freed one at a time, whatever
// thread does it (their glyphs may be loaded side by side).
std::mutex faceMutex;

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
    {
        std::lock_guard lock(warmMutex_);
        stopWarming_ = true;
    }
    if (warmer_.joinable()) warmer_.join();
    std::lock_guard faces(faceMutex);
    for (Warm& w : warm_) {
        if (w.font) TTF_CloseFont(w.font);
        else if (w.phase == Warm::Phase::Queued) SDL_RWclose(w.bytes);
    }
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
    TTF_Font* font = outline == 0 ? takeWarmed(file, pixelSize) : nullptr;
    if (!font && ttfUp_ && pixelSize > 0 && !failed(file)) {
        SDL_RWops* bytes = fileBytes(file);
        std::unique_lock faces(faceMutex);
        font = bytes ? TTF_OpenFontRW(bytes, 1, pixelSize) : nullptr;
        faces.unlock();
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

void FontCache::warm(const std::string& file, const std::vector<int>& sizes, const std::string& glyphs)
{
#ifndef __EMSCRIPTEN__
    if (warmer_.joinable() || !ttfUp_ || failed(file)) return;  // one warming a cache
    for (int size : sizes) {
        if (size <= 0 || fonts_.count(std::make_tuple(file, size, 0))) continue;
        SDL_RWops* bytes = fileBytes(file);
        if (!bytes) return;
        warm_.push_back({Warm::Phase::Queued, file, size, bytes});
    }
    warmer_ = std::thread([this, glyphs] { warmAll(glyphs); });
#else
    (void)file, (void)sizes, (void)glyphs;  // a page has no threads
#endif
}

void FontCache::warmAll(std::string glyphs)
{
    for (std::size_t i = 0;; ++i) {
        SDL_RWops* bytes = nullptr;
        int size = 0;
        {
            std::lock_guard lock(warmMutex_);
            if (stopWarming_ || i == warm_.size()) return;
            if (warm_[i].phase != Warm::Phase::Queued) continue;  // asked for before its turn
            warm_[i].phase = Warm::Phase::Opening;
            bytes = warm_[i].bytes;
            size = warm_[i].size;
        }
        std::unique_lock faces(faceMutex);
        TTF_Font* font = TTF_OpenFontRW(bytes, 1, size);
        faces.unlock();
        int w = 0, h = 0;
        if (font) TTF_SizeUTF8(font, glyphs.c_str(), &w, &h);
        std::lock_guard lock(warmMutex_);
        warm_[i].font = font;
        warm_[i].phase = Warm::Phase::Done;
        warmed_.notify_all();
    }
}

TTF_Font* FontCache::takeWarmed(const std::string& file, int pixelSize)
{
    std::unique_lock lock(warmMutex_);
    for (Warm& w : warm_) {
        if (w.size != pixelSize || w.file != file) continue;
        if (w.phase == Warm::Phase::Queued) {
            // Not reached yet: opened here instead, and skipped there.
            w.phase = Warm::Phase::Done;
            SDL_RWclose(w.bytes);
            return nullptr;
        }
        // In hand: waiting costs no more than opening it here.
        warmed_.wait(lock, [&] { return w.phase == Warm::Phase::Done; });
        return std::exchange(w.font, nullptr);
    }
    return nullptr;
}

std::size_t FontCache::warming() const
{
    std::lock_guard lock(warmMutex_);
    std::size_t n = 0;
    for (const Warm& w : warm_) n += w.phase != Warm::Phase::Done;
    return n;
}

}  // namespace engine::sdl
