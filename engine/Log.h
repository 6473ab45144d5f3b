#pragma once
// The debug log. Backends decide where lines go (stderr, the trace, a test's buffer).
#include <string>

namespace engine {

enum class LogLevel { Debug, Warning, Error };

class Log {
public:
    virtual ~Log() = default;
    virtual void write(LogLevel level, const std::string& text) = 0;

    void debug(const std::string& text) { write(LogLevel::Debug, text); }
    void warning(const std::string& text) { write(LogLevel::Warning, text); }
    void error(const std::string& text) { write(LogLevel::Error, text); }
};

// Writes warnings and errors to stderr and, when verbose, debug lines too.
class StderrLog : public Log {
public:
    explicit StderrLog(bool verbose = false) : verbose_(verbose) {}
    void write(LogLevel level, const std::string& text) override;

private:
    bool verbose_;
};

}  // namespace engine
