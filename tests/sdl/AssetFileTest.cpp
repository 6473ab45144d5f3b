// Every loader of a file from outside keeps to one rule: a directory, a pipe, a device or an
// oversized file in an asset's place is refused unread, with one line naming it, and the game
// goes on as it does for a missing file (before, these crashed, hung or filled memory).
#include "engine/AssetFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>

#include "engine/PropertyList.h"
#include "engine/Store.h"
#include "engine/TextureCache.h"
#include "engine/sdl/FontCache.h"
#include "engine/sdl/SdlAudio.h"
#include "sdl/SdlTestSupport.h"

using namespace sdltest;
using engine::AssetFile;

namespace {

enum class Bad { Directory, Pipe, Device, Oversized };

// Needs path to be free, since mkfifo fails when something is there already. kind matters only to
// Oversized, whose length hangs on that kind's limit. A failed ASSERT returns from this function
// alone, so the caller still goes on to the loader.
void make(const std::string& path, Bad bad, AssetFile::Kind kind)
{
    switch (bad) {
    case Bad::Directory: fs::create_directory(path); break;
    // Opening a pipe for reading normally blocks until someone opens it for writing, which nobody
    // does here, so a loader that simply opened it would hang the test.
    case Bad::Pipe: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); break;
    // Reading /dev/zero never comes to an end. A link to it needs no special rights, as making a
    // device node would.
    case Bad::Device: fs::create_symlink("/dev/zero", path); break;
    case Bad::Oversized: {
        // Sparse: as large as it claims, without the disk space.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        // One byte past the limit, the smallest length that counts as oversized.
        ASSERT_EQ(::ftruncate(fd, off_t(AssetFile::largest(kind) + 1)), 0);
        ::close(fd);
        break;
    }
    }
}

// Asks the loader of one kind for the file; true when it claims to have loaded it.
struct Loader {
    const char* name;
    AssetFile::Kind kind;
    const char* file;
    // The caches, the audio and the store are built inside the call and gone when it returns, so
    // nothing kept from one bad file can answer for the next.
    std::function<bool(const std::string& root, const std::string& file, engine::Log& log)> load;
};

const Loader kLoaders[] = {
    {"font", AssetFile::Kind::Font, "ARLRDBD.ttf",
     [](const std::string& root, const std::string& file, engine::Log& log) {
         engine::sdl::FontCache fonts(root, log);
         return fonts.font(file, 20) != nullptr;
     }},
    {"image", AssetFile::Kind::Image, "splash-screen.png",
     [](const std::string& root, const std::string& file, engine::Log& log) {
         engine::TextureCache images(root, log);
         return images.info(file).ok;
     }},
    {"effect", AssetFile::Kind::Sound, "Sparkle107.mp3",
     [](const std::string& root, const std::string& file, engine::Log& log) {
         engine::sdl::SdlAudio audio(root, log);
         const unsigned id = audio.playEffect(file);
         return audio.isPlaying(id);
     }},
    {"music", AssetFile::Kind::Music, "music10.mp3",
     [](const std::string& root, const std::string& file, engine::Log& log) {
         engine::sdl::SdlAudio audio(root, log);
         audio.playMusic(file, true);
         // Asks SDL_mixer itself, whose music state is global; the answer is taken before audio is
         // destroyed.
         return Mix_PlayingMusic() != 0;
     }},
    {"property list", AssetFile::Kind::PropertyList, "ToolCompleteParticle.plist",
     [](const std::string& root, const std::string& file, engine::Log& log) {
         return engine::PropertyList::load(root + "/" + file, log).has_value();
     }},
    {"store", AssetFile::Kind::Store, "store.txt",
     [](const std::string& root, const std::string& file, engine::Log& log) {
         engine::Store store(root + "/" + file, log);
         return !store.values().empty();
     }},
};

const std::pair<Bad, const char*> kBadFiles[] = {
    {Bad::Directory, "a directory"}, {Bad::Pipe, "a pipe"}, {Bad::Device, "a link to /dev/zero"}, {Bad::Oversized, "oversized"}};

}  // namespace

TEST(AssetFile, EveryLoaderRefusesWhatIsNotASmallRegularFile)
{
    // The 0 keeps a driver already set in the environment. This comes before the first SdlAudio
    // because SDL reads the variable when it starts its audio.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (const Loader& loader : kLoaders) {
        for (const auto& [bad, what] : kBadFiles) {
            SCOPED_TRACE(std::string(loader.name) + " as " + what);
            TempDir dir;
            make(dir.file(loader.file), bad, loader.kind);
            RecordingLog log;
            EXPECT_FALSE(loader.load(dir.path(), loader.file, log));
            int naming = 0;
            // Adds 1 for a line that holds the file name, however often it does, so naming counts
            // lines: 0 means a silent refusal, 2 a report made twice.
            for (const auto& line : log.lines) naming += line.text.find(loader.file) != std::string::npos;
            EXPECT_EQ(naming, 1) << (log.lines.empty() ? "no line" : log.lines.back().text);
        }
    }
}

TEST(AssetFile, ReadsARegularFileOrItsHeader)
{
    TempDir dir;
    dir.write("a.plist", "0123456789");
    const auto whole = AssetFile::read(dir.file("a.plist"), AssetFile::Kind::PropertyList);
    EXPECT_TRUE(whole.ok());
    EXPECT_EQ(whole.bytes, "0123456789");
    // The last argument caps the bytes read: 4 of the 10 give "0123".
    EXPECT_EQ(AssetFile::read(dir.file("a.plist"), AssetFile::Kind::PropertyList, 4).bytes, "0123");
    const auto missing = AssetFile::read(dir.file("b.plist"), AssetFile::Kind::PropertyList);
    EXPECT_TRUE(missing.missing);
    EXPECT_FALSE(missing.ok());
}
