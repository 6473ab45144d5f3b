"""Reads the alpha of the PNGs the build writes itself (8-bit RGBA or 8-bit palette, not
interlaced), for checks on what an image shows."""

import struct
import zlib

EDGES = {"t": "top", "b": "bottom", "l": "left", "r": "right"}


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def alpha_rows(path):
    """The image's alpha values, row by row from the top."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG")
    pos, chunks, header, transparency = 8, [], None, b""
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        elif kind == b"tRNS":
            transparency = body
    if not header or header[2:5] not in ((8, 6, 0), (8, 3, 0)) or header[6] != 0:
        raise ValueError(f"{path}: only 8-bit RGBA or palette PNGs without interlacing are read")
    w, h, palette = header[0], header[1], header[3] == 3
    raw = zlib.decompress(b"".join(chunks))
    bpp = 1 if palette else 4
    stride = w * bpp
    # A palette entry past the transparency table is opaque.
    alpha_of = bytes(transparency[i] if i < len(transparency) else 255 for i in range(256))
    prev = bytearray(stride)
    rows = []
    for y in range(h):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        # The build writes its rows unfiltered (kind 0): nothing to undo, the common case.
        for x in range(stride if kind else 0):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                line[x] = (line[x] + _paeth(a, b, c)) & 255
        rows.append(bytes(line).translate(alpha_of) if palette else bytes(line[3::4]))
        prev = line
    return rows


def drawn_on_edges(path, edges, threshold=32):
    """How many pixels along each named edge (letters of "tblr") are drawn on: more opaque than
    the faint fringe a shape's smoothing leaves a pixel away from it."""
    rows = alpha_rows(path)
    lines = {"t": rows[0], "b": rows[-1], "l": bytes(r[0] for r in rows), "r": bytes(r[-1] for r in rows)}
    return {e: sum(1 for v in lines[e] if v > threshold) for e in edges}
