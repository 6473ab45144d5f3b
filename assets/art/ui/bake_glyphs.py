"""Bakes the outlines of the lettering font into lettering_glyphs.py.

Run by hand when the set of characters changes:
    python3 bake_glyphs.py /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf
The images are then built from the baked table, so the build needs no font.
"""

import struct
import sys

CHARS = ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
         " !?.,'&-:+=/()#%")


class Font:
    def __init__(self, data):
        self.data = data
        count = struct.unpack(">H", data[4:6])[0]
        self.tables = {}
        for i in range(count):
            tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
            self.tables[tag.decode()] = (offset, length)
        head = self.table("head")
        self.units_per_em = struct.unpack(">H", head[18:20])[0]
        self.long_loca = struct.unpack(">h", head[50:52])[0] == 1
        self.glyph_count = struct.unpack(">H", self.table("maxp")[4:6])[0]
        self.metric_count = struct.unpack(">H", self.table("hhea")[34:36])[0]
        self.cmap = self.read_cmap()

    def table(self, tag):
        offset, length = self.tables[tag]
        return self.data[offset:offset + length]

    def read_cmap(self):
        cmap = self.table("cmap")
        count = struct.unpack(">H", cmap[2:4])[0]
        for i in range(count):
            platform, encoding, offset = struct.unpack(">HHI", cmap[4 + 8 * i:12 + 8 * i])
            if (platform, encoding) == (3, 1):
                return self.read_format4(cmap[offset:])
        raise ValueError("no Unicode BMP cmap")

    @staticmethod
    def read_format4(sub):
        segs = struct.unpack(">H", sub[6:8])[0] // 2
        ends = struct.unpack(f">{segs}H", sub[14:14 + 2 * segs])
        base = 16 + 2 * segs
        starts = struct.unpack(f">{segs}H", sub[base:base + 2 * segs])
        deltas = struct.unpack(f">{segs}h", sub[base + 2 * segs:base + 4 * segs])
        range_base = base + 4 * segs
        ranges = struct.unpack(f">{segs}H", sub[range_base:range_base + 2 * segs])
        mapping = {}
        for s in range(segs):
            for code in range(starts[s], ends[s] + 1):
                if code == 0xFFFF:
                    continue
                if ranges[s] == 0:
                    glyph = (code + deltas[s]) & 0xFFFF
                else:
                    at = range_base + 2 * s + ranges[s] + 2 * (code - starts[s])
                    glyph = struct.unpack(">H", sub[at:at + 2])[0]
                    if glyph:
                        glyph = (glyph + deltas[s]) & 0xFFFF
                mapping[code] = glyph
        return mapping

    def advance(self, glyph):
        hmtx = self.table("hmtx")
        index = min(glyph, self.metric_count - 1)
        return struct.unpack(">H", hmtx[4 * index:4 * index + 2])[0]

    def glyph_bytes(self, glyph):
        loca = self.table("loca")
        if self.long_loca:
            start, end = struct.unpack(">II", loca[4 * glyph:4 * glyph + 8])
        else:
            start, end = (2 * v for v in struct.unpack(">HH", loca[2 * glyph:2 * glyph + 4]))
        return self.table("glyf")[start:end]

    def contours(self, glyph):
        """Contours as lists of (x, y, on_curve), composites flattened."""
        g = self.glyph_bytes(glyph)
        if not g:
            return []
        count = struct.unpack(">h", g[0:2])[0]
        if count >= 0:
            return self.simple(g, count)
        return self.composite(g)

    @staticmethod
    def simple(g, count):
        ends = struct.unpack(f">{count}H", g[10:10 + 2 * count])
        points = ends[-1] + 1 if count else 0
        at = 10 + 2 * count
        at += 2 + struct.unpack(">H", g[at:at + 2])[0]
        flags = []
        while len(flags) < points:
            flag = g[at]
            at += 1
            flags.append(flag)
            if flag & 8:
                flags += [flag] * g[at]
                at += 1
        coords = []
        for short_bit, same_bit in ((2, 16), (4, 32)):
            value, values = 0, []
            for flag in flags:
                if flag & short_bit:
                    delta = g[at]
                    at += 1
                    value += delta if flag & same_bit else -delta
                elif not flag & same_bit:
                    value += struct.unpack(">h", g[at:at + 2])[0]
                    at += 2
                values.append(value)
            coords.append(values)
        result, first = [], 0
        for end in ends:
            result.append([(coords[0][i], coords[1][i], bool(flags[i] & 1))
                           for i in range(first, end + 1)])
            first = end + 1
        return result

    def composite(self, g):
        at, result = 10, []
        while True:
            flags, glyph = struct.unpack(">HH", g[at:at + 4])
            at += 4
            if flags & 1:
                dx, dy = struct.unpack(">hh", g[at:at + 4])
                at += 4
            else:
                dx, dy = struct.unpack(">bb", g[at:at + 2])
                at += 2
            a, b, c, d = 1.0, 0.0, 0.0, 1.0
            if flags & 8:
                a = d = struct.unpack(">h", g[at:at + 2])[0] / 16384
                at += 2
            elif flags & 0x40:
                a, d = (v / 16384 for v in struct.unpack(">hh", g[at:at + 4]))
                at += 4
            elif flags & 0x80:
                a, b, c, d = (v / 16384 for v in struct.unpack(">hhhh", g[at:at + 8]))
                at += 8
            for contour in self.contours(glyph):
                result.append([(a * x + c * y + dx, b * x + d * y + dy, on) for x, y, on in contour])
            if not flags & 0x20:
                return result


def num(v):
    text = f"{v:.1f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def contour_path(points):
    """Quadratic TrueType contour to path commands, y up (font units)."""
    n = len(points)
    start = next((i for i, p in enumerate(points) if p[2]), None)
    if start is None:
        x0 = (points[0][0] + points[1][0]) / 2
        y0 = (points[0][1] + points[1][1]) / 2
        points = [(x0, y0, True)] + points
        start, n = 0, n + 1
    ordered = points[start:] + points[:start]
    out = [f"M{num(ordered[0][0])} {num(ordered[0][1])}"]
    i = 1
    while i <= n:
        x, y, on = ordered[i % n]
        if on:
            out.append(f"L{num(x)} {num(y)}")
            i += 1
            continue
        nx, ny, non = ordered[(i + 1) % n]
        if not non:
            nx, ny = (x + nx) / 2, (y + ny) / 2
            out.append(f"Q{num(x)} {num(y)} {num(nx)} {num(ny)}")
            i += 1
        else:
            out.append(f"Q{num(x)} {num(y)} {num(nx)} {num(ny)}")
            i += 2
    out.append("Z")
    return "".join(out)


def main():
    font = Font(open(sys.argv[1], "rb").read())
    lines = ['"""Outlines of Quicksand Bold (SIL Open Font License 1.1), baked by bake_glyphs.py."""',
             "", f"UNITS_PER_EM = {font.units_per_em}", "", "# character: (advance, path with y up)",
             "GLYPHS = {"]
    for ch in CHARS:
        glyph = font.cmap[ord(ch)]
        path = "".join(contour_path(c) for c in font.contours(glyph))
        lines.append(f"    {ch!r}: ({font.advance(glyph)}, {path!r}),")
    lines.append("}")
    with open("lettering_glyphs.py", "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
