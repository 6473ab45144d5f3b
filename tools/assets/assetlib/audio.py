"""Sound files: running the tools, loudness (EBU R128) and MP3 encoding (lame)."""

import os
import re
import shutil
import subprocess

from .common import file_sha

# lame's settings by kind, each made for what it carries. The voices keep 44.1 kHz at VBR 4:
# the recogniser's check sits close to its bound, and lighter settings (24 or 32 kHz, VBR 5)
# cost it one or two points of word error for 0.2-0.4 MB saved. Effects (sparkles and chimes
# reach high) keep 44.1 kHz at a VBR quality a step lighter than lame's transparent default;
# the music, under everything, lighter still.
LAME_ARGS = {
    "voice": ("--quiet", "-V4"),
    "effect": ("--quiet", "-V5"),
    "music": ("--quiet", "-V7"),
}
SAMPLE_RATE = 44100

# Integrated loudness every file is brought to, by kind (LUFS). The music sits under
# the voices so that no line is drowned; effects a little under the voices.
LOUDNESS = {"voice": -18.0, "music": -27.0, "effect": -21.0}
# Highest true peak allowed before encoding; MP3 adds a few tenths of a dB, and the
# decoded file must stay below -1 dBFS.
PEAK_BEFORE_ENCODING = -2.0
# Where the limiter holds the peaks of a sound that needs it (dBFS after its gain).
LIMIT_CEILING = -6.0
# Integrated loudness gates blocks of 400 ms: a shorter sound is measured repeated
# back to back until it lasts this long, which measures its level while it sounds.
MEASURE_SECONDS = 3.0


# Sounds are re-encoded when the code that levels and encodes them changes.
CODE_KEY = file_sha(__file__)


class AudioError(Exception):
    pass


def run(cmd, **kwargs):
    try:
        result = subprocess.run(cmd, capture_output=True, text=True, **kwargs)
    except FileNotFoundError:
        raise AudioError(f"{cmd[0]} is not installed (see tools/packages.txt)")
    if result.returncode != 0:
        raise AudioError(f"{cmd[0]} failed: {result.stderr.strip() or result.returncode}")
    return result.stdout


def encode_mp3(wav, mp3, kind="effect"):
    run(["lame", *LAME_ARGS[kind], wav, mp3])


def tool_version(cmd):
    try:
        result = subprocess.run(cmd, capture_output=True, text=True)
        return (result.stdout or result.stderr).splitlines()[0] if result.returncode == 0 else ""
    except (OSError, IndexError):
        return ""


def missing_tools(*tools):
    return [t for t in tools if not shutil.which(t)]


def seconds(path):
    return float(run(["soxi", "-D", path]))


def measure(path, tmp):
    """(integrated loudness in LUFS, true peak in dBFS) of a sound file."""
    length = seconds(path)
    repeats = max(0, int(MEASURE_SECONDS / max(length, 0.01)))
    probe = tmp + "_measure.wav"
    run(["sox", "-R", path, "-b", "16", "-r", str(SAMPLE_RATE), probe, "repeat", str(repeats)])
    report = run_ffmpeg(probe)
    os.remove(probe)
    loudness = re.search(r"I:\s+(-?[\d.]+|-inf) LUFS", report)
    peak = re.search(r"Peak:\s+(-?[\d.]+|-inf) dBFS", report)
    if not loudness or not peak:
        raise AudioError(f"no loudness measured for {os.path.basename(path)}")
    return float(loudness.group(1)), float(peak.group(1))


def run_ffmpeg(path):
    try:
        result = subprocess.run(["ffmpeg", "-nostats", "-hide_banner", "-nostdin", "-i", path,
                                 "-af", "ebur128=peak=true", "-f", "null", "-"],
                                capture_output=True, text=True)
    except FileNotFoundError:
        raise AudioError("ffmpeg is not installed (see tools/packages.txt)")
    summary = result.stderr.rpartition("Summary:")[2]
    if result.returncode != 0 or not summary:
        raise AudioError(f"ffmpeg could not measure {os.path.basename(path)}")
    return summary


def level_gain(loudness, peak, target):
    """Gain in dB that brings a sound to its target loudness without its true peak going
    over PEAK_BEFORE_ENCODING (a very peaky sound stays a little quieter)."""
    if loudness == float("-inf"):
        raise AudioError("silent")
    return min(target - loudness, PEAK_BEFORE_ENCODING - peak)


def normalise(wav, out, kind, tmp, offset=0.0):
    """Writes wav at its kind's loudness (plus offset dB) into out as 16-bit PCM (sox's
    dither is seeded). A sound whose peaks would pass the ceiling has them held down by a
    fast limiter first (a few plosives of a voice), so it still reaches its loudness."""
    target = LOUDNESS[kind] + offset
    loudness, peak = measure(wav, tmp)
    gain = level_gain(loudness, -1000.0, target)
    if peak + gain > PEAK_BEFORE_ENCODING:
        limited = tmp + "_limited.wav"
        ceiling = LIMIT_CEILING - gain
        run(["sox", "-R", wav, "-e", "floating-point", "-b", "32", limited, "compand", "0.0005,0.06",
             f"-90,-90,{ceiling:.2f},{ceiling:.2f},0,{ceiling:.2f}", "0", "-90", "0.002"])
        loudness, peak = measure(limited, tmp)
        wav = limited
    gain = level_gain(loudness, peak, target)
    run(["sox", "-R", wav, "-b", "16", out, "gain", f"{gain:.2f}"])


def encode_levelled(wav, mp3, kind, tmp, offset=0.0):
    levelled = tmp + "_level.wav"
    normalise(wav, levelled, kind, tmp, offset)
    encode_mp3(levelled, mp3, kind)
    os.remove(levelled)
