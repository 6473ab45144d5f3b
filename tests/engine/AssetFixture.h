#pragma once
// An engine whose asset root is a fresh temporary directory the test fills.
#include <cstdint>
#include <string>

#include "tests/engine/EngineFixture.h"
#include "tests/TempDir.h"

namespace engine_test {

using test_support::TempDir;

// The start of a PNG file: enough for the engine to read the image's size.
inline std::string pngHeader(std::uint32_t width, std::uint32_t height)
{
    std::string data("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) data += char((v >> shift) & 0xff);
    data += std::string("\x08\x06\0\0\0", 5);
    return data;
}

struct WithTempDir {
    TempDir dir;
};

class AssetFixture : protected WithTempDir, public EngineFixture {
protected:
    AssetFixture() : EngineFixture(options(dir)) {}

    static engine::RuntimeOptions options(const TempDir& d)
    {
        engine::RuntimeOptions o;
        o.assetRoot = d.path();
        return o;
    }

    void writePng(const std::string& name, std::uint32_t width, std::uint32_t height) const
    {
        dir.write(name, pngHeader(width, height));
    }
};

}  // namespace engine_test
