#pragma once
// The JSON Lines trace of a headless run: one object a line, each with the game time "t"
// (seconds since launch, three decimals) and the event name "ev". Every line is handed to
// the sink at once, so a program reading the trace sees each event as it happens.
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Store.h"

namespace engine::headless {

class Trace {
public:
    using Json = nlohmann::ordered_json;
    using Sink = std::function<void(const std::string& line)>;

    // A trace without a sink records nothing.
    Trace() = default;
    explicit Trace(Sink sink) : sink_(std::move(sink)) {}
    // Writes to a file (or standard output) and flushes after every line. The first line that
    // cannot be written whole (a full disk) makes the trace failed; name words the error.
    static Trace toFile(std::FILE* file, const std::string& name = "the trace");

    // Where "t" comes from; zero until set.
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
    bool enabled() const { return static_cast<bool>(sink_); }
    // Why the trace could not be written ("cannot write trace FILE: No space left on device"),
    // or empty while every line has been.
    const std::string& failure() const { return *failure_; }
    bool failed() const { return !failure_->empty(); }
    // Nothing more is written (the exit event is the last line of a run).
    void close() { sink_ = nullptr; }

    void scene(const std::string& name);
    void music(const std::string& file, bool loop);
    void volume(float music, float effects);
    void sound(const std::string& file, unsigned id);
    void stopSound(unsigned id);
    void stopAllSounds();
    void host(const std::string& method, const std::vector<std::string>& args);
    void store(const std::string& key, const Store::Value& value);
    void flush();
    void log(const std::string& text);
    void capture(const std::string& file);
    void storeSnapshot(const std::map<std::string, Store::Value>& values);
    void tree(const std::string& sceneName, Json root);
    void exit(int status);
    // A touch as it was queued: its phase ("down", "move", "up", "cancel"), its canvas point,
    // and whether that point lies outside the canvas, where no finger on the screen can be.
    void touch(const char* phase, float x, float y, bool outside);

    // Any event: "t" and "ev" first, then the fields in their order.
    void emit(const std::string& ev, const Json& fields = Json::object());

    static Json value(const Store::Value& value);
    // A float as the shortest decimal that reads back as the same float (0.9, not 0.8999...).
    static double shortest(float value);
    static std::string formatTime(double seconds);

private:
    Sink sink_;
    std::function<double()> clock_;
    // Shared with the sink, which sets it; copies of a trace share it too.
    std::shared_ptr<std::string> failure_ = std::make_shared<std::string>();
};

}  // namespace engine::headless
