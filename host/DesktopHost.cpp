#include "host/DesktopHost.h"

#include <cstdio>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;
#endif

#include "engine/AssetFile.h"
#include "engine/Context.h"
#include "engine/Log.h"

namespace host {

#ifdef __EMSCRIPTEN__
// In a browser page "the system browser" is a new tab; the pages sit beside the game's page.
bool DesktopHost::openInBrowser(const std::string& url)
{
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    return true;
}
#else
bool DesktopHost::openInBrowser(const std::string& url)
{
    // The page is one of our own fixed files: nothing from outside reaches the argument list.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 0, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
    const int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    // Some browsers keep xdg-open waiting until they close: reap it aside, never in a frame.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}
#endif

bool DesktopHost::callStaticVoid(const std::string&, const std::string& method, const std::string&,
                                 const std::vector<std::string>& args)
{
    auto page = [&](const char* file) {
#ifdef __EMSCRIPTEN__
        const std::string url = std::string("pages/") + file;
#else
        const std::string path = engine::FileLocations::join(pagesDir_, file);
        // A missing page still goes to the browser, which says so; anything else in its
        // place (a pipe, a device) is not handed over.
        if (const auto checked = engine::AssetFile::check(path, engine::AssetFile::Kind::Page);
            !checked.ok() && !checked.missing) {
            log_.warning("cannot open page " + path + ": " + checked.error);
            return;
        }
        const std::string url = "file://" + path;
#endif
        if (!openInBrowser(url)) log_.warning("cannot open " + url + " (xdg-open is missing)");
    };
    if (method == "openURL") {
        page("more-apps.html");
    } else if (method == "openPrivacyPolicy") {
        page("privacy-policy.html");
    } else if (method == "requestNewInterstitial" || method == "ShowFullScreenAd" || method == "ShowRewardedVideo") {
        log_.debug("host: " + method + " (no advertisements on the desktop)");
    } else if (method == "openShare") {
        const std::string picture = engine::FileLocations::join(writableDir_, "imageNameToSave.png");
        std::printf("shared picture: %s\n", picture.c_str());
#ifdef __EMSCRIPTEN__
        // The page offers it to the browser's share sheet, or as a download.
        EM_ASM({ if (Module.sharePicture) Module.sharePicture(UTF8ToString($0)); }, picture.c_str());
#endif
    } else if (method == "saveToGallary") {
        const std::string name = args.empty() ? std::string() : args.front();
        std::printf("saved picture: %s\n", engine::FileLocations::join(writableDir_, name).c_str());
    } else {
        return false;
    }
    return true;
}

}  // namespace host
