"""Two girls seen from behind, close to the viewer, in their party gowns, and
the third girl's hand that rests on the boy's arm on the main screen."""

from body import CAST_DETAIL, CAST_LINE, Style, blob, ellipse, fmt, path, shade, smooth_d
from svgkit import Doc, clipped

STYLE = Style(CAST_LINE, CAST_DETAIL)
BACK_SIZE = (320, 520)
HAND_ON_ARM_SIZE = (14, 16)


def _shoulders(doc, pal, cx, neck_y):
    skin, gown = pal["skin"], pal["gown"]
    arms = []
    for s in (-1, 1):
        # the arm's outer side and its outline stay inside the image
        arms.append([(cx + s * 116, neck_y - 40), (cx + s * 144, neck_y - 70), (cx + s * 149, neck_y - 200),
                     (cx + s * 142, -20), (cx + s * 108, -20), (cx + s * 110, neck_y - 190)])
    for pts in arms:
        blob(doc, pts, skin, STYLE, tension=0.4)
    back = [(cx - 34, neck_y + 30), (cx - 120, neck_y - 30), (cx - 134, neck_y - 90), (cx - 118, -20),
            (cx + 118, -20), (cx + 134, neck_y - 90), (cx + 120, neck_y - 30), (cx + 34, neck_y + 30)]
    back_d = smooth_d(back, True, 0.4)
    edge = [(-20, neck_y - 60), (cx - 80, neck_y - 70), (cx, neck_y - 110), (cx + 80, neck_y - 70),
            (BACK_SIZE[0] + 20, neck_y - 60), (BACK_SIZE[0] + 20, -40), (-20, -40)]
    edge_d = smooth_d(edge, True, 0.3)
    doc.add(path(back_d, skin))
    doc.add(clipped(doc, back_d, [path(back_d, shade(skin, 0.9), extra=' transform="translate(10 0)"'),
                                  path(edge_d, shade(gown, 0.84)), path(edge_d, gown, extra=' transform="translate(-9 2)"'),
                                  path(edge_d, "none", STYLE.outline(gown), STYLE.line),
                                  path(f"M-20,{fmt(neck_y - 250)} L{BACK_SIZE[0] + 20},{fmt(neck_y - 250)} "
                                       f"L{BACK_SIZE[0] + 20},{fmt(neck_y - 280)} L-20,{fmt(neck_y - 280)} Z",
                                       pal["accent"])]))
    doc.add(path(back_d, "none", STYLE.outline(skin), STYLE.line))
    # the sash's bow at the small of the back
    bx, by = cx, neck_y - 266
    for s in (-1, 1):
        blob(doc, [(bx, by), (bx + s * 44, by + 26), (bx + s * 48, by - 22)], pal["accent"], STYLE, tension=0.3)
        blob(doc, [(bx + s * 4, by - 6), (bx + s * 24, by - 80), (bx + s * 6, by - 84)], pal["accent"], STYLE,
             tension=0.2)
    doc.add(ellipse(bx, by, 11, 11, shade(pal["accent"], 0.85), STYLE.outline(pal["accent"]), STYLE.line))


def _neck(doc, pal, cx, neck_y):
    """The nape, flowing into the upper back: outlined at its sides only, so that no line
    crosses the bare back below it."""
    skin = pal["skin"]
    doc.add(path(smooth_d([(cx - 34, neck_y + 26), (cx - 22, neck_y + 44), (cx - 22, neck_y + 70),
                           (cx + 22, neck_y + 70), (cx + 22, neck_y + 44), (cx + 34, neck_y + 26)], True, 0.3),
                 skin))
    for s in (-1, 1):
        doc.add(path(f"M{fmt(cx + s * 22)},{fmt(neck_y + 70)} L{fmt(cx + s * 22)},{fmt(neck_y + 46)} "
                     f"Q{fmt(cx + s * 23)},{fmt(neck_y + 34)} {fmt(cx + s * 34)},{fmt(neck_y + 28)}",
                     "none", STYLE.outline(skin), STYLE.line))
    # the soft shadow the hair throws on the nape
    doc.add(ellipse(cx, neck_y + 36, 22, 7, shade(skin, 0.9)))


def _head_back(doc, pal, cx, head_y, r, ears=True):
    skin, hair = pal["skin"], pal["hair"]
    if ears:
        for s in (-1, 1):
            doc.add(ellipse(cx + s * (r - 2), head_y - 14, 13, 19, skin, STYLE.outline(skin), STYLE.line))
    d = smooth_d([(cx - r, head_y - 10), (cx - r * 0.96, head_y + r * 0.6), (cx, head_y + r * 1.02),
                  (cx + r * 0.96, head_y + r * 0.6), (cx + r, head_y - 10), (cx + r * 0.7, head_y - r * 0.62),
                  (cx, head_y - r * 0.72), (cx - r * 0.7, head_y - r * 0.62)], True, 0.5)
    doc.add(path(d, hair))
    return d


