"""Jacob: the boy's body, two outfits, and his two heads.

His head is drawn with the girls' face routine at their scale and shrunk
about the neck (ZOOM), so the features match theirs when he stands at his
larger on-screen scale. The face image carries his neutral mouth and brows:
his expression overlays are transparent until shown, so each one patches
the neutral mouth with skin and draws its own."""

import math

from body import CAST_DETAIL, CAST_LINE, Style, blob, ellipse, fmt, hand, limb, part_doc, path, shade, smooth_d
from faces import (Eye, FaceGeometry, brow_path, draw_expression, draw_eye_ball, draw_eye_white, draw_face,
                   mouth_items, rotated)
from svgkit import Doc, clipped, poly_d

ZOOM = 0.6
STYLE = Style(CAST_LINE * ZOOM)
BIG = Style(CAST_LINE, CAST_DETAIL)   # the head's lines, before the zoom


# ------------------------------------------------------------------ limbs

def shoulder_pad(doc, cap, r, edge_x, edge_y, cloth):
    """Fills the notch between a moved-in shoulder cap and the torso: from the cap's top the
    sleeve slopes down to the image's inner edge at the torso's shoulder line."""
    top = (cap[0], cap[1] + r)
    low = cap[1] - 2
    doc.add(path(poly_d([top, (edge_x, edge_y), (edge_x, low), (cap[0], low)]), cloth))
    doc.add(path(poly_d([top, (edge_x, edge_y), (edge_x, low)], closed=False), "none", STYLE.outline(cloth),
                 STYLE.line))


def sleeve_arm(rig, pal, out, cloth, cuff):
    skin = pal["skin"]
    for side in "LR":
        k0, k1 = f"hand{side}0", f"hand{side}1"
        shoulder, elbow = rig.joint(k0), rig.joint(k1)
        part1 = rig.parts[k1]
        ox, oy = rig.origin(k1)
        wrist = (elbow[0] + (2 if side == "L" else -2), oy + 62)
        doc = part_doc(rig, k0)
        # the round shoulder must fit above the pivot inside the image
        p0 = rig.parts[k0]
        room = (1 - p0.anchor[1]) * p0.size[1] - STYLE.line
        right = (1 - p0.anchor[0]) * p0.size[0] - STYLE.line
        r0 = min(23, room)
        # a shoulder in front of the torso keeps inside its image: the cap moves in
        inset = max(0.0, r0 - right) if side == "L" else 0.0
        # the cap's top meets the jacket's shoulder line instead of standing above it
        cap = (shoulder[0] - inset, shoulder[1] - 4)
        limb(doc, cap, elbow, r0, 17, cloth, STYLE, round_top=True)
        if inset > 0:
            shoulder_pad(doc, cap, r0, shoulder[0] + right, shoulder[1] + 10, cloth)
        doc.write(out, rig.parts[k0].image)
        doc = part_doc(rig, k1)
        hand(doc, (wrist[0], wrist[1] + 4), 4 if side == "L" else -4, 56, 36, skin, STYLE,
             thumb_side=1 if side == "L" else -1)
        # flat, unstroked top: the upper arm's round end covers the elbow at any bend
        limb(doc, elbow, wrist, 17, 15, cloth, STYLE)
        along = (wrist[0] - elbow[0], wrist[1] - elbow[1])
        n = math.hypot(*along) or 1
        ux, uy = along[0] / n, along[1] / n
        c0 = (wrist[0] - ux * 14, wrist[1] - uy * 14)
        limb(doc, c0, wrist, 17, 15, cuff, STYLE, stroke_top=True)
        doc.write(out, part1.image)


