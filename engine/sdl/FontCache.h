#pragma once
// TrueType fonts opened once per file, pixel size and outline width. Needs no display.
// The first measure of a text at a size costs the font's set-up at that size and every glyph's
// hinting (about half a millisecond for a line), so a label that tries sizes to shrink its
// text would spend milliseconds in one frame. Sizes can be warmed ahead on a thread of their
// own: opened there, their common glyphs loaded, and handed over when first asked for.
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <SDL_ttf.h>

#include "engine/Log.h"

namespace engine::sdl {

class FontCache {
public:
    FontCache(std::string assetRoot, Log& log);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Null when the font cannot be opened; the first failure for a file in this process logs
    // one error line.
    TTF_Font* font(const std::string& file, int pixelSize, int outline = 0);
    std::string path(const std::string& file) const;
    // Whether the file has failed to open before.
    bool failed(const std::string& file) const { return failed_.count(file) != 0; }
    // Opens the file at these sizes (no outline) on a thread of its own, in this order, and
    // loads the glyphs of `glyphs` (UTF-8) at each; font() then takes them from there.
    void warm(const std::string& file, const std::vector<int>& sizes, const std::string& glyphs);
    // Sizes waiting to be warmed, or being warmed.
    std::size_t warming() const;

private:
    SDL_RWops* fileBytes(const std::string& file);

    std::string root_;
    Log& log_;
    bool ttfUp_ = false;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
    std::set<std::string> failed_;
    std::map<std::string, std::string> files_;

    struct Warm {
        enum class Phase { Queued, Opening, Done } phase = Phase::Queued;
        std::string file;
        int size;
        SDL_RWops* bytes;  // the font's own once it is opened
        TTF_Font* font = nullptr;
    };
    TTF_Font* takeWarmed(const std::string& file, int pixelSize);
    void warmAll(std::string glyphs);
    mutable std::mutex warmMutex_;
    std::condition_variable warmed_;
    std::vector<Warm> warm_;  // fixed once the thread runs; entries change under the mutex
    bool stopWarming_ = false;
    std::thread warmer_;
};

}  // namespace engine::sdl
