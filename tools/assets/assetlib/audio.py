"""Voice lines (espeak-ng) and MP3 encoding (lame)."""

import os
import re
import subprocess

from .common import PIPELINE_VERSION, BuildError, Job, sha

LAME_ARGS = ("--quiet", "-V4")
SAMPLE_RATE = 44100

# Bump when the way a voice is spoken or fitted changes: only the voices rebuild.
VOICE_VERSION = "2"
# Silence kept around the words, so that no voice starts or stops on a cut.
PAD_BEFORE, PAD_AFTER = 0.02, 0.06
# A fitted voice ends this much before its limit, so that it never outlasts the typing.
FIT_MARGIN = 0.04
# Faster than this the words blur; a longer voice stays at this speed and is reported.
MAX_SPEEDUP = 1.8
# Beyond this the speaking rate is raised first: tempo alone sounds hurried sooner.
RATE_FIRST_ABOVE = 1.25
# espeak's output opens and closes with a pause; level and length of what counts as one.
SILENCE = ("1", "0.01", "0.5%")


class AudioError(Exception):
    pass


def run(cmd):
    result = subprocess.run(cmd, capture_output=True, text=True)
    if result.returncode != 0:
        raise AudioError(f"{cmd[0]} failed: {result.stderr.strip() or result.returncode}")


def encode_mp3(wav, mp3):
    run(["lame", *LAME_ARGS, wav, mp3])


def tool_version(cmd):
    try:
        result = subprocess.run(cmd, capture_output=True, text=True)
        return (result.stdout or result.stderr).splitlines()[0] if result.returncode == 0 else ""
    except OSError:
        return ""


def read_speakers(path):
    """speaker<TAB>espeak voice<TAB>pitch<TAB>words per minute<TAB>sox effects"""
    speakers = {}
    rel = os.path.basename(path)
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != 5:
                raise BuildError(f"{rel}:{number}: expected 5 tab-separated fields")
            name, voice, pitch, speed, effects = fields
            speakers[name] = {"voice": voice, "pitch": pitch, "speed": speed, "effects": effects.split()}
    return speakers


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
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line:
                continue
            fields = line.split("\t")
            if len(fields) not in (3, 4) or not all(fields):
                raise BuildError(f"{rel}:{number}: expected file<TAB>speaker<TAB>text[<TAB>seconds]")
            if not fields[0].endswith(".mp3"):
                raise BuildError(f"{rel}:{number}: {fields[0]} is not an .mp3 name")
            seconds = read_seconds(fields[3], f"{rel}:{number}") if len(fields) == 4 else 0.0
            rows.append((number, *fields[:3], seconds))
    return rows


def voice_jobs(options):
    if not options.voices:
        return []
    speakers = read_speakers(os.path.join(options.src, "voices", "speakers.tsv"))
    engine = tool_version(["espeak-ng", "--version"]), tool_version(["sox", "--version"])
    rel = os.path.basename(options.voices)
    jobs = []
    for number, file, speaker, text, seconds in read_lines(options.voices):
        if speaker not in speakers:
            raise BuildError(f'{rel}:{number}: unknown speaker "{speaker}" for "{file}" '
                             f"(known: {', '.join(sorted(speakers))})")
        params = dict(speakers[speaker], seconds=seconds)
        key = sha(PIPELINE_VERSION, VOICE_VERSION, engine, LAME_ARGS, sorted(params.items()), text)
        jobs.append(Job(file, "voice", f"{rel}:{number}", key, "voice", text, params))
    return jobs


def spoken(text):
    """The words as espeak should read them. A phone number on screen hides digits behind
    stars and groups them with dashes: both are left unsaid, not read as "asterisk" and
    "dash"."""
    return re.sub(r"(?<=[\d*])[-\u2013]|[-\u2013](?=[\d*])", " ", text).replace("*", " ")


def wav_seconds(path):
    result = subprocess.run(["soxi", "-s", path], capture_output=True, text=True)
    if result.returncode != 0:
        raise AudioError(f"soxi failed: {result.stderr.strip() or result.returncode}")
    return int(result.stdout) / SAMPLE_RATE


