#!/usr/bin/env python3
"""Level 6 (and 7, 8): the garage, its door and the scooter with every damage part.

gen_garage.py OUTDIR writes the SVGs. The scooter is seen from the front,
384 by 682: its headlight centre, tyre, scratches and dust patches sit where
the game hangs their sprites (scooter coordinates, y up), and its headlight
lies under the zoomed headlight of level 7, drawn at 0.258 at the same spot.
The tools are drawn so that their working ends meet the scooter where the
game moves them (the hammer's head lands on the headlight at each blow).
"""

import math
import os
import sys

SCOOTER_W, SCOOTER_H = 384, 682

BODY, BODY_LIGHT, BODY_LINE = "#f48a8f", "#fbb8b5", "#c2545f"
CHROME, CHROME_LINE = "#dde2e8", "#8a929c"
RUBBER, RUBBER_LINE = "#46424a", "#28252b"
WOOD, WOOD_LINE = "#c98b58", "#8e5a34"
STEEL, STEEL_LINE = "#aab4bd", "#5f6a74"


def svg(w, h, body, defs="", left=0):
    """left: the drawing's x at the image's left edge, for pictures that reach past the canvas."""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{left} 0 {w} {h}">'
            f'<defs>{defs}</defs>{body}</svg>\n')


def sy(y):
    """Scooter coordinates (y up) to the scooter image's SVG rows."""
    return SCOOTER_H - y


# Where the game hangs the headlight, in scooter coordinates. The other parts: tyre (198, 87),
# scratches (196, 198) and (210, 355), dust (194, 255), (130, 338), (254, 414), (118, 506), all on
# the body drawn below.
HEADLIGHT = (192, 519)


