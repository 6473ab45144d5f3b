"""Jacob: the boy's body, two outfits, and his two heads.

His head is drawn with the girls' face routine at their scale and shrunk
about the neck (ZOOM), so the features match theirs when he stands at his
larger on-screen scale. The face image carries his neutral mouth and brows:
his expression overlays are transparent until shown, so each one patches
the neutral mouth with skin and draws its own."""

import math

from body import (CAST_DETAIL, CAST_LINE, Style, blob, ellipse, fmt, full_limb, hand, inside, limb, part_doc, path,
                  room, shade, smooth_d)
from faces import (Eye, FaceGeometry, brow_path, draw_expression, draw_eye_ball, draw_eye_white, draw_face,
                   mouth_items, rotated)
from svgkit import Doc, clipped, poly_d, profile_at

ZOOM = 0.6
STYLE = Style(CAST_LINE * ZOOM)
BIG = Style(CAST_LINE, CAST_DETAIL)   # the head's lines, before the zoom


# ------------------------------------------------------------------ limbs

SLEEVE = 20           # half the width of the upper arm at the shoulder
ELBOW = 17            # the elbow's round end, which the forearm's flat top hangs under


def shoulder_point(rig, side):
    """Where the torso's shoulder line hands over to the sleeve: just inside the edge of the
    upper arm's image towards the neck, a little above the shoulder joint."""
    key = f"hand{side}0"
    part = rig.parts[key]
    jx, jy = rig.joint(key)
    inward = (1 - part.anchor[0]) * part.size[0] if side == "L" else part.anchor[0] * part.size[0]
    reach = max(0.0, min(8.0, inward - STYLE.room - 1))
    up = min(14.0, (1 - part.anchor[1]) * part.size[1] - STYLE.room - 1)
    return (jx + reach if side == "L" else jx - reach, jy + up)


def neck_base(rig, side):
    nx = rig.parts["face1"].pos[0]
    top = rig.parts["dress"].size[1] - 4
    return (nx - 34 if side == "L" else nx + 34, top)


def sleeve_head(doc, rig, side, top, bottom, profile, t0, cloth):
    """The sleeve's top, which carries the torso's shoulder line on over the shoulder and down
    into the arm's outer side: filled over the arm's top (and, for the arm in front, over the
    torso beside it), outlined along the shoulder only, so that sleeve and shirt read as one."""
    s = shoulder_point(rig, side)
    n0 = neck_base(rig, side)
    slope = (s[0] - n0[0], s[1] - n0[1])
    k = math.hypot(*slope) or 1
    slope = (slope[0] / k, slope[1] / k)
    dx, dy = bottom[0] - top[0], bottom[1] - top[1]
    length = math.hypot(dx, dy) or 1
    ux, uy = dx / length, dy / length
    out = -1 if side == "L" else 1
    # the outer side of the arm is the one away from the body, on the limb's normal
    nx, ny = -uy, ux
    if nx * out < 0:
        nx, ny = -nx, -ny
    r = profile_at(profile, t0)
    mid = (top[0] + dx * t0, top[1] + dy * t0)
    e = (mid[0] + nx * r, mid[1] + ny * r)
    inner = (mid[0] - nx * r * 0.9, mid[1] - ny * r * 0.9)
    span = math.hypot(e[0] - s[0], e[1] - s[1])
    c1 = (s[0] + slope[0] * span * 0.55, s[1] + slope[1] * span * 0.55)
    c2 = (e[0] - ux * span * 0.55, e[1] - uy * span * 0.55)
    curve = f"M{fmt(s[0])},{fmt(s[1])} C{fmt(c1[0])},{fmt(c1[1])} {fmt(c2[0])},{fmt(c2[1])} {fmt(e[0])},{fmt(e[1])}"
    fill = curve + f" L{fmt(inner[0])},{fmt(inner[1])} L{fmt(top[0] - nx * r)},{fmt(top[1] - ny * r)} Z"
    doc.add(path(fill, cloth))
    doc.add(path(curve, "none", STYLE.outline(cloth), STYLE.line))


