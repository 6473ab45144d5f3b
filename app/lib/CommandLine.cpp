/*
 * Turns the program's arguments into Options and starts the mode they ask for. parseCommandLine()
 * looks up each argument in the kFlags table, lets the entry's function store the value, and
 * checks the flags against each other once all are read. applyDefaults() then fills in what was
 * not given, checks the assets and creates the directories. runFromCommandLine() calls the two in
 * that order and answers --help and --version in between, so these need no assets and create
 * nothing. Errors travel back as one line of text and end the program with status 2.
 */
#include "app/lib/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/lib/Autoplay.h"
#include "app/lib/Gallery.h"
#include "app/lib/HeadlessMode.h"
#include "app/lib/Monkey.h"
#include "app/lib/WindowMode.h"
#include "game/shell/Navigation.h"

#ifndef HEARTSTRINGS_ASSET_DIR
// A relative path, so this fallback depends on the directory the program is started from.
#define HEARTSTRINGS_ASSET_DIR "assets"
#endif
#ifndef HEARTSTRINGS_BUILD_DIR
// Empty means that no build tree is known; defaultAssetDir() then never counts the program as part
// of one.
#define HEARTSTRINGS_BUILD_DIR ""
#endif
#ifndef HEARTSTRINGS_INSTALLED_ASSETS
// Joined to the directory of the program itself, not to the current directory.
#define HEARTSTRINGS_INSTALLED_ASSETS "../share/games/heartstrings"
#endif
#ifndef HEARTSTRINGS_VERSION
#define HEARTSTRINGS_VERSION "unknown"
#endif

