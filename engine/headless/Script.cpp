/*
 * Turns script text into ScriptCommand values and stops at the first bad line. Text flows from
 * readLine to parseLine, which cuts off the comment, splits the rest into words and lets
 * parseCommand choose by the first word; check() runs that loop, and parse() and parseFile()
 * collect what it hands out. The inner parsers return an error message, where an empty string
 * means success, and fill in a command passed by reference. That command may be half filled after
 * an error, so parseLine passes it on only when the message is empty.
 */
#include "engine/headless/Script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine::headless {

namespace {

using Kind = ScriptCommand::Kind;

std::vector<std::string> words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The carriage return is in the set so that lines ending in CR LF read the same as lines ending in
// LF.
std::string trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r");
    // For blank text first is npos, and substr would throw on it.
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Any number from_chars reads, "nan", "inf" and "-inf" included.
bool anyNumber(const std::string& word, double& out)
{
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    // The whole word must be used up: "12px" stops at the p and is refused, and a number too large
    // for a double fails through ec.
    return ec == std::errc() && ptr == end;
}

// Coordinates and times go through this stricter form; only the host ratio may be NaN or infinite.
bool number(const std::string& word, double& out) { return anyNumber(word, out) && std::isfinite(out); }

// A wait or a drag: from no time to a day, so that the frame count stays exact.
std::string checkSeconds(const char* command, double seconds)
{
    // Both ends are allowed, so 0 and 86400 pass while -0.5 and 86401 do not. A NaN would fail
    // both comparisons and be refused too.
    if (seconds >= 0 && seconds <= Script::kLongestSeconds) return {};
    char text[96];
    std::snprintf(text, sizeof text, "%s needs a time from 0 to %.0f seconds (a day)", command, Script::kLongestSeconds);
    return text;
}

// Reads the arguments after the command word as numbers; the message names what is wrong.
std::string numbers(const std::vector<std::string>& w, std::size_t count, const char* usage, std::vector<double>& out)
{
    // The extra one is the command word itself: "tap 10" has two words where count 2 needs three.
    // The check also refuses surplus arguments.
    if (w.size() != count + 1) return std::string("expected '") + usage + "'";
    for (std::size_t i = 1; i < w.size(); ++i) {
        double v = 0;
        if (!number(w[i], v)) return "'" + w[i] + "' is not a number (expected '" + usage + "')";
        out.push_back(v);
    }
    return {};
}

struct PointCommand {
    const char* word;
    Kind kind;
};
constexpr PointCommand kPointCommands[] = {
    {"tap", Kind::Tap}, {"down", Kind::Down}, {"move", Kind::Move}, {"up", Kind::Up}, {"cancel", Kind::Cancel},
};

struct HostCommand {
    const char* method;
    bool flag;  // takes 0 or 1 rather than any number
};
// A flag method accepts just the words 0 and 1; the other kind goes through anyNumber. A method
// missing from this table is refused by parseHost as unknown.
constexpr HostCommand kHostCommands[] = {
    {"callScaleMyView", false},
    {"callSetRewardedVideoClosed", true},
    {"callSetRewardedVideoCompleted", true},
};

std::string parseHost(const std::vector<std::string>& w, ScriptCommand& cmd)
{
    const char* usage = "host callScaleMyView F | host callSetRewardedVideoClosed 0|1 | host callSetRewardedVideoCompleted 0|1";
    if (w.size() != 3) return std::string("expected '") + usage + "'";
    for (const auto& known : kHostCommands) {
        if (w[1] != known.method) continue;
        cmd.method = known.method;
        // Any ratio reaches the game, NaN and infinities too: the game must refuse them itself.
        double v = 0;
        // Flags are compared as text, so "1.0" or "01" is refused although its value would be 1.
        // In that case v stays 0 and is not used below.
        if (known.flag ? (w[2] != "0" && w[2] != "1") : !anyNumber(w[2], v))
            return "bad value '" + w[2] + "' for " + known.method + (known.flag ? " (expected 0 or 1)" : " (expected a number)");
        cmd.value = known.flag ? float(w[2] == "1") : float(v);
        return {};
    }
    return "unknown host callback '" + w[1] + "' (expected '" + usage + "')";
}

bool endsWithPng(const std::string& file)
{
    // A bare ".png" has no name in front of the extension and is refused; "a.PNG" passes because
    // the extension is lowered before the comparison.
    if (file.size() <= 4) return false;
    std::string ext = file.substr(file.size() - 4);
    // tolower is undefined for negative values, which a plain char can hold for bytes outside
    // ASCII, hence the cast.
    for (auto& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}

// Needs at least one word in w, which parseLine ensures. It takes the text as well as the words
// because splitting loses the spacing inside a screenshot's file name.
std::string parseCommand(const std::string& text, const std::vector<std::string>& w, ScriptCommand& cmd)
{
    const std::string& word = w[0];
    std::vector<double> v;
    for (const auto& pc : kPointCommands) {
        if (word != pc.word) continue;
        cmd.kind = pc.kind;
        const std::string usage = word + " X Y";
        if (auto e = numbers(w, 2, usage.c_str(), v); !e.empty()) return e;
        cmd.point = {float(v[0]), float(v[1])};
        return {};
    }
    if (word == "wait") {
        cmd.kind = Kind::Wait;
        if (auto e = numbers(w, 1, "wait SECONDS", v); !e.empty()) return e;
        if (auto e = checkSeconds("wait", v[0]); !e.empty()) return e;
        cmd.seconds = v[0];
        return {};
    }
    if (word == "drag") {
        cmd.kind = Kind::Drag;
        if (auto e = numbers(w, 5, "drag X1 Y1 X2 Y2 SECONDS", v); !e.empty()) return e;
        if (auto e = checkSeconds("drag", v[4]); !e.empty()) return e;
        cmd.point = {float(v[0]), float(v[1])};
        cmd.to = {float(v[2]), float(v[3])};
        cmd.seconds = v[4];
        return {};
    }
    if (word == "key") {
        cmd.kind = Kind::Key;
        if (w.size() != 2 || (w[1] != "back" && w[1] != "other")) return "expected 'key back' or 'key other'";
        cmd.key = w[1] == "back" ? KeyCode::Back : KeyCode::Other;
        return {};
    }
    if (word == "background" || word == "foreground") {
        cmd.kind = word == "background" ? Kind::Background : Kind::Foreground;
        if (w.size() != 1) return "'" + word + "' takes no arguments";
        return {};
    }
    if (word == "host") {
        cmd.kind = Kind::Host;
        return parseHost(w, cmd);
    }
    if (word == "dump") {
        if (w.size() != 2 || (w[1] != "tree" && w[1] != "store")) return "expected 'dump tree' or 'dump store'";
        cmd.kind = w[1] == "tree" ? Kind::DumpTree : Kind::DumpStore;
        return {};
    }
    // With "  screenshot a b.png" the inner trim puts the command word at the start, substr drops
    // its ten letters and the outer trim leaves "a b.png". Since the comment was cut off earlier,
    // a file name cannot contain '#'.
    if (word == "screenshot") {
        cmd.kind = Kind::Screenshot;
        // The rest of the line is the file name, spaces and all.
        cmd.file = trim(trim(text).substr(word.size()));
        if (!endsWithPng(cmd.file)) return "expected 'screenshot FILE.png'";
        return {};
    }
    return "unknown command '" + word + "'";
}

}  // namespace

Script::Line Script::parseLine(const std::string& raw, int number)
{
    Line result;
    // Without a '#' find gives npos, and substr then keeps the whole line.
    const std::string text = raw.substr(0, raw.find('#'));
    const auto w = words(text);
    // A blank line returns neither a command nor an error, so ok() is true and callers must still
    // test command before using it.
    if (w.empty()) return result;
    ScriptCommand cmd;
    cmd.line = number;
    result.error = parseCommand(text, w, cmd);
    if (result.ok()) result.command = std::move(cmd);
    return result;
}

std::string Script::errorAt(const std::string& source, int line, const std::string& message)
{
    return source + ":" + std::to_string(line) + ": " + message;
}

Script::Read Script::readLine(std::istream& in, std::string& line)
{
    line.clear();
    for (;;) {
        if (in.bad()) return Read::Failed;
        const auto c = in.get();
        if (c == std::char_traits<char>::eof()) {
            // get() returns eof for a read error as well as for the end of the stream; only the
            // bad bit tells them apart.
            if (in.bad()) return Read::Failed;
            // A last line without a line break still counts as a line. The next call finds nothing
            // more and returns End.
            return line.empty() ? Read::End : Read::Line;
        }
        if (c == '\n') return Read::Line;
        // Tested after the line break, so a line of exactly 4096 characters passes and the next
        // character makes it too long. The rest of that line stays in the stream, so reading on
        // would start in its middle.
        if (line.size() == kLongestLine) return Read::TooLong;
        line += char(c);
    }
}

// Meant for TooLong and Failed; any other value gets the read error text.
std::string Script::readError(Read result)
{
    if (result == Read::TooLong) return "line is longer than " + std::to_string(kLongestLine) + " characters";
    return "cannot read the script (read error)";
}

bool Script::check(std::istream& in, const std::string& source, std::string& error,
                   const std::function<void(ScriptCommand&&)>& each)
{
    int number = 0;
    std::string text;
    for (Read read; (read = readLine(in, text)) != Read::End;) {
        // Blank and comment lines are counted too, so the number in a message matches the line in
        // the script.
        ++number;
        if (read != Read::Line) {
            error = errorAt(source, number, readError(read));
            return false;
        }
        Line line = parseLine(text, number);
        if (!line.ok()) {
            error = errorAt(source, number, line.error);
            return false;
        }
        // Commands are handed over as they are read, so those before a bad line have already
        // reached `each` when check() returns false.
        if (line.command && each) each(std::move(*line.command));
    }
    return true;
}

std::optional<Script> Script::parse(std::istream& in, const std::string& source, std::string& error)
{
    Script script;
    // On failure the commands collected so far are dropped with the local script, so a caller gets
    // the whole script or none of it.
    if (!check(in, source, error, [&](ScriptCommand&& command) { script.commands_.push_back(std::move(command)); }))
        return std::nullopt;
    return script;
}

bool Script::openFile(const std::string& path, std::ifstream& in, std::string& error)
{
    std::error_code ec;
    // On some systems a directory opens like a file and fails only when read, so it is ruled out
    // first. The error_code overloads keep a failed lookup from throwing.
    if (!std::filesystem::is_directory(path, ec)) in.open(path);
    if (!in.is_open()) {
        error = path + ": cannot read the script (" + (std::filesystem::exists(path, ec) ? "not a readable file" : "no such file") + ")";
        return false;
    }
    return true;
}

std::optional<Script> Script::parseFile(const std::string& path, std::string& error)
{
    std::ifstream in;
    if (!openFile(path, in, error)) return std::nullopt;
    return parse(in, path, error);
}

}  // namespace engine::headless