def trouser_legs(rig, pal, out):
    cloth = pal["trousers"]
    for side in "LR":
        k0, k1 = f"leg{side}0", f"leg{side}1"
        hip, knee = rig.joint(k0), rig.joint(k1)
        doc = part_doc(rig, k0)
        p0 = rig.parts[k0]
        half = min(p0.anchor[0], 1 - p0.anchor[0]) * p0.size[0] - STYLE.line / 2
        limb(doc, (hip[0], hip[1] + 30), knee, min(31, half), 25, cloth, STYLE)
        doc.write(out, rig.parts[k0].image)
        doc = part_doc(rig, k1)
        ox, oy = rig.origin(k1)
        w, _ = rig.parts[k1].size
        sole = oy + 3
        ankle = (knee[0] + (4 if side == "R" else -4), sole + 40)
        toe = -1 if side == "L" else 1
        shoe(doc, ankle, sole, toe, pal, ox, ox + w)
        limb(doc, knee, (ankle[0], ankle[1] + 6), 25, 22, cloth, STYLE)
        doc.add(path(f"M{fmt(ankle[0] - 21)},{fmt(ankle[1] + 8)} L{fmt(ankle[0] + 21)},{fmt(ankle[1] + 8)}", "none",
                     shade(cloth, 0.6), STYLE.line * 0.8))
        doc.write(out, rig.parts[k1].image)


def shoe(doc, ankle, sole, toe, pal, x0, x1):
    c = pal["shoes"]
    x = ankle[0] + toe * 8
    pts = [(x - 26, sole + 34), (x + 26, sole + 34), (min(x1 - 3, x + 34 + toe * 4), sole + 14),
           (min(x1 - 3, x + 32 + toe * 4), sole), (max(x0 + 3, x - 32 + toe * 4), sole),
           (max(x0 + 3, x - 34 + toe * 4), sole + 14)]
    blob(doc, pts, c, STYLE, tension=0.4)
    doc.add(path(f"M{fmt(x - 30)},{fmt(sole + 7)} L{fmt(x + 30)},{fmt(sole + 7)}", "none", shade(c, 1.6), 4))
    doc.add(ellipse(x + toe * 10, sole + 22, 9, 4, shade(c, 1.5)))


# ------------------------------------------------------------------ torso

def torso_outline(rig, top, hem, flare, crotch=False):
    """Neck, shoulders, flanks and a hem as wide as the hips (plus flare)."""
    sL, sR = rig.joint("handL0"), rig.joint("handR0")
    hL, hR = rig.joint("legL0"), rig.joint("legR0")
    nx = rig.parts["face1"].pos[0]
    left, right = hL[0] - 30 - flare, hR[0] + 28 + flare
    bottom = [(left, hem), (right, hem)]
    if crotch:
        mid = (hL[0] + hR[0]) / 2
        bottom = [(left, hem), (mid - 6, hem + 2), (mid, hem + 14), (mid + 6, hem + 2), (right, hem)]
    return [(nx - 34, top), (sL[0] + 22, sL[1] + 24), (sL[0] + 2, sL[1] + 2), (sL[0] + 12, sL[1] - 90),
            (sL[0] + 24, (sL[1] + hem) / 2 - 20)] + bottom + [
            (sR[0] - 18, (sR[1] + hem) / 2 - 20), (sR[0] - 8, sR[1] - 90), (sR[0] + 2, sR[1] + 2),
            (sR[0] - 22, sR[1] + 24), (nx + 34, top)]


def neck_patch(doc, rig, pal, top, depth):
    nx = rig.parts["face1"].pos[0]
    skin = pal["skin"]
    d = smooth_d([(nx - 20, top + 8), (nx + 20, top + 8), (nx + 18, top - depth * 0.5), (nx, top - depth),
                  (nx - 18, top - depth * 0.5)], True, 0.3)
    doc.add(path(d, shade(skin, 0.86), STYLE.outline(skin), STYLE.line))


def collar(doc, rig, pal, top, colour):
    nx = rig.parts["face1"].pos[0]
    for s in (-1, 1):
        blob(doc, [(nx + s * 4, top - 44), (nx + s * 26, top + 2), (nx + s * 40, top - 4), (nx + s * 42, top - 30)],
             colour, STYLE, tension=0.25)


