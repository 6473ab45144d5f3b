"""Voice lines: festival reads the words into labels, hts_engine speaks them with the
HMM voice cmu_us_slt_arctic_hts in each speaker's settings, fitted to the row's time."""

import array
import math
import os
import re
import statistics

from . import audio
from .audio import run
from .common import PIPELINE_VERSION, BuildError, Job, file_sha, sha, table_rows

HTS_VOICE = "/usr/share/festival/voices/us/cmu_us_slt_arctic_hts/hts/cmu_us_slt_arctic_hts.htsvoice"
FESTIVAL_VOICE = "voice_cmu_us_slt_arctic_hts"
PACKAGES = "festival, festvox-us-slt-hts and htsengine"
# The two programs, by name on PATH unless these variables name others.
FESTIVAL = os.environ.get("HEARTSTRINGS_FESTIVAL", "festival")
HTS_ENGINE = os.environ.get("HEARTSTRINGS_HTS_ENGINE", "hts_engine")

# Voices rebuild when the code that speaks, fits or levels them changes.
VOICE_VERSION = sha(file_sha(__file__), file_sha(audio.__file__))
# Silence kept around the words, so that no voice starts or stops on a cut.
PAD_BEFORE, PAD_AFTER = 0.02, 0.06
# A fitted voice ends this much before its limit, so that it never outlasts the typing.
FIT_MARGIN = 0.04
# A short row first takes time from the pauses between phrases, down to this share of
# them and never below the shortest pause; then the laughs speak faster (below), then
# the words, up to MAX_SPEEDUP of the speaker's own rate, past which they blur. Longer is
# reported.
PAUSE_SHARE, SHORTEST_PAUSE = 0.3, 0.04
MAX_SPEEDUP = 1.85
# A laugh or an interjection ("hahaha", "hmm") is no word to follow and may go quicker.
MAX_LAUGH_SPEEDUP = 2.4
# hts_engine's labels count in 100 ns and its frames are 5 ms.
UNITS, FRAME = 1e7, 50000


def read_seconds(field, where):
    try:
        seconds = float(field)
    except ValueError:
        seconds = -1.0
    if not seconds >= 0 or seconds == float("inf"):
        raise BuildError(f"{where}: seconds must be a number >= 0, not \"{field}\"")
    return seconds


def read_lines(path):
    """file<TAB>speaker<TAB>text[<TAB>seconds the voice must fit into, 0 for any]"""
    rows = []
    rel = os.path.basename(path)
    with open(path, encoding="utf-8") as f:
        for number_, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line:
                continue
            fields = line.split("\t")
            if len(fields) not in (3, 4) or not all(fields):
                raise BuildError(f"{rel}:{number_}: expected file<TAB>speaker<TAB>text[<TAB>seconds]")
            if not fields[0].endswith(".mp3"):
                raise BuildError(f"{rel}:{number_}: {fields[0]} is not an .mp3 name")
            seconds = read_seconds(fields[3], f"{rel}:{number_}") if len(fields) == 4 else 0.0
            rows.append((number_, *fields[:3], seconds))
    return rows


def speakers_path(src):
    return os.path.join(src, "voices", "speakers.tsv")


def lexicon_path(src):
    return os.path.join(src, "voices", "lexicon.tsv")


def number(field, where, low, high):
    try:
        value = float(field)
    except ValueError:
        value = math.nan
    if not low <= value <= high:
        raise BuildError(f"{where}: \"{field}\" is not a number from {low} to {high}")
    return value


def read_speakers(path):
    """speaker<TAB>half-tones<TAB>all-pass<TAB>rate<TAB>intonation"""
    speakers = {}
    what = "speaker<TAB>half-tones<TAB>all-pass<TAB>rate<TAB>intonation"
    for where, (name, tones, allpass, rate, intonation) in table_rows(path, 5, what):
        speakers[name] = {"tones": number(tones, where, -12, 12), "allpass": number(allpass, where, 0.3, 0.6),
                          "rate": number(rate, where, 0.5, 2.0), "intonation": number(intonation, where, 0.0, 2.0)}
    return speakers


def read_lexicon(path):
    """word<TAB>syllables, each phones then its stress, split by commas<TAB>scored (yes/no)
    -> {word: (festival pronunciation, scored)}"""
    lexicon = {}
    if not os.path.exists(path):
        return lexicon
    for where, (word, syllables, scored) in table_rows(path, 3, "word<TAB>syllables<TAB>scored"):
        parts = []
        for syllable in syllables.split(","):
            phones = syllable.split()
            if len(phones) < 2 or phones[-1] not in ("0", "1") or not all(re.fullmatch(r"[a-z]+", p) for p in phones[:-1]):
                raise BuildError(f"{where}: syllable \"{syllable.strip()}\" is not phones then a stress 0 or 1")
            parts.append(f"(({' '.join(phones[:-1])}) {phones[-1]})")
        if scored not in ("yes", "no"):
            raise BuildError(f"{where}: scored is yes or no, not \"{scored}\"")
        lexicon[word.lower()] = (f"({' '.join(parts)})", scored == "yes")
    return lexicon


