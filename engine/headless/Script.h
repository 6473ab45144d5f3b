#pragma once
// The input script of a headless run: one command a line, '#' starts a comment.
// Coordinates are canvas units (origin lower left, y up).
//   wait S | tap X Y | down X Y | move X Y | up X Y | cancel X Y | drag X1 Y1 X2 Y2 S
//   key back | key other | background | foreground
//   host callScaleMyView F | host callSetRewardedVideoClosed 0|1 | host callSetRewardedVideoCompleted 0|1
//   dump tree | dump store | screenshot FILE.png
#include <fstream>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Touch.h"

namespace engine::headless {

struct ScriptCommand {
    enum class Kind {
        Wait, Tap, Down, Move, Up, Cancel, Drag, Key, Background, Foreground,
        Host, DumpTree, DumpStore, Screenshot,
    };
    Kind kind = Kind::Wait;
    int line = 0;
    Vec2 point;        // tap, down, move, up, cancel; where a drag starts
    Vec2 to;           // where a drag ends
    double seconds = 0;  // wait, drag
    KeyCode key = KeyCode::Back;
    std::string method;  // host: the native entry point to call
    float value = 0;     // host: its argument (a ratio, or 0 / 1)
    std::string file;    // screenshot
};

class Script {
public:
    // Longest line read, and longest time a wait or a drag may take (a day of game time).
    static constexpr std::size_t kLongestLine = 4096;
    static constexpr double kLongestSeconds = 24 * 60 * 60;

    // One line from a stream, without its line break, never more than kLongestLine.
    enum class Read { Line, End, TooLong, Failed };
    static Read readLine(std::istream& in, std::string& line);
    // The error for a line that could not be read, as errorAt words it.
    static std::string readError(Read result);

    // One line: a command, nothing (blank or comment only), or an error message.
    struct Line {
        std::optional<ScriptCommand> command;
        std::string error;
        bool ok() const { return error.empty(); }
    };
    static Line parseLine(const std::string& text, int number);

    // Reads the stream to its end and checks every line, keeping nothing but what `each`
    // keeps; false, with the first bad line as "source:line: message", when one is bad.
    static bool check(std::istream& in, const std::string& source, std::string& error,
                      const std::function<void(ScriptCommand&&)>& each = {});
    // The whole script, or the first bad line as "source:line: message".
    static std::optional<Script> parse(std::istream& in, const std::string& source, std::string& error);
    static std::optional<Script> parseFile(const std::string& path, std::string& error);
    // Opens a script file (not a directory); false with "path: cannot read the script (...)".
    static bool openFile(const std::string& path, std::ifstream& in, std::string& error);
    static std::string errorAt(const std::string& source, int line, const std::string& message);

    const std::vector<ScriptCommand>& commands() const { return commands_; }

private:
    std::vector<ScriptCommand> commands_;
};

}  // namespace engine::headless
