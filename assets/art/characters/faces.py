"""Heads: the face image with its eye holes, eye whites, irises, hair and the
expression overlays, all drawn in the head image's coordinates."""

import math
from dataclasses import dataclass

from body import ellipse, ellipse_d, fmt, path, shade, smooth_d
from svgkit import Doc, clipped, group


@dataclass
class Eye:
    x: float
    y: float
    rx: float
    ry: float


@dataclass
class FaceGeometry:
    """Where the features of one head drawing are, in its image coordinates."""
    pivot: tuple            # the neck point the head turns about
    centre_x: float         # middle of the face (the eyes' centre for a front view)
    eye_y: float
    eyes: tuple             # (left Eye, right Eye) in image left/right
    iris_dy: float          # irises sit this much above the hole centres
    turn: float             # 0 front view; < 0 turned to image left, > 0 to the right
    face_w: float           # half width of the face at the cheeks
    chin_y: float
    top_y: float
    mouth: tuple            # (x, y) middle of the mouth
    mouth_w: float
    tilt: float = 0.0       # the drawing is turned clockwise by this in its image
    zoom: float = 1.0       # the drawing is scaled by this about the pivot (the boy's smaller head)

    def unmap(self, point):
        """A point of the head image in the drawing's own (untilted, unzoomed) coordinates."""
        px, py = self.pivot
        a = math.radians(self.tilt)
        x, y = point[0] - px, point[1] - py
        x, y = x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a)
        return (px + x / self.zoom, py + y / self.zoom)

    def brow(self, eye, lift=0.0):
        return (eye.x, eye.y + eye.ry + 14 + lift)


def rotated(doc, geometry, elements):
    if not geometry.tilt and geometry.zoom == 1:
        return group(elements)
    px, py = geometry.pivot
    # y is up in the drawing, so a clockwise turn on screen is a negative SVG angle
    z = fmt(geometry.zoom)
    return group(elements, f' transform="rotate({fmt(-geometry.tilt)} {fmt(px)} {fmt(py)}) '
                           f'translate({fmt(px)} {fmt(py)}) scale({z}) translate({fmt(-px)} {fmt(-py)})"')


def face_outline(g):
    cx, fw = g.centre_x, g.face_w
    t = g.turn                      # shifts the far cheek in and the jaw towards the turn
    near = 1 + 0.12 * abs(t)
    far = 1 - 0.25 * abs(t)
    lw, rw = (fw * far, fw * near) if t < 0 else (fw * near, fw * far) if t > 0 else (fw, fw)
    ey, chin, top = g.eye_y, g.chin_y, g.top_y
    chin_x = cx + t * 12
    jaw = ey - (ey - chin) * 0.7
    return [(cx, top), (cx - lw * 0.8, top - 22), (cx - lw, ey + 20), (cx - lw * 0.98, ey - 22),
            (cx - lw * 0.78, jaw), (chin_x - 22, chin + 6), (chin_x, chin), (chin_x + 22, chin + 6),
            (cx + rw * 0.78, jaw), (cx + rw * 0.98, ey - 22), (cx + rw, ey + 20), (cx + rw * 0.8, top - 22)]


def eye_holes_d(g):
    return " ".join(ellipse_d(e.x, e.y, e.rx, e.ry) for e in g.eyes)


def ears(g):
    cx, fw = g.centre_x, g.face_w
    sides = (-1, 1) if g.turn == 0 else ((1,) if g.turn < 0 else (-1,))
    out = []
    for s in sides:
        x = cx + s * (fw * (1 + 0.1 * abs(g.turn)) + 2)
        out.append((x, g.eye_y - 18))
    return out


