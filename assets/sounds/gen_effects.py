#!/usr/bin/env python3
"""Makes the game's sound effects: gen_effects.py OUTDIR.

Chimes, sparkles and clicks are played on sampled instruments (celesta,
glockenspiel, marimba, wood blocks of the General MIDI soundfont) by
FluidSynth. The rest (shutter, rubbing, spray, water, door, hammer, dust,
engine) are synthesised: each is a list of layers mixed together, a layer
being one sox synth call followed by its effects, started at an offset. sox
runs with -R so the noise generators are seeded and every build writes the
same samples. The asset build levels the WAVs and encodes them to MP3.
"""

import os
import subprocess
import sys
import tempfile

from assetlib import midi

RATE = "44100"


def layer(seconds, *synth, effects=(), at=0.0):
    return {"seconds": seconds, "synth": synth, "effects": effects, "at": at}


def note(freq, seconds, at=0.0, wave="sine", decay=None, gain=0.0):
    """A struck tone: instant attack, then it dies away over `decay` seconds."""
    decay = min(seconds - 0.003, seconds if decay is None else decay)
    return layer(seconds, wave, str(freq), at=at,
                 effects=("fade", "q", "0.003", str(seconds), str(decay), "gain", str(gain)))


def noise(seconds, colour="white", effects=(), at=0.0):
    return layer(seconds, colour, effects=effects, at=at)


# name: (layers, effects applied to the mix, peak level in dBFS)
EFFECTS = {
    # The camera shutter: a sharp click, the mirror, a softer clack.
    "camera": ([
        noise(0.012, effects=("bandpass", "3500", "2000", "fade", "q", "0.001", "0.012", "0.01")),
        noise(0.06, "pink", effects=("lowpass", "2500", "fade", "q", "0.002", "0.06", "0.055", "gain", "-6"), at=0.015),
        noise(0.03, effects=("bandpass", "1800", "1200", "fade", "q", "0.001", "0.03", "0.028"), at=0.12),
        note(420, 0.05, at=0.12, decay=0.045, gain=-8),
    ], (), -3),
    # Rubbing with cotton or a towel: soft noise that swells with each stroke.
    "cotton rub": ([
        noise(0.6, "pink", effects=("bandpass", "1400", "1800", "tremolo", "6.5", "85",
                                    "fade", "q", "0.05", "0.6", "0.15")),
    ], (), -6),
    # A spray can: a short bright hiss.
    "spray": ([
        noise(0.3, effects=("highpass", "3000", "lowpass", "11000", "fade", "q", "0.02", "0.3", "0.1")),
    ], (), -6),
    # The shower (and a tyre losing its air): water rushing, with a little flutter.
    "shower": ([
        noise(5.3, "pink", effects=("highpass", "400", "lowpass", "7000", "tremolo", "11", "25",
                                    "fade", "q", "0.25", "5.3", "0.6")),
        noise(5.3, effects=("bandpass", "8000", "5000", "tremolo", "17", "40", "fade", "q", "0.25", "5.3", "0.6",
                            "gain", "-22")),
    ], (), -6),
    # A door: the latch clicks, the hinge creaks.
    "drawer open": ([
        noise(0.02, effects=("bandpass", "2500", "1500", "fade", "q", "0.001", "0.02", "0.018")),
        layer(0.55, "sawtooth", "170:245", at=0.05,
              effects=("tremolo", "28", "70", "bandpass", "900", "600", "fade", "q", "0.08", "0.55", "0.2",
                       "gain", "-4")),
        note(95, 0.18, at=0.58, decay=0.17, gain=-2),
    ], (), -4),
    # The hammer hits: a dull thud with a metallic ring.
    "dart_hit_target": ([
        layer(0.25, "sine", "160-55", effects=("fade", "q", "0.001", "0.25", "0.24")),
        noise(0.05, effects=("lowpass", "2500", "fade", "q", "0.001", "0.05", "0.048", "gain", "-4")),
        note(1230, 0.35, decay=0.34, gain=-12), note(1790, 0.3, decay=0.29, gain=-14),
        note(2650, 0.22, decay=0.21, gain=-16),
    ], (), -2),
    # Dust poured out of the dustbin: a falling whoosh with bits rattling down.
    "effect_fadai": ([
        noise(1.6, "brown", effects=("lowpass", "1800", "fade", "q", "0.08", "1.6", "1.2")),
        *[noise(0.03, effects=("bandpass", str(1500 + 450 * (i % 5)), "800",
                               "fade", "q", "0.001", "0.03", "0.028", "gain", "-10"), at=0.1 + 0.093 * i)
          for i in range(12)],
    ], (), -4),
    # The scooter starts and rides away: the engine revs, settles, fades out.
    "fire truck go": ([
        layer(4.5, "sawtooth", "48:70",
              effects=("bend", "0.15,700,0.45", "0.7,-500,0.6", "tremolo", "19", "55", "lowpass", "1500",
                       "fade", "q", "0.1", "4.5", "2.0")),
        noise(4.5, "brown", effects=("lowpass", "600", "tremolo", "19", "60", "fade", "q", "0.1", "4.5", "2.0",
                                     "gain", "-8")),
    ], (), -4),
}