def sleeve_arm(rig, pal, out, cloth, cuff):
    skin = pal["skin"]
    for side in "LR":
        k0, k1 = f"hand{side}0", f"hand{side}1"
        shoulder, elbow = rig.joint(k0), rig.joint(k1)
        part1 = rig.parts[k1]
        ox, oy = rig.origin(k1)
        wrist = (elbow[0] + (2 if side == "L" else -2), oy + 62)
        doc = part_doc(rig, k0)
        # the upper arm narrows at its top, under the sleeve's head, and is full below it
        r_e = min(ELBOW, inside(rig, k0, elbow))
        profile = [(0, 10), (0.2, SLEEVE), (0.6, SLEEVE - 1), (1, r_e)]
        full_limb(doc, shoulder, elbow, profile, cloth, STYLE, outline_top=False)
        sleeve_head(doc, rig, side, shoulder, elbow, profile, 0.2, cloth)
        doc.write(out, rig.parts[k0].image)
        doc = part_doc(rig, k1)
        hand(doc, (wrist[0], wrist[1] + 4), 4 if side == "L" else -4, 56, 36, skin, STYLE,
             thumb_side=1 if side == "L" else -1)
        # flat, unstroked top: the upper arm's round end covers the elbow at any bend
        limb(doc, elbow, wrist, r_e, 15, cloth, STYLE)
        along = (wrist[0] - elbow[0], wrist[1] - elbow[1])
        n = math.hypot(*along) or 1
        ux, uy = along[0] / n, along[1] / n
        c0 = (wrist[0] - ux * 14, wrist[1] - uy * 14)
        limb(doc, c0, wrist, 17, 15, cuff, STYLE, stroke_top=True)
        doc.write(out, part1.image, whole="b")


def trouser_legs(rig, pal, out):
    cloth = pal["trousers"]
    for side in "LR":
        k0, k1 = f"leg{side}0", f"leg{side}1"
        hip, knee = rig.joint(k0), rig.joint(k1)
        doc = part_doc(rig, k0)
        p0 = rig.parts[k0]
        half = min(p0.anchor[0], 1 - p0.anchor[0]) * p0.size[0] - STYLE.line / 2
        # thigh and shin as wide at the knee as the shin's image leaves room for, so they meet
        ox1 = rig.origin(k1)[0]
        w1 = rig.parts[k1].size[0]
        r_knee = min(25, knee[0] - ox1 - STYLE.room, ox1 + w1 - knee[0] - STYLE.room)
        limb(doc, (hip[0], hip[1] + 30), knee, min(31, half), r_knee, cloth, STYLE)
        doc.write(out, rig.parts[k0].image)
        doc = part_doc(rig, k1)
        ox, oy = rig.origin(k1)
        w, _ = rig.parts[k1].size
        sole = oy + STYLE.room + 3
        ankle = (knee[0] + (4 if side == "R" else -4), sole + 40)
        toe = -1 if side == "L" else 1
        shoe(doc, ankle, sole, toe, pal, ox, ox + w)
        r_hem = min(22, ankle[0] - ox - STYLE.room, ox + w - ankle[0] - STYLE.room)
        limb(doc, knee, (ankle[0], ankle[1] + 6), r_knee, r_hem, cloth, STYLE)
        doc.add(path(f"M{fmt(ankle[0] - 21)},{fmt(ankle[1] + 8)} L{fmt(ankle[0] + 21)},{fmt(ankle[1] + 8)}", "none",
                     shade(cloth, 0.6), STYLE.line * 0.8))
        doc.write(out, rig.parts[k1].image, whole="blr")


def shoe(doc, ankle, sole, toe, pal, x0, x1):
    c = pal["shoes"]
    x = ankle[0] + toe * 8
    # the shoe and its outline stay inside the image (the curve bulges a little past its points)
    m = STYLE.room + 4
    pts = [(max(x0 + m + 8, x - 26), sole + 34), (min(x1 - m - 8, x + 26), sole + 34), (min(x1 - m, x + 34 + toe * 4), sole + 14),
           (min(x1 - m - 4, x + 32 + toe * 4), sole), (max(x0 + m + 4, x - 32 + toe * 4), sole),
           (max(x0 + m, x - 34 + toe * 4), sole + 14)]
    blob(doc, pts, c, STYLE, tension=0.4)
    doc.add(path(f"M{fmt(max(x0 + m + 2, x - 30))},{fmt(sole + 7)} L{fmt(min(x1 - m - 2, x + 30))},{fmt(sole + 7)}",
                 "none", shade(c, 1.6), 4))
    doc.add(ellipse(max(x0 + m + 10, min(x1 - m - 10, x + toe * 10)), sole + 22, 9, 4, shade(c, 1.5)))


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
    pL, pR = shoulder_point(rig, "L"), shoulder_point(rig, "R")
    return [(nx - 34, top), pL, (sL[0] + 2, sL[1] - 8), (sL[0] + 12, sL[1] - 90),
            (sL[0] + 24, (sL[1] + hem) / 2 - 20)] + bottom + [
            (sR[0] - 18, (sR[1] + hem) / 2 - 20), (sR[0] - 8, sR[1] - 90), (sR[0] - 2, sR[1] - 8),
            pR, (nx + 34, top)]


