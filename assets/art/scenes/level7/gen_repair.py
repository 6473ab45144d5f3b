#!/usr/bin/env python3
"""Level 7: the repair tools and the headlight puzzle. gen_repair.py OUTDIR writes the SVGs.

The headlight images live in the puzzle layer, which spans the whole canvas
(y up): the housing is centred on the canvas centre (512, 384), and each of
the seven glass pieces is cut in an image centred on its home, so a piece put
at its home lands in its place in the lens. Shown at 0.258 the housing is as
wide as the scooter's own headlight (100 units) and lies right over it.
"""

import math
import os
import sys

CENTRE = (512, 384)
CANVAS_H = 768
LENS_R, HOUSING_R, INNER_R = 165, 195, 62

# Homes of the seven pieces, puzzle-layer coordinates; piece 6 is the middle.
HOMES = {1: (616, 492), 2: (400, 423), 3: (566, 265), 4: (435, 282), 5: (478, 486), 6: (507, 365), 7: (618, 354)}

GLASS, GLASS_LIGHT, GLASS_LINE = "#fff3c4", "#ffffff", "#d9b65a"
CHROME, CHROME_LINE = "#dde2e8", "#8a929c"


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{defs}</defs>{body}</svg>\n')


def to_svg(p):
    return p[0], CANVAS_H - p[1]


def angle_of(p):
    return math.atan2(p[1] - CENTRE[1], p[0] - CENTRE[0])


def ring_order():
    ring = [i for i in HOMES if i != 6]
    return sorted(ring, key=lambda i: angle_of(HOMES[i]))


def bounds():
    """Each ring piece spans from halfway to its neighbour on one side to halfway on the other."""
    order = ring_order()
    angles = [angle_of(HOMES[i]) for i in order]
    spans = {}
    for k, i in enumerate(order):
        prev_a, next_a = angles[k - 1], angles[(k + 1) % len(order)]
        a = angles[k]
        lo = a - ((a - prev_a) % (2 * math.pi)) / 2
        hi = a + ((next_a - a) % (2 * math.pi)) / 2
        spans[i] = (lo, hi)
    return spans


def jagged_edge(a, r0, r1, seed):
    """A crack from radius r0 to r1 along angle a, kinked a little so the pieces look broken."""
    points = []
    for k in range(5):
        r = r0 + (r1 - r0) * k / 4
        wobble = 0.0 if k in (0, 4) else 0.05 * (1 if (k + seed) % 2 else -1)
        points.append((CENTRE[0] + r * math.cos(a + wobble), CENTRE[1] + r * math.sin(a + wobble)))
    return points


def piece_polygon(i):
    if i == 6:
        return [(CENTRE[0] + INNER_R * math.cos(t / 12 * 2 * math.pi) * (1 + 0.06 * (t % 2)),
                 CENTRE[1] + INNER_R * math.sin(t / 12 * 2 * math.pi) * (1 + 0.06 * (t % 2))) for t in range(12)]
    lo, hi = bounds()[i]
    outer = [(CENTRE[0] + LENS_R * math.cos(lo + (hi - lo) * k / 10),
              CENTRE[1] + LENS_R * math.sin(lo + (hi - lo) * k / 10)) for k in range(11)]
    inner = [(CENTRE[0] + INNER_R * math.cos(hi - (hi - lo) * k / 6),
              CENTRE[1] + INNER_R * math.sin(hi - (hi - lo) * k / 6)) for k in range(7)]
    return jagged_edge(lo, INNER_R, LENS_R, i)[1:-1] + outer + list(reversed(jagged_edge(hi, INNER_R, LENS_R, i + 1)))[1:-1] + inner


def d_of(points):
    return "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in (to_svg(p) for p in points)) + " Z"


def glass_defs(lit):
    inner = "#ffffff" if lit else GLASS_LIGHT
    middle = "#fffbe6" if lit else GLASS
    outer = "#ffd23f" if lit else "#f4dc8e"
    return (f'<radialGradient id="glass" gradientUnits="userSpaceOnUse" cx="470" cy="340" r="240">'
            f'<stop offset="0" stop-color="{inner}"/><stop offset="0.5" stop-color="{middle}"/>'
            f'<stop offset="1" stop-color="{outer}"/></radialGradient>')


