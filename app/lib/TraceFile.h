#pragma once
// Where --trace writes: nowhere (no path), standard output ("-") or a file of its own,
// closed when this goes.
#include <cstdio>
#include <string>

#include "engine/headless/Trace.h"

namespace heartstrings {

class TraceFile {
public:
    TraceFile() = default;
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;
    ~TraceFile();

    // Empty when the trace can be written (or none is asked for), else why not:
    // "cannot write trace PATH: REASON".
    std::string open(const std::string& path);
    // A trace into the file, or one that goes nowhere.
    engine::headless::Trace trace() const;

private:
    std::string path_;
    std::FILE* file_ = nullptr;
    bool owned_ = false;
};

}  // namespace heartstrings