def draw_face(g, skin, style, size, back_hair=None, front_back_hair=None, lashes="#3b2320", neck_w=24,
              blush=True, neck_colour=None, flicks=True, features=None, neck_dx=0.0):
    """The head image: back hair, neck, ears, face. The eye holes are cut
    through every layer so that the eye white and eyeball behind show.
    neck_dx moves the neck off the pivot, so that both head drawings of a
    character meet the body at the same neck."""
    w, h = size
    doc = Doc(0, 0, w, h)
    items = []
    if back_hair:
        items += back_hair(doc)
    px, py = g.pivot
    nx = px + neck_dx
    neck = [(nx - neck_w, -10), (nx - neck_w, g.chin_y + 30), (nx + neck_w, g.chin_y + 30),
            (nx + neck_w, -10)]
    items.append(path(smooth_d(neck, True, 0.0), neck_colour or shade(skin, 0.86), style.outline(skin), style.line))
    for ex, ey in ears(g):
        items.append(ellipse(ex, ey, 13, 18, skin, style.outline(skin), style.line))
        items.append(ellipse(ex, ey - 1, 6, 9, shade(skin, 0.85)))
    outline = face_outline(g)
    face_d = smooth_d(outline, True, 0.55)
    items.append(path(face_d, skin))
    # soft shade along the far jaw and under the cheeks
    shade_d = smooth_d([(p[0] + 7 * (1 if g.turn <= 0 else -1), p[1] + 4) for p in outline], True, 0.55)
    items.append(clipped(doc, face_d, [path(face_d, shade(skin, 0.9)), path(shade_d, skin)]))
    items.append(path(face_d, "none", style.outline(skin), style.line))
    if blush:
        for e in g.eyes:
            items.append(ellipse(e.x + (e.x - g.centre_x) * 0.15, e.y - e.ry - 14, e.rx * 0.9, 8,
                                 "#ff8fa3", extra=' opacity="0.35"'))
    nx, ny = g.centre_x + g.turn * 14, g.eye_y - g.eyes[0].ry - 10
    items.append(path(f"M{fmt(nx - 3)},{fmt(ny + 6)} Q{fmt(nx + 4 * (g.turn or 1))},{fmt(ny)} "
                      f"{fmt(nx + 3)},{fmt(ny + 2)}", "none", shade(skin, 0.6), style.detail * 0.7))
    items += eye_lines(g, skin, style, lashes, flicks)
    if features:
        items += features
    if front_back_hair:
        items += front_back_hair(doc)
    mid = doc.uid("m")
    holes = "".join(ellipse(e.x, e.y, e.rx, e.ry, "#000") for e in g.eyes)
    doc.defs.append(f'<mask id="{mid}" maskUnits="userSpaceOnUse" x="-1000" y="-1000" width="3000" '
                    f'height="3000"><rect x="-1000" y="-1000" width="3000" height="3000" fill="#fff"/>'
                    f'{holes}</mask>')
    doc.add(rotated(doc, g, [group(items, f' mask="url(#{mid})"')]))
    return doc


def eye_strokes(g, e, style, flicks=True):
    """The strokes of an open eye: a thick lash line over the hole, a flick at its outer
    corner, a thin rim; (path, width, lash or rim)."""
    top = (f"M{fmt(e.x - e.rx - 3)},{fmt(e.y + 2)} A{fmt(e.rx + 1)},{fmt(e.ry + 1)} 0 0 0 "
           f"{fmt(e.x + e.rx + 3)},{fmt(e.y + 2)}")
    strokes = [(top, style.detail * 1.6, "lash")]
    side = 1 if e.x > g.centre_x else -1
    outer = e.x + (e.rx + 4) * side
    if flicks:
        strokes.append((f"M{fmt(outer - 2 * side)},{fmt(e.y + e.ry * 0.55)} "
                        f"L{fmt(outer + 5 * side)},{fmt(e.y + e.ry * 0.8)}", style.detail * 1.2, "lash"))
    strokes.append((ellipse_d(e.x, e.y, e.rx, e.ry), style.detail * 0.5, "rim"))
    return strokes


def eye_lines(g, skin, style, lashes, flicks=True):
    items = []
    for e in g.eyes:
        for d, width, kind in eye_strokes(g, e, style, flicks):
            items.append(path(d, "none", lashes if kind == "lash" else shade(skin, 0.62), width))
    return items


def draw_eye_white(g, part):
    doc = Doc(part.pos[0] - part.size[0] / 2, part.pos[1] - part.size[1] / 2, *part.size)
    items = []
    for e in g.eyes:
        items.append(ellipse(e.x, e.y, e.rx + 5, e.ry + 5, "#fdfdfd"))
        items.append(clipped(doc, ellipse_d(e.x, e.y, e.rx + 5, e.ry + 5),
                             [ellipse(e.x, e.y + e.ry * 0.9, e.rx * 1.6, e.ry * 0.55, "#d9e1ef")]))
    doc.add(rotated(doc, g, items))
    return doc