namespace heartstrings {

namespace {

// The whole text must be one number: "12x" fails because parsing stops at the x, and a number too
// large for T fails through ec. from_chars takes no leading space or plus sign, and no minus sign
// for an unsigned T, so a seed of -1 is refused.
template <class T>
bool parseNumber(const std::string& text, T& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Times on the command line, as in scripts, keep to a day of game time.
constexpr double kLongestSeconds = 24 * 60 * 60;
// --screenshot-dir without --screenshot-every: a picture every second of game time.
constexpr double kDefaultScreenshotEvery = 1.0;

// Less than a frame (1/60 s) could never be played nor shot.
constexpr double kShortestSeconds = 1.0 / 60.0;
// A screen, and so every screenshot of a run, stays under 64 MB of pixels (4096 × 4096 × 4):
// larger sizes only ran out of memory.
constexpr int kLargestSide = 4096;

bool frameSeconds(const std::string& text, double& out)
{
    // from_chars also reads "inf" and "nan", which isfinite() turns away. The small tolerance
    // admits one frame written as a rounded decimal: 0.01666666666 is just under 1/60 but passes.
    return parseNumber(text, out) && std::isfinite(out) && out >= kShortestSeconds * (1 - 1e-9) && out <= kLongestSeconds;
}

bool notEmpty(const std::string& text) { return !text.empty(); }

// "1200x720": each side from 64 to kLargestSide pixels.
bool windowSizeValue(const std::string& text, Options& o)
{
    // Split at the first x: "1200x720" gives 1200 and 720, while "1200x720x2" leaves "720x2",
    // which is no number.
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h)) return false;
    if (w < 64 || h < 64 || w > kLargestSide || h > kLargestSide) return false;
    // Stored once both sides have passed, so a refused size changes nothing in the options.
    o.windowWidth = w;
    o.windowHeight = h;
    return true;
}

// One row of the flag table, used by the parser and by usage(). Whether expected is null decides
// if the flag takes a value; value merely names it in the help.
struct Flag {
    const char* name;
    const char* expected;  // what the value must be; null for a flag without a value
    // Stores the value and returns false to refuse it. A flag whose expected is null has to return
    // true, because the message for a refusal prints expected.
    bool (*apply)(Options&, const std::string& value);
    const char* value;  // the value's name in the help, or null
    // A null help keeps the flag out of the list, as for -h, which would repeat --help.
    const char* help;
};

// The rows appear in --help in this order. The functions overwrite what is there, so when a flag
// is repeated the last value stands. Several return the result of an assignment, which both sets
// the field and reports success. --seed also records that it was given, since 0 is a seed like any
// other.
const Flag kFlags[] = {
    {"--headless", nullptr, [](Options& o, const std::string&) { return o.headless = true; }, nullptr,
     "no window, no audio device, 1/60 s frames; stops at the end of the script, or after --seconds N"},
    {"--script", "a file or -", [](Options& o, const std::string& v) { o.script = v; return notEmpty(v); }, "FILE",
     "input script (one command a line); - reads standard input"},
    {"--trace", "a file or -", [](Options& o, const std::string& v) { o.trace = v; return notEmpty(v); }, "FILE",
     "JSON Lines trace; - writes standard output"},
    {"--seconds", "a number of seconds from one frame (1/60) to 86400",
     [](Options& o, const std::string& v) { return frameSeconds(v, o.seconds); }, "N",
     "headless: play on to N seconds of game time (a script is cut off there)"},
    {"--seed", "a whole number from 0 to 2^64-1",
     [](Options& o, const std::string& v) { return o.seedGiven = parseNumber(v, o.seed); }, "N",
     "seed of the random source (default: from the clock)"},
    {"--window", "a size such as 1200x720 (64 to 4096 on a side)",
     [](Options& o, const std::string& v) { return windowSizeValue(v, o); }, "WxH",
     "the screen: the window's first size and the shape of headless screenshots (default 1200x720)"},
    {"--portrait", nullptr, [](Options& o, const std::string&) { return o.portrait = true; }, nullptr,
     "a screen taller than wide (720x1200); the game is laid out for landscape"},
    {"--data-dir", "a directory",
     [](Options& o, const std::string& v) { o.dataDir = v; return o.dataDirGiven = notEmpty(v); }, "DIR",
     "writable directory: store file, captures (default: ~/.local/share/heartstrings)"},
    {"--assets", "a directory", [](Options& o, const std::string& v) { o.assetDir = v; return notEmpty(v); }, "DIR",
     "asset root (default: the installed assets beside the program, else the build's)"},
    {"--screenshot-dir", "a directory",
     [](Options& o, const std::string& v) { o.screenshotDir = v; return notEmpty(v); }, "DIR",
     "headless: a PNG of the whole screen every --screenshot-every seconds (default 1)"},
    {"--screenshot-every", "a number of seconds from one frame (1/60) to 86400",
     [](Options& o, const std::string& v) { return frameSeconds(v, o.screenshotEvery); }, "S",
     "seconds of game time between screenshots"},
    {"--autoplay", nullptr, [](Options& o, const std::string&) { return o.autoplay = true; }, nullptr,
     "the built-in player plays the game through, in a window or headless"},
    {"--gallery", "puppets", [](Options& o, const std::string& v) { o.gallery = v; return v == "puppets"; },
     "puppets", "a review scene of every puppet, outfit, head and expression"},
    {"--monkey", "a number of events above 0",
     [](Options& o, const std::string& v) { return parseNumber(v, o.monkey) && o.monkey > 0; }, "N",
     "N seeded random events over the whole game (with --seed); stops on the first fault"},
    {"--level", "a level number from 1 to 10",
     [](Options& o, const std::string& v) { return parseNumber(v, o.level) && o.level >= 1 && o.level <= 10; }, "N",
     "start in level N after the launch (for developers; with play, --headless or --autoplay)"},
    {"--help", nullptr, [](Options& o, const std::string&) { return o.help = true; }, nullptr,
     "this list (also -h)"},
    {"-h", nullptr, [](Options& o, const std::string&) { return o.help = true; }, nullptr, nullptr},
    {"--version", nullptr, [](Options& o, const std::string&) { return o.version = true; }, nullptr,
     "the version"},
};

// Matches the full name, with no abbreviations. The parser also uses it to notice a flag standing
// where a value should be.
const Flag* findFlag(const std::string& name)
{
    for (const auto& flag : kFlags)
        if (name == flag.name) return &flag;
    return nullptr;
}

// Flags that only make sense together; the first broken rule, or empty.
std::string checkCombination(const Options& o)
{
    if (o.screenshotEvery > 0 && o.screenshotDir.empty()) return "--screenshot-every needs --screenshot-dir";
    // Each mode adds 1, so a sum above 1 means that two or more were asked for.
    const int modes = int(o.autoplay) + int(!o.gallery.empty()) + int(o.monkey > 0);
    if (modes > 1) return "choose one of --autoplay, --gallery and --monkey";
    if (o.monkey > 0 && !o.script.empty()) return "--monkey makes its own input; it takes no --script";
    if (o.level > 0 && (o.monkey > 0 || !o.gallery.empty())) return "--level goes with play, --headless and --autoplay";
    // Comes after the rule about modes, so a level that is not built is reported when the flags
    // themselves fit together.
    if (o.level > 0 && !game::levelBuilt(o.level))
        return "level " + std::to_string(o.level) + " (" + game::levelClassName(o.level) + ") is not built yet";
    if (o.autoplay && !o.script.empty()) return "--autoplay plays by itself; it takes no --script";
    // A width above 0 means that a size was given. A square such as 720x720 is refused as well,
    // since it is not taller than wide.
    if (o.portrait && o.windowWidth > 0 && o.windowWidth >= o.windowHeight)
        return "--portrait needs a --window taller than wide";
    // The rules below are for plain play in a window. Headless runs and the special modes leave
    // here, so --autoplay with --seconds passes while --seconds alone does not.
    if (o.headless || modes > 0) return {};
    if (!o.script.empty()) return "--script needs --headless";
    if (o.seconds >= 0) return "--seconds needs --headless";
    if (!o.screenshotDir.empty()) return "--screenshot-dir needs --headless";
    return {};
}

// The assets are built, not checked in: a folder without the manifest the build writes is
// not an asset folder of the game, and nothing would show.
std::string checkAssets(const std::string& dir)
{
    // With an error code, the file system calls report a missing or unreadable path as false
    // instead of throwing.
    std::error_code ec;
    const std::string manifest = (std::filesystem::path(dir) / "MANIFEST.tsv").string();
    if (std::filesystem::is_directory(dir, ec) && std::filesystem::is_regular_file(manifest, ec)) return {};
    return "no game assets in " + dir + " (" +
           (std::filesystem::is_directory(dir, ec) ? "it has no MANIFEST.tsv" : "no such directory") +
           "); build them with ./play, or with cmake --preset release && cmake --build --preset release, "
           "and give --assets build/release/assets";
}

// Tries the installed place first, then the build tree if the program runs from it. The result may
// be a folder without assets; applyDefaults() checks it again and reports it.
std::string defaultAssetDir()
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // On Linux this link names the running program's file, however it was started and whatever the
    // current directory is.
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    // Without the program's own path neither place can be worked out, so the compiled-in folder is
    // used.
    if (ec) return HEARTSTRINGS_ASSET_DIR;
    // Installed, the assets sit beside the program's prefix (PREFIX/games/heartstrings reads
    // PREFIX/share/games/heartstrings), wherever that prefix is: a staged install finds its own.
    const fs::path installed = (program.parent_path() / HEARTSTRINGS_INSTALLED_ASSETS).lexically_normal();
    if (checkAssets(installed.string()).empty()) return installed.string();
    // A program of the build tree (the game, a test) takes the assets that build made; an
    // installed one never falls back on a build tree that happens to be on the machine.
    const fs::path build = fs::path(HEARTSTRINGS_BUILD_DIR).lexically_normal();
    // Paths are compared part by part, not by character. With the build in /a/build, the program
    // /a/build/bin/game uses up all of the build path and counts as inside; /a/build2/game differs
    // at the second part and does not.
    const auto [end, rest] = std::mismatch(build.begin(), build.end(), program.begin(), program.end());
    const bool inBuildTree = !build.empty() && end == build.end();
    // Outside the build tree the installed path is returned although its check failed, so the
    // error names the place where the assets were expected.
    return inBuildTree ? std::string(HEARTSTRINGS_ASSET_DIR) : installed.string();
}

