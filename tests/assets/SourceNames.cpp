/*
 * Finds the asset names written in C++ sources by scanning text line by line, without parsing the
 * language. literalNames gathers and sorts the files, scanLine picks the string literals with a
 * packaged extension, and the caller then uses isFormat and expandFormat to turn printf patterns
 * into concrete names. The ranges of those patterns cannot be read from the source, so they are
 * kept by hand in kFamilies, and a new numbered family needs a row there.
 */
#include "assets/SourceNames.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace assets_test {

namespace {

namespace fs = std::filesystem;

bool packagedExtension(const std::string& s) {
    for (const char* ext : {".png", ".mp3", ".plist", ".ttf"}) {
        const std::string e(ext);
        if (s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0) return true;
    }
    return false;
}

bool cppSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".cpp" || ext == ".h";
}

// Collects the string literals of one line; char literals are skipped so
// that '"' does not open a string.
void scanLine(const std::string& line, const std::string& where, std::vector<SourceName>& out) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Tested only outside literals, because the loop below consumes a string whole; "//"
        // inside a string does not end the scan.
        if (line.compare(i, 2, "//") == 0) return;
        if (line[i] == '\'') {
            i = line.find('\'', i + 1 + (i + 1 < line.size() && line[i + 1] == '\\' ? 1 : 0));
            if (i == std::string::npos) return;
            continue;
        }
        if (line[i] != '"') continue;
        const std::size_t before = line.find_last_not_of(" \t", i == 0 ? 0 : i - 1);
        // The last non-blank character before the quote decides: in p + "Face.png" it is '+', so
        // the literal is only the tail of a name.
        const bool appended = i > 0 && before != std::string::npos && line[before] == '+';
        std::string text;
        for (++i; i < line.size() && line[i] != '"'; ++i) {
            // Steps over the backslash and keeps the character after it, so an escaped quote does
            // not end the literal.
            if (line[i] == '\\' && i + 1 < line.size()) ++i;
            text += line[i];
        }
        // front() is reached only after the extension test, which guarantees at least four
        // characters.
        if (packagedExtension(text)) out.push_back({text, where, appended || text.front() == '_'});
    }
}

// A family of file names made with one printf conversion, and its range.
// The pattern is a glob ('*' any run, '?' one character) over the format.
struct Family {
    const char* pattern;
    int first;
    int last;
};

// The first matching row wins, so a narrower pattern must stand before a wider one. Patterns are
// written with %d even where the source uses %u, and each must contain it, since expandFormat
// replaces that very text.
constexpr Family kFamilies[] = {
    {"Level_%d.png", 1, 10},
    {"setting_Sound_%d.png", 0, 1},
    {"Velmora %d.mp3", 1, 3},
    {"L7_HeadLightPart_%d.png", 1, 7},
    // Puppet parts: one image set per outfit or head drawing.
    {"Boy_%d_*.png", 1, 2},
    {"Girl?_%d_*.png", 1, 2},
};

bool globMatch(const char* p, const char* s) {
    if (*p == '\0') return *s == '\0';
    // A star first tries to match nothing, then takes one character and tries again, so
    // "Boy_%d_*.png" finds the "Leg_R_1" in the middle.
    if (*p == '*') return globMatch(p + 1, s) || (*s != '\0' && globMatch(p, s + 1));
    return *s != '\0' && (*p == '?' || *p == *s) && globMatch(p + 1, s + 1);
}

// "%u" and "%d" print the same numbers here.
std::string withSignedConversion(std::string format) {
    // The replacement has the same length, and searching again from i moves on because that place
    // now reads "%d".
    for (std::size_t i = format.find("%u"); i != std::string::npos; i = format.find("%u", i)) format[i + 1] = 'd';
    return format;
}

}  // namespace

std::vector<SourceName> literalNames(const std::string& root, const std::vector<std::string>& folders) {
    std::vector<fs::path> files;
    for (const std::string& folder : folders) {
        const fs::path dir = fs::path(root) / folder;
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_regular_file() && cppSource(entry.path())) files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes the first place reported for a name the same
    // on each machine.
    std::sort(files.begin(), files.end());
    std::vector<SourceName> names;
    for (const fs::path& file : files) {
        std::ifstream in(file);
        std::string line;
        const std::string rel = fs::relative(file, root).string();
        for (int number = 1; std::getline(in, line); ++number)
            scanLine(line, rel + ":" + std::to_string(number), names);
    }
    return names;
}

bool isFormat(const std::string& name) {
    // Accepts digits and one 'l' between the percent sign and d, u or s: "%06ld" passes, while the
    // percent sign in "100%.png" does not count.
    for (std::size_t i = name.find('%'); i != std::string::npos; i = name.find('%', i + 1)) {
        std::size_t j = i + 1;
        while (j < name.size() && std::isdigit(static_cast<unsigned char>(name[j]))) ++j;
        if (j < name.size() && name[j] == 'l') ++j;
        if (j < name.size() && (name[j] == 'd' || name[j] == 'u' || name[j] == 's')) return true;
    }
    return false;
}

std::vector<std::string> expandFormat(const std::string& format) {
    const std::string normalised = withSignedConversion(format);
    for (const Family& family : kFamilies) {
        if (!globMatch(family.pattern, normalised.c_str())) continue;
        // Only the first %d is replaced: "Level_%d.png" splits into "Level_" and ".png", with 1 to
        // 10 put between them.
        const std::size_t at = normalised.find("%d");
        std::vector<std::string> names;
        for (int n = family.first; n <= family.last; ++n)
            names.push_back(normalised.substr(0, at) + std::to_string(n) + normalised.substr(at + 2));
        return names;
    }
    return {};
}

}  // namespace assets_test
