"""Text as SVG path data, so that no font has to be installed to build the images.

As a command it prints the path of a text, for pasting into a hand-written SVG:
    python3 lettering.py "SCHOOL" 40 middle
"""

import re
import sys

from lettering_glyphs import GLYPHS, UNITS_PER_EM

_TOKEN = re.compile(r"[MLQZ]|-?[0-9.]+")


def _placed(path, dx, dy, scale):
    """Glyph path (font units, y up) scaled, flipped into SVG's y-down space and moved."""
    out, index = [], 0
    for token in _TOKEN.findall(path):
        if token in "MLQZ":
            out.append(token)
            index = 0
            continue
        value = float(token) * scale
        value = dx + value if index % 2 == 0 else dy - value
        out.append(("" if index == 0 else " ") + f"{value:.2f}")
        index += 1
    return "".join(out)


def text_width(text, size, spacing=0.0):
    scale = size / UNITS_PER_EM
    return sum(GLYPHS[c][0] * scale for c in text) + spacing * max(0, len(text) - 1)


def text_path(text, size, x=0.0, y=0.0, anchor="middle", spacing=0.0):
    """Path data of text whose baseline starts at (x, y); anchor is start, middle or end."""
    scale = size / UNITS_PER_EM
    pen = x - {"start": 0.0, "middle": 0.5, "end": 1.0}[anchor] * text_width(text, size, spacing)
    parts = []
    for c in text:
        advance, path = GLYPHS[c]
        parts.append(_placed(path, pen, y, scale))
        pen += advance * scale + spacing
    return "".join(parts)


if __name__ == "__main__":
    size = float(sys.argv[2]) if len(sys.argv) > 2 else 40
    anchor = sys.argv[3] if len(sys.argv) > 3 else "middle"
    print(text_path(sys.argv[1], size, 0, 0, anchor))