def scooter():
    hx, hy = HEADLIGHT[0], sy(HEADLIGHT[1])
    tx = 195  # between the headlight's and the tyre sprite's centres, so the flat tyre covers it
    return svg(SCOOTER_W, SCOOTER_H, f'''
  <g stroke-linejoin="round" stroke-linecap="round">
    <path d="M60 142 L46 62 M324 142 L338 62" stroke="{CHROME_LINE}" stroke-width="7"/>
    <ellipse cx="44" cy="44" rx="30" ry="22" fill="{CHROME}" stroke="{CHROME_LINE}" stroke-width="4"/>
    <ellipse cx="340" cy="44" rx="30" ry="22" fill="{CHROME}" stroke="{CHROME_LINE}" stroke-width="4"/>
    <ellipse cx="40" cy="40" rx="18" ry="11" fill="#f3f7fb"/><ellipse cx="336" cy="40" rx="18" ry="11" fill="#f3f7fb"/>
    <path d="M40 372 Q30 322 84 318 H300 Q354 322 344 372 L334 462 Q328 490 300 490 H84 Q56 490 50 462 Z"
          fill="#e0737c" stroke="{BODY_LINE}" stroke-width="4"/>
    <path d="M58 360 Q56 340 90 336 M326 360 Q328 340 294 336" fill="none" stroke="#f29aa1" stroke-width="6"/>
    <rect x="60" y="474" width="264" height="18" rx="8" fill="#9aa3ad" stroke="#5f6a74" stroke-width="3"/>
    <path d="M150 520 V610 M240 520 V610" stroke="{CHROME_LINE}" stroke-width="14"/>
    <path d="M150 520 V610 M240 520 V610" stroke="{CHROME}" stroke-width="7"/>
    <rect x="{tx - 36}" y="512" width="72" height="166" rx="34" fill="{RUBBER}" stroke="{RUBBER_LINE}" stroke-width="4"/>
    <path d="M{tx - 26} 548 H{tx + 26} M{tx - 30} 578 H{tx + 30} M{tx - 30} 608 H{tx + 30} M{tx - 30} 638 H{tx + 30}"
          stroke="#5d5862" stroke-width="5"/>
    <rect x="{tx - 10}" y="520" width="20" height="150" rx="10" fill="#5d5862" opacity="0.5"/>
    <path d="{FENDER}" fill="{BODY}" stroke="{BODY_LINE}" stroke-width="4"/>
    <path d="M70 236 Q70 214 110 212 H274 Q314 214 314 236 L300 420 Q290 500 232 512 H158 Q100 500 88 420 Z"
          fill="{BODY}" stroke="{BODY_LINE}" stroke-width="5"/>
    <path d="M112 240 Q192 226 272 240 L262 410 Q254 470 214 480 H174 Q134 470 126 410 Z" fill="{BODY_LIGHT}"/>
    <path d="M168 250 L160 440" stroke="#ffffff" stroke-width="10" opacity="0.55"/>
    <path d="M96 250 Q92 330 104 420" fill="none" stroke="#ffffff" stroke-width="6" opacity="0.4"/>
    <ellipse cx="192" cy="496" rx="40" ry="8" fill="{BODY_LINE}" opacity="0.25"/>
    <path d="M20 150 Q20 136 36 136 H348 Q364 136 364 150 V160 Q364 172 348 172 H36 Q20 172 20 160 Z"
          fill="{CHROME}" stroke="{CHROME_LINE}" stroke-width="4"/>
    <rect x="8" y="130" width="52" height="48" rx="18" fill="{RUBBER}" stroke="{RUBBER_LINE}" stroke-width="4"/>
    <rect x="324" y="130" width="52" height="48" rx="18" fill="{RUBBER}" stroke="{RUBBER_LINE}" stroke-width="4"/>
    <path d="M66 134 L92 124 M318 134 L292 124" stroke="{CHROME_LINE}" stroke-width="5"/>
    <path d="M118 108 Q120 84 192 82 Q264 84 266 108 L272 214 Q272 246 240 250 H144 Q112 246 112 214 Z"
          fill="{BODY}" stroke="{BODY_LINE}" stroke-width="5"/>
    <path d="M138 104 Q192 92 246 104" fill="none" stroke="#ffffff" stroke-width="6" opacity="0.5"/>
    <circle cx="{hx}" cy="{hy}" r="52" fill="{CHROME}" stroke="{CHROME_LINE}" stroke-width="4"/>
    <circle cx="{hx}" cy="{hy}" r="42" fill="#6c7580"/>
    <rect x="150" y="230" width="84" height="12" rx="6" fill="{BODY_LINE}" opacity="0.35"/>
    <circle cx="128" cy="232" r="8" fill="#ffb347" stroke="#c77a1c" stroke-width="3"/>
    <circle cx="256" cy="232" r="8" fill="#ffb347" stroke="#c77a1c" stroke-width="3"/>
  </g>''')


def headlight(broken):
    """The scooter's headlight, 100 by 100, over the socket of the scooter image."""
    defs = ('<radialGradient id="glass" cx="0.4" cy="0.38" r="0.7"><stop offset="0" stop-color="#ffffff"/>'
            '<stop offset="0.55" stop-color="#fff4c2"/><stop offset="1" stop-color="#f2d37a"/></radialGradient>')
    if not broken:
        glass = ('<circle cx="50" cy="50" r="40" fill="url(#glass)" stroke="#c9a94e" stroke-width="3"/>'
                 '<path d="M28 40 Q34 26 50 22" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round"/>'
                 '<path d="M22 56 H78 M26 68 H74 M32 44 H68" stroke="#e8c767" stroke-width="2" opacity="0.7"/>')
    else:
        glass = ('<circle cx="50" cy="50" r="40" fill="#aeb9c2" stroke="#6f7983" stroke-width="3"/>'
                 '<path d="M50 50 L44 16 L58 24 Z" fill="#4d5560"/>'
                 '<path d="M50 50 L38 12 M50 50 L80 36 M50 50 L74 78 M50 50 L30 84 M50 50 L14 44 M50 50 L62 14"'
                 ' stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>'
                 '<path d="M30 30 L38 36 M70 62 L62 58 M28 64 L36 60" stroke="#5b6670" stroke-width="2"/>')
    return svg(100, 100, f'<circle cx="50" cy="50" r="48" fill="{CHROME}" stroke="{CHROME_LINE}" stroke-width="3"/>'
                         f'{glass}', defs)


