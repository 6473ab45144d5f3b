// The asset build's word score (tools/assets/assetlib/wer.py), run by the build's own
// Python on a table of lines and what a recogniser might have heard in them.

#include "assets/BuildPython.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace assets_test {
namespace {

// The word counts leave out the non-words in kUnscored, and the errors can exceed them: "Oya!!!"
// has no scored word, yet hearing two words for it is 1 error.
struct Case {
    const char* what;
    const char* line;
    const char* heard;
    int errors, words;              // normalised
    int strictErrors, strictWords;  // case and punctuation only
};

// The lexicon's non-words; everything else is scored.
constexpr const char* kUnscored = "hmm hahaha hihi oya";

// The case with short forms shows the two scores apart. Strictly, its line has 7 words and 5
// errors: let's heard as let, an added us, maths as math, 2 as to, and too as to. Normalised,
// let's counts as two words, which gives 8, and the differences vanish.
const Case kCases[] = {
    {"a word beside an interjection is not free", "Aha! This is too much.", "ah on this is too much", 2, 5, 2, 5},
    {"a non-word may be heard as one word", "Hmm! He is so cute.", "and he is so cute", 0, 4, 0, 4},
    {"but not as two", "Hmm! He is so cute.", "um and he is so cute", 1, 4, 1, 4},
    {"or as two where it is one", "Oya!!!", "oh yes", 1, 0, 1, 0},
    {"a laugh is its ha's when normalised", "Then. Hahaha.", "then ha ha", 0, 1, 1, 1},
    {"a laugh heard as nothing", "Then. Hahaha.", "then", 0, 1, 0, 1},
    {"short forms, spellings, digits and homophones", "Let\u2019s do Maths, 2 of us too.",
     "let us do math to of us to", 0, 8, 5, 7},
    {"the recogniser's spelling of ya", "Ya! I saw him first.", "yeah i saw him first", 0, 5, 1, 5},
    {"a real mishearing counts in both", "Hey dear, what is the next lecture?", "hey dear what is the next letter", 1,
     7, 1, 7},
};

TEST(WordScoreTest, ScoresStrictlyAndNormalisedWithOnlyNonWordsFree) {
    std::string cases;
    for (const Case& c : kCases) cases += std::string(c.line) + "\t" + c.heard + "\n";
    constexpr const char* kScript =
        "from assetlib import wer\n"
        "free = set(open(sys.argv[2]).read().split())\n"
        "for row in open(sys.argv[1], encoding='utf-8'):\n"
        "    line, heard = row.rstrip('\\n').split('\\t')\n"
        "    print(*wer.errors(line, heard, free), *wer.strict_errors(line, heard, free))\n";
    std::istringstream out(BuildPython::run(kScript, {{"cases.tsv", cases}, {"unscored.txt", kUnscored}}));
    for (const Case& c : kCases) {
        // No case expects -1. Once a read fails, the later reads leave these values as they are,
        // so output that ends early or turns into an error message fails the rows that follow.
        int errors = -1, words = -1, strictErrors = -1, strictWords = -1;
        out >> errors >> words >> strictErrors >> strictWords;
        EXPECT_EQ(errors, c.errors) << c.what;
        EXPECT_EQ(words, c.words) << c.what;
        EXPECT_EQ(strictErrors, c.strictErrors) << c.what;
        EXPECT_EQ(strictWords, c.strictWords) << c.what;
    }
}

}  // namespace
}  // namespace assets_test
