"""Drawing helpers shared by the puppets: limb segments, shaded shapes, windows."""

import math

from svgkit import (Doc, clipped, ellipse, ellipse_d, fmt, limb_outline, path, poly_d, profile_outline,
                    shade, smooth_d)


# The cast's outline, in the girls' image pixels. They stand at about 0.35 in most levels, where
# 3 px on a 1200 x 720 screen is 3 / (0.35 * 1200/1024 * 0.8) = 9.1 of theirs; the boy is drawn
# at 0.6 of their size (boys.ZOOM) and shown at about 0.55, so his lines are 0.6 of theirs. Eyes, brows and
# mouths take a finer line: at the cast's weight they would swallow the features.
CAST_LINE = 9
CAST_DETAIL = 6


class Style:
    def __init__(self, line, detail=None):
        self.line = line            # outline width in image pixels
        self.detail = line if detail is None else detail   # features of the face

    @property
    def room(self):
        """How far a shape's outline reaches past its path: what it needs inside its image's edge."""
        return self.line / 2 + 1

    def outline(self, colour):
        return shade(colour, 0.55)


def inside(rig, key, point):
    """How far a point lies inside the part's image: the distance to its nearest edge."""
    ox, oy = rig.origin(key)
    w, h = rig.parts[key].size
    x, y = point[0] - ox, point[1] - oy
    return min(x, w - x, y, h - y)


def room(rig, key, point, style):
    """How far a point lies inside the part's image, less what the style's outline needs: a round
    end about it must stay within."""
    return inside(rig, key, point) - style.room


def part_doc(rig, key):
    ox, oy = rig.origin(key)
    w, h = rig.parts[key].size
    return Doc(ox, oy, w, h)


def window_doc(part, centre_x=None, centre_y=None):
    """Doc for a head child: the part's own window in head coordinates."""
    w, h = part.size
    cx = part.pos[0] if centre_x is None else centre_x
    cy = part.pos[1] if centre_y is None else centre_y
    return Doc(cx - part.anchor[0] * w, cy - part.anchor[1] * h, w, h)


def shaded(doc, d, colour, style, light=(-0.3, 0.25), shadow_side=1, stroke=True, open_d=None):
    """A filled shape with a darker crescent on one side, and its outline.

    The crescent is the shape minus a copy of itself moved away from the
    shadow side: two shades per colour, no gradients."""
    dark = shade(colour, 0.84)
    shift = f' transform="translate({fmt(-8 * shadow_side)} {fmt(3)})"'
    inner = clipped(doc, d, [path(d, dark), path(d, colour, extra=shift)])
    items = [inner]
    if stroke:
        items.append(path(open_d or d, "none", style.outline(colour), style.line))
    return items


def limb(doc, top, bottom, r_top, r_bottom, colour, style, round_top=False, stroke_top=False):
    outline = limb_outline(top, bottom, r_top, r_bottom, round_top=round_top)
    d = poly_d(outline)
    open_d = None if (round_top or stroke_top) else poly_d(outline, closed=False)
    dark = shade(colour, 0.84)
    dx, dy = bottom[0] - top[0], bottom[1] - top[1]
    length = math.hypot(dx, dy) or 1
    # shadow on the figure's right of the limb (image right when upright)
    nx, ny = dy / length, -dx / length
    off = 0.45 * min(r_top, r_bottom)
    shift = f' transform="translate({fmt(-nx * off)} {fmt(-ny * off)})"'
    doc.add(clipped(doc, d, [path(d, dark), path(d, colour, extra=shift)]))
    doc.add(path(open_d or d, "none", style.outline(colour), style.line))
    return outline


def full_limb(doc, top, bottom, profile, colour, style, outline_top=True):
    """A rounded limb segment whose width follows the profile (see profile_outline).

    A segment hung below another leaves its top cap without an outline: the cap has
    the parent's end radius and is drawn over the parent's outlined end, so a bent
    joint shows one rounded elbow or knee and a straight one no line across it."""
    points, sides = profile_outline(top, bottom, profile)
    d = poly_d(points)
    dark = shade(colour, 0.84)
    dx, dy = bottom[0] - top[0], bottom[1] - top[1]
    length = math.hypot(dx, dy) or 1
    nx, ny = dy / length, -dx / length
    off = 0.45 * min(r for _, r in profile)
    shift = f' transform="translate({fmt(-nx * off)} {fmt(-ny * off)})"'
    doc.add(clipped(doc, d, [path(d, dark), path(d, colour, extra=shift)]))
    doc.add(path(d if outline_top else poly_d(points[:sides], closed=False), "none", style.outline(colour),
                 style.line))
    return points


def blob(doc, points, colour, style, tension=0.5, stroke=True, shadow_side=1):
    d = smooth_d(points, True, tension)
    for item in shaded(doc, d, colour, style, shadow_side=shadow_side, stroke=stroke):
        doc.add(item)
    return d


def flat(doc, points, colour, tension=0.5, stroke=None, width=0, closed=True):
    d = smooth_d(points, closed, tension)
    doc.add(path(d, colour if closed else "none", stroke, width))
    return d


def mirror_x(points, cx):
    return [(2 * cx - x, y) for x, y in points]


def offset(points, dx, dy):
    return [(x + dx, y + dy) for x, y in points]


def scale_about(points, cx, cy, sx, sy):
    return [(cx + (x - cx) * sx, cy + (y - cy) * sy) for x, y in points]