def draw_eye_ball(g, part, iris, scale=1.0):
    doc = Doc(part.pos[0] - part.size[0] / 2, part.pos[1] - part.size[1] / 2, *part.size)
    dx = g.unmap(part.pos)[0] - (g.eyes[0].x + g.eyes[1].x) / 2
    items = []
    for e in g.eyes:
        cx, cy = e.x + dx + g.turn * 2, e.y + g.iris_dy
        rx, ry = e.rx * 0.6 * scale, e.ry * 0.68 * scale
        items.append(ellipse(cx, cy, rx, ry, shade(iris, 0.7)))
        items.append(ellipse(cx, cy - ry * 0.12, rx * 0.82, ry * 0.8, iris))
        items.append(ellipse(cx, cy - ry * 0.45, rx * 0.55, ry * 0.3, shade(iris, 1.35)))
        items.append(ellipse(cx, cy + ry * 0.05, rx * 0.45, ry * 0.48, "#1d1420"))
        items.append(ellipse(cx - rx * 0.35, cy + ry * 0.4, rx * 0.28, ry * 0.24, "#ffffff"))
        items.append(ellipse(cx + rx * 0.3, cy - ry * 0.3, rx * 0.13, ry * 0.11, "#ffffff"))
    doc.add(rotated(doc, g, items))
    return doc


# ------------------------------------------------------------ expressions

def brow_path(g, e, angle, lift, colour, width):
    bx, by = g.brow(e, lift)
    inner = 1 if e.x < g.centre_x else -1          # towards the nose
    half = e.rx * 1.05
    a = math.radians(angle) * inner
    x0, y0 = bx - inner * half, by - half * math.sin(-a) * 0.6
    x1, y1 = bx + inner * half, by + half * math.sin(-a) * 0.6
    return path(f"M{fmt(x0)},{fmt(y0)} Q{fmt(bx)},{fmt(by + 5)} {fmt(x1)},{fmt(y1)}", "none", colour, width)


def lid(g, e, skin, style, lashes, cover, slant):
    """Skin over the top part of the hole (cover 0..1 of its height), slanted
    down towards the nose for slant > 0 (anger) or away from it (slant < 0)."""
    inner = 1 if e.x < g.centre_x else -1
    y_cut = e.y + e.ry - 2 * e.ry * cover
    x_in, x_out = e.x + inner * (e.rx + 11), e.x - inner * (e.rx + 11)
    y_in, y_out = y_cut - slant * e.ry * 0.5, y_cut + slant * e.ry * 0.5
    top = e.y + e.ry + 13
    d = (f"M{fmt(x_out)},{fmt(y_out)} L{fmt(x_in)},{fmt(y_in)} L{fmt(x_in)},{fmt(top)} "
         f"L{fmt(x_out)},{fmt(top)} Z")
    return [path(d, skin), path(f"M{fmt(x_out)},{fmt(y_out)} L{fmt(x_in)},{fmt(y_in)}", "none", lashes,
                               style.detail * 1.5)]


def closed_eye(doc, g, e, skin, lashes, style, happy=True):
    """Skin over the hole and over every stroke of the open eye (each a little wider, so that
    no corner of the lash line or its flick shows beside the lid), then the lid's arc."""
    cover = [ellipse(e.x, e.y, e.rx + 2, e.ry + 2, skin)]
    cover += [path(d, "none", skin, width + 3) for d, width, _ in eye_strokes(g, e, style)]
    # the cover stays on the face: beside a turned head's far eye it would show past the cheek
    items = [clipped(doc, smooth_d(face_outline(g), True, 0.55), cover)]
    dy = -e.ry * 0.1
    sweep = "1" if happy else "0"
    items.append(path(f"M{fmt(e.x - e.rx)},{fmt(e.y + dy)} A{fmt(e.rx)},{fmt(e.ry * 0.8)} 0 0 {sweep} "
                      f"{fmt(e.x + e.rx)},{fmt(e.y + dy)}", "none", lashes, style.detail * 1.6))
    return items


