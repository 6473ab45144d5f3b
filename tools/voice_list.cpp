// Prints every voice file of the game as "file<TAB>speaker<TAB>text<TAB>seconds",
// the input of the asset build's speech step; seconds is the time the voice must
// fit into (0: any length). With a file argument it writes that file instead
// (left untouched when its content is already right). The script tables stay the
// only source of the words and the times.

#include "game/shell/VoiceCatalog.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

bool fitsTsv(const std::string& field) {
    return field.find_first_of("\t\n\r") == std::string::npos;
}

// Milliseconds are plenty and keep the table, and so the build, the same on every machine.
std::string secondsField(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds > 0 ? double(seconds) : 0.0);
    return text;
}

bool writeIfChanged(const std::string& path, const std::string& text) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream old;
    old << in.rdbuf();
    if (in && old.str() == text) return true;
    const std::string tmp = path + ".tmp";
    std::ofstream out(tmp, std::ios::binary);
    out << text;
    out.close();
    return out && std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    int status = 0;
    std::ostringstream table;
    for (const game::VoiceLine& line : game::voiceCatalog()) {
        if (!fitsTsv(line.file) || !fitsTsv(line.speaker) || !fitsTsv(line.text)) {
            std::cerr << "voice_list: " << line.file << ": a tab or line break in a field\n";
            status = 1;
            continue;
        }
        table << line.file << '\t' << line.speaker << '\t' << line.text << '\t' << secondsField(line.seconds)
              << '\n';
    }
    if (argc > 1) {
        if (!writeIfChanged(argv[1], table.str())) {
            std::cerr << "voice_list: cannot write " << argv[1] << "\n";
            return 1;
        }
        return status;
    }
    std::cout << table.str();
    return std::cout.good() ? status : 1;
}
