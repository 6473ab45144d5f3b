"""Hair styles of the girls: the part behind the face (in the head image), the
part in front of it (the hair image) and, for long hair, the part that hangs
behind the shoulders (in the outfit's back layer)."""

import math

from body import CAST_DETAIL, CAST_LINE, Style, blob, ellipse, fmt, path, shade, smooth_d
from svgkit import Doc, clipped

STYLE = Style(CAST_LINE, CAST_DETAIL)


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

    TIPS = 6                # the hair beside the face ends this far above the head image's bottom

    def span(self, doc_w, doc_h, g):
        """Left and right edge of the hair beside the face near the bottom of the head image."""
        cx, fw, _ = back_frame(Doc(0, 0, doc_w, doc_h), g)
        return cx - fw - 26, cx + fw + 26

    def back(self, doc, g, pal):
        cx, fw, top = back_frame(doc, g)
        c = pal["hair"]
        x0, x1 = cx - fw - 26, cx + fw + 26
        t = self.TIPS
        # the locks end in soft points beside the neck; the long hair behind the
        # shoulders (the outfit's back layer) carries on below them
        pts = [(x0 + 8, t), (x0 - 2, t + 40), (cx - fw - 30, g.eye_y), (cx - fw * 0.7, top + 16), (cx, top + 28),
               (cx + fw * 0.7, top + 16), (cx + fw + 30, g.eye_y), (x1 + 2, t + 40), (x1 - 8, t),
               (x1 - 22, t + 12), (x1 - 34, t + 2), (cx + 20, t + 30), (cx - 20, t + 30), (x0 + 34, t + 2),
               (x0 + 22, t + 12)]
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

    def body_back(self, doc, rig, head, pal, geometries=None):
        """Hair falling behind the shoulders. Its top stays hidden behind the hair of
        either head drawing; it comes out from under their tips and hangs down."""
        c = pal["hair"]
        hx, hy = head.face.pos
        spans, bottoms = [], []
        for n, g in (geometries or {}).items():
            face = rig.parts[f"face{n}"]
            ox, oy = rig.origin(f"face{n}")
            a, b = self.span(face.size[0], face.size[1], g)
            spans.append((ox + a, ox + b))
            bottoms.append(oy)
        if not spans:
            spans, bottoms = [(hx - 105, hx + 105)], [hy - 25]
        inner = (max(a for a, _ in spans) + 14, min(b for _, b in spans) - 14)
        outer = (min(a for a, _ in spans) - 4, max(b for _, b in spans) + 4)
        low = min(bottoms) + self.TIPS
        top = min(low + 44, rig.origin("back")[1] + rig.parts["back"].size[1] - 4)
        pts = [(inner[0], top), (hx, top + 4), (inner[1], top), (outer[1], low - 4), (outer[1] + 8, hy - 120),
               (outer[1] - 14, hy - 200), (hx, hy - 215), (outer[0] + 14, hy - 200), (outer[0] - 8, hy - 120),
               (outer[0], low - 4)]
        d = smooth_d(pts, True, 0.5)
        doc.add(path(d, shade(c, 0.78), shade(c, 0.5), STYLE.line))
        for i in range(5):
            x = outer[0] + 30 + i * (outer[1] - outer[0] - 60) / 4
            doc.add(path(f"M{fmt(x)},{fmt(low - 30)} Q{fmt(x + 6)},{fmt(hy - 120)} {fmt(x - 4)},{fmt(hy - 190)}", "none",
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
            # on a turned head the far bunch sits nearer the face and sticks out less
            far = g.turn != 0 and s * g.turn > 0
            reach = 0.8 if far else 1.0
            side = fw * (1 - 0.25 * abs(g.turn)) if far else fw
            root = (cx + s * (side + 6), top - 28)
            tail = [(root[0] - s * 6, root[1] + 22), (root[0] + s * 40 * reach, root[1] + 26),
                    (root[0] + s * 58 * reach, root[1] - 30), (root[0] + s * 50 * reach, root[1] - 120),
                    (root[0] + s * 30 * reach, root[1] - 170), (root[0] + s * 22 * reach, root[1] - 110),
                    (root[0] + s * 14 * reach, root[1] - 40)]
            blob(doc, tail, c, STYLE, shadow_side=s)
            doc.add(path(f"M{fmt(root[0] + s * 20 * reach)},{fmt(root[1])} Q{fmt(root[0] + s * 40 * reach)},"
                         f"{fmt(root[1] - 60)} {fmt(root[0] + s * 32 * reach)},{fmt(root[1] - 130)}", "none",
                         shade(c, 1.3), 4))
            for k in (-1, 1):
                blob(doc, [(root[0] + s * 4, root[1] + 2), (root[0] + s * 4 + k * 22, root[1] + 20),
                           (root[0] + s * 4 + k * 24, root[1] - 10)], pal["ribbon"], STYLE, tension=0.3)
            doc.add(ellipse(root[0] + s * 4, root[1] + 4, 8, 8, shade(pal["ribbon"], 0.85), shade(pal["ribbon"], 0.55), 3))
        pts = fringe_points(g, -2, -1.0)
        d = smooth_d(pts, True, 0.35)
        doc.add(path(d, c))
        doc.add(clipped(doc, d, strands(g, c, cx - 60, cx + 60, top, g.eye_y + 40, 4)))
        doc.add(path(d, "none", shade(c, 0.5), STYLE.line))

    def body_back(self, doc, rig, head, pal, geometries=None):
        pass


class Bob:
    """Sophia: a glossy black bob with straight bangs and a purple flower."""

    sleeves = "straps"      # her narrow bodice has no room for puffed sleeves

    def back(self, doc, g, pal):
        cx, fw, top = back_frame(doc, g)
        c = pal["hair"]
        # a turned head has less room on its far side: keep the curve and its outline inside the image
        k = 22 if g.turn else 30
        pts = [(cx - fw - k + 6, g.chin_y - 20), (cx - fw - k, g.eye_y + 10), (cx - fw * 0.7, top + 16),
               (cx, top + 26), (cx + fw * 0.7, top + 16), (cx + fw + k, g.eye_y + 10), (cx + fw + k - 6, g.chin_y - 20)]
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

    def body_back(self, doc, rig, head, pal, geometries=None):
        pass
