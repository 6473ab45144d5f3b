#pragma once
// Reads the flat <dict> of an XML property list (keys with real, integer, string, true/false).
#include <map>
#include <optional>
#include <string>

namespace engine {

class Log;

class PropertyList {
public:
    // Returns nothing (after an error line naming the file) when the file cannot be parsed.
    static std::optional<PropertyList> load(const std::string& path, Log& log);
    static std::optional<PropertyList> parse(const std::string& xml, const std::string& name, Log& log);

    bool has(const std::string& key) const { return values_.count(key) != 0; }
    // A missing or malformed number gives one warning naming the file and key, and the fallback.
    float number(const std::string& key, float fallback) const;
    std::string text(const std::string& key, const std::string& fallback) const;

private:
    void warnKey(const std::string& key, const char* problem) const;

    std::string name_;
    Log* log_ = nullptr;
    std::map<std::string, std::string> values_;
};

}  // namespace engine