def unscored(lexicon):
    return {word for word, (_, scored) in lexicon.items() if not scored}


def spoken(text):
    """The words as festival should read them. A phone number (digits and stars in groups
    split by dashes) is left unsaid: the chat shows it, half hidden, and read out it would
    not fit its row. Other digits are read one by one."""
    text = re.sub(r"\s*-?\s*[\d*]+(?:[-\u2013][\d*]+)+", "", text)
    text = re.sub(r"\d", lambda m: f" {m.group()} ", text)
    return re.sub(r"\s+", " ", text.replace("\u2019", "'").replace("\u2026", ".")).strip()


def text_words(text):
    return set(re.findall(r"[a-z']+", text.lower()))


def engine_key():
    return file_sha(HTS_VOICE) if os.path.exists(HTS_VOICE) else "no voice"


def voice_jobs(options):
    if not options.voices:
        return []
    rows = read_lines(options.voices)
    speakers = read_speakers(speakers_path(options.src))
    lexicon = read_lexicon(lexicon_path(options.src))
    engine = engine_key()
    free = unscored(lexicon)
    rel = os.path.basename(options.voices)
    jobs = []
    for number_, file, speaker, text, limit in rows:
        if speaker not in speakers:
            raise BuildError(f'{rel}:{number_}: unknown speaker "{speaker}" for "{file}" '
                             f"(known: {', '.join(sorted(speakers))})")
        words = spoken(text)
        entries = sorted((w, p, w in free) for w, (p, _) in lexicon.items() if w in text_words(words))
        params = dict(speakers[speaker], seconds=limit, speaker=speaker)
        key = sha(PIPELINE_VERSION, VOICE_VERSION, engine, audio.LAME_ARGS["voice"], audio.LOUDNESS["voice"],
                  sorted(params.items()), entries, words)
        jobs.append(Job(file, "voice", f"{rel}:{number_}", key, "voice", text,
                        dict(params, words=words, entries=entries, free=free)))
    return jobs


def check_engine():
    missing = audio.missing_tools(FESTIVAL, HTS_ENGINE)
    if not os.path.exists(HTS_VOICE):
        missing.append(HTS_VOICE)
    if missing:
        raise BuildError(f"cannot speak the voices: {', '.join(missing)} missing "
                         f"(install {PACKAGES}, listed in tools/packages.txt)")


# Writes the word each segment of an utterance belongs to, one a line ("-" for a pause).
SEGMENT_WORDS = """(define (segment_words utt file)
  (let ((fd (fopen file "w")))
    (mapcar (lambda (seg)
              (let ((syl (item.relation.parent seg 'SylStructure)))
                (format fd "%s\\n" (if syl (item.name (item.relation.parent syl 'SylStructure)) "-"))))
            (utt.relation.items utt 'Segment))
    (fclose fd)))"""


