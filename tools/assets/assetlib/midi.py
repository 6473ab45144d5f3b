"""Scores written as standard MIDI files and played on sampled instruments by FluidSynth
through a General MIDI soundfont; shared by the music and effect generators."""

import struct
import subprocess

SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 44100
TICKS = 480  # a beat
DRUMS = 9    # the General MIDI percussion channel

NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_number(name):
    """"C4" -> 60; a sharp is written "F#4"."""
    sharp = 1 if name[1] == "#" else 0
    return NAMES[name[0]] + sharp + 12 * (int(name[1 + sharp:]) + 1)


class Score:
    def __init__(self, bpm=120):
        self.bpm = bpm
        self.setup = [(0, 0, b"\xff\x51\x03" + struct.pack(">I", 60_000_000 // bpm)[1:])]
        self.events = []  # (tick, order, bytes): note-offs before note-ons at one tick

    def instrument(self, channel, program, pan=64, volume=100):
        self.setup += [(0, 0, bytes([0xC0 | channel, program])), (0, 0, bytes([0xB0 | channel, 10, pan])),
                       (0, 0, bytes([0xB0 | channel, 7, volume]))]

    def note(self, channel, tick, ticks, pitch, loudness):
        self.events.append((tick, 1, bytes([0x90 | channel, pitch, loudness])))
        self.events.append((tick + ticks, 0, bytes([0x80 | channel, pitch, 0])))

    def ticks(self, seconds):
        return round(seconds * self.bpm / 60 * TICKS)

    def file(self, end_tick):
        track, now = b"", 0
        for tick, _, data in sorted(self.setup) + sorted(self.events):
            track += variable_length(tick - now) + data
            now = tick
        track += variable_length(max(0, end_tick - now)) + b"\xff\x2f\x00"
        return b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS) + b"MTrk" + struct.pack(">I", len(track)) + track


def variable_length(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, 0x80 | (value & 0x7F))
        value >>= 7
    return bytes(out)


def render(midi_path, wav_path, reverb=True, gain=0.6):
    """Plays the MIDI file into a 32-bit float stereo WAV (no dither, so repeatable)."""
    result = subprocess.run(["fluidsynth", "-q", "-n", "-i", "-g", str(gain), "-r", str(RATE),
                             "-R", "1" if reverb else "0", "-C", "0", "-T", "wav", "-O", "float",
                             "-F", wav_path, SOUNDFONT, midi_path], capture_output=True, text=True)
    if result.returncode != 0:
        raise SystemExit(f"fluidsynth failed: {result.stderr.strip()}")
