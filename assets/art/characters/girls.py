"""The three girls: one drawing routine, one palette and hair style each."""

import math

from body import (CAST_DETAIL, CAST_LINE, Style, blob, ellipse, fmt, full_limb, hand, inside, part_doc, path, poly_d,
                  room, shade, smooth_d, window_doc)
from faces import Eye, FaceGeometry, draw_expression, draw_eye_ball, draw_eye_white, draw_face
from svgkit import clipped, profile_at

STYLE = Style(CAST_LINE, CAST_DETAIL)
NECK_SHADE = 0.93           # the neck and the bare chest below it share one shade

LINE_ROOM = STYLE.room
ARM_MAX = (22, 18, 12)       # shoulder, elbow, wrist, where the image leaves room for them
LEG_MAX = (32, 24, 15)       # thigh, knee, ankle
SOCK_FROM = 0.4              # the knee socks reach this far up the shin


# ------------------------------------------------------------------ limbs

def along(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def arms(rig, pal, out):
    skin = pal["skin"]
    for side in "LR":
        k0, k1, k2 = f"hand{side}0", f"hand{side}1", f"hand{side}2"
        s, e, w = rig.joint(k0), rig.joint(k1), rig.joint(k2)
        # as full as the images allow: the forearm's round top must fit its image. The upper
        # arm's end, under it, may be cut by its image's edge; the right arm (which only sways)
        # then has the forearm draw the elbow's outline beyond that edge
        cut_ok = inside(rig, k0, e) if side == "L" else ARM_MAX[1]
        r_e = min(ARM_MAX[1], cut_ok, room(rig, k1, e, STYLE))
        r_mid = min(r_e + 4, room(rig, k0, along(s, e, 0.4), STYLE))
        r_fore = min(r_e + 2, room(rig, k1, along(e, w, 0.25), STYLE))
        r_w = min(ARM_MAX[2], r_e - 2)
        doc = part_doc(rig, k0)
        # the shoulder's round end lies under the sleeve or the bodice
        full_limb(doc, s, e, [(0, min(ARM_MAX[0], r_e + 3)), (0.4, r_mid), (1, r_e)], skin, STYLE)
        doc.write(out, rig.parts[k0].image)
        doc = part_doc(rig, k1)
        full_limb(doc, e, w, [(0, r_e), (0.25, r_fore), (1, r_w)], skin, STYLE, outline_top=False)
        if side == "R":
            elbow_beyond(doc, rig, k0, e, w, r_e, skin)
        doc.write(out, rig.parts[k1].image)
        doc = part_doc(rig, k2)
        part = rig.parts[k2]
        # the hand points from the wrist towards the far corner of its (drawn) image
        dw, dh = part.drawn or part.size
        far = (w[0] + dw * ((0.5 if side == "L" else 0.25) - part.anchor[0]), w[1] + dh * (0.15 - part.anchor[1]))
        ang = math.degrees(math.atan2(far[0] - w[0], -(far[1] - w[1])))
        length = math.hypot(far[0] - w[0], far[1] - w[1]) + 4
        # the left hand holds things (the gift, the hammer): a fist, which a hanging hand may be too
        hand(doc, w, ang, length, 30, skin, STYLE, thumb_side=1 if side == "L" else -1, fist=side == "L")
        # whole but for the wrist, which the forearm's end covers
        doc.write(out, part.image, whole="blr" if side == "L" else "tbl")


def elbow_beyond(doc, rig, upper, elbow, wrist, r, colour):
    """The elbow's outline where the upper arm's image cannot draw it: the forearm's round top,
    outside that image."""
    ox, oy = rig.origin(upper)
    w, h = rig.parts[upper].size
    outside = (f"M-2000,-2000 L2000,-2000 L2000,2000 L-2000,2000 Z "
               f"M{fmt(ox)},{fmt(oy)} L{fmt(ox + w)},{fmt(oy)} L{fmt(ox + w)},{fmt(oy + h)} L{fmt(ox)},{fmt(oy + h)} Z")
    cid = doc.uid("e")
    doc.defs.append(f'<clipPath id="{cid}"><path d="{outside}" clip-rule="evenodd"/></clipPath>')
    # only the half of the ring away from the forearm: the other half lies inside it
    dx, dy = wrist[0] - elbow[0], wrist[1] - elbow[1]
    k = 2000 / (math.hypot(dx, dy) or 1)
    ux, uy = dx * k, dy * k
    ex, ey = elbow
    behind = (f"M{fmt(ex - uy)},{fmt(ey + ux)} L{fmt(ex - uy - ux)},{fmt(ey + ux - uy)} "
              f"L{fmt(ex + uy - ux)},{fmt(ey - ux - uy)} L{fmt(ex + uy)},{fmt(ey - ux)} Z")
    hid = doc.uid("e")
    doc.defs.append(f'<clipPath id="{hid}"><path d="{behind}"/></clipPath>')
    ring = ellipse(elbow[0], elbow[1], r, r, "none", STYLE.outline(colour), STYLE.line)
    doc.add(f'<g clip-path="url(#{cid})"><g clip-path="url(#{hid})">{ring}</g></g>')


def shin_profile(r_knee, r_calf, r_ankle):
    return [(0, r_knee), (0.1, r_knee - 1.5), (0.3, r_calf), (0.8, r_ankle + 1), (1, r_ankle + 1)]


def legs(rig, pal, out):
    skin = pal["skin"]
    sock = pal.get("socks", skin)
    for side in "LR":
        k0, k1, k2 = f"leg{side}0", f"leg{side}1", f"leg{side}2"
        hip, knee, ankle = rig.joint(k0), rig.joint(k1), rig.joint(k2)
        r_k = min(LEG_MAX[1], room(rig, k0, knee, STYLE), room(rig, k1, knee, STYLE))
        doc = part_doc(rig, k0)
        # the thigh is slim at the hip: the skirt hides it there, and a wider top would poke
        # out at the pinafore's sides
        r_hip = min(r_k + 3, room(rig, k0, hip, STYLE) + 12)
        r_thigh = min(LEG_MAX[0], r_k + 8, room(rig, k0, along(hip, knee, 0.5), STYLE))
        full_limb(doc, hip, knee, [(0, r_hip), (0.5, r_thigh), (1, r_k)], skin, STYLE)
        doc.write(out, rig.parts[k0].image)
        doc = part_doc(rig, k1)
        # the shin runs full width down to the ankle, where the shoe's sock takes over; its round
        # end, cut by the image's edge, lies under that sock
        bottom = ankle
        r_calf = min(r_k + 3, room(rig, k1, along(knee, bottom, 0.3), STYLE))
        # the ankle's sock runs on into the shoe's image, and must fit there with its outline
        ox2 = rig.origin(k2)[0]
        side_room = min(ankle[0] - ox2, ox2 + rig.parts[k2].size[0] - ankle[0]) - LINE_ROOM - 1
        r_a = min(LEG_MAX[2], side_room - 2.5)
        shin = shin_profile(r_k, r_calf, r_a)
        full_limb(doc, knee, bottom, shin, skin, STYLE, outline_top=False)
        knee_socks(doc, knee, bottom, shin, sock, pal["ribbon"])
        doc.write(out, rig.parts[k1].image)
        doc = part_doc(rig, k2)
        shoe(doc, rig, k2, ankle, pal, r_a, toe=-1 if side == "L" else 0)
        doc.write(out, rig.parts[k2].image, whole="blr")


def knee_socks(doc, knee, bottom, shin, colour, stripe):
    """Socks up the lower shin, a little wider than the leg, with a turned-down cuff: the bare
    part of the leg gets shorter and the long shin reads as leg, sock and shoe."""
    length = math.hypot(bottom[0] - knee[0], bottom[1] - knee[1]) or 1
    ux, uy = (bottom[0] - knee[0]) / length, (bottom[1] - knee[1]) / length
    r_top = profile_at(shin, SOCK_FROM) + 1.5
    # the cuff is as deep as the sock's round top, which it covers
    cuff_end = SOCK_FROM + (r_top + 4) / length
    start = along(knee, bottom, cuff_end)
    span = 1 - cuff_end
    profile = [(0, profile_at(shin, cuff_end) + 1.5)]
    profile += [((t - cuff_end) / span, r + 1.5) for t, r in shin if t > cuff_end]
    full_limb(doc, start, bottom, profile, colour, STYLE)

    def across(t, extra):
        c = along(knee, bottom, t)
        r = profile_at(shin, t) + extra
        return (c[0] - uy * r, c[1] + ux * r), (c[0] + uy * r, c[1] - ux * r)

    (a0, b0), (a1, b1) = across(SOCK_FROM, 3.5), across(cuff_end, 4)
    band = [a0, a1, b1, b0]
    blob(doc, band, colour, STYLE, tension=0.1)
    (s0, s1) = across((SOCK_FROM + cuff_end) / 2, 1)
    doc.add(path(f"M{fmt(s0[0])},{fmt(s0[1])} L{fmt(s1[0])},{fmt(s1[1])}", "none", stripe, 4))


def shoe(doc, rig, key, ankle, pal, r_ankle, toe):
    """A round-toed strap shoe, big enough to stand the long legs on; the sock runs on into it."""
    ox, oy = rig.origin(key)
    w, h = rig.parts[key].size
    # the shoe and its outline stay inside the image (the curve bulges a little past its points)
    x0, x1 = ox + LINE_ROOM + 4, ox + w - LINE_ROOM - 4
    sole = oy + LINE_ROOM + 4
    cx = ankle[0] + toe * 10
    sock = pal.get("socks", pal["skin"])
    # as wide as the shin's sock where it ends, and no line across: the two read as one sock
    r = r_ankle + 2.5
    sides = [(ankle[0] - r, ankle[1] + 10), (ankle[0] - r - 1, sole + 30), (ankle[0] + r + 1, sole + 30),
             (ankle[0] + r, ankle[1] + 10)]
    sock_d = poly_d(sides)
    # shaded like the legs: a darker strip on the figure's right
    doc.add(clipped(doc, sock_d, [path(sock_d, shade(sock, 0.84)),
                                  path(sock_d, sock, extra=f' transform="translate({fmt(-0.45 * r_ankle)} 0)"')]))
    for a, b in (sides[:2], sides[2:]):
        doc.add(path(poly_d([a, b], closed=False), "none", STYLE.outline(sock), STYLE.line))
    pts = [(cx - 21 + toe * 12, sole + 38), (cx + 21 + toe * 4, sole + 38), (min(x1, cx + 30 + toe * 2), sole + 18),
           (min(x1 - 6, cx + 28), sole), (max(x0 + 6, cx - 30 + toe * 14), sole), (max(x0, cx - 34 + toe * 8), sole + 16)]
    blob(doc, pts, pal["shoes"], STYLE, tension=0.4)
    doc.add(path(f"M{fmt(cx - 17 + toe * 8)},{fmt(sole + 33)} Q{fmt(cx + toe * 4)},{fmt(sole + 42)} "
                 f"{fmt(cx + 17)},{fmt(sole + 33)}", "none", shade(pal["shoes"], 0.55), STYLE.line * 0.8))
    strap = f"M{fmt(ankle[0] - r - 1)},{fmt(sole + 46)} L{fmt(ankle[0] + r + 1)},{fmt(sole + 46)}"
    doc.add(path(strap, "none", STYLE.outline(pal["shoes"]), 9))
    doc.add(path(strap, "none", pal["shoes"], 5))
    doc.add(ellipse(ankle[0] + toe * 6 + 6, sole + 46, 3.5, 3.5, shade(pal["shoes"], 1.6)))
    doc.add(ellipse(cx - 8 + toe * 8, sole + 22, 8, 4, shade(pal["shoes"], 1.45)))


# ------------------------------------------------------------------ torso

def torso_points(rig, top, waist_in=38, hem=4, flare=42):
    sL, sR = rig.joint("handL0"), rig.joint("handR0")
    neck_x = rig.parts["face1"].pos[0] if "face1" in rig.parts else (sL[0] + sR[0]) / 2
    cx = (sL[0] + sR[0]) / 2
    bottom_w = (sR[0] - sL[0]) / 2 + flare - 40
    waist_y = (sL[1] + sR[1]) / 2 * 0.42
    slope = min(24, (top - max(sL[1], sR[1])) * 0.5)
    return [(neck_x - 30, top), (neck_x - 52, top - slope), (sL[0] + 12, sL[1] + 20), (sL[0] - 6, sL[1] - 10),
            (sL[0] + 14, sL[1] - 70), (sL[0] + waist_in, waist_y), (cx - bottom_w, hem), (cx + bottom_w, hem),
            (sR[0] - waist_in, waist_y), (sR[0] - 14, sR[1] - 70), (sR[0] + 6, sR[1] - 10), (sR[0] - 12, sR[1] + 20),
            (neck_x + 52, top - slope), (neck_x + 30, top)]


def sleeve_puffs(doc, rig, colour, size=1.0):
    """Puffed sleeves round the shoulder joints; drawn before the torso so
    that only their outer halves show."""
    width = rig.parts["dress"].size[0]
    for key in ("handL0", "handR0"):
        x, y = rig.joint(key)
        o = -1 if key == "handL0" else 1
        r = 34 * size
        # near the image's edge the puff sits closer over the joint, then gets smaller: never cut off
        room = (x if o < 0 else width - x) - 6
        k = max(0.0, min(1.0, (room - r) / 14))
        r = min(r, room - 14 * k)
        blob(doc, [(x - r + o * 8 * k, y + r * 0.6), (x + r + o * 8 * k, y + r * 0.6), (x + r + o * 14 * k, y - r * 0.5),
                   (x + o * 16 * k, y - r * 1.05), (x - r + o * 14 * k, y - r * 0.5)], colour, STYLE, shadow_side=o)
        for k in (-1, 1):
            doc.add(path(f"M{fmt(x + o * 10 + k * 12)},{fmt(y + r * 0.4)} q{fmt(o * 6)},{fmt(-r * 0.6)} "
                         f"{fmt(o * 2)},{fmt(-r * 1.2)}", "none", shade(colour, 0.8), 3))


def school_dress(rig, pal, out):
    d = rig.parts["dress"]
    doc = part_doc(rig, "dress")
    neck_x, neck_y = rig.parts["face1"].pos
    top = d.size[1] - 4
    body = torso_points(rig, top)
    sleeve_puffs(doc, rig, pal["blouse"])
    body_d = smooth_d(body, True, 0.5)
    sL, sR = rig.joint("handL0"), rig.joint("handR0")
    bib_top = min(sL[1], sR[1]) - 70
    pin_dark = shade(pal["pinafore"], 0.84)
    # the pinafore's top edge: low under the arms, up over the chest
    edge = [(-20, sL[1] - 76), (sL[0] + 30, sL[1] - 64), (sL[0] + 46, bib_top), (sR[0] - 46, bib_top),
            (sR[0] - 30, sR[1] - 64), (d.size[0] + 20, sR[1] - 76), (d.size[0] + 20, -20), (-20, -20)]
    edge_d = smooth_d(edge, True, 0.15)
    doc.add(path(body_d, pal["blouse"]))
    doc.add(clipped(doc, body_d, [path(body_d, shade(pal["blouse"], 0.9), extra=' transform="translate(8 0)"'),
                                  path(edge_d, pin_dark), path(edge_d, pal["pinafore"], extra=' transform="translate(-9 2)"'),
                                  path(edge_d, "none", STYLE.outline(pal["pinafore"]), STYLE.line)]))
    for sx, tx in ((sL[0] + 52, sL[0] + 34), (sR[0] - 52, sR[0] - 34)):
        doc.add(path(f"M{fmt(sx)},{fmt(bib_top + 2)} L{fmt(tx)},{fmt(top - 34)}", "none", pal["pinafore"], 16))
        doc.add(ellipse(sx, bib_top - 14, 7, 7, pal["ribbon"], STYLE.outline(pal["ribbon"]), 3))
    doc.add(path(f"M{fmt(neck_x)},{fmt(bib_top - 40)} L{fmt(neck_x)},{fmt(30)}", "none", pin_dark, 3))
    doc.add(path(body_d, "none", STYLE.outline(pal["blouse"]), STYLE.line))
    # the neck runs on down into the collar's opening, under whichever head is shown
    doc.add(path(smooth_d([(neck_x - 26, d.size[1] + 4), (neck_x + 26, d.size[1] + 4), (neck_x + 22, top - 30),
                           (neck_x, top - 46), (neck_x - 22, top - 30)], True, 0.3), shade(pal["skin"], NECK_SHADE)))
    # collar and ribbon at the neck
    for s in (-1, 1):
        blob(doc, [(neck_x, top - 30), (neck_x + s * 40, top + 2), (neck_x + s * 66, top - 14),
                   (neck_x + s * 44, top - 50)], pal["blouse"], STYLE, tension=0.3)
    bow(doc, (neck_x, top - 42), 28, pal["ribbon"])
    doc.write(out, d.image)


def bow(doc, centre, size, colour):
    x, y = centre
    for s in (-1, 1):
        blob(doc, [(x, y), (x + s * size, y + size * 0.6), (x + s * size * 1.1, y - size * 0.5)], colour, STYLE,
             tension=0.3)
        blob(doc, [(x + s * 4, y - 4), (x + s * size * 0.5, y - size * 1.3), (x + s * size * 0.15, y - size * 1.35)],
             colour, STYLE, tension=0.2)
    doc.add(ellipse(x, y, size * 0.32, size * 0.32, shade(colour, 0.85), STYLE.outline(colour), STYLE.line))


def school_skirt(rig, pal, out, hair=None, head=None):
    part = rig.parts["back"]
    doc = part_doc(rig, "back")
    ox, oy = rig.origin("back")
    if hair:
        hair(doc, rig, head, pal)
    d = rig.parts["dress"]
    sL, sR = rig.joint("handL0"), rig.joint("handR0")
    hem = oy + 8
    top = 70
    cx = d.size[0] / 2
    waist = (sR[0] - sL[0]) / 2 - 20
    pts = [(cx - waist, top), (cx + waist, top), (cx + waist + 58, hem + 14), (cx + waist + 40, hem),
           (cx - waist - 40, hem), (cx - waist - 58, hem + 14)]
    skirt_d = smooth_d(pts, True, 0.2)
    items = [path(skirt_d, pal["pinafore"])]
    dark = shade(pal["pinafore"], 0.8)
    for i in range(1, 6):
        t = i / 6
        x_top = cx - waist + 2 * waist * t
        x_bot = cx - waist - 50 + (2 * waist + 100) * t
        items.append(path(f"M{fmt(x_top)},{fmt(top)} L{fmt(x_bot)},{fmt(hem)} L{fmt(x_bot + 14)},{fmt(hem)} Z",
                          dark))
    items.append(path(f"M{fmt(cx - waist - 50)},{fmt(hem + 16)} L{fmt(cx + waist + 50)},{fmt(hem + 16)}", "none",
                      pal["ribbon"], 6))
    doc.add(clipped(doc, skirt_d, items))
    doc.add(path(skirt_d, "none", STYLE.outline(pal["pinafore"]), STYLE.line))
    doc.write(out, part.image)


def party_bodice(rig, pal, out, sleeves="puffs"):
    d = rig.parts["dress"]
    doc = part_doc(rig, "dress")
    neck_x, _ = rig.parts["face1"].pos
    skin = pal["skin"]
    bare = shade(skin, NECK_SHADE)
    sL, sR = rig.joint("handL0"), rig.joint("handR0")
    if sleeves == "puffs":
        sleeve_puffs(doc, rig, pal["gown_light"], 0.9)
    # the neck of the head image ends here; the shoulders flow out of it
    base = max(rig.origin(k)[1] for k in ("face1", "face2"))
    top = min(d.size[1] - 2, base + 14)
    hem, flare, waist_in = 4, 30, 44
    cx = (sL[0] + sR[0]) / 2
    bottom_w = (sR[0] - sL[0]) / 2 + flare - 40
    waist_y = (sL[1] + sR[1]) / 2 * 0.42
    nw = 24
    left = [(neck_x - nw, base), (neck_x - nw - 22, base - 20), (sL[0] + 34, sL[1] + 30), (sL[0] + 6, sL[1] + 20),
            (sL[0] - 6, sL[1] - 6), (sL[0] + 10, sL[1] - 70), (sL[0] + waist_in, waist_y), (cx - bottom_w, hem)]
    right = [(cx + bottom_w, hem), (sR[0] - waist_in, waist_y), (sR[0] - 10, sR[1] - 70), (sR[0] + 6, sR[1] - 6),
             (sR[0] - 6, sR[1] + 20), (sR[0] - 34, sR[1] + 30), (neck_x + nw + 22, base - 20), (neck_x + nw, base)]
    body = [(neck_x - nw + 2, top)] + left + right + [(neck_x + nw - 2, top)]
    body_d = smooth_d(body, True, 0.5)
    # outline without the stub under the neck: the neck's own lines run on into it
    outline_d = smooth_d(left + right, False, 0.5)
    # a sweetheart neckline: up over the bust from under each arm, a soft dip in the middle
    arm_l, arm_r = sL[1] - 28, sR[1] - 28
    bust = (sL[1] + sR[1]) / 2 - 16
    dip = bust - 18
    edge = [(-20, arm_l - 4), (sL[0] + 16, arm_l), (neck_x - 46, bust), (neck_x - 14, bust - 6), (neck_x, dip),
            (neck_x + 14, bust - 6), (neck_x + 46, bust), (sR[0] - 16, arm_r), (d.size[0] + 20, arm_r - 4),
            (d.size[0] + 20, -20), (-20, -20)]
    edge_d = smooth_d(edge, True, 0.45)
    dark = shade(pal["gown"], 0.84)
    items = [path(body_d, shade(bare, 0.93)), path(body_d, bare, extra=' transform="translate(-7 0)"')]
    # collarbones, faint
    for sgn in (-1, 1):
        x0 = neck_x + sgn * (nw + 6)
        items.append(path(f"M{fmt(x0)},{fmt(base - 34)} Q{fmt(x0 + sgn * 22)},{fmt(base - 28)} "
                          f"{fmt(x0 + sgn * 40)},{fmt(base - 36)}", "none", shade(skin, 0.78), 3))
    items += [path(edge_d, dark), path(edge_d, pal["gown"], extra=' transform="translate(-9 2)"'),
              path(edge_d, "none", STYLE.outline(pal["gown"]), STYLE.line),
              path(f"M-20,34 L{fmt(d.size[0] + 20)},34 L{fmt(d.size[0] + 20)},0 L-20,0 Z", pal["accent"])]
    doc.add(path(body_d, bare))
    doc.add(clipped(doc, body_d, items))
    doc.add(path(outline_d, "none", STYLE.outline(skin), STYLE.line))
    if sleeves == "straps":
        # narrow straps from the bodice's top straight over the shoulders
        for sgn, sh in ((-1, sL), (1, sR)):
            x_low = neck_x + sgn * 48
            strap = f"M{fmt(x_low)},{fmt(bust - 6)} L{fmt(sh[0] - sgn * 30)},{fmt(sh[1] + 34)}"
            doc.add(path(strap, "none", STYLE.outline(pal["gown"]), 14))
            doc.add(path(strap, "none", pal["gown"], 8))
    # a necklace that comes out from behind the neck
    doc.add(path(f"M{fmt(neck_x - nw - 2)},{fmt(base + 4)} Q{fmt(neck_x)},{fmt(base - 62)} "
                 f"{fmt(neck_x + nw + 2)},{fmt(base + 4)}", "none", "#fff4d6", 4))
    doc.add(ellipse(neck_x, base - 29, 7, 8, pal["gem"], STYLE.outline(pal["gem"]), 2.5))
    bow(doc, (neck_x, 18), 22, pal["accent"])
    doc.write(out, d.image)


def party_back(rig, pal, out, hair=None, head=None):
    doc = part_doc(rig, "back")
    if hair:
        hair(doc, rig, head, pal)
    doc.write(out, rig.parts["back"].image)


def party_skirt(rig, pal, out):
    part = rig.parts["skirt"]
    doc = part_doc(rig, "skirt")
    ox, oy = rig.origin("skirt")
    w, h = part.size
    top = oy + h
    cx = rig.parts["skirt"].pos[0]
    body_cx = (rig.joint("handL0")[0] + rig.joint("handR0")[0]) / 2
    waist = (rig.joint("handR0")[0] - rig.joint("handL0")[0]) / 2 - 46
    hem = oy + 34
    wide = min(w / 2 - 6, waist * 2.1)
    # shoes peeking out under the hem
    foot_x = rig.foot_point()[0]
    for s in (-1, 1):
        low = oy + LINE_ROOM + 4
        blob(doc, [(foot_x + s * 30 - 22, low + 24), (foot_x + s * 30 + 22, low + 24), (foot_x + s * 30 + 26, low),
                   (foot_x + s * 30 - 26, low)], pal["shoes"], STYLE, tension=0.4)
    pts = [(body_cx - waist, top), (body_cx + waist, top), (body_cx + waist + 30, top - 200),
           (cx + wide, hem + 40), (cx + wide - 10, hem), (cx - wide + 10, hem), (cx - wide, hem + 40),
           (body_cx - waist - 30, top - 200)]
    skirt_d = smooth_d(pts, True, 0.35)
    items = [path(skirt_d, pal["gown"])]
    for i in range(-3, 4):
        x_top = body_cx + i * waist / 3.5
        x_bot = cx + i * wide / 3.6
        items.append(path(f"M{fmt(x_top)},{fmt(top)} Q{fmt((x_top + x_bot) / 2 + 10)},{fmt((top + hem) / 2)} "
                          f"{fmt(x_bot + 26)},{fmt(hem)} L{fmt(x_bot + 6)},{fmt(hem)} "
                          f"Q{fmt((x_top + x_bot) / 2)},{fmt((top + hem) / 2)} {fmt(x_top)},{fmt(top)} Z",
                          shade(pal["gown"], 0.86)))
    ruffle = []
    n = 9
    for i in range(n + 1):
        x = cx - wide + 2 * wide * i / n
        ruffle += [(x, hem + 50), (x + wide / n, hem + (18 if i % 2 else 30))]
    items.append(path(smooth_d([(cx - wide - 20, hem - 20)] + ruffle[:-1] + [(cx + wide + 20, hem - 20)], True, 0.4),
                      pal["gown_light"]))
    items.append(path(f"M{fmt(cx - wide)},{fmt(hem + 52)} L{fmt(cx + wide)},{fmt(hem + 52)}", "none",
                      pal["accent"], 8))
    # sparkles on the gown
    for i, (fx, fy) in enumerate([(-0.4, 0.35), (0.25, 0.55), (0.5, 0.25), (-0.15, 0.7), (0.05, 0.2), (-0.6, 0.15)]):
        x, y = body_cx + fx * wide, hem + fy * (top - hem)
        items.append(path(star_d(x, y, 9, 3.5), "#fffbe8", extra=' opacity="0.9"'))
    doc.add(clipped(doc, skirt_d, items))
    doc.add(path(skirt_d, "none", STYLE.outline(pal["gown"]), STYLE.line))
    doc.write(out, part.image, whole="blr")


def star_d(x, y, r, r2):
    p = []
    for i in range(8):
        rr = r if i % 2 == 0 else r2
        a = math.pi / 2 + i * math.pi / 4
        p.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    return "M" + " L".join(f"{fmt(a)},{fmt(b)}" for a, b in p) + " Z"


# ------------------------------------------------------------------ heads

def geometry(rig, head, turn):
    face = head.face
    w, h = face.size
    pivot = (face.anchor[0] * w, face.anchor[1] * h)
    ex, ey = head.eye_white.pos
    if turn == 0:
        eyes = (Eye(ex - 40, ey, 19, 23), Eye(ex + 40, ey, 19, 23))
        cx = ex
    else:
        eyes = (Eye(ex - 33, ey, 14, 22), Eye(ex + 31, ey, 18, 23))
        cx = ex + 2
    iris_dy = head.eye_ball.pos[1] - ey
    return FaceGeometry(pivot=pivot, centre_x=cx, eye_y=ey, eyes=eyes, iris_dy=iris_dy, turn=turn,
                        face_w=84, chin_y=pivot[1] + 8, top_y=min(h - 6, ey + 112),
                        mouth=(cx + turn * 10, ey - 66), mouth_w=16)


def draw_head(rig, head, pal, hair_style, out, neck_dx=0.0):
    turn = 0 if head.number == 1 else -1
    g = geometry(rig, head, turn)
    skin = pal["skin"]
    back = lambda doc: hair_style.back(doc, g, pal)
    doc = draw_face(g, skin, STYLE, head.face.size, back_hair=back, neck_colour=shade(skin, NECK_SHADE),
                    neck_dx=neck_dx)
    doc.write(out, head.face.image)
    draw_eye_white(g, head.eye_white).write(out, head.eye_white.image, whole="tblr")
    draw_eye_ball(g, head.eye_ball, pal["iris"]).write(out, head.eye_ball.image, whole="tblr")
    doc = window_doc(head.hair)
    hair_style.front(doc, g, pal)
    doc.write(out, head.hair.image, whole="tblr")
    for kind, name in head.expressions.items():
        draw_expression(g, head.overlay.size, kind, skin, pal["lips"], pal["brows"], pal["lashes"],
                        STYLE).write(out, name, whole="tblr")
    return g


def build(rigs, pal, hair_style, out):
    """rigs: {outfit: Rig}; outfit 1 school, 2 party."""
    done = set()
    for rig in rigs.values():
        for head in rig.heads:
            rig.parts[f"face{head.number}"] = head.face
    for outfit, rig in rigs.items():
        faces = {head.number: head for head in rig.heads}
        shapes = {h.number: geometry(rig, h, 0 if h.number == 1 else -1) for h in rig.heads}
        body_back = lambda doc, rig, head, pal: hair_style.body_back(doc, rig, head, pal, shapes)
        if outfit == 1:
            school_dress(rig, pal, out)
            school_skirt(rig, pal, out, body_back, faces[1])
            legs(rig, pal, out)
        else:
            party_bodice(rig, pal, out, getattr(hair_style, "sleeves", "puffs"))
            party_back(rig, pal, out, body_back, faces[1])
            party_skirt(rig, pal, out)
        if "arms" not in done:
            arms(rig, pal, out)
            done.add("arms")
        if "heads" not in done:
            # the bare neck of the party outfit shows where the head meets the body, so
            # the turned head keeps its neck where the front head has it there
            necks = rigs[max(rigs)].parts
            for head in rig.heads:
                dx = necks["face1"].pos[0] - necks[f"face{head.number}"].pos[0]
                draw_head(rig, head, pal, hair_style, out, dx)
            done.add("heads")