std::uint64_t seedFromClock()
{
    // The count of clock ticks since the epoch, so runs started at different times get different
    // seeds.
    return std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

std::string usage()
{
    std::string text = "usage: heartstrings [FLAG...]\n"
                       "With no flag: open a window and play. Flags:\n";
    for (const auto& flag : kFlags) {
        if (!flag.help) continue;
        std::string name = std::string("  ") + flag.name + (flag.value ? std::string(" ") + flag.value : "");
        // Pads the name to 26 columns so the help texts line up: "  --seed N" has 10 characters
        // and gets 16 spaces. A name too long for that still keeps two spaces before its text.
        name.resize(std::max<std::size_t>(name.size() + 2, 26), ' ');
        text += name + flag.help + "\n";
    }
    text += "Script commands: wait S, tap X Y, down/move/up/cancel X Y, drag X1 Y1 X2 Y2 S, key back|other,\n"
            "background, foreground, host METHOD VALUE, dump tree|store, screenshot FILE.png\n";
    return text;
}

// Stops at the first error and returns nothing, so options filled in halfway never reach the
// caller.
std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string& error)
{
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        const auto eq = name.find('=');
        // Only names that start with two dashes are split at the equals sign; "-h=1" stays whole
        // and is unknown.
        const bool inlineValue = name.rfind("--", 0) == 0 && eq != std::string::npos;
        if (inlineValue) {
            // The value is copied before the name is cut: "--seed=5" gives "5" and then "--seed".
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        const Flag* flag = findFlag(name);
        if (!flag) {
            error = "unknown option '" + args[i] + "' (see --help)";
            return std::nullopt;
        }
        // The next argument is taken unless it is itself a known flag. A lone "-" is in no row, so
        // it works as a value, and "--seconds -5" is reported as a bad value, not a missing one. A
        // value after an equals sign skips this check.
        if (flag->expected && !inlineValue) {
            // "--script --trace x" forgot the script: a flag is never taken as a value.
            if (i + 1 == args.size() || findFlag(args[i + 1].substr(0, args[i + 1].find('=')))) {
                error = name + " needs a value: " + flag->expected;
                return std::nullopt;
            }
            // Moving i on keeps the loop from reading the value as a flag of its own.
            value = args[++i];
        } else if (!flag->expected && inlineValue) {
            error = name + " takes no value";
            return std::nullopt;
        }
        if (!flag->apply(options, value)) {
            error = "bad value '" + value + "' for " + name + " (expected " + flag->expected + ")";
            return std::nullopt;
        }
    }
    // Checked after the loop, so the order of the flags does not matter.
    if (std::string rule = checkCombination(options); !rule.empty()) {
        error = rule;
        return std::nullopt;
    }
    return options;
}

