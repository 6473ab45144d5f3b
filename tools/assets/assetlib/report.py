"""audio-report.tsv beside the asset folder: for every sound its loudness and true peak,
for every voice its fit in its row, its pitch and what the recogniser heard, with the word
error rate per line, per speaker and over all lines."""

import os
import statistics
from concurrent.futures import ThreadPoolExecutor

from . import audio, recognise, speech, wer
from .common import Progress, sha

NAME = "audio-report.tsv"
COLUMNS = ("name", "kind", "speaker", "seconds", "limit", "over", "speedup", "target", "loudness", "peak",
           "pitch", "errors", "words", "text", "heard")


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

    new = sum(not recognise.heard_before(os.path.join(options.out, j.name), cache, key) for j in voices)
    if new and not options.quiet:
        print(f"build_assets: listening to {new} voices for the report (pocketsphinx)", flush=True)
    progress = Progress(options, len(voices), "voices heard")

    def hear(job):
        heard = recognise.transcript(os.path.join(options.out, job.name), cache, key,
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
    rows, totals, long_rows, pitches = [], {}, [], {}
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
            pitches.setdefault(r["speaker"], []).append(r["pitch"])
            if job.name in heard:
                errors, words = wer.errors(speech.spoken(job.input), heard[job.name], free)
                row.update(errors=errors, words=words, heard=heard[job.name])
                for who in (r["speaker"], "all"):
                    e, w = totals.get(who, (0, 0))
                    totals[who] = (e + errors, w + words)
        rows.append(row)
    lines = summary_lines(totals, pitches, long_rows, bool(voices) and not heard)
    write_table(path(options), lines, rows)
    if not voices:
        return ""
    told = f"; voices: word error {percent(*totals['all'])}" if "all" in totals else "; voices not checked"
    if long_rows:
        told += f", {len(long_rows)} too long for their rows"
    return f"{told} (see {path(options)})"


def summary_lines(totals, pitches, long_rows, unheard):
    lines = []
    if unheard:
        lines.append(f"# voices not checked: {recognise.PACKAGES} are not installed")
    if "all" in totals:
        lines.append(f"# word error rate over all lines: {percent(*totals['all'])} "
                     f"({totals['all'][0]} of {totals['all'][1]} words)")
    for speaker in sorted(pitches):
        e, w = totals.get(speaker, (0, 0))
        lines.append(f"# {speaker}: word error {percent(e, w)}, median pitch "
                     f"{statistics.median(pitches[speaker]):.0f} Hz over {len(pitches[speaker])} lines")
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