# The flat tyre image's lower-left corner in the scooter's SVG: it hangs at (198, 87), 150 by 170.
FLAT_X, FLAT_ROW = 198 - 75, sy(87 + 85)
# The front mudguard over the tyre, in the scooter's SVG.
FENDER = "M130 540 Q130 494 195 492 Q260 494 260 540 L248 552 Q195 528 142 552 Z"


def flat_tyre():
    """150 by 170 over the tyre: the rubber splays out where the rim sits on the floor. The
    tyre is centred on the scooter's tyre (x 195), and the mudguard is drawn again on top, so
    the flat tyre goes under it as the full one does."""
    tyre = 195 - FLAT_X
    return svg(150, 170, f'''
  <g transform="translate({tyre - 75} 0)">
    <path d="M39 8 Q40 0 75 0 Q110 0 111 8 L112 124 Q132 134 136 150 Q138 166 116 166 H34 Q12 166 14 150
             Q18 134 38 124 Z" fill="{RUBBER}" stroke="{RUBBER_LINE}" stroke-width="4" stroke-linejoin="round"/>
    <path d="M49 36 H101 M45 66 H105 M45 96 H105" stroke="#5d5862" stroke-width="5" fill="none"/>
    <path d="M28 150 Q75 138 122 150" stroke="#5d5862" stroke-width="5" fill="none"/>
    <rect x="61" y="8" width="28" height="120" rx="12" fill="#5d5862" opacity="0.5"/>
    <path d="M6 164 H144" stroke="#8a8590" stroke-width="3" opacity="0.6"/>
  </g>
  <path transform="translate({-FLAT_X} {-FLAT_ROW})" d="{FENDER}" fill="{BODY}" stroke="{BODY_LINE}"
        stroke-width="4" stroke-linejoin="round"/>
''')


def dust():
    return svg(140, 110, '''
  <g opacity="0.9">
    <path d="M22 54 Q10 30 34 22 Q46 4 70 14 Q94 2 108 22 Q132 26 126 50 Q138 74 114 84 Q106 104 80 96
             Q58 108 42 92 Q14 90 22 68 Q12 60 22 54 Z" fill="#9c8a76" stroke="#6f604f" stroke-width="3"/>
    <path d="M40 44 Q56 30 74 40 Q92 30 104 46 Q112 64 94 70 Q80 84 62 74 Q42 78 38 62 Z" fill="#b3a28c"/>
  </g>
  <g fill="#6f604f">
    <circle cx="30" cy="30" r="4"/><circle cx="118" cy="36" r="3"/><circle cx="100" cy="92" r="4"/>
    <circle cx="52" cy="90" r="3"/><circle cx="66" cy="52" r="3"/><circle cx="88" cy="60" r="2.5"/>
    <circle cx="12" cy="76" r="3"/><circle cx="130" cy="70" r="2.5"/>
  </g>''')


def scratch(number):
    marks = {1: ["M14 60 L40 30 L56 48 L86 14 L106 26", "M26 70 L54 46 L70 58 L100 36"],
             2: ["M12 22 L44 40 L58 28 L92 58 L108 50", "M20 54 L50 66 L74 52 L98 72"]}[number]
    lines = "".join(f'<path d="{d}" fill="none" stroke="#7b3b44" stroke-width="9"/>'
                    f'<path d="{d}" fill="none" stroke="#f7f2ef" stroke-width="4"/>' for d in marks)
    return svg(120, 80, f'<g stroke-linecap="round" stroke-linejoin="round">{lines}</g>')


