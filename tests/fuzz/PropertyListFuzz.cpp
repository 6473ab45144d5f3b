// Any bytes as a property list: parsed or refused with a line, and every number read
// through it finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "engine/PropertyList.h"

namespace {
struct QuietLog : engine::Log {
    void write(engine::LogLevel, const std::string&) override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QuietLog log;
    auto list = engine::PropertyList::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.plist", log);
    if (!list) return 0;
    for (const char* key : {"maxParticles", "duration", "speed", "blendFuncSource", "textureFileName"})
        if (!std::isfinite(list->number(key, 1.0f))) std::abort();
    return 0;
}
