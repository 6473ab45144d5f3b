/*
 * Finds what the core needs to know of an image, keeping one entry per name: the first request
 * reads the PNG header, later ones are answered from the map. Failures are kept as well, with a
 * zero size, so a bad image is logged once and its file is not tried again.
 */
#include "engine/TextureCache.h"

#include <cstdint>

#include "engine/AssetFile.h"
#include "engine/Context.h"
#include "engine/Log.h"

namespace engine {

bool TextureCache::readPngSize(const std::string& path, Size& size)
{
    // 24 bytes suffice: 8 of signature, 4 of chunk length, 4 of chunk type, then the width at 16
    // and the height at 20.
    const AssetFile::Result file = AssetFile::read(path, AssetFile::Kind::Image, 24);
    if (!file.ok() || file.bytes.size() < 24) return false;
    const auto* h = reinterpret_cast<const unsigned char*>(file.bytes.data());
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (h[i] != signature[i]) return false;
    if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return false;
    // PNG integers are big-endian: the bytes 00 00 04 00 give 1024.
    auto be32 = [&](int at) { return std::uint32_t(h[at]) << 24 | std::uint32_t(h[at + 1]) << 16 | std::uint32_t(h[at + 2]) << 8 | h[at + 3]; };
    const std::uint32_t w = be32(16), hgt = be32(20);
    if (w == 0 || hgt == 0 || w > 1u << 30 || hgt > 1u << 30) return false;
    size = Size(float(w), float(hgt));
    return true;
}

const ImageInfo& TextureCache::info(const std::string& name)
{
    auto it = infos_.find(name);
    if (it != infos_.end()) return it->second;
    ImageInfo image;
    image.name = name;
    image.path = FileLocations::join(root_, name);
    image.ok = readPngSize(image.path, image.size);
    if (image.ok && !fitsLimit(image.size)) {
        image.ok = false;
        log_.error("image " + name + " (" + image.path + ") is " + std::to_string(int(image.size.width)) + " x " +
                   std::to_string(int(image.size.height)) + ", larger than " + std::to_string(kLongestImageSide) +
                   " on a side; drawing nothing in its place");
        image.size = {};
    } else if (!image.ok) {
        image.size = {};
        log_.error("cannot load image " + name + " (" + image.path + "); drawing nothing in its place");
    }
    // References to unordered_map elements survive rehashing and nothing here erases entries, so a
    // caller may hold on to the address.
    return infos_.emplace(name, std::move(image)).first->second;
}

}  // namespace engine
