// Any bytes as a script: read line by line and parsed, never a crash, a hang or a command
// with a time beyond the longest allowed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/headless/Script.h"

using engine::headless::Script;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string error;
    if (auto script = Script::parse(in, "fuzz", error)) {
        for (const auto& command : script->commands())
            if (!(command.seconds >= 0 && command.seconds <= Script::kLongestSeconds)) std::abort();
    } else if (error.rfind("fuzz:", 0) != 0) {
        std::abort();
    }
    return 0;
}
