#pragma once

#include <map>
#include <string>
#include <vector>

namespace assets_test {

// audio-report.tsv, which the asset build writes beside the asset folder: one row per
// sound (loudness, true peak) and voice (fit in its row, pitch, what the recogniser
// heard and its word errors), under a header line naming the columns.
class AudioReport {
public:
    using Row = std::map<std::string, std::string>;

    // Empty when the file is missing.
    static AudioReport read(const std::string& path);
    // The report of the built asset directory.
    static std::string pathFor(const std::string& assetDir);

    const std::vector<Row>& rows() const { return rows_; }
    // A row's field as a number; `fallback` when it is empty or missing.
    static double number(const Row& row, const std::string& column, double fallback = 0);
    // The median of a column's numbers (NaN for none), as the report gives its speakers'.
    static double median(std::vector<double> values);

private:
    std::vector<Row> rows_;
};

}  // namespace assets_test
