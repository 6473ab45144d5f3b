"""One picture of every built image, each scaled into a labelled grid cell."""

import os
import subprocess
import urllib.parse
from xml.sax.saxutils import escape, quoteattr

from . import manifest

CELL_W, CELL_H, LABEL_H, COLUMNS = 200, 190, 30, 12


def cell(index, name, size):
    x0 = (index % COLUMNS) * CELL_W
    y0 = (index // COLUMNS) * CELL_H
    box_w, box_h = CELL_W - 10, CELL_H - LABEL_H - 10
    scale = min(box_w / size[0], box_h / size[1], 1.0)
    w, h = size[0] * scale, size[1] * scale
    x, y = x0 + 5 + (box_w - w) / 2, y0 + 5 + (box_h - h) / 2
    href = quoteattr(urllib.parse.quote(name))
    label = name if len(name) <= 30 else name[:28] + "…"
    return (f'<rect x="{x0 + 5}" y="{y0 + 5}" width="{box_w}" height="{box_h}" fill="url(#checker)"/>'
            f'<image x="{x:.2f}" y="{y:.2f}" width="{w:.2f}" height="{h:.2f}" href={href} '
            f'preserveAspectRatio="none"/>'
            f'<text x="{x0 + CELL_W / 2}" y="{y0 + CELL_H - LABEL_H + 8}" text-anchor="middle" '
            f'font-family="sans-serif" font-size="11">{escape(label)}</text>'
            f'<text x="{x0 + CELL_W / 2}" y="{y0 + CELL_H - 8}" text-anchor="middle" '
            f'font-family="sans-serif" font-size="10" fill="#666">{size[0]}×{size[1]}</text>')


def write(out, sheet, svg2png):
    images = [(name, wh) for name, kind, wh, _ in manifest.read(out) if wh]
    rows = (len(images) + COLUMNS - 1) // COLUMNS
    width, height = COLUMNS * CELL_W, max(1, rows) * CELL_H
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">',
             '<defs><pattern id="checker" width="16" height="16" patternUnits="userSpaceOnUse">'
             '<rect width="16" height="16" fill="#fff"/><rect width="8" height="8" fill="#ddd"/>'
             '<rect x="8" y="8" width="8" height="8" fill="#ddd"/></pattern></defs>',
             f'<rect width="{width}" height="{height}" fill="#f4f4f4"/>']
    parts += [cell(i, name, wh) for i, (name, wh) in enumerate(images)]
    parts.append("</svg>\n")
    # librsvg loads images only from the SVG's own folder, so the sheet's
    # source sits in OUT for the moment of rendering.
    source = os.path.join(out, ".contact-sheet.svg")
    with open(source, "w", encoding="utf-8") as f:
        f.write("\n".join(parts))
    try:
        subprocess.run([svg2png, source, sheet], check=True)
    finally:
        os.remove(source)
