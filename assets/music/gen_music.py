#!/usr/bin/env python3
"""Composes and renders the background music loop: gen_music.py OUTDIR.

Sixteen bars in C major at 100 beats a minute: a bell-like tune over plucked
arpeggios, a round bass, a soft pad and light drums. Each distinct note is
synthesised once with sox (-R, so the build is repeatable) and mixed here
into a buffer exactly one loop long; a note that rings past the end wraps to
the start, so the loop has no seam. The reverb is applied to three copies in
a row and the middle one kept, so its tail wraps too.
"""

import array
import operator
import os
import subprocess
import sys
import tempfile
import wave

RATE = 44100
BEAT = 0.6
EIGHTH = BEAT / 2
BAR = 4 * BEAT

NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

CHORDS = ["C", "G", "Am", "F", "C", "G", "F", "G",
          "Am", "F", "C", "G", "F", "G", "C", "G"]
# chord: (bass root, pad voicing, arpeggio of eight eighths)
VOICINGS = {
    "C": ("C2", ("C4", "E4", "G4"), ("C4", "G4", "E5", "G4", "C5", "G4", "E5", "G4")),
    "G": ("G2", ("B3", "D4", "G4"), ("G3", "D4", "B4", "D4", "G4", "D4", "B4", "D4")),
    "Am": ("A2", ("A3", "C4", "E4"), ("A3", "E4", "C5", "E4", "A4", "E4", "C5", "E4")),
    "F": ("F2", ("A3", "C4", "F4"), ("F3", "C4", "A4", "C4", "F4", "C4", "A4", "C4")),
}

# One bar a line: (note, length in eighths); None is a rest.
TUNE = [
    [("E5", 2), ("D5", 1), ("E5", 1), ("G5", 2), ("E5", 2)],
    [("D5", 2), ("B4", 1), ("D5", 1), ("G5", 4)],
    [("C5", 2), ("E5", 1), ("A5", 1), ("G5", 2), ("E5", 2)],
    [("F5", 2), ("E5", 1), ("D5", 1), ("C5", 4)],
    [("E5", 2), ("D5", 1), ("E5", 1), ("G5", 2), ("C6", 2)],
    [("B5", 2), ("A5", 1), ("G5", 1), ("D5", 4)],
    [("A5", 2), ("G5", 1), ("F5", 1), ("E5", 2), ("D5", 2)],
    [("D5", 2), ("E5", 1), ("F5", 1), ("G5", 4)],
    [("A5", 3), ("G5", 1), ("E5", 2), ("C5", 2)],
    [("F5", 3), ("E5", 1), ("C5", 2), ("A4", 2)],
    [("G5", 3), ("E5", 1), ("C5", 2), ("E5", 2)],
    [("D5", 4), (None, 2), ("G4", 2)],
    [("C6", 2), ("A5", 2), ("F5", 2), ("A5", 2)],
    [("B5", 2), ("G5", 2), ("D5", 2), ("B5", 2)],
    [("C6", 2), ("G5", 1), ("E5", 1), ("G5", 2), ("E5", 2)],
    [("D5", 2), ("E5", 1), ("D5", 1), ("B4", 2), (None, 2)],
]


def frequency(name):
    return 440.0 * 2 ** ((NAMES[name[0]] + 12 * (int(name[1:]) + 1) - 69) / 12)


def fade(seconds, decay):
    return ("fade", "q", "0.004", f"{seconds:.4f}", f"{min(decay, seconds - 0.004):.4f}")


