/*
 * Runs a Python snippet with the asset build's folder on its import path and returns what it
 * printed. Script and input files live in a temporary directory that is removed before the return.
 */
#include "assets/BuildPython.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace assets_test {

namespace fs = std::filesystem;

namespace {

std::string quoted(const std::string& word) { return "'" + word + "'"; }

}  // namespace

std::string BuildPython::run(const std::string& script, const std::vector<File>& files) {
    // The process id keeps parallel test programs apart, the counter the runs within one.
    static int runs = 0;
    const fs::path dir = fs::temp_directory_path() /
                         ("build-python-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
    fs::create_directories(dir);
    const std::string tools = fs::path(HEARTSTRINGS_ASSET_BUILD).parent_path().string();
    // The modules' folder comes first on the command line and leaves it before the script.
    std::ofstream(dir / "script.py") << "import sys\nsys.path.insert(0, sys.argv.pop(1))\n" << script;
    std::string command = quoted(HEARTSTRINGS_PYTHON);
    // Once the prelude has popped the tools folder, the script finds the first file at
    // sys.argv[1].
    command.append(" ").append(quoted((dir / "script.py").string())).append(" ").append(quoted(tools));
    for (const File& file : files) {
        // The temporary stream closes at the semicolon, so the text is on disk before Python
        // starts.
        std::ofstream(dir / file.name) << file.text;
        command.append(" ").append(quoted((dir / file.name).string()));
    }
    std::string out;
    // Errors join the output, so a traceback reaches the caller as text.
    if (FILE* pipe = ::popen((command + " 2>&1").c_str(), "r")) {
        std::array<char, 512> chunk;
        while (std::fgets(chunk.data(), int(chunk.size()), pipe)) out += chunk.data();
        ::pclose(pipe);
    }
    fs::remove_all(dir);
    return out;
}

}  // namespace assets_test
