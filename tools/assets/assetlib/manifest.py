"""MANIFEST.tsv: one line per built file: name, kind, pixel size, bytes."""

import os
import struct

NAME = "MANIFEST.tsv"


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise ValueError(f"{path} is not a PNG")
    return struct.unpack(">II", head[16:24])


def write(out, state):
    lines = []
    for name in sorted(state):
        path = os.path.join(out, name)
        pixels = "-"
        if name.endswith(".png"):
            pixels = "%dx%d" % png_size(path)
        lines.append(f"{name}\t{state[name]['kind']}\t{pixels}\t{os.path.getsize(path)}\n")
    target = os.path.join(out, NAME)
    text = "".join(lines)
    # Left alone when nothing changed: what is built from the asset folder (the browser
    # page packs it) sees the manifest's time and would be redone for nothing.
    try:
        with open(target, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    tmp = target + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, target)


def read(out):
    """[(name, kind, (w, h) or None, bytes)] from OUT/MANIFEST.tsv."""
    rows = []
    with open(os.path.join(out, NAME), encoding="utf-8") as f:
        for line in f:
            name, kind, pixels, size = line.rstrip("\n").split("\t")
            wh = tuple(int(v) for v in pixels.split("x")) if pixels != "-" else None
            rows.append((name, kind, wh, int(size)))
    return rows
