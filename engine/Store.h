#pragma once
// The persistent key-value store (bool, int, float). A flush writes the whole store to a
// temporary file of its own and renames it over the old one, under an advisory lock beside
// the store, so neither a crash nor a second copy of the game on the same data directory
// ever leaves half a store. A file that is not a small regular file is not read at all: it
// counts as damaged.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

namespace engine {

class Log;

class Store {
public:
    using Value = std::variant<bool, int, float>;

    // An empty path keeps the store in memory only.
    Store(std::string path, Log& log);

    bool getBool(const std::string& key, bool fallback = false) const;
    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    std::optional<Value> get(const std::string& key) const;

    void setBool(const std::string& key, bool value) { set(key, value); }
    void setInt(const std::string& key, int value) { set(key, value); }
    void setFloat(const std::string& key, float value) { set(key, value); }
    // Keys are non-empty and hold no tab or line break (else an error line, nothing stored).
    void set(const std::string& key, Value value);

    // Returns false (after logging) when the file could not be written.
    bool flush();

    const std::map<std::string, Value>& values() const { return values_; }
    const std::string& path() const { return path_; }

    // Observers for the trace: every write and every flush.
    std::function<void(const std::string&, const Value&)> onWrite;
    std::function<void()> onFlush;

    static std::string format(const Value& value);

private:
    void load();
    bool syncDirectory();
    // Logs an error line, but the same line only once: a flush that fails for a lasting
    // reason (the path is a directory) says so once, not at every flush.
    void sayOnce(const std::string& line);
    void removeStaleTemporaries() const;

    std::string path_;
    Log& log_;
    std::map<std::string, Value> values_;
    std::set<std::string> said_;
};

}  // namespace engine