def hammer():
    """A claw hammer. Handle end at (0.97, 0.07) of the image, where the finger holds it; the head
    232 units left of it, its striking face at the bottom, 8 units above the handle end.

    The face is placed for both uses of the numbers the game tests: dragged, a face put on a hint
    marker leaves the blow's test point (the target plus (100, 100)) inside the image's box, from
    about 40 units left of the marker's centre to 26 right and 39 below to 90 above; and swung
    from the blow positions, the face comes down on the headlight's rim, at -10 degrees on the
    lower edge of each scratch, with the head over them."""
    w, h = 310, 130
    ex, ey = 0.97 * w, h - 0.07 * h
    fx, fy = ex - 232, ey - 8           # the striking face's centre
    ny = fy - 32                        # where the handle meets the head
    head = f'''
    <path d="M{fx - 20:.1f} {fy:.1f} V{ny - 12:.1f} Q{fx - 20:.1f} {ny - 22:.1f} {fx - 8:.1f} {ny - 22:.1f}
             H{fx + 10:.1f} Q{fx + 20:.1f} {ny - 22:.1f} {fx + 20:.1f} {ny - 12:.1f} V{fy:.1f} Z"
          fill="{STEEL}" stroke="{STEEL_LINE}" stroke-width="4"/>
    <path d="M{fx - 6:.1f} {ny - 22:.1f} Q{fx - 14:.1f} {ny - 50:.1f} {fx + 16:.1f} {ny - 70:.1f}
             Q{fx + 8:.1f} {ny - 46:.1f} {fx + 12:.1f} {ny - 22:.1f} Z" fill="{STEEL}" stroke="{STEEL_LINE}"
          stroke-width="4"/>
    <path d="M{fx - 26:.1f} {fy - 14:.1f} H{fx + 26:.1f} V{fy - 2:.1f} Q{fx + 26:.1f} {fy + 4:.1f} {fx + 20:.1f} {fy + 4:.1f}
             H{fx - 20:.1f} Q{fx - 26:.1f} {fy + 4:.1f} {fx - 26:.1f} {fy - 2:.1f} Z" fill="#e4e9ee"
          stroke="{STEEL_LINE}" stroke-width="4"/>
    <path d="M{fx - 18:.1f} {fy - 8:.1f} H{fx + 18:.1f}" stroke="#ffffff" stroke-width="4"/>
    <path d="M{fx - 10:.1f} {ny - 14:.1f} V{fy - 20:.1f}" stroke="#eef2f5" stroke-width="5"/>'''
    return svg(w, h, f'''
  <g stroke-linecap="round" stroke-linejoin="round">
    <path d="M{ex:.1f} {ey:.1f} L{fx + 10:.1f} {ny:.1f}" stroke="{WOOD_LINE}" stroke-width="20"/>
    <path d="M{ex:.1f} {ey:.1f} L{fx + 10:.1f} {ny:.1f}" stroke="{WOOD}" stroke-width="13"/>
    <path d="M{ex - 4:.1f} {ey - 1:.1f} L{ex - 64:.1f} {ey - 10:.1f}" stroke="#d94f5c" stroke-width="15"/>
    {head}
  </g>''')


def pin():
    """Tip at the lower left, 74 left of the image's centre and 25 below it: put on the hint
    marker over the tyre, the image's box meets the tyre's target square; stuck in at (365, 95)
    behind the scooter, the tip lies on the tyre and only the head shows beside it."""
    return svg(160, 70, f'''
  <g stroke-linejoin="round" stroke-linecap="round" transform="rotate(-12 6 60)">
    <path d="M6 60 L96 54 V66 Z" fill="{STEEL}" stroke="{STEEL_LINE}" stroke-width="3"/>
    <rect x="92" y="49" width="16" height="22" rx="3" fill="#f06f7d" stroke="#a8414e" stroke-width="3"/>
    <path d="M108 55 Q112 35 132 33 Q154 33 154 60 Q154 87 132 87 Q112 85 108 65 Z" fill="#f06f7d"
          stroke="#a8414e" stroke-width="4"/>
    <ellipse cx="134" cy="49" rx="9" ry="6" fill="#ffc4ca"/>
  </g>''')