# instrument: (gain, function of frequency and length giving the synth arguments)
INSTRUMENTS = {
    "bell": (0.42, lambda f, s: (s + 0.5, ["triangle", f"{f:.3f}"], [*fade(s + 0.5, s + 0.45), "lowpass", "3500"])),
    "chime": (0.10, lambda f, s: (s + 0.5, ["sine", f"{2 * f:.3f}"], fade(s + 0.5, s + 0.45))),
    "pluck": (0.26, lambda f, s: (0.7, ["pluck", f"{f:.3f}"], [*fade(0.7, 0.66), "lowpass", "2800"])),
    "bass": (0.46, lambda f, s: (s, ["triangle", f"{f:.3f}"], [*fade(s, s * 0.9), "lowpass", "900"])),
    "pad": (0.075, lambda f, s: (s, ["sine", f"{f:.3f}"], ["fade", "h", "0.5", f"{s:.3f}", "1.0"])),
    "kick": (0.36, lambda f, s: (0.22, ["sine", "110-45"], fade(0.22, 0.21))),
    "snare": (0.10, lambda f, s: (0.12, ["pinknoise"], [*fade(0.12, 0.11), "bandpass", "1800", "1400"])),
    "hat": (0.06, lambda f, s: (0.04, ["whitenoise"], [*fade(0.04, 0.035), "highpass", "7000"])),
}


def sox(*args):
    result = subprocess.run(["sox", "-R", *args], capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"sox {' '.join(args)}: {result.stderr.strip()}")


def read_samples(path):
    with wave.open(path) as w:
        data = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        data.byteswap()
    return data


class Renderer:
    def __init__(self, tmp, length):
        self.tmp = tmp
        self.cache = {}
        self.buffer = array.array("f", bytes(4 * length))

    def sound(self, instrument, freq, seconds):
        key = (instrument, round(freq, 3), round(seconds, 4))
        if key not in self.cache:
            gain, make = INSTRUMENTS[instrument]
            length, synth, effects = make(freq, seconds)
            path = os.path.join(self.tmp, f"n{len(self.cache)}.wav")
            sox("-n", "-r", str(RATE), "-c", "1", "-b", "16", path, "synth", f"{length:.4f}", *synth, *effects)
            self.cache[key] = array.array("f", (s * gain / 32768 for s in read_samples(path)))
        return self.cache[key]

    def add(self, at, instrument, freq=0.0, seconds=0.0):
        samples = self.sound(instrument, freq, seconds)
        n = len(self.buffer)
        start = round(at * RATE) % n
        while samples:
            part = samples[:n - start]
            self.buffer[start:start + len(part)] = array.array(
                "f", map(operator.add, self.buffer[start:start + len(part)], part))
            samples, start = samples[len(part):], 0


def score(r):
    for bar, chord in enumerate(CHORDS):
        t0 = bar * BAR
        root, pad, arpeggio = VOICINGS[chord]
        for note in pad:
            r.add(t0, "pad", frequency(note), BAR + 0.3)
        for beat in (0, 2):
            r.add(t0 + beat * BEAT, "bass", frequency(root), 2 * BEAT)
        for i, note in enumerate(arpeggio):
            r.add(t0 + i * EIGHTH, "pluck", frequency(note))
        t = t0
        for note, eighths in TUNE[bar]:
            if note:
                r.add(t, "bell", frequency(note), eighths * EIGHTH)
                r.add(t, "chime", frequency(note), eighths * EIGHTH)
            t += eighths * EIGHTH
        for beat in range(4):
            r.add(t0 + beat * BEAT, "kick" if beat % 2 == 0 else "snare")
            r.add(t0 + beat * BEAT + EIGHTH, "hat")


def write_wav(path, samples):
    peak = max(1e-6, max(map(abs, samples)))
    scale = 0.7 * 32767 / peak
    data = array.array("h", (int(round(s * scale)) for s in samples))
    if sys.byteorder == "big":
        data.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def main(outdir):
    length = round(len(CHORDS) * BAR * RATE)
    with tempfile.TemporaryDirectory() as tmp:
        r = Renderer(tmp, length)
        score(r)
        dry = os.path.join(tmp, "dry.wav")
        write_wav(dry, r.buffer)
        sox(dry, dry, dry, os.path.join(outdir, "music10.wav"), "reverb", "30", "50", "70",
            "trim", f"{length}s", f"{length}s", "gain", "-n", "-2")


if __name__ == "__main__":
    main(sys.argv[1])
