#pragma once
namespace heartstrings {
// Parses the flags and runs the game in a window or headless; returns the exit status.
int runFromCommandLine(int argc, char** argv);
}
