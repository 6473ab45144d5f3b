/*
 * Turns game events into JSON lines. The named methods only arrange their fields and pass them to
 * emit(), which adds the time and event name, builds one line and gives it to the sink. toFile()
 * supplies a sink that writes to a C stream and records its first failure in a string shared with
 * the trace.
 */
#include "engine/headless/Trace.h"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace engine::headless {

Trace Trace::toFile(std::FILE* file, const std::string& name)
{
    Trace trace;
    // The sink holds the shared failure string, not the local trace, so it stays valid after the
    // return and failed() sees what the sink records.
    trace.sink_ = [file, name, failure = trace.failure_](const std::string& line) {
        // After one failure nothing more is written, which also keeps the first reason from being
        // overwritten.
        if (!failure->empty()) return;
        // Cleared so that an older error is not reported as the cause; if it is still zero after a
        // failure, the text is "write error".
        errno = 0;
        if (std::fputs(line.c_str(), file) < 0 || std::fputc('\n', file) == EOF || std::fflush(file) != 0)
            *failure = "cannot write " + name + ": " + (errno ? std::strerror(errno) : "write error");
    };
    return trace;
}

std::string Trace::formatTime(double seconds)
{
    char buf[64];
    // Game time is never negative; -0.000 would only confuse a reader.
    std::snprintf(buf, sizeof buf, "%.3f", std::max(0.0, seconds));
    return buf;
}

// Widening 0.9f to double gives about 0.89999998. Printing the float as "0.9" and reading that
// back as a double makes the JSON show 0.9. NaN and infinities become 0 because JSON has no form
// for them.
double Trace::shortest(float value)
{
    if (!std::isfinite(value)) return 0.0;
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    double result = value;
    if (ec == std::errc()) std::from_chars(buf, end, result);
    return result;
}

Trace::Json Trace::value(const Store::Value& value)
{
    if (auto b = std::get_if<bool>(&value)) return *b;
    if (auto i = std::get_if<int>(&value)) return *i;
    return shortest(std::get<float>(value));
}

void Trace::emit(const std::string& ev, const Json& fields)
{
    if (!sink_) return;
    // Appended piece by piece: chains of operator+ on temporaries make GCC 12 warn
    // (-Wrestrict) inside std::string where nothing overlaps.
    std::string line = "{\"t\":";
    // Appended as text because a JSON number would lose its trailing zeros: 1.5 seconds stays
    // 1.500.
    line += formatTime(clock_ ? clock_() : 0.0);
    line += ",\"ev\":";
    line += Json(ev).dump();
    for (const auto& [key, field] : fields.items()) {
        line += ',';
        line += Json(key).dump();
        line += ':';
        // Bytes that are not valid UTF-8 are replaced, where the default handler would throw. The
        // indent of -1 keeps the value on one line.
        line += field.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    line += '}';
    sink_(line);
}

void Trace::scene(const std::string& name) { emit("scene", {{"name", name}}); }

void Trace::music(const std::string& file, bool loop) { emit("music", {{"file", file}, {"loop", loop}}); }

void Trace::volume(float music, float effects)
{
    emit("volume", {{"music", shortest(music)}, {"effects", shortest(effects)}});
}

void Trace::sound(const std::string& file, unsigned id) { emit("sound", {{"file", file}, {"id", id}}); }

void Trace::stopSound(unsigned id) { emit("stopSound", {{"id", id}}); }

void Trace::stopAllSounds() { emit("stopAllSounds"); }

void Trace::host(const std::string& method, const std::vector<std::string>& args)
{
    emit("host", {{"method", method}, {"args", args}});
}

void Trace::store(const std::string& key, const Store::Value& v) { emit("store", {{"key", key}, {"value", value(v)}}); }

void Trace::flush() { emit("flush"); }

void Trace::log(const std::string& text) { emit("log", {{"text", text}}); }

void Trace::capture(const std::string& file) { emit("capture", {{"file", file}}); }

void Trace::storeSnapshot(const std::map<std::string, Store::Value>& values)
{
    // Made an object up front so that an empty store is written as {} and not null.
    Json all = Json::object();
    for (const auto& [key, v] : values) all[key] = value(v);
    emit("storeSnapshot", {{"values", all}});
}

void Trace::tree(const std::string& sceneName, Json root)
{
    emit("tree", {{"scene", sceneName}, {"root", std::move(root)}});
}

void Trace::exit(int status) { emit("exit", {{"status", status}}); }

void Trace::touch(const char* phase, float x, float y, bool outside)
{
    // Two numbers in braces become a JSON array, so the position is written as [x,y].
    emit("touch", {{"phase", phase}, {"pos", {shortest(x), shortest(y)}}, {"outside", outside}});
}

}  // namespace engine::headless