def scheme_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def write_labels(jobs, tmp):
    """One festival run writes the labels of every voice to build: base + ".lab"."""
    check_engine()
    lines = [f"({FESTIVAL_VOICE})", SEGMENT_WORDS]
    entries = sorted({e for job in jobs for e in job.extra["entries"]})
    for word, pronunciation, _ in entries:
        lines.append(f"(lex.add.entry '({scheme_string(word)} n {pronunciation}))")
    for job in jobs:
        base = voice_base(job, tmp)
        lines.append(f"(set! utt (utt.synth (eval (list 'Utterance 'Text {scheme_string(job.extra['words'])}))))")
        lines.append(f"(hts_dump_feats utt hts_feats_list {scheme_string(base + '.lab')})")
        lines.append(f"(segment_words utt {scheme_string(base + '.words')})")
    script = os.path.join(tmp, "labels.scm")
    with open(script, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    output = run([FESTIVAL, "-b", script])
    missing = [job.name for job in jobs if not os.path.exists(voice_base(job, tmp) + ".lab")]
    if missing:
        raise BuildError(f"festival wrote no labels for {', '.join(missing)}: {output.strip()}")


def voice_base(job, tmp):
    return os.path.join(tmp, "v" + sha(job.name)[:16])


def read_label(path):
    """[(start, end, label)] in 100 ns units."""
    segments = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            start, end, label = line.split(None, 2)
            segments.append((int(start), int(end), label.strip()))
    return segments


def phone(label):
    return label.split("-", 1)[1].split("+", 1)[0]


def hts(p, label, base, extra=()):
    run([HTS_ENGINE, "-m", HTS_VOICE, "-fm", f"{p['tones']:g}", "-a", f"{p['allpass']:g}",
         "-jf", f"{p['intonation']:g}", *extra, "-od", base + ".dur", "-of", base + ".lf0",
         "-ow", base + ".wav", label])
    return read_label(base + ".dur")


def words_span(segments):
    """Start and end of the speech: the label's first and last pauses are silence."""
    first = 1 if phone(segments[0][2]) == "pau" else 0
    last = len(segments) - 1 if phone(segments[-1][2]) == "pau" else len(segments)
    return first, last


def segment_kinds(segments, words, free):
    """"pause", "laugh" (a word left out of the word count) or "word" for each segment."""
    kinds = []
    for (_, _, label), word in zip(segments, words):
        if phone(label) == "pau":
            kinds.append("pause")
        else:
            kinds.append("laugh" if word.lower() in free else "word")
    return kinds


def shortest_pause(length):
    return min(length, max(PAUSE_SHARE * length, SHORTEST_PAUSE * UNITS))


def fitted_durations(segments, kinds, first, last, budget):
    """Durations of the segments that make the words last at most budget, and the speed-up
    of the words (1 when the pauses alone gave enough)."""
    inner = range(first, last)
    length = [e - s for s, e, _ in segments]
    pauses = sum(length[i] for i in inner if kinds[i] == "pause")
    shortest = sum(shortest_pause(length[i]) for i in inner if kinds[i] == "pause")
    words = sum(length[i] for i in inner if kinds[i] == "word")
    laughs = sum(length[i] for i in inner if kinds[i] == "laugh")
    pause_share, speedup, laugh = 1.0, 1.0, 1.0
    if words + laughs + shortest >= budget:
        pause_share = 0.0
        # A laugh gives its time before the words do: they carry the line, and a word sped
        # up past a little blurs (a short "Then. Hahaha." is heard as "bend over").
        if laughs:
            room = budget - shortest - words
            laugh = MAX_LAUGH_SPEEDUP if room * MAX_LAUGH_SPEEDUP <= laughs else max(1.0, laughs / room)
        room = budget - shortest - laughs / laugh
        if words:
            speedup = MAX_SPEEDUP if room * MAX_SPEEDUP <= words else max(1.0, words / room)
    elif pauses:
        pause_share = (budget - words - laughs - shortest) / (pauses - shortest)
    # Whole frames, rounded where the segments meet so that the errors do not add up.
    durations, exact, done = [], 0.0, 0
    for i, kind in enumerate(kinds):
        d = length[i]
        if first <= i < last:
            if kind == "pause":
                d = shortest_pause(d) + pause_share * (d - shortest_pause(d))
            else:
                d = d / (speedup if kind == "word" else laugh)
        exact += d
        end = max(done + FRAME, round(exact / FRAME) * FRAME)
        durations.append(end - done)
        done = end
    return durations, speedup


def write_timed_label(segments, durations, path):
    t = 0
    with open(path, "w", encoding="utf-8") as f:
        for (_, _, label), length in zip(segments, durations):
            f.write(f"{t} {t + length} {label}\n")
            t += length


def median_pitch(base):
    values = array.array("f")
    with open(base + ".lf0", "rb") as f:
        values.frombytes(f.read())
    voiced = [math.exp(v) for v in values if v > -1e9]
    return statistics.median(voiced) if voiced else 0.0


def speak(job, target, tmp):
    """Builds the voice into target; returns its report entry."""
    p = job.extra
    base = voice_base(job, tmp)
    segments = hts(p, base + ".lab", base, ["-r", f"{p['rate']:g}"])
    first, last = words_span(segments)
    natural = (segments[last - 1][1] - segments[first][0]) / UNITS
    limit = p["seconds"]
    budget = (limit - FIT_MARGIN - PAD_BEFORE - PAD_AFTER) * UNITS
    speedup = 1.0
    if limit and natural * UNITS > budget:
        with open(base + ".words", encoding="utf-8") as f:
            owners = f.read().split("\n")
        kinds = segment_kinds(segments, owners, p["free"])
        durations, speedup = fitted_durations(segments, kinds, first, last, budget)
        write_timed_label(segments, durations, base + ".fit")
        segments = hts(p, base + ".fit", base, ["-vp"])
    start = segments[first][0] / UNITS - PAD_BEFORE
    end = segments[last - 1][1] / UNITS + PAD_AFTER
    words = base + "_words.wav"
    run(["sox", "-R", base + ".wav", "-e", "floating-point", "-b", "32", words,
         "trim", f"{max(0.0, start):.5f}", f"={end:.5f}", "highpass", "70",
         "rate", "-v", str(audio.SAMPLE_RATE)])
    audio.encode_levelled(words, target, "voice", base)
    seconds = end - max(0.0, start)
    entry = {"speaker": p["speaker"], "seconds": round(seconds, 3), "limit": limit,
             "natural": round(natural + PAD_BEFORE + PAD_AFTER, 3), "speedup": round(speedup, 3),
             "pitch": round(median_pitch(base), 1)}
    if limit and seconds > limit:
        job.warning = (f"too long for its row: {seconds:.2f} s for {limit:.2f} s "
                       f"({seconds - limit:.2f} s over) even at {speedup:.2f}x")
    return entry
