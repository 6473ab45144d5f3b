/*
 * Debug text goes to the trace even when a sink is set; the sink replaces only standard error.
 */
#include "engine/headless/TraceLog.h"

namespace engine::headless {

void TraceLog::write(LogLevel level, const std::string& text)
{
    if (level == LogLevel::Debug) trace_.log(text);
    else if (sink_) sink_(level, text);
    else problems_.write(level, text);
}

}  // namespace engine::headless