def dustbin():
    """Tipped on its side, the open end at the far left (55 left of the image's centre): held with
    its mouth on the hint marker at (263, 642), the image's box reaches the target square that
    starts at x 380. Turned over at (264, 700) the mouth faces down to the right, over the scooter
    where the dust cloud rises."""
    ribs = "".join(f'<path d="M{x} 40 L{x + (x - 75) * 0.12:.1f} 176" stroke="#4e8f72" stroke-width="4"/>'
                   for x in (40, 58, 75, 92, 110))
    # The upright bin (rim centre (75, 31), bottom at 186), made smaller and laid down so the rim's
    # centre comes to (20, 82).
    return svg(150, 190, f'''
  <g stroke-linejoin="round" stroke-linecap="round"
     transform="translate(20 82) rotate(-75) scale(0.75) translate(-75 -31)">
    <path d="M22 34 L34 178 Q36 186 46 186 H104 Q114 186 116 178 L128 34 Z" fill="#7cc6a2" stroke="#3f7e62"
          stroke-width="5"/>
    {ribs}
    <path d="M40 60 Q44 120 48 170" stroke="#c6f0da" stroke-width="7" fill="none"/>
    <path d="M30 40 Q40 6 60 18 Q74 0 92 14 Q112 8 120 40 Z" fill="#9c8a76" stroke="#6f604f" stroke-width="4"/>
    <path d="M44 30 Q56 22 64 32 M84 24 Q96 20 102 32" fill="none" stroke="#6f604f" stroke-width="3"/>
    <ellipse cx="75" cy="31" rx="64" ry="12" fill="#3f7e62" opacity="0.35"/>
    <rect x="12" y="22" width="126" height="18" rx="8" fill="#9fdcbf" stroke="#3f7e62" stroke-width="5"/>
  </g>''')


def door():
    """240 by 400: the door into the house at the back of the garage."""
    return svg(240, 400, f'''
  <rect x="2" y="2" width="236" height="396" rx="6" fill="#8fb6cf" stroke="#557b94" stroke-width="4"/>
  <rect x="30" y="34" width="180" height="120" rx="8" fill="#fff1c9" stroke="#557b94" stroke-width="5"/>
  <path d="M120 34 V154 M30 94 H210" stroke="#557b94" stroke-width="5"/>
  <path d="M44 50 L70 50 L44 80 Z" fill="#ffffff" opacity="0.7"/>
  <rect x="30" y="190" width="180" height="170" rx="8" fill="#a4c6dc" stroke="#557b94" stroke-width="4"/>
  <rect x="50" y="210" width="140" height="130" rx="6" fill="none" stroke="#c2dbea" stroke-width="4"/>
  <circle cx="204" cy="200" r="11" fill="#f2c14e" stroke="#a57a1f" stroke-width="3"/>
  <rect x="196" y="208" width="16" height="26" rx="4" fill="#f2c14e" stroke="#a57a1f" stroke-width="3"/>''')


