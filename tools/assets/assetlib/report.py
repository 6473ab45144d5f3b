"""audio-report.tsv beside the asset folder: for every sound its loudness and true peak,
for every voice its fit in its row, its pitch, formants, buzz and the speaker its timbre
alone makes it (leave-one-out), and what the recogniser heard, with the word errors
(normalised and strict) per line, per speaker and over all lines."""

import os
import statistics
from concurrent.futures import ThreadPoolExecutor

from . import audio, recognise, speech, wer
from .common import Progress, sha

NAME = "audio-report.tsv"
COLUMNS = ("name", "kind", "speaker", "seconds", "limit", "over", "speedup", "target", "loudness", "peak",
           "pitch", "f1", "f2", "buzz", "timbre", "errors", "words", "strict errors", "strict words",
           "text", "heard")


def path(options):
    return options.report or os.path.join(os.path.dirname(options.out), NAME)


def hearings(options, voices):
    """{name: transcript}; empty when the recogniser is not installed."""
    if not voices or not recognise.available():
        return {}
    key = recognise.model_key()
    cache = os.path.join(options.cache, "heard")
    tmp = os.path.join(options.cache, "tmp")
    os.makedirs(tmp, exist_ok=True)

    # Each file is hashed once: the same cached name says whether it was heard and holds what was.
    cached = {j.name: recognise.cached_path(os.path.join(options.out, j.name), cache, key) for j in voices}
    new = sum(not os.path.exists(c) for c in cached.values())
    if new and not options.quiet:
        print(f"build_assets: listening to {new} voices for the report (pocketsphinx)", flush=True)
    progress = Progress(options, len(voices), "voices heard")

    def hear(job):
        heard = recognise.transcript(os.path.join(options.out, job.name), cached[job.name],
                                     os.path.join(tmp, "r" + sha(job.name)[:16]))
        progress.done(1)
        return job.name, heard

    with ThreadPoolExecutor(max_workers=options.jobs) as pool:
        return dict(pool.map(hear, voices))


def percent(errors, words):
    return f"{100.0 * errors / words:.1f} %" if words else "-"


def write(options, jobs, state):
    """Writes the report and returns what the build's summary line says of it."""
    audio_jobs = [j for j in jobs if j.name in state and "report" in state[j.name]]
    voices = [j for j in audio_jobs if j.kind == "voice"]
    if not audio_jobs:
        return ""
    heard = hearings(options, voices)
    lexicon = speech.read_lexicon(speech.lexicon_path(options.src)) if options.src else {}
    free = speech.unscored(lexicon)
    rows, totals, long_rows, speakers = [], {}, [], {}
    timbre_of = timbres([state[j.name]["report"] for j in voices])
    for job in audio_jobs:
        r = state[job.name]["report"]
        loudness, peak = r.get("level", ("", ""))
        target = audio.LOUDNESS[job.kind] + job.extra.get("level", 0.0)
        row = dict(name=job.name, kind=job.kind, target=target, loudness=loudness, peak=peak)
        if job.kind == "voice":
            over = r["seconds"] - r["limit"] if r["limit"] else 0
            row.update(speaker=r["speaker"], seconds=r["seconds"], limit=r["limit"],
                       over=f"{over:.3f}" if over > 0 else "", speedup=r["speedup"], pitch=r["pitch"],
                       text=job.input)
            if over > 0:
                long_rows.append(f"{job.name} {over:.2f} s")
            speakers.setdefault(r["speaker"], []).append(r)
            if "mfcc" in r:
                row.update(f1=r["f1"], f2=r["f2"], buzz=r["buzz"], timbre=timbre_of.get(id(r), ""))
            if job.name in heard:
                spoken = speech.spoken(job.input)
                errors, words = wer.errors(spoken, heard[job.name], free)
                strict, strict_words = wer.strict_errors(spoken, heard[job.name], free)
                row.update(errors=errors, words=words, heard=heard[job.name])
                row["strict errors"], row["strict words"] = strict, strict_words
                for who in (r["speaker"], "all"):
                    e, w, se, sw = totals.get(who, (0, 0, 0, 0))
                    totals[who] = (e + errors, w + words, se + strict, sw + strict_words)
        rows.append(row)
    lines = summary_lines(totals, speakers, timbre_of, long_rows, bool(voices) and not heard)
    write_table(path(options), lines, rows)
    if not voices:
        return ""
    told = (f"; voices: word error {percent(*totals['all'][:2])} (strict {percent(*totals['all'][2:])})"
            if "all" in totals else "; voices not checked")
    if long_rows:
        told += f", {len(long_rows)} too long for their rows"
    return f"{told} (see {path(options)})"


