/*
 * Static methods are called by name on the desktop host, and the tests check what comes of it: a
 * page opened in the browser, a log line, or false for an unknown method. The fixture puts its own
 * xdg-open ahead of the real one, and that script leaves its arguments in a file which opened()
 * waits for and reads. PATH belongs to the whole process, so TearDown has to put the old value
 * back.
 */
#include "host/DesktopHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/stat.h>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {

struct Lines : engine::Log {
    std::vector<std::string> lines;
    void write(engine::LogLevel, const std::string& text) override { lines.push_back(text); }
};

// Puts a stand-in xdg-open first on the PATH that writes its arguments to a file.
class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("desktop-host-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "bin");
        const fs::path fake = dir_ / "bin" / "xdg-open";
        // Written aside and renamed, so that the test never reads a file the child is still writing.
        const std::string opened = (dir_ / "opened").string();
        // The stream is a temporary, closed at the end of this statement, so the script is
        // complete on disk before it is run.
        std::ofstream(fake) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << opened << ".part' && mv '" << opened
                            << ".part' '" << opened << "'\n";
        // Without the execute bit the PATH search would pass over this script and go on to the
        // real xdg-open.
        fs::permissions(fake, fs::perms::owner_all);
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", ((dir_ / "bin").string() + ":" + oldPath_).c_str(), 1);
    }
    void TearDown() override
    {
        ::setenv("PATH", oldPath_.c_str(), 1);
        fs::remove_all(dir_);
    }

    // The child runs on its own; give it real time to write, generously for a loaded machine
    // (not a timing test: the wait ends as soon as the file is there).
    std::string opened()
    {
        // Waits at most 2000 × 10 ms = 20 s. If no file appears the result is an empty string, so
        // the caller's comparison fails instead of hanging.
        for (int i = 0; i < 2000 && !fs::exists(dir_ / "opened"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(dir_ / "opened");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir_;
    std::string oldPath_;
    Lines log_;
};

TEST_F(DesktopHostTest, PagesOpenInTheBrowserFromThePagesDirectory)
{
    host::DesktopHost desktop("/data", "/game/pages", log_);
    EXPECT_TRUE(desktop.callStaticVoid("org/heartstrings/app/AppActivity", "openURL", "()V", {}));
    EXPECT_EQ(opened(), "file:///game/pages/more-apps.html\n");
    // Otherwise the second opened() would return at once with the first page's address.
    fs::remove(dir_ / "opened");
    EXPECT_TRUE(desktop.callStaticVoid("org/heartstrings/app/AppActivity", "openPrivacyPolicy", "()V", {}));
    EXPECT_EQ(opened(), "file:///game/pages/privacy-policy.html\n");
    EXPECT_TRUE(log_.lines.empty());
}

TEST_F(DesktopHostTest, AdvertisementsAreLoggedAndUnknownMethodsReportedMissing)
{
    host::DesktopHost desktop("/data", "/game/pages", log_);
    for (const char* method : {"requestNewInterstitial", "ShowFullScreenAd", "ShowRewardedVideo"})
        EXPECT_TRUE(desktop.callStaticVoid("C", method, "()V", {})) << method;
    EXPECT_EQ(log_.lines.size(), 3u);
    // False is for names the host does not know; a known method returns true even when its page is
    // refused.
    EXPECT_FALSE(desktop.callStaticVoid("C", "launchRockets", "()V", {}));
    EXPECT_FALSE(fs::exists(dir_ / "opened"));
}

TEST_F(DesktopHostTest, APageThatIsNoFileIsNotHandedToTheBrowser)
{
    fs::create_directories(dir_ / "pages");
    // Opening a FIFO for reading blocks until something writes to it, so a page like this must be
    // refused, not opened.
    ASSERT_EQ(::mkfifo((dir_ / "pages" / "more-apps.html").c_str(), 0644), 0);
    fs::create_directory(dir_ / "pages" / "privacy-policy.html");
    host::DesktopHost desktop("/data", (dir_ / "pages").string(), log_);
    EXPECT_TRUE(desktop.callStaticVoid("C", "openURL", "()V", {}));
    EXPECT_TRUE(desktop.callStaticVoid("C", "openPrivacyPolicy", "()V", {}));
    ASSERT_EQ(log_.lines.size(), 2u);
    EXPECT_NE(log_.lines[0].find("more-apps.html: not a regular file"), std::string::npos) << log_.lines[0];
    EXPECT_NE(log_.lines[1].find("privacy-policy.html: not a regular file"), std::string::npos) << log_.lines[1];
    EXPECT_FALSE(fs::exists(dir_ / "opened"));
}

TEST_F(DesktopHostTest, AMissingBrowserIsOneWarning)
{
    ::setenv("PATH", (dir_ / "empty").string().c_str(), 1);
    // PATH now names a folder that was not created, so no xdg-open is found; the call still
    // returns true.
    host::DesktopHost desktop("/data", "/game/pages", log_);
    EXPECT_TRUE(desktop.callStaticVoid("C", "openURL", "()V", {}));
    ASSERT_EQ(log_.lines.size(), 1u);
    EXPECT_NE(log_.lines[0].find("more-apps.html"), std::string::npos);
}

}  // namespace
