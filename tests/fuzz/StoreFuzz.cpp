// Any bytes as a store file: loaded or called damaged, and a loaded store flushes and reads
// back the same values.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/Store.h"

namespace {
struct QuietLog : engine::Log {
    void write(engine::LogLevel, const std::string&) override {}
};

std::string storePath()
{
    static const std::string path = "/tmp/heartstrings-store-fuzz-" + std::to_string(getpid()) + ".txt";
    return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = storePath();
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    QuietLog log;
    engine::Store store(path, log);
    const auto values = store.values();
    if (!store.flush()) std::abort();
    engine::Store again(path, log);
    if (again.values().size() != values.size()) std::abort();
    for (const auto& [key, value] : values)
        if (engine::Store::format(*again.get(key)) != engine::Store::format(value)) std::abort();
    std::remove(path.c_str());
    return 0;
}