def timbres(entries):
    """{id(entry): the speaker its mean MFCCs are nearest to, the line left out}."""
    measured = [r for r in entries if "mfcc" in r]
    told = leave_one_out([(r["speaker"], r["mfcc"]) for r in measured])
    return {id(r): t for r, t in zip(measured, told)}


def leave_one_out(lines):
    """lines: [(speaker, mean MFCCs)] -> for each line the speaker whose centroid (without
    that line) is nearest, each coefficient scaled to unit spread over all lines."""
    if len(lines) < 2:
        return [speaker for speaker, _ in lines]
    spread = [statistics.pstdev(column) or 1.0 for column in zip(*(m for _, m in lines))]
    x = [[v / s for v, s in zip(m, spread)] for _, m in lines]
    speakers = sorted({s for s, _ in lines})
    sums = {s: [0.0] * len(spread) for s in speakers}
    counts = dict.fromkeys(speakers, 0)
    for (speaker, _), v in zip(lines, x):
        sums[speaker] = [a + b for a, b in zip(sums[speaker], v)]
        counts[speaker] += 1
    told = []
    for (own, _), v in zip(lines, x):
        best, nearest = None, own
        for speaker in speakers:
            n = counts[speaker] - (speaker == own)
            if not n:
                continue
            total = [a - b for a, b in zip(sums[speaker], v)] if speaker == own else sums[speaker]
            d = sum((a - t / n) ** 2 for a, t in zip(v, total))
            if best is None or d < best:
                best, nearest = d, speaker
        told.append(nearest)
    return told


def summary_lines(totals, speakers, told, long_rows, unheard):
    """speakers: {speaker: [report entries]}; told: timbres() of those entries."""
    lines = []
    if unheard:
        lines.append(f"# voices not checked: {recognise.PACKAGES} are not installed")
    if "all" in totals:
        e, w, se, sw = totals["all"]
        lines.append(f"# word error rate over all lines: {percent(e, w)} ({e} of {w} words; strict "
                     f"{percent(se, sw)}, {se} of {sw})")
    voices = [r for rs in speakers.values() for r in rs]
    if told:
        right = sum(1 for r in voices if told.get(id(r)) == r["speaker"])
        lines.append(f"# told apart by timbre alone (mean MFCCs, nearest centroid, leave-one-out): "
                     f"{100.0 * right / len(told):.0f} % of {len(told)} lines")
    for speaker in sorted(speakers):
        rs = speakers[speaker]
        e, w, se, sw = totals.get(speaker, (0, 0, 0, 0))
        line = (f"# {speaker}: word error {percent(e, w)} (strict {percent(se, sw)}), median pitch "
                f"{statistics.median(r['pitch'] for r in rs):.0f} Hz")
        measured = [r for r in rs if "mfcc" in r]
        if measured:
            right = sum(1 for r in measured if told.get(id(r)) == speaker)
            line += (f", F1 {statistics.median(r['f1'] for r in measured):.0f} Hz, F2 "
                     f"{statistics.median(r['f2'] for r in measured):.0f} Hz, buzz "
                     f"{statistics.mean(r['buzz'] for r in measured):.2f}, told by timbre "
                     f"{100.0 * right / len(measured):.0f} %")
        lines.append(f"{line} over {len(rs)} lines")
    for entry in long_rows:
        lines.append(f"# too long for its row: {entry}")
    return lines


def write_table(file, lines, rows):
    text = "\n".join(lines + ["\t".join(COLUMNS)]) + "\n"
    for row in rows:
        text += "\t".join(str(row.get(c, "")).replace("\t", " ") for c in COLUMNS) + "\n"
    with open(file + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(file + ".tmp", file)