def school_torso(rig, pal, out):
    d = rig.parts["dress"]
    doc = part_doc(rig, "dress")
    top = d.size[1] - 4
    nx = rig.parts["face1"].pos[0]
    belt_y = 96
    body_d = smooth_d(torso_outline(rig, top, 4, 0, crotch=True), True, 0.3)
    shirt, pants = pal["shirt"], pal["trousers"]
    neck_patch(doc, rig, pal, top, 40)
    doc.add(path(body_d, shirt))
    lower = f"M-20,{belt_y} L{d.size[0] + 20},{belt_y} L{d.size[0] + 20},-20 L-20,-20 Z"
    hipL, hipR = rig.joint("legL0"), rig.joint("legR0")
    fly_x = (hipL[0] + hipR[0]) / 2
    doc.add(clipped(doc, body_d, [
        path(body_d, shade(shirt, 0.88), extra=' transform="translate(10 0)"'),
        path(lower, shade(pants, 0.86)), path(lower, pants, extra=' transform="translate(-8 0)"'),
        path(f"M-20,{belt_y + 10} L{d.size[0] + 20},{belt_y + 10} L{d.size[0] + 20},{belt_y - 8} L-20,{belt_y - 8} Z",
             pal["belt"]),
        path(f"M{fmt(fly_x)},{belt_y - 8} L{fmt(fly_x)},{fmt(10)}", "none", shade(pants, 0.6), 3),
        path(f"M{fmt(nx)},{fmt(top - 30)} L{fmt(nx)},{belt_y + 10}", "none", shade(shirt, 0.7), 3),
    ]))
    for y in (top - 90, top - 150, top - 210):
        doc.add(ellipse(nx + 5, y, 4, 4, shade(shirt, 0.7)))
    # the shirt's outline stops at the belt; the trousers have their own below it
    above = f"M-20,{belt_y} L{d.size[0] + 20},{belt_y} L{d.size[0] + 20},{d.size[1] + 20} L-20,{d.size[1] + 20} Z"
    doc.add(clipped(doc, above, [path(body_d, "none", STYLE.outline(shirt), STYLE.line)]))
    # no line along the hem: the trouser legs carry on from it
    hips = f"M-20,{belt_y} L{d.size[0] + 20},{belt_y} L{d.size[0] + 20},7 L-20,7 Z"
    doc.add(clipped(doc, hips, [path(body_d, "none", STYLE.outline(pants), STYLE.line)]))
    # pocket on the chest
    px, py = nx + 48, top - 110
    doc.add(path(f"M{fmt(px - 18)},{fmt(py)} L{fmt(px + 18)},{fmt(py)} L{fmt(px + 16)},{fmt(py - 34)} "
                 f"Q{fmt(px)},{fmt(py - 42)} {fmt(px - 16)},{fmt(py - 34)} Z", "none", shade(shirt, 0.7), 3))
    # belt buckle
    doc.add(path(f"M{fmt(fly_x - 12)},{belt_y - 10} h24 v22 h-24 Z", "#e8c35a", "#9a7a2a", 3))
    collar(doc, rig, pal, top, shirt)
    tie(doc, (nx, top - 34), pal["tie"], belt_y + 30)
    doc.write(out, d.image)


def tie(doc, knot, colour, bottom):
    x, y = knot
    blob(doc, [(x - 10, y - 12), (x + 10, y - 12), (x + 18, bottom + 24), (x, bottom), (x - 18, bottom + 24)], colour,
         STYLE, tension=0.1)
    blob(doc, [(x - 14, y + 8), (x + 14, y + 8), (x + 9, y - 14), (x - 9, y - 14)], shade(colour, 0.9), STYLE,
         tension=0.3)
    for k in range(3):
        yy = y - 50 - k * 50
        doc.add(path(f"M{fmt(x - 12)},{fmt(yy)} L{fmt(x + 12)},{fmt(yy - 14)}", "none", shade(colour, 1.35), 5))


