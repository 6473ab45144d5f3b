/*
 * Opens a path, vets the open descriptor, then copies its bytes in chunks of up to 16 KiB. The
 * first failure fills the result's error text, and each later stage runs only while that text is
 * empty. An empty regular file succeeds with no bytes.
 */
#include "engine/AssetFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

std::size_t AssetFile::largest(Kind kind)
{
    constexpr std::size_t kMiB = 1024 * 1024;
    switch (kind) {
    case Kind::Font: return 32 * kMiB;
    case Kind::Image: return 32 * kMiB;
    case Kind::Sound: return 16 * kMiB;
    case Kind::Music: return 32 * kMiB;
    case Kind::PropertyList: return kMiB;
    case Kind::Page: return 4 * kMiB;
    case Kind::Store: return 64 * 1024;
    }
    // Reached only by a value outside the enum; a limit of 0 then refuses every non-empty file.
    return 0;
}

AssetFile::Result AssetFile::read(const std::string& path, Kind kind, std::size_t prefix)
{
    Result result;
    // Non-blocking: a pipe is opened at once (and then refused) instead of waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        result.missing = errno == ENOENT;
        result.error = std::strerror(errno);
        return result;
    }
    const std::size_t most = largest(kind);
    const std::string tooLarge = "larger than " + std::to_string(most) + " bytes";
    struct stat info {};
    if (::fstat(fd, &info) != 0) result.error = std::strerror(errno);
    else if (!S_ISREG(info.st_mode)) result.error = "not a regular file";
    else if (std::size_t(info.st_size) > most) result.error = tooLarge;
    // One byte past the limit is enough to reveal growth after fstat: a property list may yield
    // 1,048,577 bytes, which the check below the loop refuses.
    const std::size_t wanted = prefix > 0 ? prefix : most + 1;
    if (result.ok()) result.bytes.reserve(std::min<std::size_t>(wanted, std::size_t(info.st_size)));
    char buffer[16384];
    while (result.ok() && result.bytes.size() < wanted) {
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, wanted - result.bytes.size()));
        // A signal interrupted the call before any data arrived, so it is retried.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) result.error = std::strerror(errno);
        if (n <= 0) break;
        result.bytes.append(buffer, std::size_t(n));
    }
    // A file that grows while it is read is still held to its kind's size.
    if (result.ok() && prefix == 0 && result.bytes.size() > most) result.error = tooLarge;
    ::close(fd);
    // A read that fails midway must not hand back a truncated file.
    if (!result.ok()) result.bytes.clear();
    return result;
}

}  // namespace engine