def torso_line(doc, rig, body_d, colour, clip=None):
    """The torso's outline, left out where a sleeve's head carries it over the shoulder."""
    w, h = rig.parts["dress"].size
    (lx, ly), (rx, ry) = shoulder_point(rig, "L"), shoulder_point(rig, "R")
    below = 60   # the armpit: from here down the torso's side is outlined again
    keep = (f"M-40,-40 L{w + 40},-40 L{w + 40},{fmt(h + 40)} L-40,{fmt(h + 40)} Z "
            f"M-40,{fmt(ly - below)} L{fmt(lx)},{fmt(ly - below)} L{fmt(lx)},{fmt(ly + 40)} L-40,{fmt(ly + 40)} Z "
            f"M{fmt(rx)},{fmt(ry - below)} L{w + 40},{fmt(ry - below)} L{w + 40},{fmt(ry + 40)} L{fmt(rx)},{fmt(ry + 40)} Z")
    cid = doc.uid("s")
    doc.defs.append(f'<clipPath id="{cid}"><path d="{keep}" clip-rule="evenodd"/></clipPath>')
    line = path(body_d, "none", STYLE.outline(colour), STYLE.line)
    if clip:
        line = clipped(doc, clip, [line])
    doc.add(f'<g clip-path="url(#{cid})">{line}</g>')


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
    # the shade lies on the side away from the light (the figure's left, image right)
    doc.add(path(body_d, shade(shirt, 0.88)))
    lower = f"M-20,{belt_y} L{d.size[0] + 20},{belt_y} L{d.size[0] + 20},-20 L-20,-20 Z"
    hipL, hipR = rig.joint("legL0"), rig.joint("legR0")
    fly_x = (hipL[0] + hipR[0]) / 2
    doc.add(clipped(doc, body_d, [
        path(body_d, shirt, extra=' transform="translate(-10 0)"'),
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
    torso_line(doc, rig, body_d, shirt, above)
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
    doc.add(path(body_d, shade(jacket, 0.8)))
    vee_bottom = top - 170
    vee = smooth_d([(nx - 40, top + 10), (nx + 40, top + 10), (nx + 4, vee_bottom), (nx - 4, vee_bottom)], True, 0.0)
    lapelL = [(nx - 42, top + 4), (nx - 4, vee_bottom), (nx - 30, top - 110), (nx - 62, top - 60)]
    lapelR = [(nx + 42, top + 4), (nx + 4, vee_bottom), (nx + 30, top - 110), (nx + 62, top - 60)]
    doc.add(clipped(doc, body_d, [
        path(body_d, jacket, extra=' transform="translate(-10 0)"'),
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
    torso_line(doc, rig, body_d, jacket)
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
    draw_eye_white(g, head.eye_white).write(out, head.eye_white.image, whole="tblr")
    draw_eye_ball(g, head.eye_ball, pal["iris"]).write(out, head.eye_ball.image, whole="tblr")
    part = head.hair
    w, h = part.size
    doc = Doc(part.pos[0] - w / 2, part.pos[1] - h / 2, w, h)
    doc.add(rotated(doc, g, front_hair(doc, g, pal)))
    doc.write(out, part.image, whole="tblr")
    ov = head.overlay
    window = (ov.pos[0] - ov.size[0] / 2, ov.pos[1] - ov.size[1] / 2)
    for kind, name in head.expressions.items():
        draw_expression(g, ov.size, kind, skin, pal["lips"], None, pal["lashes"], BIG, window=window,
                        patch=True).write(out, name, whole="tblr")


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
