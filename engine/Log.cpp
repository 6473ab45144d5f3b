/*
 * Writes each message to stderr as one prefixed line; debug lines have no prefix and need
 * verbose_.
 */
#include "engine/Log.h"

#include <cstdio>

namespace engine {

void StderrLog::write(LogLevel level, const std::string& text)
{
    if (level == LogLevel::Debug && !verbose_) return;
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
}

}  // namespace engine
