/*
 * Finds the test directories through the environment and reads the asset manifest into a map by
 * file name; a manifest that cannot be opened gives an empty map.
 */
#include "assets/Manifest.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace assets_test {

namespace {

std::string fromEnvironment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset.
    return value && *value ? value : fallback;
}

}  // namespace

std::string assetDir() { return fromEnvironment("HEARTSTRINGS_ASSETS", "assets"); }

std::string sourceDir() { return fromEnvironment("HEARTSTRINGS_SOURCE", "."); }

std::map<std::string, ManifestEntry> readManifest(const std::string& dir) {
    std::map<std::string, ManifestEntry> entries;
    std::ifstream in(dir + "/MANIFEST.tsv");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name, kind, pixels, bytes;
        // Lines with fewer than four fields are skipped, as are those ending right after the third
        // tab, where getline has nothing left to read.
        if (!std::getline(fields, name, '\t') || !std::getline(fields, kind, '\t') ||
            !std::getline(fields, pixels, '\t') || !std::getline(fields, bytes, '\t'))
            continue;
        ManifestEntry entry;
        entry.kind = kind;
        entry.bytes = std::atol(bytes.c_str());
        // "640x480" gives width 640 and height 480; without an x both keep the entry's defaults.
        if (const auto x = pixels.find('x'); x != std::string::npos) {
            entry.width = std::atoi(pixels.substr(0, x).c_str());
            entry.height = std::atoi(pixels.substr(x + 1).c_str());
        }
        // If a name is repeated, its last line wins.
        entries[name] = entry;
    }
    return entries;
}

}  // namespace assets_test