def facets():
    lines = "".join(f'<path d="M{CENTRE[0] - 140} {CANVAS_H - CENTRE[1] + y} H{CENTRE[0] + 140}" />'
                    for y in (-80, -30, 20, 70))
    return f'<g stroke="{GLASS_LINE}" stroke-width="4" opacity="0.45">{lines}</g>'


def slots():
    """The empty lens as seven sockets, one the shape of each piece: a recessed tile with a light
    rim and a dashed outline, so the player sees where each piece goes."""
    out = ""
    for i in HOMES:
        d = d_of(piece_polygon(i))
        out += (f'<path d="{d}" fill="#7a848f" stroke="#3a4047" stroke-width="7" stroke-linejoin="round"/>'
                f'<path d="{d}" fill="none" stroke="#eef3f8" stroke-width="4" stroke-dasharray="12 9" '
                f'stroke-linejoin="round"/>')
        hx, hy = to_svg(HOMES[i])
        out += f'<circle cx="{hx}" cy="{hy}" r="7" fill="#8a939d" stroke="#454b53" stroke-width="3"/>'
    return out


def frame(state):
    """state 1: the empty housing; 2: with its glass; 3: with its glass, lit."""
    cx, cy = to_svg(CENTRE)
    defs = glass_defs(state == 3)
    body = ""
    if state == 3:
        # The halo beyond the housing is strong and warm up to the image's edge, and a bloom over
        # the chrome keeps the light readable on the scooter, where this image is shown at 0.2.
        defs += ('<radialGradient id="glow" gradientUnits="userSpaceOnUse" cx="512" cy="384" r="220">'
                 '<stop offset="0.85" stop-color="#fff3a0" stop-opacity="1"/>'
                 '<stop offset="0.95" stop-color="#ffd84a" stop-opacity="0.95"/>'
                 '<stop offset="1" stop-color="#ffe88a" stop-opacity="0"/></radialGradient>'
                 '<radialGradient id="bloom" gradientUnits="userSpaceOnUse" cx="512" cy="384" r="220">'
                 '<stop offset="0" stop-color="#ffffff" stop-opacity="0.6"/>'
                 '<stop offset="0.7" stop-color="#fffbe0" stop-opacity="0.35"/>'
                 '<stop offset="0.9" stop-color="#ffffff" stop-opacity="0.45"/>'
                 '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
        body += f'<circle cx="{cx}" cy="{cy}" r="220" fill="url(#glow)"/>'
    chrome, chrome_line = ("#f7f2dc", "#c9b87a") if state == 3 else (CHROME, CHROME_LINE)
    body += (f'<circle cx="{cx}" cy="{cy}" r="{HOUSING_R}" fill="{chrome}" stroke="{chrome_line}" stroke-width="6"/>'
             f'<circle cx="{cx}" cy="{cy}" r="{HOUSING_R - 14}" fill="none" stroke="#f6f8fa" stroke-width="6"/>')
    if state == 1:
        body += (f'<circle cx="{cx}" cy="{cy}" r="{LENS_R}" fill="#434950" stroke="#30353b" stroke-width="5"/>'
                 f'{slots()}')
    else:
        body += (f'<circle cx="{cx}" cy="{cy}" r="{LENS_R}" fill="url(#glass)" stroke="{GLASS_LINE}" stroke-width="5"/>'
                 f'{facets()}'
                 f'<path d="M{cx - 110} {cy - 40} Q{cx - 90} {cy - 100} {cx - 30} {cy - 120}" fill="none" '
                 f'stroke="#ffffff" stroke-width="16" stroke-linecap="round" opacity="0.8"/>')
    if state == 3:
        body += f'<circle cx="{cx}" cy="{cy}" r="220" fill="url(#bloom)"/>'
    x0, y0 = cx - 220, cy - 220
    return svg(440, 440, f'<g transform="translate({-x0} {-y0})">{body}</g>', defs)


def piece(i):
    home = HOMES[i]
    poly = piece_polygon(i)
    half_w = max(abs(x - home[0]) for x, _ in poly) + 6
    half_h = max(abs(y - home[1]) for _, y in poly) + 6
    w, h = 2 * math.ceil(half_w), 2 * math.ceil(half_h)
    hx, hy = to_svg(home)
    d = d_of(poly)
    cx, cy = to_svg(CENTRE)
    cracks = "".join(f'<path d="M{hx:.1f} {hy:.1f} l{dx} {dy}"/>' for dx, dy in ((18, -10), (-14, -16), (-6, 20)))
    body = (f'<clipPath id="cut"><path d="{d}"/></clipPath>'
            f'<g clip-path="url(#cut)"><circle cx="{cx}" cy="{cy}" r="{LENS_R}" fill="url(#glass)"/>{facets()}'
            f'<path d="M{cx - 110} {cy - 40} Q{cx - 90} {cy - 100} {cx - 30} {cy - 120}" fill="none" '
            f'stroke="#ffffff" stroke-width="16" stroke-linecap="round" opacity="0.8"/></g>'
            f'<path d="{d}" fill="none" stroke="{GLASS_LINE}" stroke-width="4" stroke-linejoin="round"/>'
            f'<g stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.9">{cracks}</g>')
    return svg(w, h, f'<g transform="translate({w / 2 - hx:.1f} {h / 2 - hy:.1f})">{body}</g>', glass_defs(False))


def duster():
    return svg(150, 170, '''
  <g stroke-linejoin="round" stroke-linecap="round">
    <path d="M74 92 L118 164" stroke="#8e5a34" stroke-width="16"/>
    <path d="M74 92 L118 164" stroke="#c98b58" stroke-width="9"/>
    <rect x="60" y="78" width="30" height="26" rx="6" fill="#8fb6cf" stroke="#557b94" stroke-width="4"
          transform="rotate(-32 75 91)"/>
    <path d="M20 70 Q4 50 20 32 Q22 8 48 12 Q64 -2 84 12 Q110 6 114 30 Q134 42 120 64 Q118 88 92 86
             Q76 100 58 88 Q30 94 20 70 Z" fill="#fcb6d0" stroke="#d16f97" stroke-width="4"/>
    <path d="M36 54 Q46 34 66 40 M70 30 Q88 26 96 44 M52 70 Q68 62 84 70" fill="none" stroke="#fde2ec"
          stroke-width="5"/>
  </g>''')


def torch():
    """A trigger bottle of car polish: the nozzle is at the top left, where its mist hangs
    (-49.5, 200.5); the label's sparkle says what it is for."""
    return svg(170, 230, '''
  <g stroke-linejoin="round" stroke-linecap="round">
    <path d="M4 22 H26 L30 26 V34 L26 38 H4 Z" fill="#f2f5f8" stroke="#4f6b85" stroke-width="4"/>
    <path d="M26 16 Q60 10 96 18 L104 34 Q104 58 92 62 H56 Q44 58 40 46 L28 40 Z" fill="#5aa9e6"
          stroke="#2f6d9e" stroke-width="5"/>
    <path d="M46 20 Q70 16 90 22" fill="none" stroke="#bfe2fb" stroke-width="5"/>
    <path d="M40 48 Q30 70 40 96 Q46 104 54 98 Q50 76 58 60 Z" fill="#3d8fd0" stroke="#2f6d9e"
          stroke-width="4"/>
    <rect x="58" y="60" width="38" height="20" rx="4" fill="#e9eef3" stroke="#4f6b85" stroke-width="4"/>
    <path d="M56 80 Q50 100 52 118 Q44 132 44 150 V206 Q44 226 66 226 H132 Q154 226 154 206 V150
             Q154 132 146 118 Q148 100 100 80 Z" fill="#9fd8f5" stroke="#3a86b8" stroke-width="5"/>
    <path d="M46 170 Q98 160 152 170 V206 Q152 224 132 224 H66 Q46 224 46 206 Z" fill="#5fbbe9"
          opacity="0.7"/>
    <rect x="62" y="130" width="76" height="66" rx="12" fill="#ffffff" stroke="#3a86b8" stroke-width="4"/>
    <path d="M100 138 L106 154 L122 160 L106 166 L100 182 L94 166 L78 160 L94 154 Z" fill="#ffd45c"
          stroke="#d9a21f" stroke-width="3"/>
    <path d="M126 140 L128 146 L134 148 L128 150 L126 156 L124 150 L118 148 L124 146 Z" fill="#ffd45c"/>
    <path d="M58 124 Q56 164 60 206" fill="none" stroke="#e4f6ff" stroke-width="7"/>
  </g>''')


def flame(flicker):
    """The polish mist from the nozzle: its narrow end on the right at the nozzle, widening to the
    left, with sparkles that change place between the two frames; the point that polishes is
    (60, 20) from the lower left."""
    drops = ((22, 18), (40, 40), (58, 14), (78, 34), (30, 30)) if flicker else \
            ((16, 30), (36, 16), (52, 40), (72, 22), (44, 28))
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="3.5" fill="#ffffff"/>' for x, y in drops)
    star = (34, 24) if flicker else (62, 32)
    sx, sy = star
    sparkle = (f'<path d="M{sx} {sy - 11} L{sx + 3} {sy - 3} L{sx + 11} {sy} L{sx + 3} {sy + 3} L{sx} {sy + 11} '
               f'L{sx - 3} {sy + 3} L{sx - 11} {sy} L{sx - 3} {sy - 3} Z" fill="#ffffff"/>')
    return svg(110, 56, f'''
  <path d="M108 28 Q80 10 40 4 Q8 6 4 28 Q8 50 40 52 Q80 46 108 28 Z" fill="#bfe6fb" opacity="0.75"/>
  <path d="M108 28 Q86 18 56 16 Q30 20 28 28 Q30 36 56 40 Q86 38 108 28 Z" fill="#e6f6ff" opacity="0.9"/>
  {dots}{sparkle}''')


def pump_body():
    return svg(126, 300, '''
  <g stroke-linejoin="round" stroke-linecap="round">
    <path d="M6 292 Q6 266 30 262 H96 Q120 266 120 292 Z" fill="#4a90c2" stroke="#2d5f86" stroke-width="4"/>
    <rect x="36" y="16" width="54" height="252" rx="14" fill="#6fb1de" stroke="#2d5f86" stroke-width="5"/>
    <rect x="30" y="8" width="66" height="22" rx="8" fill="#2d5f86"/>
    <path d="M50 44 V246" stroke="#b5dcf3" stroke-width="8"/>
    <circle cx="63" cy="150" r="20" fill="#ffffff" stroke="#2d5f86" stroke-width="4"/>
    <path d="M63 150 L74 140" stroke="#e8514f" stroke-width="4"/>
  </g>''')


def pump_handle():
    """A T grip over a rod; the rod's lower end disappears into the barrel."""
    return svg(170, 180, '''
  <g stroke-linejoin="round" stroke-linecap="round">
    <rect x="78" y="24" width="14" height="156" rx="5" fill="#c7cfd6" stroke="#5f6a74" stroke-width="3"/>
    <rect x="6" y="4" width="158" height="30" rx="15" fill="#2f2c33" stroke="#19171b" stroke-width="4"/>
    <path d="M24 12 H146" stroke="#5d5862" stroke-width="5"/>
  </g>''')


def pump_pipe(pulse):
    """From the pump's foot (right) to the tyre's valve (left)."""
    hose = "M284 84 Q240 116 180 100 Q110 82 60 104 Q30 116 16 112"
    bulge = ('<ellipse cx="170" cy="98" rx="26" ry="15" fill="#3c3940" stroke="#19171b" stroke-width="4"/>'
             if pulse else "")
    return svg(300, 120, f'''
  <g stroke-linecap="round" stroke-linejoin="round" fill="none">
    <path d="{hose}" stroke="#19171b" stroke-width="16"/>
    <path d="{hose}" stroke="#3c3940" stroke-width="10"/>
    <path d="M282 80 Q244 108 186 94" stroke="#6d6872" stroke-width="3"/>
  </g>
  {bulge}
  <rect x="2" y="102" width="22" height="18" rx="4" fill="#c7cfd6" stroke="#5f6a74" stroke-width="3"/>''')


IMAGES = {
    "L7_DustRemover": duster, "L7_ScratchRemover": torch,
    "L7_ScratchRemoverFire_1": lambda: flame(False), "L7_ScratchRemoverFire_2": lambda: flame(True),
    "L7_AirPump_1": pump_body, "L7_AirPump_2": pump_handle,
    "L7_AirPump_Pipe_1": lambda: pump_pipe(False), "L7_AirPump_Pipe_2": lambda: pump_pipe(True),
    **{f"L7_HeadLight_{s}": (lambda s=s: frame(s)) for s in (1, 2, 3)},
    **{f"L7_HeadLightPart_{i}": (lambda i=i: piece(i)) for i in HOMES},
}


def main(outdir):
    for name, make in IMAGES.items():
        with open(os.path.join(outdir, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(make())


if __name__ == "__main__":
    main(sys.argv[1])