def mouth_items(g, kind, lips, style, skin):
    mx, my = g.mouth
    w = g.mouth_w
    dark = "#7a2230"
    line = shade(lips, 0.55)
    lw = style.detail
    if kind == "smile":
        return [path(f"M{fmt(mx - w)},{fmt(my + 3)} Q{fmt(mx)},{fmt(my - 9)} {fmt(mx + w)},{fmt(my + 3)}",
                     "none", line, lw * 1.1)]
    if kind == "talk":
        d = smooth_d([(mx - w * 0.8, my + 4), (mx, my + 7), (mx + w * 0.8, my + 4), (mx + w * 0.5, my - 10),
                      (mx, my - 15), (mx - w * 0.5, my - 10)], True, 0.5)
        return [path(d, dark, line, lw), ellipse(mx, my - 9, w * 0.42, 4.5, "#e46a7b")]
    if kind == "o":
        return [ellipse(mx + w * 0.35, my - 2, w * 0.28, w * 0.32, dark, line, lw)]
    if kind == "grin":
        d = smooth_d([(mx - w * 1.15, my + 6), (mx, my + 1), (mx + w * 1.15, my + 6), (mx + w * 0.6, my - 14),
                      (mx, my - 19), (mx - w * 0.6, my - 14)], True, 0.45)
        return [path(d, dark, line, lw), ellipse(mx, my - 12, w * 0.5, 5, "#e46a7b"),
                path(f"M{fmt(mx - w * 0.9)},{fmt(my + 4)} Q{fmt(mx)},{fmt(my - 2)} {fmt(mx + w * 0.9)},{fmt(my + 4)}"
                     f" L{fmt(mx + w * 0.7)},{fmt(my)} Q{fmt(mx)},{fmt(my - 5)} {fmt(mx - w * 0.7)},{fmt(my)} Z",
                     "#ffffff")]
    if kind == "frown":
        return [path(f"M{fmt(mx - w * 0.9)},{fmt(my - 6)} Q{fmt(mx)},{fmt(my + 7)} {fmt(mx + w * 0.9)},{fmt(my - 6)}",
                     "none", line, lw * 1.1)]
    if kind == "shout":
        d = smooth_d([(mx - w * 0.9, my - 8), (mx - w * 0.4, my + 4), (mx + w * 0.4, my + 4), (mx + w * 0.9, my - 8),
                      (mx + w * 0.4, my - 14), (mx - w * 0.4, my - 14)], True, 0.4)
        return [path(d, dark, line, lw), path(f"M{fmt(mx - w * 0.5)},{fmt(my + 2)} L{fmt(mx + w * 0.5)},{fmt(my + 2)}",
                                              "none", "#ffffff", lw * 1.2)]
    if kind == "pout":
        return [path(f"M{fmt(mx - w * 0.5)},{fmt(my)} q{fmt(w * 0.25)},{fmt(4)} {fmt(w * 0.5)},0 "
                     f"q{fmt(w * 0.25)},{fmt(-4)} {fmt(w * 0.5)},0", "none", line, lw * 1.1)]
    raise ValueError(kind)


EXPRESSIONS = {
    # brows (angle, lift), eyes, mouth, cheeks
    "Normal_1": ((4, 0), "open", "smile", None),
    "Normal_2": ((4, 0), "open", "talk", None),
    "Normal": ((4, 0), "open", "talk", None),
    "Thinking": (("think", 0), "open", "o", None),
    "Happy": ((-6, 6), "happy", "grin", "blush"),
    "Sad": ((-22, 4), "sad", "frown", None),
    "Anger": ((26, -4), "angry", "shout", "red"),
}


def draw_expression(g, size, kind, skin, lips, brows_colour, lashes, style, window=None, patch=False):
    """One expression image. Girls' overlays are the head's size and always
    shown; the boy's cover only the mouth and hide the neutral one with skin."""
    w, h = size
    doc = Doc(*(window or (0, 0)), w, h)
    (angle, lift), eyes, mouth, cheeks = EXPRESSIONS[kind]
    items = []
    if patch:
        mx, my = g.mouth
        items.append(ellipse(mx, my - 3, g.mouth_w * 1.45, 14, skin, extra=' opacity="1"'))
    if brows_colour:
        for e in g.eyes:
            if angle == "think":
                a, l = (12, -2) if e.x < g.centre_x else (-12, 8)
            else:
                a, l = angle, lift
            items.append(brow_path(g, e, a, l, brows_colour, style.detail * 1.5))
    for e in g.eyes:
        if eyes == "happy":
            items += closed_eye(doc, g, e, skin, lashes, style)
        elif eyes == "sad":
            items += lid(g, e, skin, style, lashes, 0.32, -0.5)
        elif eyes == "angry":
            items += lid(g, e, skin, style, lashes, 0.38, 0.8)
    if cheeks == "blush":
        for e in g.eyes:
            items.append(ellipse(e.x + (e.x - g.centre_x) * 0.2, e.y - e.ry - 14, e.rx, 9, "#ff6f8a",
                                 extra=' opacity="0.55"'))
    elif cheeks == "red":
        for e in g.eyes:
            x = e.x + (e.x - g.centre_x) * 0.25
            y = e.y - e.ry - 12
            for k in (-6, 0, 6):
                items.append(path(f"M{fmt(x + k - 3)},{fmt(y - 5)} L{fmt(x + k + 3)},{fmt(y + 5)}", "none",
                                  "#e0455f", style.detail * 0.9))
    items += mouth_items(g, mouth, lips, style, skin)
    doc.add(rotated(doc, g, items))
    return doc
