#pragma once

#include <map>
#include <string>

namespace assets_test {

struct ManifestEntry {
    std::string kind;
    int width = 0;  // 0 for files that are not images
    int height = 0;
    long bytes = 0;
};

// The built asset directory named by HEARTSTRINGS_ASSETS.
std::string assetDir();
// The repository root named by HEARTSTRINGS_SOURCE.
std::string sourceDir();

// MANIFEST.tsv of the asset directory, by file name; empty when it is missing.
std::map<std::string, ManifestEntry> readManifest(const std::string& dir);

}  // namespace assets_test
