"""Drawing helpers shared by the puppets: limb segments, shaded shapes, windows."""

import math

from svgkit import (Doc, clipped, ellipse, ellipse_d, fmt, limb_outline, path, poly_d, profile_outline,
                    shade, smooth_d)


class Style:
    def __init__(self, line):
        self.line = line            # outline width in image pixels

    def outline(self, colour):
        return shade(colour, 0.55)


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


def hand(doc, wrist, direction_deg, length, width, colour, style, thumb_side=1):
    """A mitten hand hanging from the wrist in the given direction (degrees,
    0 = pointing down, positive = turned towards image right)."""
    a = math.radians(direction_deg)
    ux, uy = math.sin(a), -math.cos(a)        # along the hand
    vx, vy = -uy, ux                          # across
    def at(t, s):
        return (wrist[0] + ux * t + vx * s, wrist[1] + uy * t + vy * s)
    w = width / 2
    palm = [at(-2, -w * 0.8), at(length * 0.35, -w * 1.05), at(length * 0.8, -w * 0.9),
            at(length, -w * 0.2), at(length * 0.98, w * 0.5), at(length * 0.7, w * 0.95),
            at(length * 0.3, w * 0.95), at(-2, w * 0.8)]
    thumb = [at(length * 0.15, thumb_side * w * 0.8), at(length * 0.3, thumb_side * w * 1.55),
             at(length * 0.55, thumb_side * w * 1.5), at(length * 0.5, thumb_side * w * 0.7)]
    blob(doc, thumb, colour, style)
    blob(doc, palm, colour, style)
    # finger lines
    line = style.outline(colour)
    for s in (-0.3, 0.2):
        a0, a1 = at(length * 0.62, w * s * 1.6), at(length * 0.92, w * s * 1.2)
        doc.add(path(f"M{fmt(a0[0])},{fmt(a0[1])} L{fmt(a1[0])},{fmt(a1[1])}", "none", line, style.line * 0.6))


def soft_ellipse(doc, cx, cy, rx, ry, colour, opacity):
    doc.add(ellipse(cx, cy, rx, ry, colour, extra=f' opacity="{fmt(opacity)}"'))


__all__ = ["Style", "part_doc", "window_doc", "shaded", "limb", "full_limb", "blob", "flat", "mirror_x", "offset",
           "scale_about", "rotate_about", "hand", "soft_ellipse", "ellipse_d", "ellipse", "path", "shade",
           "smooth_d", "poly_d", "fmt", "clipped"]
