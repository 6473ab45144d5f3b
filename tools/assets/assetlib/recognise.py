"""Listens to built voices with an independent recogniser (pocketsphinx, generic US English
model), so that a change to a voice shows in how well its words are understood."""

import os

from . import audio
from .audio import run
from .common import file_sha, sha

RECOGNISER = "pocketsphinx_continuous"
MODEL = "/usr/share/pocketsphinx/model/en-us/en-us"
PACKAGES = "pocketsphinx and pocketsphinx-en-us"
# The recogniser listens at 16 kHz and finds speech better with a little silence around it.
RATE, SILENCE = "16000", "0.3"
# The voices are clean: the noise removal meant for a microphone's hiss only eats into
# their sounds (over all lines it costs about two points of word error).
OPTIONS = ("-remove_noise", "no")


def available():
    return not audio.missing_tools(RECOGNISER, "sox") and os.path.isdir(MODEL)


def model_key():
    return sha(OPTIONS, audio.tool_version(["dpkg-query", "-W", "-f=${Version}", "pocketsphinx"]),
               file_sha(os.path.join(MODEL, "means")))


def cached_path(mp3, cache_dir, key):
    return os.path.join(cache_dir, sha(key, file_sha(mp3))[:32] + ".txt")


def transcript(mp3, cached, tmp):
    """What the recogniser hears in mp3; remembered in cached (its cached_path)."""
    if os.path.exists(cached):
        with open(cached, encoding="utf-8") as f:
            return f.read()
    wav = tmp + "_16k.wav"
    run(["sox", "-R", mp3, "-r", RATE, "-c", "1", "-b", "16", wav, "pad", SILENCE, SILENCE])
    heard = " ".join(run([RECOGNISER, "-infile", wav, "-logfn", "/dev/null", *OPTIONS]).split())
    os.remove(wav)
    os.makedirs(os.path.dirname(cached), exist_ok=True)
    with open(cached + ".tmp", "w", encoding="utf-8") as f:
        f.write(heard)
    os.replace(cached + ".tmp", cached)
    return heard
