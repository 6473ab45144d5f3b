"""Word error rate of a transcript against the line it should be, in two figures:

- strict: both sides in lower case without punctuation, nothing else changed;
- normalised: besides, short forms written out, the recogniser's spellings ("math",
  "okay"), digits as words and homophones made one, since no listener hears those apart.

Only non-words (a laugh, "hmm", "oya") are left out of the count; each may stand for at
most one heard word, so that nothing heard around it goes free."""

import re

# Short forms the recogniser writes out (or the other way round); both sides are scored
# in their long form so that "let's" and "let us" count as the same words.
CONTRACTIONS = {
    "let's": "let us", "don't": "do not", "that's": "that is", "it's": "it is",
    "i'm": "i am", "can't": "can not", "cannot": "can not", "won't": "will not",
    "what's": "what is", "he's": "he is", "she's": "she is", "you're": "you are",
    "we're": "we are", "they're": "they are", "i'll": "i will", "we'll": "we will",
    "you'll": "you will", "i'd": "i would", "isn't": "is not", "didn't": "did not",
    "gonna": "going to", "wanna": "want to",
}
# The recogniser's spelling of a word the game spells otherwise (it knows only the
# American "math", writes compounds apart).
SPELLINGS = {
    "maths": "math", "ok": "okay", "o.k.": "okay", "yeh": "yeah", "ya": "yeah", "yah": "yeah", "maybe": "may be",
    "anytime": "any time", "heartstrings": "heart strings",
}
# Words no recogniser can tell apart by their sound.
HOMOPHONES = {"two": "to", "too": "to", "write": "right", "four": "for", "won": "one",
              "knew": "new", "know": "no", "their": "there", "hour": "our", "buy": "by",
              "bye": "by", "see": "sea", "deer": "dear", "here": "hear", "whole": "hole"}
DIGITS = ("zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine")
# A laugh is as many "ha"s as it is written with.
LAUGH = re.compile(r"(?:ha){2,}")


def strict_words(text):
    """Lower case, punctuation gone (an apostrophe inside a word stays)."""
    text = text.lower().replace("\u2019", "'")
    return [w.strip("'") for w in re.findall(r"[a-z0-9']+", text) if w.strip("'")]


def words(text):
    """The normalised words: digits spelled out, short forms long, one spelling, one word
    per homophone, a laugh split into its "ha"s."""
    text = text.lower().replace("\u2019", "'")
    text = re.sub(r"\d", lambda m: f" {DIGITS[int(m.group())]} ", text)
    out = []
    for word in re.findall(r"[a-z][a-z'.]*", text):
        if word not in CONTRACTIONS and word not in SPELLINGS:
            word = word.strip("'.")
        word = SPELLINGS.get(word, word)
        if LAUGH.fullmatch(word):
            out.extend(["ha"] * (len(word) // 2))
        else:
            out.extend(CONTRACTIONS.get(word, word).split())
    return [HOMOPHONES.get(w, w) for w in out if w]


def unscored_words(unscored):
    """The non-words as the normalised count sees them (a laugh's "ha"s)."""
    return {w for word in unscored for w in words(word)} | set(unscored)


def distance(ref, hyp, unscored):
    """(errors, scored words): a word in `unscored` matches nothing or one heard word at no
    cost and is not counted."""
    inf = float("inf")
    # cost[i][j]: fewest errors turning ref[:i] into hyp[:j].
    cost = [[inf] * (len(hyp) + 1) for _ in range(len(ref) + 1)]
    cost[0] = list(range(len(hyp) + 1))
    for i in range(1, len(ref) + 1):
        free = ref[i - 1] in unscored
        miss = 0 if free else 1
        for j in range(len(hyp) + 1):
            best = cost[i - 1][j] + miss
            if j:
                same = free or ref[i - 1] == hyp[j - 1]
                best = min(best, cost[i - 1][j - 1] + (0 if same else 1), cost[i][j - 1] + 1)
            cost[i][j] = best
    return cost[len(ref)][len(hyp)], sum(1 for w in ref if w not in unscored)


def errors(reference, heard, unscored):
    """(errors, scored words), normalised."""
    return distance(words(reference), words(heard), unscored_words(unscored))


def strict_errors(reference, heard, unscored):
    """(errors, scored words), case and punctuation only."""
    return distance(strict_words(reference), strict_words(heard), set(unscored))