def rotate_about(point, centre, degrees_ccw):
    a = math.radians(degrees_ccw)
    x, y = point[0] - centre[0], point[1] - centre[1]
    return (centre[0] + x * math.cos(a) - y * math.sin(a), centre[1] + x * math.sin(a) + y * math.cos(a))


def _capsule(a, b, r):
    """Points of a round-ended stroke from a to b, radius r."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    ang = math.atan2(dy, dx)
    pts = [(b[0] + r * math.cos(ang + math.pi / 2 - math.pi * i / 8), b[1] + r * math.sin(ang + math.pi / 2 - math.pi * i / 8))
           for i in range(9)]
    pts += [(a[0] + r * math.cos(ang - math.pi / 2 - math.pi * i / 8), a[1] + r * math.sin(ang - math.pi / 2 - math.pi * i / 8))
            for i in range(9)]
    return pts


def hand(doc, wrist, direction_deg, length, width, colour, style, thumb_side=1, fist=False):
    """A hand hanging from the wrist in the given direction (degrees, 0 = pointing down,
    positive = turned towards image right): a palm, four round fingers with gaps between their
    tips and a thumb on thumb_side; a fist curls the fingers into knuckles and lays the thumb
    across them, in front. The parts are outlined first and filled after, so that only the
    silhouette is outlined. The hand is narrowed, then shrunk towards the wrist, until it lies
    inside the image, outline included (but for its base, which the sleeve or forearm covers)."""
    a = math.radians(direction_deg)
    ux, uy = math.sin(a), -math.cos(a)        # along the hand
    vx, vy = -uy, ux                          # across

    def shape(kl, kw):
        L, w = length * kl, width / 2 * kw

        def at(t, s):
            return (wrist[0] + ux * t + vx * s, wrist[1] + uy * t + vy * s)
        ts = thumb_side
        palm = [at(-2, -w * 0.85), at(L * 0.3, -w * 1.05), at(L * 0.62, -w * 1.0), at(L * 0.62, w * 1.0),
                at(L * 0.3, w * 1.05), at(-2, w * 0.85)]
        r = w * 0.34
        if fist:
            knuckles = [_capsule(at(L * 0.5, s * w), at(L * 0.68, s * w * 0.95), r * 1.15) for s in (-0.66, -0.22, 0.22, 0.66)]
            thumb = _capsule(at(L * 0.3, ts * w * 0.85), at(L * 0.52, ts * w * 0.05), r * 1.25)
            gaps = [(at(L * 0.6, s * w), at(L * 0.74, s * w)) for s in (-0.44, 0.0, 0.44)]
            return palm, knuckles, thumb, gaps
        fingers, gaps = [], []
        for s, reach in ((-0.66, 0.84), (-0.22, 0.95), (0.22, 0.96), (0.66, 0.86)):
            s = s * ts
            fingers.append(_capsule(at(L * 0.5, s * w), at(L * reach - r, s * w), r))
        for s in (-0.44, 0.0, 0.44):
            s = s * ts
            gaps.append((at(L * 0.74, s * w), at(L * 0.86, s * w)))
        thumb = _capsule(at(L * 0.18, ts * w * 0.9), at(L * 0.5, ts * w * 1.45), r * 1.1)
        return palm, fingers, thumb, gaps

    def fits(parts):
        room = style.room
        palm, fingers, thumb, _ = parts
        far = [p for f in fingers for p in f] + thumb + palm[1:-1]
        return all(doc.x + room <= x <= doc.x + doc.w - room and doc.y + room <= y <= doc.y + doc.h - room
                   for x, y in far)

    # narrower first, then shorter: a slim hand reads better than a small one
    kl, kw = 1.0, 1.0
    while kw > 0.7 and not fits(shape(kl, kw)):
        kw -= 0.03
    while kl > 0.5 and not fits(shape(kl, kw)):
        kl, kw = kl - 0.03, kw - 0.02
    palm, fingers, thumb, gaps = shape(kl, kw)
    line = style.outline(colour)
    # a small hand keeps its fingers readable: its outline is never more than a fifth of its width
    style = Style(min(style.line, width * kw * 0.2))
    shapes = [smooth_d(palm, True, 0.5)] + [poly_d(f) for f in fingers] + [poly_d(thumb)]
    if fist:
        # the thumb lies in front of the curled fingers: outlined on its own
        behind, front = shapes[:-1], shapes[-1:]
    else:
        behind, front = shapes, []
    for d in behind:
        doc.add(path(d, "none", line, style.line))
    for d in behind:
        doc.add(path(d, colour))
    for p, q in gaps:
        doc.add(path(f"M{fmt(p[0])},{fmt(p[1])} L{fmt(q[0])},{fmt(q[1])}", "none", line, style.line * 0.55))
    for d in front:
        doc.add(path(d, colour, line, style.line))


def soft_ellipse(doc, cx, cy, rx, ry, colour, opacity):
    doc.add(ellipse(cx, cy, rx, ry, colour, extra=f' opacity="{fmt(opacity)}"'))


__all__ = ["Style", "part_doc", "window_doc", "shaded", "limb", "full_limb", "blob", "flat", "mirror_x", "offset",
           "scale_about", "rotate_about", "hand", "soft_ellipse", "ellipse_d", "ellipse", "path", "shade",
           "smooth_d", "poly_d", "fmt", "clipped"]
