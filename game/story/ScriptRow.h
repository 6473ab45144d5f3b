#pragma once
// What a dialogue level's script is made of. A level keeps its script as a constexpr table
// of these rows; the story scene plays them one per tap on the next button, and the asset
// build reads the same tables to speak the voice files.
//
// A table reads as the level's script does:
//   line(Olivia, "Hi!", "L2_Olivia_Hi.mp3", 0.55f).start(happy(Olivia, 5.0f)).then(happy(Olivia, 3.0f)),
#include <array>
#include <optional>

#include "engine/Geometry.h"

namespace game {

// The four characters. Each scene maps them to its puppets; a character without a puppet
// (a plain sprite, or nobody on stage) simply makes no face.
enum class Who : unsigned char { Nobody, Isabella, Olivia, Sophia, Jacob };

// The name a character speaks under ("Isabella", ...); "" for nobody.
const char* speakerName(Who who);

enum class Face : unsigned char { None, Normal, Thinking, Talking, Happy, Sad, Angry };

// One expression started on one character.
struct FaceCue {
    Who who = Who::Nobody;
    Face face = Face::None;
    float seconds = 0;

    constexpr bool empty() const { return face == Face::None || who == Who::Nobody; }
};

constexpr FaceCue normal(Who who) { return {who, Face::Normal, 0}; }
constexpr FaceCue thinking(Who who, float seconds) { return {who, Face::Thinking, seconds}; }
constexpr FaceCue happy(Who who, float seconds) { return {who, Face::Happy, seconds}; }
constexpr FaceCue sad(Who who, float seconds) { return {who, Face::Sad, seconds}; }
constexpr FaceCue angry(Who who, float seconds) { return {who, Face::Angry, seconds}; }

enum class RowKind : unsigned char {
    Line,    // a spoken line in the bubble
    Action,  // the level's own step (setAction) instead of a line
    Ending,  // the last row: sparkle, progress, the next-level button
};

struct ScriptRow {
    RowKind kind = RowKind::Line;
    Who speaker = Who::Nobody;
    const char* text = "";   // UTF-8, typed byte by byte
    const char* voice = "";  // played when the typing starts
    float duration = 0;      // seconds of typing; also of talking unless talking is set
    // Faces started when the row begins (the listeners', sometimes the speaker's too).
    std::array<FaceCue, 2> atStart{};
    // Faces started afterDelay seconds after the typing starts.
    std::array<FaceCue, 2> afterLine{};
    float afterDelay = 0;
    // The level's own after-line step (a loop of faces, ...) runs at afterDelay as well.
    bool afterLineHook = false;

    // The rarer shapes of a row.
    float talking = 0;                   // talkingFace seconds when they differ from duration
    const char* secondVoice = nullptr;   // a second file, secondVoiceDelay after the first
    float secondVoiceDelay = 0;
    bool voiceAtRowStart = false;        // the voice starts with the row, before the bubble has grown
    std::optional<engine::Vec2> bubble;  // a bubble position of its own instead of the speaker's
    // When a line is spoken by two files: the words of each, for the voice build.
    const char* voiceWords = nullptr;
    const char* secondVoiceWords = nullptr;

    constexpr bool hasAfterLine() const { return afterLineHook || !afterLine[0].empty() || !afterLine[1].empty(); }

    constexpr ScriptRow start(FaceCue first, FaceCue second = {}) const
    {
        ScriptRow row = *this;
        row.atStart = {first, second};
        return row;
    }
    // Faces once the line has run out (as many seconds after the typing starts as it lasts).
    constexpr ScriptRow then(FaceCue first, FaceCue second = {}) const
    {
        ScriptRow row = *this;
        row.afterLine = {first, second};
        row.afterDelay = duration;
        return row;
    }
    // The level's own step once the line has run out.
    constexpr ScriptRow withOwnStep() const
    {
        ScriptRow row = *this;
        row.afterLineHook = true;
        row.afterDelay = duration;
        return row;
    }
    constexpr ScriptRow talkingFor(float seconds) const
    {
        ScriptRow row = *this;
        row.talking = seconds;
        return row;
    }
    // A line voiced by two files: the second starts delay seconds after the first; each
    // says its own part of the words.
    constexpr ScriptRow secondFile(const char* file, float delay, const char* firstWords,
                                   const char* secondWords) const
    {
        ScriptRow row = *this;
        row.secondVoice = file;
        row.secondVoiceDelay = delay;
        row.voiceWords = firstWords;
        row.secondVoiceWords = secondWords;
        return row;
    }
    constexpr ScriptRow voiceWithRow() const
    {
        ScriptRow row = *this;
        row.voiceAtRowStart = true;
        return row;
    }
    constexpr ScriptRow at(engine::Vec2 position) const
    {
        ScriptRow row = *this;
        row.bubble = position;
        return row;
    }
};

// A spoken row: the speaker, the words, the voice file and the seconds they take.
constexpr ScriptRow line(Who speaker, const char* text, const char* voice, float duration)
{
    ScriptRow row;
    row.speaker = speaker;
    row.text = text;
    row.voice = voice;
    row.duration = duration;
    return row;
}

constexpr ScriptRow rowOfKind(RowKind kind)
{
    ScriptRow row;
    row.kind = kind;
    return row;
}
// The last row of every script.
constexpr ScriptRow endingRow() { return rowOfKind(RowKind::Ending); }
// A row that runs the level's setAction instead of a line.
constexpr ScriptRow actionRow() { return rowOfKind(RowKind::Action); }

// Where the bubble stands when a character speaks.
struct SpeakerSpot {
    Who who = Who::Nobody;
    engine::Vec2 bubble;
};

}  // namespace game
