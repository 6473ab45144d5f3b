/*
 * Turns the tab-separated report into rows keyed by column name, and gives the tests number and
 * median helpers for the fields, which stay text until asked for. The first line that is neither
 * empty nor a # comment names the columns; each later one becomes a row.
 */
#include "assets/AudioReport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace assets_test {

namespace {

std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    std::string field;
    while (std::getline(in, field, '\t')) fields.push_back(field);
    // getline yields nothing after a final tab, so the empty last field is added here: "a\tb\t"
    // gives three fields, not two.
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    return fields;
}

}  // namespace

std::string AudioReport::pathFor(const std::string& assetDir) { return assetDir + "/../audio-report.tsv"; }

AudioReport AudioReport::read(const std::string& path) {
    AudioReport report;
    std::ifstream in(path);
    std::string line;
    std::vector<std::string> columns;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> fields = split(line);
        if (columns.empty()) {
            columns = fields;
            continue;
        }
        Row row;
        // A short line leaves its last columns out of the map, where at() throws but number()
        // falls back; surplus fields are dropped.
        for (std::size_t i = 0; i < columns.size() && i < fields.size(); ++i) row[columns[i]] = fields[i];
        report.rows_.push_back(std::move(row));
    }
    return report;
}

double AudioReport::number(const Row& row, const std::string& column, double fallback) {
    const auto it = row.find(column);
    if (it == row.end() || it->second.empty()) return fallback;
    char* end = nullptr;
    const double value = std::strtod(it->second.c_str(), &end);
    // The whole field must parse: "12.5" gives 12.5, "12.5 dB" the fallback.
    return end && *end == '\0' ? value : fallback;
}

double AudioReport::median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // An even count averages the middle pair: 1, 2, 4, 9 gives 3.
    return n == 0 ? NAN : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace assets_test
