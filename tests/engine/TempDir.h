/*
 * Gives a test files of its own on the real disk: the constructor makes a directory with a random
 * number in its name, the helpers take names relative to it, and the destructor deletes it.
 * Copying is disabled because two owners would delete the same directory.
 */
#pragma once
// A fresh directory under the system's temporary directory, removed with its contents.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace engine_test {

class TempDir {
public:
    TempDir()
    {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() / ("heartstrings-engine-" + std::to_string(seed()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir()
    {
        // Takes errors as a code, since an exception leaving a destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string path() const { return path_.string(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

    void write(const std::string& name, const std::string& data) const
    {
        // The stream closes with this statement, so the data can be read once write returns.
        std::ofstream(file(name), std::ios::binary) << data;
    }
    std::string read(const std::string& name) const
    {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

private:
    std::filesystem::path path_;
};

}  // namespace engine_test
