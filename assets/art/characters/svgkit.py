"""A few shapes and an SVG writer for art drawn in y-up figure coordinates.

Every part is drawn in the coordinates of the figure it belongs to (the dress
image's for the body, the head image's for a head: origin lower left, y up,
one unit a pixel). A part's file shows a window of that space: the rectangle
the rig gives it. Writing it flips y and shifts the window to the origin.
"""

import math
import os


def fmt(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)


def shade(hex_colour, factor):
    """Darker (factor < 1) or lighter (factor > 1, towards white) version of a colour."""
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    if factor <= 1:
        r, g, b = (round(c * factor) for c in (r, g, b))
    else:
        t = factor - 1
        r, g, b = (round(c + (255 - c) * t) for c in (r, g, b))
    return "#%02x%02x%02x" % (r, g, b)


class Doc:
    """The drawing of one image: a window (x, y, w, h) of figure space."""

    def __init__(self, x, y, w, h):
        self.x, self.y, self.w, self.h = x, y, w, h
        self.defs = []
        self.body = []
        self._ids = 0

    def uid(self, prefix):
        self._ids += 1
        return f"{prefix}{self._ids}"

    def add(self, element):
        self.body.append(element)
        return self

    def clip(self, path_d):
        cid = self.uid("c")
        self.defs.append(f'<clipPath id="{cid}"><path d="{path_d}"/></clipPath>')
        return cid

    def svg(self):
        w, h = round(self.w), round(self.h)
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                f'viewBox="0 0 {w} {h}">')
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        flip = f'<g transform="matrix(1 0 0 -1 {fmt(-self.x)} {fmt(self.y + h)})">'
        return "\n".join([head, defs, flip, *self.body, "</g>", "</svg>", ""])

    def write(self, folder, name, whole=""):
        """Writes NAME.svg; whole names the edges (letters of "tblr") that the drawing must keep
        clear of, which the asset build checks once it is rasterised."""
        stem = os.path.splitext(name)[0]
        with open(os.path.join(folder, stem + ".svg"), "w") as f:
            f.write(self.svg())
        if whole:
            with open(os.path.join(folder, ".whole.tsv"), "a") as f:
                f.write(f"{stem}.svg\t{whole}\n")


def path(d, fill="none", stroke=None, width=0, extra=""):
    s = f'<path d="{d}" fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{fmt(width)}" stroke-linejoin="round" stroke-linecap="round"'
    return s + f"{extra}/>"


def ellipse(cx, cy, rx, ry, fill, stroke=None, width=0, extra=""):
    s = f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{fmt(width)}"'
    return s + f"{extra}/>"


def group(elements, extra=""):
    return f"<g{extra}>" + "".join(elements) + "</g>"


def clipped(doc, clip_d, elements):
    return group(elements, f' clip-path="url(#{doc.clip(clip_d)})"')


def poly_d(points, closed=True):
    d = "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in points)
    return d + (" Z" if closed else "")


def smooth_d(points, closed=True, tension=0.5):
    """A Catmull-Rom curve through the points, as cubic Beziers."""
    n = len(points)
    if n < 3:
        return poly_d(points, closed)
    d = f"M{fmt(points[0][0])},{fmt(points[0][1])}"
    count = n if closed else n - 1
    for i in range(count):
        p0 = points[(i - 1) % n] if closed or i > 0 else points[0]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed or i + 2 < n else points[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        d += f" C{fmt(c1[0])},{fmt(c1[1])} {fmt(c2[0])},{fmt(c2[1])} {fmt(p2[0])},{fmt(p2[1])}"
    return d + (" Z" if closed else "")


def ellipse_d(cx, cy, rx, ry):
    return (f"M{fmt(cx - rx)},{fmt(cy)} A{fmt(rx)},{fmt(ry)} 0 1 0 {fmt(cx + rx)},{fmt(cy)} "
            f"A{fmt(rx)},{fmt(ry)} 0 1 0 {fmt(cx - rx)},{fmt(cy)} Z")


def arc_points(cx, cy, r, a0, a1, steps=12):
    return [(cx + r * math.cos(a0 + (a1 - a0) * i / steps), cy + r * math.sin(a0 + (a1 - a0) * i / steps))
            for i in range(steps + 1)]


def limb_outline(top, bottom, r_top, r_bottom, round_top=False, steps=12):
    """Points of a tapered capsule from top to bottom; the bottom end is round
    (a disk about the bottom joint); the top is cut flat through the top joint
    unless round_top."""
    dx, dy = bottom[0] - top[0], bottom[1] - top[1]
    length = math.hypot(dx, dy) or 1.0
    ang = math.atan2(dy, dx)
    nx, ny = -dy / length, dx / length
    left_top = (top[0] + nx * r_top, top[1] + ny * r_top)
    right_top = (top[0] - nx * r_top, top[1] - ny * r_top)
    side = [left_top]
    bottom_arc = arc_points(bottom[0], bottom[1], r_bottom, ang + math.pi / 2, ang - math.pi / 2, steps)
    pts_ = side + bottom_arc + [right_top]
    if round_top:
        pts_ += arc_points(top[0], top[1], r_top, ang - math.pi / 2, ang - 3 * math.pi / 2, steps)[1:-1]
    return pts_


def profile_at(profile, t):
    """The radius at t along a profile of (t, radius) points, eased between them."""
    for (t0, r0), (t1, r1) in zip(profile, profile[1:]):
        if t <= t1:
            u = 0.0 if t1 == t0 else (t - t0) / (t1 - t0)
            return r0 + (r1 - r0) * (1 - math.cos(math.pi * u)) / 2
    return profile[-1][1]


def profile_outline(top, bottom, profile, steps=12, along=16):
    """Points of a limb from top to bottom whose half-width follows the profile
    ((t, r) pairs, t = 0 at the top joint and 1 at the bottom one, eased between
    them). Both ends are round: half disks about the joints, the bottom one
    first. Returns the points and how many of them come before the top cap."""
    dx, dy = bottom[0] - top[0], bottom[1] - top[1]
    length = math.hypot(dx, dy) or 1.0
    ang = math.atan2(dy, dx)
    nx, ny = -dy / length, dx / length

    def radius(t):
        return profile_at(profile, t)

    ts = [i / along for i in range(along + 1)]
    left = [(top[0] + dx * t + nx * radius(t), top[1] + dy * t + ny * radius(t)) for t in ts]
    right = [(top[0] + dx * t - nx * radius(t), top[1] + dy * t - ny * radius(t)) for t in reversed(ts)]
    bottom_arc = arc_points(bottom[0], bottom[1], profile[-1][1], ang + math.pi / 2, ang - math.pi / 2, steps)
    top_arc = arc_points(top[0], top[1], profile[0][1], ang - math.pi / 2, ang - 3 * math.pi / 2, steps)
    body = left[:-1] + bottom_arc + right[1:]
    return body + top_arc[1:-1], len(body)


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
