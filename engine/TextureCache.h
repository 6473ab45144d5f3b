#pragma once
// What the core knows of an image: its pixel size, read once from the file's header. The
// pixels themselves belong to the backend that draws them.
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/Geometry.h"

namespace engine {

class Log;

struct ImageInfo {
    std::string name;  // the file name the game asked for
    std::string path;  // where it was found
    Size size;         // 0 × 0 when the file is missing or unreadable
    bool ok = false;
};

// No image of the game comes near this on a side; a larger one is refused unread, as a
// missing one is, rather than decoded into gigabytes.
constexpr int kLongestImageSide = 4096;

class TextureCache {
public:
    TextureCache(std::string assetRoot, Log& log) : root_(std::move(assetRoot)), log_(log) {}

    // Missing or damaged files give one error line naming the file and an empty image.
    const ImageInfo& info(const std::string& name);
    // The same, for an image about to be shown: whoever draws is told, so that it can have the
    // pixels ready before the first frame that needs them.
    const ImageInfo& want(const std::string& name)
    {
        const ImageInfo& image = info(name);
        if (image.ok && onWanted) onWanted(image);
        return image;
    }
    std::function<void(const ImageInfo&)> onWanted;
    const std::string& root() const { return root_; }
    // Reads the size from a PNG header; false when the file is not a readable PNG.
    static bool readPngSize(const std::string& path, Size& size);
    static bool fitsLimit(Size size) { return size.width <= kLongestImageSide && size.height <= kLongestImageSide; }

private:
    std::string root_;
    Log& log_;
    std::unordered_map<std::string, ImageInfo> infos_;
};

}  // namespace engine
