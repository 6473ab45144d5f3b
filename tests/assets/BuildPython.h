#pragma once

#include <string>
#include <vector>

namespace assets_test {

// Runs a script of a test with the asset build's own Python, its modules importable
// (`from assetlib import ...`): the script is written to a directory of its own, which
// goes again afterwards, and its files beside it by name.
class BuildPython {
public:
    struct File {
        std::string name, text;
    };

    // The script's standard output and error; the files' paths follow it as arguments.
    static std::string run(const std::string& script, const std::vector<File>& files = {});
};

}  // namespace assets_test
