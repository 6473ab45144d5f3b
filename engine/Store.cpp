#include "engine/Store.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/Log.h"

namespace engine {

namespace {
constexpr const char* kHeader = "heartstrings-store 1";

bool parseLine(const std::string& line, std::string& key, Store::Value& value)
{
    const auto t1 = line.find('\t');
    const auto t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
    if (t2 == std::string::npos || t1 == 0) return false;
    key = line.substr(0, t1);
    const std::string type = line.substr(t1 + 1, t2 - t1 - 1);
    const std::string text = line.substr(t2 + 1);
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    if (type == "bool") {
        if (text != "0" && text != "1") return false;
        value = text == "1";
    } else if (type == "int") {
        const long v = std::strtol(text.c_str(), &end, 10);
        if (*end != '\0' || errno || v < INT32_MIN || v > INT32_MAX) return false;
        value = int(v);
    } else if (type == "float") {
        // What a flush wrote reads back, infinities and NaN included.
        const float v = std::strtof(text.c_str(), &end);
        if (*end != '\0') return false;
        value = v;
    } else {
        return false;
    }
    return true;
}

// Writes and syncs the whole file; errno tells why when it fails.
bool writeFile(const std::string& path, const std::string& data)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            ::close(fd);
            errno = error;
            return false;
        }
        written += std::size_t(n);
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    return ::close(fd) == 0;
}
}  // namespace

// The rename itself reaches the disk only with its directory.
void Store::syncDirectory() const
{
    const auto slash = path_.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path_.substr(0, slash);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

Store::Store(std::string path, Log& log) : path_(std::move(path)), log_(log) { load(); }

void Store::load()
{
    if (path_.empty()) return;
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;  // no store yet: a first run
    std::string line;
    std::map<std::string, Value> loaded;
    bool ok = static_cast<bool>(std::getline(in, line)) && line == kHeader;
    bool sawEnd = false;
    while (ok && std::getline(in, line)) {
        if (line == "end") {
            sawEnd = true;
            break;
        }
        std::string key;
        Value value;
        ok = parseLine(line, key, value);
        if (ok) loaded[key] = value;
    }
    if (!ok || !sawEnd) {
        log_.warning("store file " + path_ + " is damaged; using defaults, it is replaced at the next flush");
        return;
    }
    values_ = std::move(loaded);
}

std::optional<Store::Value> Store::get(const std::string& key) const
{
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool Store::getBool(const std::string& key, bool fallback) const
{
    auto v = get(key);
    if (!v) return fallback;
    return std::visit([](auto x) { return x != 0; }, *v);
}

int Store::getInt(const std::string& key, int fallback) const
{
    auto v = get(key);
    if (!v) return fallback;
    if (auto f = std::get_if<float>(&*v)) {
        if (std::isnan(*f)) return fallback;
        return int(std::clamp(double(*f), double(INT32_MIN), double(INT32_MAX)));
    }
    return std::visit([](auto x) { return int(x); }, *v);
}

float Store::getFloat(const std::string& key, float fallback) const
{
    auto v = get(key);
    if (!v) return fallback;
    return std::visit([](auto x) { return float(x); }, *v);
}

void Store::set(const std::string& key, Value value)
{
    // The file keeps one key a line, separated by tabs.
    if (key.empty() || key.find_first_of("\t\r\n") != std::string::npos) {
        log_.error("store key \"" + key + "\" cannot be stored: keys are non-empty and hold no tabs or line breaks");
        return;
    }
    values_[key] = value;
    if (onWrite) onWrite(key, value);
}

std::string Store::format(const Value& value)
{
    if (auto b = std::get_if<bool>(&value)) return *b ? "1" : "0";
    if (auto i = std::get_if<int>(&value)) return std::to_string(*i);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", double(std::get<float>(value)));
    return buf;
}

bool Store::flush()
{
    if (onFlush) onFlush();
    if (path_.empty()) return true;
    std::ostringstream out;
    out << kHeader << '\n';
    for (const auto& [key, value] : values_) {
        const char* type = std::holds_alternative<bool>(value) ? "bool"
                           : std::holds_alternative<int>(value) ? "int" : "float";
        out << key << '\t' << type << '\t' << format(value) << '\n';
    }
    out << "end\n";
    const std::string data = out.str();
    const std::string tmp = path_ + ".tmp";
    if (!writeFile(tmp, data) || std::rename(tmp.c_str(), path_.c_str()) != 0) {
        const int error = errno;
        ::unlink(tmp.c_str());
        log_.error("cannot write store file " + path_ + ": " + std::strerror(error));
        return false;
    }
    syncDirectory();
    return true;
}

}  // namespace engine
