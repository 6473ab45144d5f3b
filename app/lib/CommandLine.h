#pragma once
// The program's command line: flags, defaults, and the choice between a window, a headless
// run and the special modes (autoplay, gallery, monkey).
#include <optional>
#include <string>
#include <vector>

#include "app/lib/Options.h"

namespace heartstrings {

// The flags as given, without defaults filled in. On a bad flag or value: nothing, and
// error holds the one line to print.
std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string& error);

// Seed from the clock, data directory from the environment (created), built-in asset root.
// False, with error set, when the data directory cannot be made.
bool applyDefaults(Options& options, std::string& error);

// The user's data directory: $XDG_DATA_HOME/heartstrings, else ~/.local/share/heartstrings.
std::string defaultDataDir();

// Every flag with its meaning, one a line (--help).
std::string usage();

// Parses the flags and runs the game in a window or headless; returns the exit status.
int runFromCommandLine(int argc, char** argv);

}  // namespace heartstrings