def say(p, speed, text_file, wav):
    """The words at a speaking rate, trimmed of espeak's pauses at both ends, with the
    speaker's effects, at 44.1 kHz (espeak speaks at 22.05 kHz; a chunk at that rate
    loses its last samples in the mixer)."""
    raw = wav[:-4] + "_raw.wav"
    run(["espeak-ng", "-v", p["voice"], "-p", p["pitch"], "-s", str(speed), "-w", raw, "-f", text_file])
    run(["sox", "-R", raw, "-r", str(SAMPLE_RATE), "-e", "floating-point", "-b", "32", wav,
         "silence", *SILENCE, "reverse", "silence", *SILENCE, "reverse",
         *p["effects"], "highpass", "80", "rate", "-v", str(SAMPLE_RATE)])
    return wav_seconds(wav)


def finish(words, tempo, wav):
    """Pads and levels the words, faster by tempo (pitch kept), into 16-bit PCM."""
    speed = ["tempo", "-s", f"{tempo:.4f}"] if tempo > 1 else []
    run(["sox", "-R", words, "-b", "16", wav, *speed, "gain", "-n", "-1",
         "pad", str(PAD_BEFORE), str(PAD_AFTER)])
    return wav_seconds(wav)


def faster_rate(p, text_file, wav, natural, wanted):
    """Most of the way by the speaking rate, the rest by tempo. espeak shortens its pauses
    more than its sounds, so a rate that overshoots is stepped back until it does not."""
    rate = int(p["speed"])
    extra = (natural / wanted - 1) * 0.75 if natural / wanted > RATE_FIRST_ABOVE else 0
    for _ in range(4):
        if not extra:
            break
        words = say(p, round(rate * (1 + extra)), text_file, wav)
        if words >= wanted:
            return round(rate * (1 + extra)), words
        extra /= 2
    return rate, say(p, rate, text_file, wav) if extra else natural


def fit(job, base):
    """Speaks the line into base.wav short enough for its limit. Returns a line on what
    was done (None when nothing had to be) and whether the voice is still too long."""
    p = job.extra
    text_file = base + ".txt"
    with open(text_file, "w", encoding="utf-8") as f:
        f.write(spoken(job.input))
    natural = say(p, int(p["speed"]), text_file, base + "_words.wav")
    limit = p.get("seconds", 0)
    budget = limit - FIT_MARGIN - PAD_BEFORE - PAD_AFTER
    if not limit or natural <= budget:
        finish(base + "_words.wav", 1, base + ".wav")
        return None, False
    shortest = natural / MAX_SPEEDUP
    wanted = max(budget, shortest)
    rate, words = faster_rate(p, text_file, base + "_words.wav", natural, wanted)
    tempo = max(1.0, words / wanted)
    seconds = finish(base + "_words.wav", tempo, base + ".wav")
    goal = wanted + PAD_BEFORE + PAD_AFTER
    if seconds > goal + 0.001:
        # tempo works in whole blocks and lands a little long now and then.
        tempo = tempo * (seconds - PAD_BEFORE - PAD_AFTER) / (goal - PAD_BEFORE - PAD_AFTER)
        seconds = finish(base + "_words.wav", tempo, base + ".wav")
    speedup = natural / (seconds - PAD_BEFORE - PAD_AFTER)
    if seconds > limit:
        return f"too long for its row: {seconds:.2f} s for {limit:.2f} s even at {speedup:.2f}x", True
    return f"fitted from {natural + PAD_BEFORE + PAD_AFTER:.2f} s to {seconds:.2f} s of {limit:.2f} s: " \
           f"{speedup:.2f}x (rate {rate}, tempo {tempo:.2f})", False


def speak(job, target, tmp):
    """Builds the voice into target; returns fit()'s note and warning."""
    base = os.path.join(tmp, sha(job.name)[:16])
    note = fit(job, base)
    encode_mp3(base + ".wav", target)
    return note
