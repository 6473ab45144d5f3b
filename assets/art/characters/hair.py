"""Hair styles of the girls: the part behind the face (in the head image), the
part in front of it (the hair image) and, for long hair, the part that hangs
behind the shoulders (in the outfit's back layer)."""

import math

from body import Style, blob, ellipse, fmt, path, shade, smooth_d
from svgkit import clipped

STYLE = Style(line=5)


def strands(g, colour, x0, x1, y_top, y_bottom, n):
    """Light highlight strokes, the hair's second shade."""
    items = []
    for i in range(n):
        x = x0 + (x1 - x0) * (i + 0.5) / n
        items.append(path(f"M{fmt(x)},{fmt(y_top)} Q{fmt(x - 8)},{fmt((y_top + y_bottom) / 2)} {fmt(x + 4)},{fmt(y_bottom)}",
                          "none", shade(colour, 1.3), 4))
    return items


def back_frame(doc, g):
    """Centre, half width and top of the hair behind the face, kept inside the
    head image. A turned head's skull lies between its face and its neck."""
    cx = g.centre_x if g.turn == 0 else (g.centre_x + g.pivot[0]) / 2
    fw = min(g.face_w, cx - 34, doc.w - 34 - cx)
    return cx, fw, min(g.top_y, doc.h - 34)


def fringe_points(g, depth, sweep):
    """A fringe across the forehead with pointed locks; sweep tilts it."""
    cx, fw, ey, top = g.centre_x, g.face_w, g.eye_y, g.top_y
    base = ey + g.eyes[0].ry + 24 - depth
    pts = [(cx - fw - 14, ey - 6), (cx - fw - 20, ey + 50), (cx - fw * 0.8, top + 8), (cx, top + 24),
           (cx + fw * 0.8, top + 8), (cx + fw + 20, ey + 50), (cx + fw + 14, ey - 6)]
    locks = []
    n = 5
    for i in range(n + 1):
        x = cx + fw + 10 - (2 * fw + 20) * i / n
        locks.append((x, base + (18 if i % 2 else 0) + sweep * (i - n / 2) * 4))
        if i < n:
            locks.append((x - (2 * fw + 20) / n / 2, base - 10 + sweep * (i - n / 2) * 4))
    return pts + locks[1:-1]


class Long:
    """Isabella: long straight chestnut hair with a side fringe and a headband."""

    def back(self, doc, g, pal):
        cx, fw, top = back_frame(doc, g)
        c = pal["hair"]
        pts = [(cx - fw - 26, -10), (cx - fw - 30, g.eye_y), (cx - fw * 0.7, top + 16), (cx, top + 28),
               (cx + fw * 0.7, top + 16), (cx + fw + 30, g.eye_y), (cx + fw + 26, -10)]
        d = smooth_d(pts, True, 0.5)
        return [path(d, shade(c, 0.78), shade(c, 0.5), STYLE.line)]

    def front(self, doc, g, pal):
        c = pal["hair"]
        pts = fringe_points(g, 6, 1.5)
        d = smooth_d(pts, True, 0.35)
        doc.add(path(d, c))
        doc.add(clipped(doc, d, strands(g, c, g.centre_x - 60, g.centre_x + 60, g.top_y, g.eye_y + 40, 4)))
        doc.add(path(d, "none", shade(c, 0.5), STYLE.line))
        # side locks over the ears
        for s in (-1, 1):
            x = g.centre_x + s * (g.face_w + 10)
            blob(doc, [(x - s * 6, g.eye_y + 60), (x + s * 18, g.eye_y + 40), (x + s * 16, g.eye_y - 60),
                       (x + s * 4, g.eye_y - 92), (x - s * 12, g.eye_y - 40)], c, STYLE, shadow_side=s)
        # headband
        cx, fw, top = g.centre_x, g.face_w, g.top_y
        band = f"M{fmt(cx - fw - 8)},{fmt(g.eye_y + 62)} Q{fmt(cx)},{fmt(top + 48)} {fmt(cx + fw + 8)},{fmt(g.eye_y + 62)}"
        doc.add(path(band, "none", shade(pal["ribbon"], 0.6), 17))
        doc.add(path(band, "none", pal["ribbon"], 11))
        doc.add(ellipse(cx + fw * 0.55, top - 4, 15, 12, pal["ribbon"], shade(pal["ribbon"], 0.6), 3))

    def body_back(self, doc, rig, head, pal):
        """Hair falling behind the shoulders, under head 1."""
        c = pal["hair"]
        hx, hy = head.face.pos
        w = 105
        top = min(hy + 40, rig.origin("back")[1] + rig.parts["back"].size[1] - 6)
        pts = [(hx - w, top - 50), (hx, top), (hx + w, top - 50), (hx + w + 8, hy - 120), (hx + w - 20, hy - 200),
               (hx, hy - 215), (hx - w + 20, hy - 200), (hx - w - 8, hy - 120)]
        d = smooth_d(pts, True, 0.5)
        doc.add(path(d, shade(c, 0.78), shade(c, 0.5), STYLE.line))
        for i in range(5):
            x = hx - w + 30 + i * 40
            doc.add(path(f"M{fmt(x)},{fmt(hy - 40)} Q{fmt(x + 6)},{fmt(hy - 120)} {fmt(x - 4)},{fmt(hy - 190)}", "none",
                         shade(c, 0.68), 4))


