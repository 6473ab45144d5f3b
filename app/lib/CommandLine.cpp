/*
 * Turns the arguments into Options and starts the mode they ask for. parseCommandLine looks each
 * argument up in the kFlags table, whose entry checks and stores the value, and then tests the
 * flags against one another; applyDefaults fills in what was left out and makes the directories;
 * runFromCommandLine ties these together and picks the run. Errors travel back as one line of text
 * and end the program with status 2 before a run begins. A new flag needs an entry in kFlags and a
 * place in usage.
 */
#include "app/lib/CommandLine.h"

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
#define HEARTSTRINGS_ASSET_DIR "assets"
#endif

namespace heartstrings {

namespace {

template <class T>
bool parseNumber(const std::string& text, T& out)
{
    // The whole text must be used up: "12" passes, while "12x", " 12" and "" fail. On "12x" out
    // has already been changed, so a caller must drop it.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// from_chars reads "inf" as a number, which the finite test turns away.
bool positiveSeconds(const std::string& text, double& out) { return parseNumber(text, out) && std::isfinite(out) && out > 0; }

bool notEmpty(const std::string& text) { return !text.empty(); }

struct Flag {
    const char* name;
    const char* expected;  // what the value must be; null for a flag without a value
    // Stores the value and returns whether it is acceptable. For a flag without a value it has to
    // return true, because the error text for a refused value uses expected, which is null there.
    bool (*apply)(Options&, const std::string& value);
};

const Flag kFlags[] = {
    {"--headless", nullptr, [](Options& o, const std::string&) { return o.headless = true; }},
    {"--script", "a file or -", [](Options& o, const std::string& v) { o.script = v; return notEmpty(v); }},
    {"--trace", "a file or -", [](Options& o, const std::string& v) { o.trace = v; return notEmpty(v); }},
    {"--seed", "a whole number from 0 to 2^64-1",
     [](Options& o, const std::string& v) { return o.seedGiven = parseNumber(v, o.seed); }},
    {"--portrait", nullptr, [](Options& o, const std::string&) { return o.portrait = true; }},
    {"--data-dir", "a directory",
     [](Options& o, const std::string& v) { o.dataDir = v; return o.dataDirGiven = notEmpty(v); }},
    {"--assets", "a directory", [](Options& o, const std::string& v) { o.assetDir = v; return notEmpty(v); }},
    {"--seconds", "a number of seconds above 0", [](Options& o, const std::string& v) { return positiveSeconds(v, o.seconds); }},
    {"--screenshot-dir", "a directory", [](Options& o, const std::string& v) { o.screenshotDir = v; return notEmpty(v); }},
    {"--screenshot-every", "a number of seconds above 0",
     [](Options& o, const std::string& v) { return positiveSeconds(v, o.screenshotEvery); }},
    {"--autoplay", nullptr, [](Options& o, const std::string&) { return o.autoplay = true; }},
    {"--gallery", "puppets", [](Options& o, const std::string& v) { o.gallery = v; return v == "puppets"; }},
    {"--monkey", "a number of events above 0",
     [](Options& o, const std::string& v) { return parseNumber(v, o.monkey) && o.monkey > 0; }},
    {"--level", "a level number from 1 to 10",
     [](Options& o, const std::string& v) { return parseNumber(v, o.level) && o.level >= 1 && o.level <= 10; }},
    {"--help", nullptr, [](Options& o, const std::string&) { return o.help = true; }},
};

const Flag* findFlag(const std::string& name)
{
    for (const auto& flag : kFlags)
        if (name == flag.name) return &flag;
    return nullptr;
}

// Flags that only make sense together; the first broken rule, or empty.
std::string checkCombination(const Options& o)
{
    // Both tests are true when neither flag was given and false when both were; they differ when
    // one is missing.
    if (o.screenshotDir.empty() != (o.screenshotEvery <= 0)) return "--screenshot-dir and --screenshot-every go together";
    const int modes = int(o.autoplay) + int(!o.gallery.empty()) + int(o.monkey > 0);
    if (modes > 1) return "choose one of --autoplay, --gallery and --monkey";
    if (o.monkey > 0 && !o.script.empty()) return "--monkey makes its own input; it takes no --script";
    if (o.level > 0 && (o.monkey > 0 || !o.gallery.empty())) return "--level goes with play, --headless and --autoplay";
    if (o.level > 0 && !game::levelBuilt(o.level))
        return "level " + std::to_string(o.level) + " (" + game::levelClassName(o.level) + ") is not built yet";
    // Headless runs and the special modes are done here; the rules below are for plain play in a
    // window.
    if (o.headless || modes > 0) return {};
    if (!o.script.empty()) return "--script needs --headless";
    // A negative number means that --seconds was not given.
    if (o.seconds >= 0) return "--seconds needs --headless";
    if (!o.screenshotDir.empty()) return "--screenshot-dir needs --headless";
    return {};
}

std::uint64_t seedFromClock()
{
    return std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

const char* usage()
{
    return "usage: heartstrings [--headless] [--script FILE|-] [--trace FILE|-] [--seed N] [--portrait]\n"
           "                    [--data-dir DIR] [--assets DIR] [--seconds N]\n"
           "                    [--screenshot-dir DIR --screenshot-every S]\n"
           "                    [--autoplay | --gallery puppets | --monkey N] [--level N]\n";
}

std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string& error)
{
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        const auto eq = name.find('=');
        // Only a name starting with -- is split, at its first =: "--seed=5" gives "--seed" and
        // "5", and "--trace=a=b" keeps "a=b" as the value.
        const bool inlineValue = name.rfind("--", 0) == 0 && eq != std::string::npos;
        if (inlineValue) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        const Flag* flag = findFlag(name);
        if (!flag) {
            error = "unknown option '" + args[i] + "' (see --help)";
            return std::nullopt;
        }
        // The inline form skips the check below, so a value that looks like a flag can still be
        // given, as in "--script=--trace".
        if (flag->expected && !inlineValue) {
            // "--script --trace x" forgot the script: a flag is never taken as a value.
            if (i + 1 == args.size() || findFlag(args[i + 1].substr(0, args[i + 1].find('=')))) {
                error = name + " needs a value: " + flag->expected;
                return std::nullopt;
            }
            // Moves past the value so that the loop does not read it as a flag.
            value = args[++i];
        } else if (!flag->expected && inlineValue) {
            error = name + " takes no value";
            return std::nullopt;
        }
        // A repeated flag overwrites the earlier value, so the last one counts.
        if (!flag->apply(options, value)) {
            error = "bad value '" + value + "' for " + name + " (expected " + flag->expected + ")";
            return std::nullopt;
        }
    }
    if (std::string rule = checkCombination(options); !rule.empty()) {
        error = rule;
        return std::nullopt;
    }
    return options;
}

std::string defaultDataDir()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative path is passed over; with neither variable usable the result is
    // ./.local/share/heartstrings.
    if (xdg && *xdg == '/') return std::string(xdg) + "/heartstrings";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/heartstrings";
}

bool applyDefaults(Options& options, std::string& error)
{
    // Decided by seedGiven and not by the number, since 0 is a seed a user may ask for.
    if (!options.seedGiven) options.seed = seedFromClock();
    std::error_code ec;
    // The check comes before the default is filled in, so it covers only a directory the user
    // named.
    if (!options.assetDir.empty() && !std::filesystem::is_directory(options.assetDir, ec)) {
        error = "no asset directory " + options.assetDir;
        return false;
    }
    if (options.assetDir.empty()) options.assetDir = HEARTSTRINGS_ASSET_DIR;
    if (options.dataDir.empty()) options.dataDir = defaultDataDir();
    // Makes missing parents too, and reports no error when the directory is already there.
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec || !std::filesystem::is_directory(options.dataDir)) {
        error = "cannot use data directory " + options.dataDir + ": " + (ec ? ec.message() : "not a directory");
        return false;
    }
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
    // Help comes before applyDefaults, so asking for it creates no directories.
    if (options && options->help) {
        std::fputs(usage(), stdout);
        return 0;
    }
    if (!options || !applyDefaults(*options, error)) {
        std::fprintf(stderr, "heartstrings: %s\n", error.c_str());
        return 2;
    }
    // Autoplay and the gallery read the headless flag themselves, so they have to be tried before
    // the plain headless run.
    if (options->autoplay) return runAutoplay(*options);
    if (!options->gallery.empty()) return runGallery(*options);
    if (options->monkey > 0) return runMonkey(*options);
    if (options->headless) return runHeadless(*options);
    return runInWindow(*options);
}

}  // namespace heartstrings
