#include "game/story/StoryVoiceLines.h"

#include <set>
#include <string>

#include "game/story/StoryScripts.h"

namespace game {

std::vector<VoiceLine> storyVoiceLines()
{
    // A file spoken in several rows (the same short answer) is made once.
    std::vector<VoiceLine> lines;
    std::set<std::string> seen;
    auto add = [&](const char* file, Who speaker, const char* words) {
        if (!file || !*file || !seen.insert(file).second) return;
        lines.push_back({file, speakerName(speaker), words});
    };
    for (const LevelScript& script : spokenScripts()) {
        for (const ScriptRow& row : script.rows) {
            if (row.kind != RowKind::Line) continue;
            add(row.voice, row.speaker, row.voiceWords ? row.voiceWords : row.text);
            add(row.secondVoice, row.speaker, row.secondVoiceWords ? row.secondVoiceWords : row.text);
        }
    }
    return lines;
}

}  // namespace game