CELESTA, GLOCKENSPIEL, MARIMBA = 8, 9, 12
HI_WOOD_BLOCK, LOW_WOOD_BLOCK = 76, 77

# name: (notes as (program, note, start in seconds, loudness 0-127), seconds kept, reverb)
# A program of None is the percussion channel, its note the drum.
INSTRUMENT_EFFECTS = {
    # Pressing a button: a round wooden knock.
    "TapButton53": ([(None, LOW_WOOD_BLOCK, 0.0, 100)], 0.16, False),
    # Picking up an item: two quick rising marimba notes.
    "TapButton49": ([(MARIMBA, "E5", 0.0, 96), (MARIMBA, "B5", 0.06, 110)], 0.4, False),
    # A key of the phone: a very short light tick, soft because it repeats per letter.
    "TapButton15": ([(None, HI_WOOD_BLOCK, 0.0, 60)], 0.06, False),
    # Phase complete: a rising celesta arpeggio, the glockenspiel ringing on top.
    "Sparkle104": ([(CELESTA, "C6", 0.00, 100), (CELESTA, "E6", 0.07, 100), (CELESTA, "G6", 0.14, 102),
                    (CELESTA, "C7", 0.21, 104), (CELESTA, "E7", 0.28, 100), (GLOCKENSPIEL, "G7", 0.36, 80)],
                   1.3, True),
    # A tool is done: a short twinkle of three high glockenspiel notes.
    "Sparkle107": ([(GLOCKENSPIEL, "G6", 0.00, 96), (GLOCKENSPIEL, "B6", 0.05, 96),
                    (GLOCKENSPIEL, "D7", 0.10, 104)], 0.7, True),
}


# Effects that sit under the others (dB against the effects' loudness): the key tick
# sounds with every letter typed.
QUIETER = {"TapButton15": -8}


def sox(*args):
    result = subprocess.run(["sox", "-R", *args], capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"sox {' '.join(args)}: {result.stderr.strip()}")


def render_layer(tmp, index, recipe):
    path = os.path.join(tmp, f"layer{index}.wav")
    sox("-n", "-r", RATE, "-c", "1", "-b", "16", path, "synth", str(recipe["seconds"]), *recipe["synth"],
        *recipe["effects"], "pad", str(recipe["at"]), "0")
    return path


def render(name, layers, mix_effects, peak, outdir, tmp):
    paths = [render_layer(tmp, i, recipe) for i, recipe in enumerate(layers)]
    inputs = ["-m", *paths] if len(paths) > 1 else paths
    out = os.path.join(outdir, name + ".wav")
    sox("-D", *inputs, "-b", "16", out, *mix_effects, "gain", "-n", str(peak), "pad", "0", "0.02")


def render_instruments(name, notes, seconds, reverb, outdir, tmp):
    score = midi.Score()
    channels = {}
    for program, note, at, loudness in notes:
        if program is None:
            channel, pitch = midi.DRUMS, note
        else:
            channel = channels.setdefault(program, len(channels))
            score.instrument(channel, program)
            pitch = midi.note_number(note)
        score.note(channel, score.ticks(at), score.ticks(seconds), pitch, loudness)
    path = os.path.join(tmp, name + ".mid")
    with open(path, "wb") as f:
        f.write(score.file(score.ticks(seconds + 0.5)))
    played = os.path.join(tmp, name + ".wav")
    midi.render(path, played, reverb=reverb)
    sox(played, "-b", "16", os.path.join(outdir, name + ".wav"), "remix", "1,2", "trim", "0", str(seconds),
        "fade", "q", "0.001", str(seconds), str(min(0.25, seconds / 2)), "gain", "-n", "-3", "pad", "0", "0.02")


def main(outdir):
    with tempfile.TemporaryDirectory() as tmp:
        for name, (layers, mix_effects, peak) in EFFECTS.items():
            render(name, layers, mix_effects, peak, outdir, tmp)
        for name, (notes, seconds, reverb) in INSTRUMENT_EFFECTS.items():
            render_instruments(name, notes, seconds, reverb, outdir, tmp)
    with open(os.path.join(outdir, ".levels.tsv"), "w") as f:
        f.writelines(f"{name}.wav\t{db}\n" for name, db in QUIETER.items())


if __name__ == "__main__":
    main(sys.argv[1])
