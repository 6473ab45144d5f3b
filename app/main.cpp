/*
 * Passes the arguments on and returns the resulting status.
 */
#include "app/lib/CommandLine.h"

int main(int argc, char** argv) { return heartstrings::runFromCommandLine(argc, argv); }
