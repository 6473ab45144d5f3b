#pragma once

#include <string>
#include <vector>

namespace assets_test {

// A packaged file name written in the game's sources, with where it was seen.
struct SourceName {
    std::string name;
    std::string where;  // "path:line"
    // The tail of a name put together at run time (p + "Face.png", "_Dress.png").
    bool fragment = false;
};

// Every string literal ending in .png, .mp3, .plist or .ttf in the C++ sources
// below the given folders of root, in file order.
std::vector<SourceName> literalNames(const std::string& root, const std::vector<std::string>& folders);

// Whether the name holds a printf conversion ("Level_%d.png").
bool isFormat(const std::string& name);

// The names a format yields over its family's range, or nothing when the
// format belongs to no known family.
std::vector<std::string> expandFormat(const std::string& format);

}  // namespace assets_test
