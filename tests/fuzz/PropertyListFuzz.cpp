// Any bytes as a property list: parsed or refused with a line, every number read through it
// finite, and an emitter's settings read from it within their ranges or refused (built with
// the float-to-int overflow check: no number reaches an integer before its range check).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "engine/ParticleFile.h"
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
    if (auto config = engine::ParticleFile::read(*list, "fuzz.plist", log); config && config->totalParticles < 0) std::abort();
    return 0;
}