def girl1_back(pal, out, name):
    """Isabella: long straight hair down her back, the pink headband over it."""
    w, h = BACK_SIZE
    doc = Doc(0, 0, w, h)
    cx, neck_y, head_y, r = w / 2, 330, 420, 80
    _shoulders(doc, pal, cx, neck_y)
    _neck(doc, pal, cx, neck_y)
    hair = pal["hair"]
    fall = [(cx - r - 4, head_y), (cx - r - 16, head_y - 150), (cx - r - 8, 120), (cx - 40, 96), (cx, 110),
            (cx + 40, 96), (cx + r + 8, 120), (cx + r + 16, head_y - 150), (cx + r + 4, head_y),
            (cx + r * 0.9, head_y + r * 0.62), (cx, head_y + r * 1.02), (cx - r * 0.9, head_y + r * 0.62)]
    fall_d = smooth_d(fall, True, 0.45)
    doc.add(path(fall_d, hair))
    lines = [path(f"M{fmt(cx + k * 24)},{fmt(head_y + r * 0.8)} Q{fmt(cx + k * 30)},{fmt(head_y - 80)} "
                  f"{fmt(cx + k * 26)},{fmt(110)}", "none", shade(hair, 0.72), 5) for k in (-3, -2, -1, 0, 1, 2, 3)]
    lines.append(path(f"M{fmt(cx - 50)},{fmt(head_y + 40)} Q{fmt(cx - 58)},{fmt(head_y - 60)} {fmt(cx - 46)},"
                      f"{fmt(head_y - 170)}", "none", shade(hair, 1.35), 6))
    doc.add(clipped(doc, fall_d, lines))
    doc.add(path(fall_d, "none", shade(hair, 0.5), STYLE.line))
    band = f"M{fmt(cx - r + 2)},{fmt(head_y + 30)} Q{fmt(cx)},{fmt(head_y + 80)} {fmt(cx + r - 2)},{fmt(head_y + 30)}"
    doc.add(path(band, "none", shade(pal["ribbon"], 0.6), 17))
    doc.add(path(band, "none", pal["ribbon"], 11))
    doc.add(ellipse(cx + r * 0.55, head_y + 64, 15, 12, pal["ribbon"], shade(pal["ribbon"], 0.6), 3))
    doc.write(out, name, whole="tlr")


def girl2_back(pal, out, name):
    """Olivia: two golden bunches tied with blue ribbons, her nape bare."""
    w, h = BACK_SIZE
    doc = Doc(0, 0, w, h)
    cx, neck_y, head_y, r = w / 2, 330, 420, 78
    hair = pal["hair"]
    _shoulders(doc, pal, cx, neck_y)
    _neck(doc, pal, cx, neck_y)
    for s in (-1, 1):
        root = (cx + s * (r - 6), head_y + 40)
        tail = [(root[0] - s * 10, root[1] + 22), (root[0] + s * 50, root[1] + 30), (root[0] + s * 72, root[1] - 40),
                (root[0] + s * 62, root[1] - 150), (root[0] + s * 36, root[1] - 210), (root[0] + s * 26, root[1] - 130),
                (root[0] + s * 12, root[1] - 40)]
        blob(doc, tail, hair, STYLE, shadow_side=-s)
        doc.add(path(f"M{fmt(root[0] + s * 24)},{fmt(root[1])} Q{fmt(root[0] + s * 48)},{fmt(root[1] - 70)} "
                     f"{fmt(root[0] + s * 40)},{fmt(root[1] - 160)}", "none", shade(hair, 1.3), 5))
    head_d = _head_back(doc, pal, cx, head_y, r)
    # the hair parted down the middle, gathered towards the bunches
    strokes = [path(f"M{fmt(cx)},{fmt(head_y + r)} L{fmt(cx)},{fmt(head_y - r * 0.5)}", "none", shade(hair, 0.6), 4)]
    for s in (-1, 1):
        for k in (0.3, 0.6):
            strokes.append(path(f"M{fmt(cx + s * 4)},{fmt(head_y - r * k * 0.6)} Q{fmt(cx + s * r * 0.5)},"
                                f"{fmt(head_y - r * 0.2 + k * 30)} {fmt(cx + s * (r - 8))},{fmt(head_y + 40)}",
                                "none", shade(hair, 0.72), 4))
    doc.add(clipped(doc, head_d, strokes))
    doc.add(path(head_d, "none", shade(hair, 0.5), STYLE.line))
    for s in (-1, 1):
        x, y = cx + s * (r - 2), head_y + 44
        for k in (-1, 1):
            blob(doc, [(x, y), (x + k * 26, y + 22), (x + k * 28, y - 12)], pal["ribbon"], STYLE, tension=0.3)
        doc.add(ellipse(x, y, 9, 9, shade(pal["ribbon"], 0.85), shade(pal["ribbon"], 0.55), 3))
    doc.write(out, name, whole="tlr")


def hand_on_arm(pal, out, name):
    """A small hand with curled fingers, seen from above, gripping an arm."""
    w, h = HAND_ON_ARM_SIZE
    doc = Doc(0, 0, w, h)
    skin = pal["skin"]
    line = Style(line=1.4)
    # drawn a little smaller than its image, so that no outline is cut by the edge
    inner = Doc(0, 0, w, h)
    blob(inner, [(2, 13), (7, 15), (12, 13), (12.5, 5), (9, 1.5), (4, 1.5), (1.5, 5)], skin, line, tension=0.5)
    for x in (4.5, 7, 9.5):
        inner.add(path(f"M{fmt(x)},{fmt(1.8)} L{fmt(x)},{fmt(5)}", "none", line.outline(skin), 0.9))
    inner.add(ellipse(11.5, 10, 2.2, 3.2, skin, line.outline(skin), 1.0))
    doc.defs += inner.defs
    doc.add(f'<g transform="translate({fmt(w / 2)} {fmt(h / 2)}) scale(0.78) translate({fmt(-w / 2)} {fmt(-h / 2)})">'
            + "".join(inner.body) + "</g>")
    doc.write(out, name, whole="tblr")