def party_torso(rig, pal, out):
    d = rig.parts["dress"]
    doc = part_doc(rig, "dress")
    top = d.size[1] - 4
    nx = rig.parts["face1"].pos[0]
    jacket, shirt = pal["jacket"], pal["shirt"]
    body_d = smooth_d(torso_outline(rig, top, 2, 8), True, 0.3)
    neck_patch(doc, rig, pal, top, 40)
    doc.add(path(body_d, jacket))
    vee_bottom = top - 170
    vee = smooth_d([(nx - 40, top + 10), (nx + 40, top + 10), (nx + 4, vee_bottom), (nx - 4, vee_bottom)], True, 0.0)
    lapelL = [(nx - 42, top + 4), (nx - 4, vee_bottom), (nx - 30, top - 110), (nx - 62, top - 60)]
    lapelR = [(nx + 42, top + 4), (nx + 4, vee_bottom), (nx + 30, top - 110), (nx + 62, top - 60)]
    doc.add(clipped(doc, body_d, [
        path(body_d, shade(jacket, 0.8), extra=' transform="translate(10 0)"'),
        path(vee, shirt),
        path(smooth_d(lapelL, True, 0.0), shade(jacket, 1.25), STYLE.outline(jacket), 3),
        path(smooth_d(lapelR, True, 0.0), shade(jacket, 1.25), STYLE.outline(jacket), 3),
        path(f"M{fmt(nx)},{fmt(vee_bottom)} L{fmt(nx - 6)},0", "none", STYLE.outline(jacket), 3),
    ]))
    for y in (vee_bottom - 30, vee_bottom - 90):
        doc.add(ellipse(nx - 2, y, 6, 6, pal["buttons"], STYLE.outline(pal["buttons"]), 2))
    # breast pocket with a handkerchief
    px, py = nx + 56, top - 130
    doc.add(path(f"M{fmt(px - 20)},{fmt(py)} L{fmt(px + 22)},{fmt(py + 4)}", "none", STYLE.outline(jacket), 4))
    blob(doc, [(px - 12, py + 1), (px - 4, py + 14), (px + 4, py + 4), (px + 12, py + 16), (px + 16, py + 3)],
         pal["tie"], STYLE, tension=0.2)
    doc.add(path(body_d, "none", STYLE.outline(jacket), STYLE.line))
    collar(doc, rig, pal, top, shirt)
    bow_tie(doc, (nx, top - 30), pal["tie"])
    doc.write(out, d.image)


def bow_tie(doc, centre, colour):
    x, y = centre
    for s in (-1, 1):
        blob(doc, [(x, y + 2), (x + s * 30, y + 16), (x + s * 30, y - 16), (x, y - 2)], colour, STYLE, tension=0.2)
    doc.add(ellipse(x, y, 8, 9, shade(colour, 0.85), STYLE.outline(colour), 3))


# ------------------------------------------------------------------ heads

def geometry(head):
    face = head.face
    w, h = face.size
    pivot = (face.anchor[0] * w, face.anchor[1] * h)
    g = FaceGeometry(pivot=pivot, centre_x=0, eye_y=0, eyes=(), iris_dy=0, turn=0, face_w=84, chin_y=0,
                     top_y=0, mouth=(0, 0), mouth_w=15, tilt=head.tilt, zoom=ZOOM)
    ex, ey = g.unmap(head.eye_white.pos)
    mx, my = g.unmap(head.overlay.pos)
    bx, by = g.unmap(head.eye_ball.pos)
    turn = 0 if head.number == 1 else 1
    if turn == 0:
        g.eyes = (Eye(ex - 40, ey, 16, 20), Eye(ex + 40, ey, 16, 20))
        g.centre_x = ex
    else:
        g.eyes = (Eye(ex - 31, ey, 16, 20), Eye(ex + 34, ey, 12, 19))
        g.centre_x = ex - 3
    g.turn, g.eye_y, g.iris_dy = turn, ey, by - ey
    g.chin_y, g.top_y = my - 26, ey + 104
    g.mouth = (mx, my + 4)
    return g


def boy_brows(g, pal):
    return [brow_path(g, e, 8, 4, pal["brows"], BIG.detail * 1.9) for e in g.eyes]


def back_hair(g, pal):
    c = pal["hair"]
    cx, fw, top = g.centre_x, g.face_w, g.top_y
    pts = [(cx - fw - 10, g.eye_y - 14), (cx - fw - 16, g.eye_y + 50), (cx - fw * 0.7, top + 14), (cx, top + 26),
           (cx + fw * 0.7, top + 14), (cx + fw + 16, g.eye_y + 50), (cx + fw + 10, g.eye_y - 14)]
    return [path(smooth_d(pts, True, 0.5), shade(c, 0.8), shade(c, 0.45), BIG.line)]


