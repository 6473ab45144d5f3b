#pragma once
// The log of a headless run: debug lines go to the trace as "log" events, warnings and
// errors to standard error (they are for the person running it, not part of the game).
#include "engine/Log.h"
#include "engine/headless/Trace.h"

namespace engine::headless {

class TraceLog : public Log {
public:
    explicit TraceLog(Trace& trace) : trace_(trace) {}
    void write(LogLevel level, const std::string& text) override;

private:
    Trace& trace_;
    StderrLog problems_;
};

}  // namespace engine::headless
