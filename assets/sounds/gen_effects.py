#!/usr/bin/env python3
"""Synthesises the game's sound effects with sox: gen_effects.py OUTDIR.

Every effect is a list of layers mixed together; a layer is one sox synth
call followed by its effects, started at an offset. sox runs with -R so the
noise generators are seeded and every build writes the same samples. The
WAVs are encoded to MP3 by the asset build.
"""

import os
import subprocess
import sys
import tempfile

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
    # Pressing a button: a soft round pop falling in pitch.
    "TapButton53": ([
        layer(0.11, "sine", "950-420", effects=("fade", "q", "0.002", "0.11", "0.09")),
        layer(0.02, "sine", "2600", effects=("fade", "q", "0.001", "0.02", "0.018", "gain", "-12")),
    ], (), -3),
    # Picking up an item: two quick rising notes.
    "TapButton49": ([
        note(659, 0.09, wave="triangle", decay=0.08),
        note(988, 0.16, at=0.06, wave="triangle", decay=0.15),
    ], (), -4),
    # A key of the phone: a very short dry tick, quiet because it repeats per letter.
    "TapButton15": ([
        noise(0.018, effects=("highpass", "2500", "fade", "q", "0.001", "0.018", "0.016")),
        note(3200, 0.012, decay=0.011, gain=-10),
    ], (), -10),
    # Phase complete: a rising bell arpeggio with a bright tail.
    "Sparkle104": ([
        note(1047, 1.0, at=0.00), note(1319, 1.0, at=0.07), note(1568, 1.0, at=0.14),
        note(2093, 1.1, at=0.21), note(2637, 1.1, at=0.28, gain=-3),
        note(3136, 0.9, at=0.36, wave="triangle", gain=-9),
        noise(1.2, effects=("highpass", "7000", "fade", "q", "0.2", "1.2", "0.9", "gain", "-30"), at=0.1),
    ], ("reverb", "35", "50", "60"), -3),
    # A tool is done: a short twinkle of three high notes.
    "Sparkle107": ([
        note(1568, 0.45, at=0.00), note(1976, 0.45, at=0.05), note(2349, 0.55, at=0.10),
        note(4699, 0.25, at=0.12, wave="triangle", gain=-14),
    ], ("reverb", "25", "50", "40"), -5),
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


def main(outdir):
    with tempfile.TemporaryDirectory() as tmp:
        for name, (layers, mix_effects, peak) in EFFECTS.items():
            render(name, layers, mix_effects, peak, outdir, tmp)


if __name__ == "__main__":
    main(sys.argv[1])
