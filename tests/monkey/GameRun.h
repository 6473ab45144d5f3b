#pragma once
// One headless launch of the real game for the fault tests: asset folders with one file
// taken away or spoilt, a data folder, and every warning, error and scene of the run kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/lib/HeadlessMode.h"
#include "app/lib/Options.h"
#include "tests/TempDir.h"

namespace monkey_test {

namespace fs = std::filesystem;

inline std::string builtAssets()
{
    const char* dir = std::getenv("HEARTSTRINGS_ASSETS");
    return dir ? dir : "";
}

using test_support::TempDir;

// The built assets, linked one by one, without the named file.
inline void linkAssetsExcept(const std::string& into, const std::string& left)
{
    for (const auto& entry : fs::directory_iterator(builtAssets()))
        if (entry.path().filename() != left) fs::create_symlink(entry.path(), fs::path(into) / entry.path().filename());
}

struct GameRun {
    std::vector<std::string> problems;
    std::vector<std::string> scenes;
    int status = -1;

    // Launches the game and hands the runner to drive; the run ends after it.
    void run(const heartstrings::Options& options, const std::function<void(engine::headless::HeadlessRunner&)>& drive)
    {
        engine::headless::Trace trace([this](const std::string& line) {
            auto event = nlohmann::json::parse(line);
            if (event["ev"] == "scene") scenes.push_back(event["name"]);
        });
        auto backends = heartstrings::standardBackends(trace);
        backends.makeRenderer = nullptr;
        backends.problems = [this](engine::LogLevel, const std::string& text) { problems.push_back(text); };
        status = heartstrings::runGame(options, trace, std::move(backends), [&](engine::headless::HeadlessRunner& r) {
            drive(r);
            return r.finish();
        });
    }

    std::vector<std::string> mentioning(const std::string& word) const
    {
        std::vector<std::string> out;
        for (const auto& p : problems)
            if (p.find(word) != std::string::npos) out.push_back(p);
        return out;
    }
    bool visited(const std::string& scene) const
    {
        return std::find(scenes.begin(), scenes.end(), scene) != scenes.end();
    }
};

inline heartstrings::Options gameOptions(const std::string& assets, const std::string& data = "")
{
    heartstrings::Options o;
    o.headless = true;
    o.assetDir = assets;
    o.dataDir = data;
    o.seed = 7;
    return o;
}

}  // namespace monkey_test