class Pigtails:
    """Olivia: golden hair in two high bunches with blue ribbons."""

    def back(self, doc, g, pal):
        cx, fw, top = back_frame(doc, g)
        c = pal["hair"]
        pts = [(cx - fw - 16, g.eye_y - 70), (cx - fw - 24, g.eye_y + 10), (cx - fw * 0.7, top + 14),
               (cx, top + 24), (cx + fw * 0.7, top + 14), (cx + fw + 24, g.eye_y + 10), (cx + fw + 16, g.eye_y - 70)]
        return [path(smooth_d(pts, True, 0.5), shade(c, 0.78), shade(c, 0.5), STYLE.line)]

    def front(self, doc, g, pal):
        c = pal["hair"]
        cx, fw, top = g.centre_x, g.face_w, g.top_y
        for s in (-1, 1):
            root = (cx + s * (fw + 6), top - 28)
            tail = [(root[0] - s * 6, root[1] + 22), (root[0] + s * 40, root[1] + 26), (root[0] + s * 58, root[1] - 30),
                    (root[0] + s * 50, root[1] - 120), (root[0] + s * 30, root[1] - 170), (root[0] + s * 22, root[1] - 110),
                    (root[0] + s * 14, root[1] - 40)]
            blob(doc, tail, c, STYLE, shadow_side=s)
            doc.add(path(f"M{fmt(root[0] + s * 20)},{fmt(root[1])} Q{fmt(root[0] + s * 40)},{fmt(root[1] - 60)} "
                         f"{fmt(root[0] + s * 32)},{fmt(root[1] - 130)}", "none", shade(c, 1.3), 4))
            for k in (-1, 1):
                blob(doc, [(root[0] + s * 4, root[1] + 2), (root[0] + s * 4 + k * 22, root[1] + 20),
                           (root[0] + s * 4 + k * 24, root[1] - 10)], pal["ribbon"], STYLE, tension=0.3)
            doc.add(ellipse(root[0] + s * 4, root[1] + 4, 8, 8, shade(pal["ribbon"], 0.85), shade(pal["ribbon"], 0.55), 3))
        pts = fringe_points(g, -2, -1.0)
        d = smooth_d(pts, True, 0.35)
        doc.add(path(d, c))
        doc.add(clipped(doc, d, strands(g, c, cx - 60, cx + 60, top, g.eye_y + 40, 4)))
        doc.add(path(d, "none", shade(c, 0.5), STYLE.line))

    def body_back(self, doc, rig, head, pal):
        pass


class Bob:
    """Sophia: a glossy black bob with straight bangs and a purple flower."""

    def back(self, doc, g, pal):
        cx, fw, top = back_frame(doc, g)
        c = pal["hair"]
        pts = [(cx - fw - 24, g.chin_y - 20), (cx - fw - 30, g.eye_y + 10), (cx - fw * 0.7, top + 16),
               (cx, top + 26), (cx + fw * 0.7, top + 16), (cx + fw + 30, g.eye_y + 10), (cx + fw + 24, g.chin_y - 20)]
        return [path(smooth_d(pts, True, 0.5), shade(c, 0.8), shade(c, 0.5), STYLE.line)]

    def front(self, doc, g, pal):
        c = pal["hair"]
        cx, fw, top = g.centre_x, g.face_w, g.top_y
        base = g.eye_y + g.eyes[0].ry + 20
        for s in (-1, 1):
            x = cx + s * (fw + 4)
            blob(doc, [(x - s * 20, g.eye_y + 70), (x + s * 26, g.eye_y + 40), (x + s * 28, g.chin_y - 10),
                       (x + s * 6, g.chin_y - 18), (x - s * 14, g.eye_y - 50), (x - s * 16, g.eye_y + 20)],
                 c, STYLE, shadow_side=s)
        pts = [(cx - fw - 12, base - 8), (cx - fw - 18, g.eye_y + 56), (cx - fw * 0.8, top + 8), (cx, top + 24),
               (cx + fw * 0.8, top + 8), (cx + fw + 18, g.eye_y + 56), (cx + fw + 12, base - 8)]
        d = smooth_d(pts, True, 0.4)
        doc.add(path(d, c))
        doc.add(clipped(doc, d, [path(f"M{fmt(cx - fw)},{fmt(top - 20)} Q{fmt(cx)},{fmt(top + 4)} {fmt(cx + fw)},{fmt(top - 20)}",
                                      "none", shade(c, 1.6), 7)]))
        doc.add(path(d, "none", shade(c, 0.5), STYLE.line))
        # flower clip
        fx, fy = cx - fw * 0.55, top - 18
        for k in range(5):
            a = math.radians(90 + k * 72)
            doc.add(ellipse(fx + 11 * math.cos(a), fy + 11 * math.sin(a), 9, 9, pal["flower"],
                            shade(pal["flower"], 0.6), 2.5))
        doc.add(ellipse(fx, fy, 6, 6, "#ffe37a", shade("#ffe37a", 0.6), 2))

    def body_back(self, doc, rig, head, pal):
        pass
