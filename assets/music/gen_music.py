#!/usr/bin/env python3
"""Composes and renders the background music loop: gen_music.py OUTDIR.

Sixteen bars in C major at 100 beats a minute: a celesta tune doubled softly by a
glockenspiel, harp arpeggios, an acoustic bass, a string pad and light drums. The
score is written as a MIDI file and played by FluidSynth through the General MIDI
soundfont FluidR3. Three loops are rendered in a row and the middle one kept, so
the notes and the reverb ringing past the end of a loop are already in its start
and the loop repeats without a seam.
"""

import os
import subprocess
import sys
import tempfile

from assetlib import midi

TEMPO_BPM = 100
EIGHTH = midi.TICKS // 2
BAR = 4 * midi.TICKS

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


# part: (channel, General MIDI program, loudness 0-127 of its notes, its pan)
PARTS = {
    "tune": (0, 8, 100, 64),     # celesta
    "chime": (1, 9, 34, 72),     # glockenspiel, an octave up
    "pluck": (2, 46, 62, 44),    # harp
    "bass": (3, 32, 92, 64),     # acoustic bass
    "pad": (4, 48, 40, 84),      # strings
}
KICK, SIDE_STICK, HAT = 36, 37, 42


def play(score, part, tick, ticks, name, loudness=None):
    channel, _, level, _ = PARTS[part]
    score.note(channel, tick, ticks, midi.note_number(name) + (12 if part == "chime" else 0), loudness or level)


def compose(score, bar_offset):
    for bar, chord in enumerate(CHORDS):
        t0 = (bar_offset + bar) * BAR
        root, pad, arpeggio = VOICINGS[chord]
        for note in pad:
            play(score, "pad", t0, BAR - 10, note)
        for beat in (0, 2):
            play(score, "bass", t0 + beat * midi.TICKS, 2 * midi.TICKS - 30, root)
        for i, note in enumerate(arpeggio):
            play(score, "pluck", t0 + i * EIGHTH, EIGHTH * 3, note, 70 if i % 4 == 0 else 56)
        t = t0
        for note, eighths in TUNE[bar]:
            if note:
                play(score, "tune", t, eighths * EIGHTH - 20, note)
                play(score, "chime", t, eighths * EIGHTH - 20, note)
            t += eighths * EIGHTH
        for beat in range(4):
            t = t0 + beat * midi.TICKS
            score.note(midi.DRUMS, t, 60, KICK if beat % 2 == 0 else SIDE_STICK, 78 if beat % 2 == 0 else 58)
            score.note(midi.DRUMS, t + EIGHTH, 40, HAT, 38)


def main(outdir):
    loops = 3
    loop_samples = round(len(CHORDS) * 4 * 60 / TEMPO_BPM * midi.RATE)
    score = midi.Score(TEMPO_BPM)
    for channel, program, _, pan in PARTS.values():
        score.instrument(channel, program, pan)
    for loop in range(loops):
        compose(score, loop * len(CHORDS))
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "music.mid")
        with open(path, "wb") as f:
            f.write(score.file((loops + 1) * len(CHORDS) * BAR))
        rendered = os.path.join(tmp, "rendered.wav")
        midi.render(path, rendered)
        result = subprocess.run(["sox", "-R", rendered, "-b", "16", os.path.join(outdir, "music10.wav"),
                                 "trim", f"{loop_samples}s", f"{loop_samples}s"], capture_output=True, text=True)
        if result.returncode != 0:
            sys.exit(f"sox failed: {result.stderr.strip()}")


if __name__ == "__main__":
    main(sys.argv[1])
