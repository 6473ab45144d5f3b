#pragma once
// The log of a headless run: debug lines go to the trace as "log" events, warnings and
// errors to standard error (they are for the person running it, not part of the game), or
// to a sink of the runner's owner.
#include <functional>

#include "engine/Log.h"
#include "engine/headless/Trace.h"

namespace engine::headless {

class TraceLog : public Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    explicit TraceLog(Trace& trace, Sink problems = nullptr) : trace_(trace), sink_(std::move(problems)) {}
    void write(LogLevel level, const std::string& text) override;

private:
    Trace& trace_;
    Sink sink_;
    StderrLog problems_;
};

}  // namespace engine::headless
