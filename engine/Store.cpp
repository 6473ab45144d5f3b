#include "engine/Store.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/AssetFile.h"
#include "engine/Log.h"

namespace engine {

namespace {
constexpr const char* kHeader = "heartstrings-store 1";

int closeKeepingErrno(int fd)
{
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
}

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

// Writes and syncs the whole of data to fd, then closes it; errno tells why when it fails.
bool writeAll(int fd, const std::string& data)
{
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return closeKeepingErrno(fd) == 0;
        }
        written += std::size_t(n);
    }
    if (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0) return closeKeepingErrno(fd) == 0;
    return ::close(fd) == 0;
}

// Held while a flush writes: copies of the game on one data directory take turns. Advisory,
// released when the descriptor closes, also when the process dies.
class FlushLock {
public:
    FlushLock(const std::string& path, std::string& problem) : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644))
    {
        if (fd_ < 0) {
            problem = "cannot open the lock file " + path + ": " + std::strerror(errno);
            return;
        }
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            problem = "cannot lock " + path + ": " + std::strerror(errno);
            ::close(fd_);
            fd_ = -1;
            return;
        }
    }
    ~FlushLock()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    FlushLock(const FlushLock&) = delete;
    FlushLock& operator=(const FlushLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_;
};
}  // namespace

// The rename itself reaches the disk only with its directory.
bool Store::syncDirectory()
{
    const auto slash = path_.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path_.substr(0, slash);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A file system that cannot sync a directory (EINVAL) has nothing more to give.
    const bool ok = fd >= 0 && (::fsync(fd) == 0 || errno == EINVAL);
    const int error = errno;
    if (fd >= 0) ::close(fd);
    if (!ok) sayOnce("cannot sync the directory " + dir + " of the store file " + path_ + ": " + std::strerror(error));
    return ok;
}

void Store::sayOnce(const std::string& line)
{
    if (said_.insert(line).second) log_.error(line);
}

Store::Store(std::string path, Log& log) : path_(std::move(path)), log_(log) { load(); }

void Store::load()
{
    if (path_.empty()) return;
    AssetFile::Result file = AssetFile::read(path_, AssetFile::Kind::Store);
    if (file.missing) return;  // no store yet: a first run
    const std::string& refused = file.error;
    const std::string& data = file.bytes;
    std::istringstream in(data);
    std::string line;
    std::map<std::string, Value> loaded;
    bool ok = refused.empty() && static_cast<bool>(std::getline(in, line)) && line == kHeader;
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
        struct stat info {};
        if (::stat(path_.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            // A flush cannot replace a directory: that is said now, and not again at each flush.
            log_.warning("store file " + path_ + " is a directory; using defaults, and nothing is saved until it is removed");
            said_.insert("cannot write store file " + path_ + ": " + std::strerror(EISDIR));
            return;
        }
        log_.warning("store file " + path_ + " is damaged" + (refused.empty() ? "" : " (" + refused + ")") +
                     "; using defaults, it is replaced at the next flush");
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

    std::string lockProblem;
    FlushLock lock(path_ + ".lock", lockProblem);
    // Without the lock the flush still writes (atomically), but leaves temporaries alone.
    if (lock.held()) removeStaleTemporaries();
    else sayOnce(lockProblem + "; writing without it");
    // A name of this writer's own: another copy of the game never renames this file away.
    std::string tmp = path_ + ".tmp.XXXXXX";
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0 || !writeAll(fd, data) || std::rename(tmp.c_str(), path_.c_str()) != 0) {
        const int error = errno;
        if (fd >= 0) ::unlink(tmp.c_str());
        sayOnce("cannot write store file " + path_ + ": " + std::strerror(error));
        return false;
    }
    const bool synced = syncDirectory();
    // Once a flush succeeds, a new failure to write is news again (a lock problem stays said).
    if (synced) std::erase_if(said_, [](const std::string& line) { return line.rfind("cannot write", 0) == 0; });
    return synced;
}

// Only a writer killed mid-flush leaves a temporary behind: every live one holds the lock.
void Store::removeStaleTemporaries() const
{
    namespace fs = std::filesystem;
    const fs::path store(path_);
    const std::string prefix = store.filename().string() + ".tmp";
    std::error_code ec;
    const fs::path dir = store.has_parent_path() ? store.parent_path() : fs::path(".");
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) == 0) fs::remove(it->path(), ec);
    }
}

}  // namespace engine
