"""Voice lines (espeak-ng) and MP3 encoding (lame)."""

import os
import subprocess

from .common import PIPELINE_VERSION, BuildError, Job, sha

LAME_ARGS = ("--quiet", "-V4")
SAMPLE_RATE = 44100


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


def read_lines(path):
    rows = []
    rel = os.path.basename(path)
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line:
                continue
            fields = line.split("\t")
            if len(fields) != 3 or not all(fields):
                raise BuildError(f"{rel}:{number}: expected file<TAB>speaker<TAB>text")
            if not fields[0].endswith(".mp3"):
                raise BuildError(f"{rel}:{number}: {fields[0]} is not an .mp3 name")
            rows.append((number, *fields))
    return rows


def voice_jobs(options):
    if not options.voices:
        return []
    speakers = read_speakers(os.path.join(options.src, "voices", "speakers.tsv"))
    engine = tool_version(["espeak-ng", "--version"])
    rel = os.path.basename(options.voices)
    jobs = []
    for number, file, speaker, text in read_lines(options.voices):
        if speaker not in speakers:
            raise BuildError(f'{rel}:{number}: unknown speaker "{speaker}" for "{file}" '
                             f"(known: {', '.join(sorted(speakers))})")
        params = speakers[speaker]
        key = sha(PIPELINE_VERSION, engine, LAME_ARGS, sorted(params.items()), text)
        jobs.append(Job(file, "voice", f"{rel}:{number}", key, "voice", text, params))
    return jobs


def speak(job, target, tmp):
    base = os.path.join(tmp, sha(job.name)[:16])
    p = job.extra
    with open(base + ".txt", "w", encoding="utf-8") as f:
        f.write(job.input)
    run(["espeak-ng", "-v", p["voice"], "-p", p["pitch"], "-s", p["speed"],
         "-w", base + "_raw.wav", "-f", base + ".txt"])
    # espeak speaks at 22.05 kHz; a chunk at that rate loses its last samples
    # in the mixer, so everything is resampled to 44.1 kHz before encoding.
    run(["sox", "-R", base + "_raw.wav", "-r", str(SAMPLE_RATE), "-b", "16", base + ".wav",
         *p["effects"], "highpass", "80", "gain", "-n", "-1", "pad", "0.02", "0.06",
         "rate", "-v", str(SAMPLE_RATE)])
    encode_mp3(base + ".wav", target)
