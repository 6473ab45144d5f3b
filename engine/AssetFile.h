#pragma once
// The one rule for every file the game reads from outside its code (fonts, images, sounds,
// property lists, pages, the store): it must be a regular file, within a size for its kind,
// and it is opened without blocking, so that a directory, a pipe or a device in a file's
// place is refused unread instead of crashing, hanging or filling memory. A refused file is
// treated by the caller as a missing one, after one line naming it.
#include <cstddef>
#include <string>

namespace engine {

class AssetFile {
public:
    enum class Kind { Font, Image, Sound, Music, PropertyList, Page, Store };

    // The largest file of a kind that is read: far above any of the game's own.
    static std::size_t largest(Kind kind);

    struct Result {
        std::string bytes;   // the file (or its first bytes, when fewer were asked for)
        std::string error;   // empty when read; else why not, e.g. "not a regular file"
        bool missing = false;  // no file of that name at all
        bool ok() const { return error.empty(); }
    };

    // Reads the file whole, or only its first `prefix` bytes (a header) when prefix is set;
    // the checks are the same either way.
    static Result read(const std::string& path, Kind kind, std::size_t prefix = 0);
    // Only the checks, for a file handed on by its name (a page opened in a browser).
    static Result check(const std::string& path, Kind kind) { return read(path, kind, 1); }
};

}  // namespace engine
