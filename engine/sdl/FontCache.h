#pragma once
// TrueType fonts opened once per file, pixel size and outline width. Needs no display.
#include <map>
#include <set>
#include <string>
#include <tuple>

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

private:
    SDL_RWops* fileBytes(const std::string& file);

    std::string root_;
    Log& log_;
    bool ttfUp_ = false;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
    std::set<std::string> failed_;
    std::map<std::string, std::string> files_;
};

}  // namespace engine::sdl