def front_hair(doc, g, pal):
    """A swept quiff: spikes over the crown, a fringe falling to one side."""
    c = pal["hair"]
    cx, fw, top, ey = g.centre_x, g.face_w, g.top_y, g.eye_y
    lean = -1 if g.turn == 0 else 1
    base = ey + g.eyes[0].ry + 26
    crown = [(cx - fw - 12, ey + 6), (cx - fw - 22, ey + 52), (cx - fw - 14, top - 10),
             (cx - fw + 4, top + 26), (cx - fw * 0.45, top + 30), (cx - fw * 0.3, top + 58),
             (cx + fw * 0.05, top + 40), (cx + fw * 0.3, top + 66), (cx + fw * 0.55, top + 36),
             (cx + fw + 14, top + 40), (cx + fw + 8, top + 4), (cx + fw + 22, ey + 52), (cx + fw + 12, ey + 6),
             (cx + fw - 4, ey + 30)]
    fringe = []
    for i in range(6):
        t = i / 5
        x = cx + fw - 2 * fw * t
        fringe.append((x, base + (30 if i % 2 else 6) + lean * (t - 0.5) * 20))
    pts = crown + fringe[1:-1] + [(cx - fw + 4, ey + 30)]
    d = smooth_d(pts, True, 0.3)
    items = [path(d, c)]
    shine = [path(f"M{fmt(cx - fw * 0.5)},{fmt(top + 6)} Q{fmt(cx)},{fmt(top + 30)} {fmt(cx + fw * 0.5)},{fmt(top + 8)}",
                  "none", shade(c, 1.5), 8)]
    for k in (-0.5, 0.1, 0.6):
        x = cx + fw * k
        shine.append(path(f"M{fmt(x)},{fmt(top + 10)} Q{fmt(x + lean * 14)},{fmt(base + 30)} {fmt(x + lean * 24)},"
                          f"{fmt(base + 14)}", "none", shade(c, 0.7), 4))
    return items + [clipped(doc, d, shine), path(d, "none", shade(c, 0.45), BIG.line)]


def draw_head(head, pal, out):
    g = geometry(head)
    skin = pal["skin"]
    features = boy_brows(g, pal) + mouth_items(g, "smile", pal["lips"], BIG, skin)
    doc = draw_face(g, skin, BIG, head.face.size, back_hair=lambda doc: back_hair(g, pal), lashes=pal["lashes"],
                    neck_w=26, blush=False, flicks=False, features=features)
    doc.write(out, head.face.image)
    draw_eye_white(g, head.eye_white).write(out, head.eye_white.image)
    draw_eye_ball(g, head.eye_ball, pal["iris"]).write(out, head.eye_ball.image)
    part = head.hair
    w, h = part.size
    doc = Doc(part.pos[0] - w / 2, part.pos[1] - h / 2, w, h)
    doc.add(rotated(doc, g, front_hair(doc, g, pal)))
    doc.write(out, part.image)
    ov = head.overlay
    window = (ov.pos[0] - ov.size[0] / 2, ov.pos[1] - ov.size[1] / 2)
    for kind, name in head.expressions.items():
        draw_expression(g, ov.size, kind, skin, pal["lips"], None, pal["lashes"], BIG, window=window,
                        patch=True).write(out, name)


def build(rigs, pal, out):
    for outfit, rig in rigs.items():
        for head in rig.heads:
            rig.parts[f"face{head.number}"] = head.face
        if outfit == 1:
            school_torso(rig, pal, out)
            sleeve_arm(rig, pal, out, pal["shirt"], shade(pal["shirt"], 0.9))
        else:
            party = dict(pal, shirt=pal["party_shirt"])
            party_torso(rig, party, out)
            sleeve_arm(rig, party, out, pal["jacket"], pal["party_shirt"])
        trouser_legs(rig, pal if outfit == 1 else dict(pal, trousers=pal["party_trousers"]), out)
    for head in rigs[1].heads:
        draw_head(head, pal, out)