def garage():
    """The garage seen from inside; a hole where the door sprite hangs at (504, 517), 240 by 400.
    Canvas x 0..1024; walls and floor run on 128 past each side, for the squeezed screen."""
    tools = ('<g stroke-linecap="round" stroke-width="8">'
             '<path d="M744 120 V200" stroke="#7a8792"/><circle cx="744" cy="112" r="14" fill="none" stroke="#7a8792"/>'
             '<path d="M784 110 V210" stroke="#e26d5a"/><path d="M772 110 H796" stroke="#e26d5a"/>'
             '<path d="M826 116 L850 196" stroke="#c98b58" stroke-width="10"/>'
             '<rect x="808" y="100" width="36" height="22" rx="4" fill="#8d99a4" stroke="none"/>'
             '<path d="M880 110 V206" stroke="#4a90c2"/><path d="M868 206 H892" stroke="#4a90c2"/>'
             '<circle cx="932" cy="150" r="26" fill="none" stroke="#f2b84b" stroke-width="9"/></g>')
    # Past the canvas edges: a broom and a bucket on the left, a tall locker on the right.
    margins = ('<path d="M-96 150 L-60 470" stroke="#c98b58" stroke-width="8" stroke-linecap="round"/>'
               '<path d="M-78 466 L-40 460 L-30 520 L-82 526 Z" fill="#f2c14e" stroke="#a57a1f" stroke-width="3"'
               ' stroke-linejoin="round"/>'
               '<path d="M-124 560 H-64 L-72 628 H-116 Z" fill="#8fb6cf" stroke="#557b94" stroke-width="4"'
               ' stroke-linejoin="round"/>'
               '<path d="M-118 560 Q-94 528 -70 560" fill="none" stroke="#557b94" stroke-width="4"/>'
               '<rect x="1044" y="150" width="92" height="320" rx="6" fill="#8fb6cf" stroke="#557b94"'
               ' stroke-width="4"/>'
               '<path d="M1090 154 V466" stroke="#557b94" stroke-width="4"/>'
               + "".join(f'<path d="M{x} {y} H{x + 26}" stroke="#557b94" stroke-width="4"/>'
                         for x in (1056, 1102) for y in (178, 190, 202))
               + '<rect x="1076" y="300" width="8" height="30" rx="3" fill="#f2c14e"/>'
               '<rect x="1096" y="300" width="8" height="30" rx="3" fill="#f2c14e"/>')
    holes = "".join(f'<circle cx="{x}" cy="{y}" r="2.5"/>' for x in range(726, 966, 20) for y in range(92, 232, 20))
    cans = "".join(f'<rect x="{x}" y="{172 - h}" width="44" height="{h}" rx="6" fill="{c}" stroke="#6b5a4b" '
                   f'stroke-width="3"/><rect x="{x}" y="{182 - h}" width="44" height="12" rx="4" fill="#d8d2c8" '
                   f'stroke="#6b5a4b" stroke-width="3"/>'
                   for x, h, c in ((60, 56, "#f28c8c"), (116, 70, "#7cc6a2"), (172, 48, "#8fb6cf"), (228, 62, "#f2c14e")))
    return svg(1280, 768, f'''
  <mask id="doorway" maskUnits="userSpaceOnUse" x="-128" y="0" width="1280" height="768">
    <rect x="-128" width="1280" height="768" fill="#fff"/><rect x="392" y="59" width="224" height="392" fill="#000"/>
  </mask>
  <g mask="url(#doorway)">
    <rect x="-128" width="1280" height="460" fill="#dfe5e6"/>
    <g stroke="#c9d1d3" stroke-width="3">{"".join(f'<path d="M-128 {y} H1152"/>' for y in range(60, 460, 66))}</g>
    <g stroke="#c9d1d3" stroke-width="3">{"".join(f'<path d="M{x} 0 V460"/>' for x in range(-110, 1152, 220))}</g>
    <rect x="-128" y="440" width="1280" height="20" fill="#b7c0c3"/>
    <rect x="-128" y="460" width="1280" height="308" fill="#c7bfb2"/>
    <path d="M-128 540 H1152 M-128 640 H1152" stroke="#b3aa9c" stroke-width="3"/>
    <path d="M140 460 L60 768 M420 460 L400 768 M700 460 L760 768 M930 460 L1050.6 768 M-100 460 L-190 768
             M1120 460 L1220 768" stroke="#b3aa9c" stroke-width="3"/>
    <path d="M574 636 Q580 622 612 624 Q634 614 662 622 Q700 620 708 634 Q712 648 684 652 Q668 664 640 656
             Q606 662 590 652 Q568 648 574 636 Z" fill="#77717e" stroke="#5f5968" stroke-width="3"
          stroke-linejoin="round"/>
    <ellipse cx="728" cy="650" rx="9" ry="4" fill="#77717e" stroke="#5f5968" stroke-width="2.5"/>
    <ellipse cx="560" cy="628" rx="6" ry="3" fill="#77717e" stroke="#5f5968" stroke-width="2"/>
    <path d="M604 634 Q626 626 650 630" fill="none" stroke="#9fa9c8" stroke-width="4" stroke-linecap="round"
          opacity="0.8"/>
    <path d="M668 642 Q680 640 690 636" fill="none" stroke="#c9a9d8" stroke-width="3" stroke-linecap="round"
          opacity="0.6"/>
    <rect x="376" y="43" width="256" height="412" rx="6" fill="#9aa6ad" stroke="#6d7a82" stroke-width="4"/>
    <rect x="360" y="448" width="288" height="14" rx="4" fill="#9aa6ad" stroke="#6d7a82" stroke-width="3"/>
    <rect x="712" y="80" width="268" height="164" rx="8" fill="#d9a46a" stroke="#9a6a3a" stroke-width="4"/>
    <g fill="#9a6a3a">{holes}</g>
    {tools}
    <rect x="40" y="172" width="260" height="14" rx="4" fill="#c98b58" stroke="#8e5a34" stroke-width="3"/>
    <path d="M60 186 L70 216 M280 186 L270 216" stroke="#8e5a34" stroke-width="6"/>
    {cans}
    <rect x="60" y="40" width="230" height="100" rx="8" fill="#fffaf0" stroke="#8a969c" stroke-width="4"/>
    <rect x="72" y="52" width="206" height="76" fill="#b9e4f4"/>
    <path d="M72 108 Q140 80 200 100 Q240 86 278 98 V128 H72 Z" fill="#9ad37f"/>
    <path d="M175 52 V128" stroke="#fffaf0" stroke-width="6"/>
    <!-- the pendant lamp hangs between the door and the pegboard, clear of the heads of the girls
         who stand at x 796 and 482 -->
    <path d="M664 0 V40" stroke="#6d7a82" stroke-width="4"/>
    <path d="M632 58 Q664 30 696 58 Z" fill="#f2c14e" stroke="#a57a1f" stroke-width="3"/>
    <ellipse cx="664" cy="62" rx="12" ry="6" fill="#fff6d0"/>
    <rect x="860" y="330" width="164" height="24" rx="4" fill="#c98b58" stroke="#8e5a34" stroke-width="4"/>
    <rect x="870" y="354" width="16" height="116" fill="#a8703f" stroke="#8e5a34" stroke-width="3"/>
    <rect x="1000" y="354" width="16" height="116" fill="#a8703f" stroke="#8e5a34" stroke-width="3"/>
    <rect x="900" y="296" width="64" height="34" rx="6" fill="#e26d5a" stroke="#9f3f31" stroke-width="3"/>
    <path d="M914 296 Q932 276 950 296" fill="none" stroke="#9f3f31" stroke-width="5"/>
    <g stroke="#28252b" stroke-width="4">
      <ellipse cx="70" cy="488" rx="62" ry="20" fill="#46424a"/><ellipse cx="70" cy="462" rx="62" ry="20" fill="#46424a"/>
      <ellipse cx="70" cy="462" rx="26" ry="8" fill="#2f2c33"/>
    </g>
    {margins}
  </g>''', left=-128)


IMAGES = {
    "L6_Bg": garage, "L6_Door_0": door, "L6_Scooty": scooter,
    "L6_ScootyHeadLight_1": lambda: headlight(False), "L6_ScootyHeadLight_2": lambda: headlight(True),
    "L6_ScootyAirGone": flat_tyre, "L6_ScootyDust": dust,
    "L6_ScootyScratch_1": lambda: scratch(1), "L6_ScootyScratch_2": lambda: scratch(2),
    "L6_Hammer": hammer, "L6_Pin": pin, "L6_DustBin": dustbin,
}


def main(outdir):
    for name, make in IMAGES.items():
        with open(os.path.join(outdir, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(make())


if __name__ == "__main__":
    main(sys.argv[1])
