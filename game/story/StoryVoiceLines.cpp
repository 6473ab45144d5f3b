#include "game/story/StoryVoiceLines.h"

#include <map>
#include <string>

#include "game/story/StoryScripts.h"

namespace game {

namespace {

// The bubble grows this long before the typing starts; a voice played with the row
// itself has that much more time.
constexpr float kBubbleGrowSeconds = 0.5f;

// The seconds the row's first file may last: up to the second file when there is one,
// else as long as the line is typed.
float firstVoiceSeconds(const ScriptRow& row)
{
    if (row.secondVoice) return row.secondVoiceDelay;
    return row.duration + (row.voiceAtRowStart ? kBubbleGrowSeconds : 0.0f);
}

// The second file has what is left of the typing once it starts.
float secondVoiceSeconds(const ScriptRow& row) { return row.duration - row.secondVoiceDelay; }

}  // namespace

std::vector<VoiceLine> storyVoiceLines()
{
    // A file spoken in several rows (the same short answer) is made once, short enough
    // for the tightest of them.
    std::vector<VoiceLine> lines;
    std::map<std::string, std::size_t> seen;
    auto add = [&](const char* file, Who speaker, const char* words, float seconds) {
        if (!file || !*file) return;
        const auto [at, isNew] = seen.try_emplace(file, lines.size());
        if (isNew) {
            lines.push_back({file, speakerName(speaker), words, seconds});
            return;
        }
        float& limit = lines[at->second].seconds;
        if (seconds > 0 && (limit == 0 || seconds < limit)) limit = seconds;
    };
    for (const LevelScript& script : spokenScripts()) {
        for (const ScriptRow& row : script.rows) {
            if (row.kind != RowKind::Line) continue;
            add(row.voice, row.speaker, row.voiceWords ? row.voiceWords : row.text, firstVoiceSeconds(row));
            if (row.secondVoice)
                add(row.secondVoice, row.speaker, row.secondVoiceWords ? row.secondVoiceWords : row.text,
                    secondVoiceSeconds(row));
        }
    }
    return lines;
}

}  // namespace game
