/*
 * Keeps one FILE pointer for the trace and passes it to the traces it hands out, so this object
 * should outlive them.
 */
#include "app/lib/TraceFile.h"

#include <cerrno>
#include <cstring>

namespace heartstrings {

TraceFile::~TraceFile()
{
    // Standard output is not owned, so it stays open for the rest of the process.
    if (owned_) std::fclose(file_);
}

std::string TraceFile::open(const std::string& path)
{
    path_ = path;
    if (path.empty()) return "";
    if (path == "-") {
        file_ = stdout;
        return "";
    }
    file_ = std::fopen(path.c_str(), "w");
    owned_ = file_ != nullptr;
    return file_ ? "" : "cannot write trace " + path + ": " + std::strerror(errno);
}

engine::headless::Trace TraceFile::trace() const
{
    return file_ ? engine::headless::Trace::toFile(file_, "trace " + path_) : engine::headless::Trace();
}

}  // namespace heartstrings
