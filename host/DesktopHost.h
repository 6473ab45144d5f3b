#pragma once
// The host on a desktop: web pages open in the system browser, shared and saved pictures
// stay in the writable directory (their path is printed), advertisement calls are logged.
#include <string>

#include "engine/Host.h"

namespace engine {
class Log;
}

namespace host {

class DesktopHost : public engine::Host {
public:
    DesktopHost(std::string writableDir, std::string pagesDir, engine::Log& log)
        : writableDir_(std::move(writableDir)), pagesDir_(std::move(pagesDir)), log_(log)
    {
    }

    bool callStaticVoid(const std::string& className, const std::string& method, const std::string& signature,
                        const std::vector<std::string>& args) override;

    // Opens a page with xdg-open, never through a shell. False when it cannot start.
    static bool openInBrowser(const std::string& url);

private:
    std::string writableDir_;
    std::string pagesDir_;
    engine::Log& log_;
};

}  // namespace host
