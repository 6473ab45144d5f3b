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
# (The measures need numpy, imported only when a voice is built.)
VOICE_VERSION = sha(file_sha(__file__), file_sha(audio.__file__),
                    file_sha(os.path.join(os.path.dirname(__file__), "voiceprint.py")))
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
# A laugh or an interjection ("hahaha", "hmm") is no word to follow and may go a little
# quicker; past that its "ha"s run into one "huh", so a laugh in a short row loses its last
# syllables instead, down to LAUGH_SYLLABLES, and only then goes up to LAST_LAUGH_SPEEDUP.
MAX_LAUGH_SPEEDUP, LAST_LAUGH_SPEEDUP = 1.4, 2.4
LAUGH_SYLLABLES = 2
# hts_engine's labels count in 100 ns and its frames are 5 ms: 160 samples at 32 kHz.
UNITS, FRAME = 1e7, 50000
VOICE_FRAME = 160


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


SPEAKER_COLUMNS = "speaker<TAB>half-tones<TAB>all-pass<TAB>tract<TAB>rate<TAB>intonation<TAB>breath<TAB>treble"


def read_speakers(path):
    """SPEAKER_COLUMNS, as speakers.tsv explains them."""
    speakers = {}
    for where, (name, tones, allpass, tract, rate, intonation, breath, treble) in \
            table_rows(path, 8, SPEAKER_COLUMNS):
        speakers[name] = {"tones": number(tones, where, -12, 12), "allpass": number(allpass, where, 0.3, 0.7),
                          "tract": number(tract, where, 0.7, 1.3),
                          "rate": number(rate, where, 0.5, 2.0), "intonation": number(intonation, where, 0.0, 2.0),
                          "breath": number(breath, where, 0.0, 1.0),
                          "treble": number(treble, where, -12, 12)}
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
    from . import voiceprint  # noqa: F401 (stops the build here when numpy is missing)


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


def tract_frame(p):
    """(samples per frame, the exact tract share those give)."""
    period = max(1, round(VOICE_FRAME * p["tract"]))
    return period, period / VOICE_FRAME


def hts(p, label, base, extra=()):
    # The voice is played back `tract` times as fast afterwards (see speak): it is made
    # that much higher here, and its frames that much shorter, so that only its formants
    # move. Its times are then in samples at 32 kHz, `tract` times the final ones.
    period, tract = tract_frame(p)
    tones = p["tones"] - 12 * math.log2(tract)
    run([HTS_ENGINE, "-m", HTS_VOICE, "-p", str(period), "-fm", f"{tones:.4f}", "-a", f"{p['allpass']:g}",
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


def fitted_durations(segments, kinds, first, last, budget, frame=FRAME, laugh_speedup=MAX_LAUGH_SPEEDUP):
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
            laugh = laugh_speedup if room * laugh_speedup <= laughs else max(1.0, laughs / room)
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
        end = max(done + frame, round(exact / frame) * frame)
        durations.append(end - done)
        done = end
    return durations, speedup


def without_a_laugh_syllable(segments, kinds, owners):
    """(segments, kinds, owners) without the last syllable (from its "hh") of the first
    laugh that has more than LAUGH_SYLLABLES; None when none has."""
    i = 0
    while i < len(segments):
        if kinds[i] != "laugh":
            i += 1
            continue
        j = i
        while j < len(segments) and kinds[j] == "laugh" and owners[j] == owners[i]:
            j += 1
        starts = [k for k in range(i, j) if phone(segments[k][2]) == "hh"]
        if len(starts) > LAUGH_SYLLABLES:
            cut = slice(starts[-1], j)
            return tuple(x[:cut.start] + x[cut.stop:] for x in (segments, kinds, owners))
        i = j
    return None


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


def breathe(base, share, name, frame):
    """base.wav with the buzz of its pulses softened into base_breath.wav: `share` of the
    high band of its voiced frames becomes noise (seeded by the file's name)."""
    from . import voiceprint
    rate, samples = voiceprint.read_wav(base + ".wav")
    pitch = voiceprint.read_lf0(base + ".lf0")
    seed = int(sha(name)[:8], 16)
    voiceprint.write_wav(base + "_breath.wav", rate, voiceprint.unbuzz(samples, rate, pitch, frame, share, seed))


def print_of(base, words, start, tract):
    """The timbre, formants and buzz of the voice as built (before levelling, which only
    scales it)."""
    from . import voiceprint
    probe = base + "_print.wav"
    run(["sox", "-R", words, "-b", "16", "-r", str(voiceprint.RATE), probe, "gain", "-n", "-3"])
    measured = voiceprint.measure(probe, base + ".lf0", start, tract)
    os.remove(probe)
    return measured


def speak(job, target, tmp):
    """Builds the voice into target; returns its report entry."""
    p = job.extra
    base = voice_base(job, tmp)
    # A longer vocal tract is the same voice played slower (every formant lower by the
    # same share): hts_engine speaks at 1/tract times the pitch in frames of tract times
    # the samples, sox plays it back at tract times the speed; the times here are
    # hts_engine's until the end.
    tract = tract_frame(p)[1]
    segments = hts(p, base + ".lab", base, ["-r", f"{p['rate']:g}"])
    first, last = words_span(segments)
    natural = (segments[last - 1][1] - segments[first][0]) / UNITS / tract
    limit = p["seconds"]
    budget = (limit - FIT_MARGIN - PAD_BEFORE - PAD_AFTER) * UNITS * tract
    speedup = 1.0
    if limit and natural * UNITS > budget:
        with open(base + ".words", encoding="utf-8") as f:
            owners = f.read().split("\n")
        kinds = segment_kinds(segments, owners, p["free"])
        durations, speedup = fitted_durations(segments, kinds, first, last, budget, FRAME * tract)
        while sum(durations[first:last]) > budget + FRAME * tract:
            shorter = without_a_laugh_syllable(segments, kinds, owners)
            if not shorter:
                durations, speedup = fitted_durations(segments, kinds, first, last, budget, FRAME * tract,
                                                      LAST_LAUGH_SPEEDUP)
                break
            segments, kinds, owners = shorter
            last = words_span(segments)[1]
            durations, speedup = fitted_durations(segments, kinds, first, last, budget, FRAME * tract)
        write_timed_label(segments, durations, base + ".fit")
        segments = hts(p, base + ".fit", base, ["-vp"])
    start = max(0.0, segments[first][0] / UNITS - PAD_BEFORE * tract)
    end = segments[last - 1][1] / UNITS + PAD_AFTER * tract
    breathe(base, p["breath"], job.name, tract_frame(p)[0])
    words = base + "_words.wav"
    run(["sox", "-R", base + "_breath.wav", "-e", "floating-point", "-b", "32", words,
         "trim", f"{start:.5f}", f"={end:.5f}", "speed", f"{tract:g}",
         "highpass", "70", "treble", f"{p['treble']:g}", "3000", "rate", "-v", str(audio.SAMPLE_RATE)])
    audio.encode_levelled(words, target, "voice", base)
    seconds = (end - start) / tract
    entry = {"speaker": p["speaker"], "seconds": round(seconds, 3), "limit": limit,
             "natural": round(natural + PAD_BEFORE + PAD_AFTER, 3), "speedup": round(speedup, 3),
             "pitch": round(median_pitch(base) * tract, 1), **print_of(base, words, start, tract)}
    if limit and seconds > limit:
        job.warning = (f"too long for its row: {seconds:.2f} s for {limit:.2f} s "
                       f"({seconds - limit:.2f} s over) even at {speedup:.2f}x")
    return entry
