"""Word error rate of a transcript against the line it should be."""

import re

# Short forms the recogniser writes out (or the other way round); both sides are scored
# in their long form so that "let's" and "let us" count as the same words.
CONTRACTIONS = {
    "let's": "let us", "don't": "do not", "that's": "that is", "it's": "it is",
    "i'm": "i am", "can't": "can not", "cannot": "can not", "won't": "will not",
    "what's": "what is", "he's": "he is", "she's": "she is", "you're": "you are",
    "we're": "we are", "they're": "they are", "i'll": "i will", "we'll": "we will",
    "you'll": "you will", "i'd": "i would", "isn't": "is not", "didn't": "did not",
    "maths": "math",  # the recogniser knows only the American word
    "ok": "okay", "o.k.": "okay", "maybe": "may be", "anytime": "any time", "heartstrings": "heart strings", "gonna": "going to", "wanna": "want to",
}
# Words no recogniser can tell apart by their sound.
HOMOPHONES = {"two": "to", "too": "to", "write": "right", "four": "for", "won": "one"}
DIGITS = ("zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine")


def words(text):
    """Lower-case words without punctuation, digits spelled out, short forms long."""
    text = text.lower().replace("\u2019", "'")
    text = re.sub(r"\d", lambda m: f" {DIGITS[int(m.group())]} ", text)
    out = []
    for word in re.findall(r"[a-z][a-z'.]*", text):
        word = word.strip("'.") if word not in CONTRACTIONS else word
        out.extend(CONTRACTIONS.get(word, word).split())
    return [HOMOPHONES.get(w, w) for w in out if w]


def errors(reference, heard, unscored):
    """(errors, scored words). A word in `unscored` (a laugh, a "hmm") matches whatever the
    recogniser made of it, nothing or several words, at no cost, and is not counted."""
    ref = words(reference)
    hyp = words(heard)
    inf = float("inf")
    # cost[i][j]: fewest errors turning ref[:i] into hyp[:j].
    cost = [[inf] * (len(hyp) + 1) for _ in range(len(ref) + 1)]
    cost[0] = list(range(len(hyp) + 1))
    for i in range(1, len(ref) + 1):
        free = ref[i - 1] in unscored
        for j in range(len(hyp) + 1):
            if free:
                best = cost[i - 1][j]
                if j:
                    best = min(best, cost[i - 1][j - 1], cost[i][j - 1])
            else:
                best = cost[i - 1][j] + 1
                if j:
                    same = ref[i - 1] == hyp[j - 1]
                    best = min(best, cost[i - 1][j - 1] + (0 if same else 1), cost[i][j - 1] + 1)
            cost[i][j] = best
    return cost[len(ref)][len(hyp)], sum(1 for w in ref if w not in unscored)