std::string defaultDataDir()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG rules ask, and the home directory is used
    // instead.
    if (xdg && *xdg == '/') return std::string(xdg) + "/heartstrings";
    const char* home = std::getenv("HOME");
    // With HOME unset or empty, the path starts at the current directory.
    return std::string(home && *home ? home : ".") + "/.local/share/heartstrings";
}

// Expects options that parseCommandLine() accepted. It stops at the first problem, with error set.
bool applyDefaults(Options& options, std::string& error)
{
    // Asks seedGiven and not the value, because --seed 0 must stay 0.
    if (!options.seedGiven) options.seed = seedFromClock();
    std::error_code ec;
    if (options.assetDir.empty()) options.assetDir = defaultAssetDir();
    // A folder given with --assets is checked too. This comes before any directory is made, so a
    // wrong asset folder leaves nothing behind on disk.
    if (error = checkAssets(options.assetDir); !error.empty()) return false;
    // The parser accepts no interval below a frame, so 0 or less can only mean that none was
    // given.
    if (!options.screenshotDir.empty() && options.screenshotEvery <= 0) options.screenshotEvery = kDefaultScreenshotEvery;
    if (options.dataDir.empty()) options.dataDir = defaultDataDir();
    // Makes missing parents as well; a directory that already exists is no error.
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec || !std::filesystem::is_directory(options.dataDir)) {
        error = "cannot use data directory " + options.dataDir + ": " + (ec ? ec.message() : "not a directory");
        return false;
    }
    // Without --screenshot-dir the path is empty and there is nothing to create.
    if (!options.screenshotDir.empty()) {
        std::filesystem::create_directories(options.screenshotDir, ec);
        if (ec || !std::filesystem::is_directory(options.screenshotDir)) {
            error = "cannot use screenshot directory " + options.screenshotDir + ": " +
                    (ec ? ec.message() : "not a directory");
            return false;
        }
    }
    return true;
}

int runFromCommandLine(int argc, char** argv)
{
    std::string error;
    auto options = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    // Reached with options only if the whole line was valid, so --help beside an unknown flag
    // reports the error instead.
    if (options && options->help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    if (options && options->version) {
        std::printf("heartstrings %s\n", HEARTSTRINGS_VERSION);
        return 0;
    }
    // When parsing failed, applyDefaults() is not called, so error still holds the parser's
    // message.
    if (!options || !applyDefaults(*options, error)) {
        std::fprintf(stderr, "heartstrings: %s\n", error.c_str());
        return 2;
    }
    // The special modes come before the headless test because each may be combined with --headless
    // and receives that option itself. checkCombination() has made sure that at most one of the
    // three is set.
    if (options->autoplay) return runAutoplay(*options);
    if (!options->gallery.empty()) return runGallery(*options);
    if (options->monkey > 0) return runMonkey(*options);
    if (options->headless) return runHeadless(*options);
    return runInWindow(*options);
}

}  // namespace heartstrings
