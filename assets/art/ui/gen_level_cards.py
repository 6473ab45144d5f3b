"""The level screen: its background, the ten level cards and the lock laid over a locked card.

Every card is the same framed shape (420 by 540): "Level N" on top, a picture of the
level in a rounded window, the level's name below. The lock has the card's size and
outline, so that its radial wipe uncovers the card exactly.
"""

import os
import sys

from lettering import text_path

# The cast on the cards is the puppets themselves, put together from their drawings
# (uses.txt makes a change there rebuild the cards).
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "characters"))
from figure import figure  # noqa: E402

W, H = 420, 540
WINDOW = (30, 92, 360, 300)  # x, y, width, height of the picture window
HEART = ("M0 38 C-30 18 -45 0 -45 -19 C-45 -34 -34 -43 -21 -43 C-11 -43 -4 -37 0 -29 "
         "C4 -37 11 -43 21 -43 C34 -43 45 -34 45 -19 C45 0 30 18 0 38 Z")
INK = 'stroke="#5b3a4a" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"'


def heart(x, y, size, fill="#ff6f91", stroke="#b52d55", rotate=0):
    k = size / 90
    return (f'<g transform="translate({x} {y}) rotate({rotate}) scale({k})">'
            f'<path d="{HEART}" fill="{fill}" stroke="{stroke}" stroke-width="{4 / k:.2f}" stroke-linejoin="round"/>'
            f'<ellipse cx="-22" cy="-22" rx="10" ry="6" transform="rotate(-30 -22 -22)" fill="#fff" opacity="0.6"/></g>')


def cast(character, x, feet_y, k, outfit=1, head=1, expression=None, flip=False, shadow=True):
    """A puppet standing with its feet at (x, feet_y), drawn at k of its size; flip turns it round."""
    s = -k if flip else k
    return (f'<g transform="translate({x} {feet_y}) scale({s} {k})">'
            f'{figure(character, outfit, head, expression, shadow)}</g>')


def scooter(x, y, k=1.0, body="#ff8fab", broken=False):
    """A scooter whose wheels rest on y, facing right."""
    crack = ('<path d="M-10 -58 L0 -46 L-6 -38 L6 -26" fill="none" stroke="#5b3a4a" stroke-width="4" '
             'stroke-linecap="round" stroke-linejoin="round"/>') if broken else ""
    return (f'<g transform="translate({x} {y}) scale({k})">'
            f'<circle cx="-50" cy="-18" r="18" fill="#4a3c48" {INK}/><circle cx="-50" cy="-18" r="7" fill="#d9d2dc"/>'
            f'<circle cx="52" cy="-18" r="18" fill="#4a3c48" {INK}/><circle cx="52" cy="-18" r="7" fill="#d9d2dc"/>'
            f'<path d="M-78 -30 Q-80 -70 -40 -72 H-6 Q6 -72 10 -40 H40 L52 -88 H62 L58 -34 Q62 -22 48 -22 '
            f'H-62 Q-80 -22 -78 -30 Z" fill="{body}" {INK}/>'
            f'<path d="M-60 -72 Q-58 -84 -40 -84 H-14 Q-4 -84 -6 -72 Z" fill="#7a5a6a" {INK}/>'
            f'<path d="M46 -92 H76" {INK} fill="none"/><circle cx="64" cy="-76" r="6" fill="#fff3b0" {INK}/>'
            f'{crack}</g>')


def tool_wrench(x, y, rotate):
    return (f'<g transform="translate({x} {y}) rotate({rotate})">'
            f'<path d="M-6 -40 V26 Q-6 34 0 34 Q6 34 6 26 V-40 Q20 -46 18 -62 L10 -54 H-10 L-18 -62 '
            f'Q-20 -46 -6 -40 Z" fill="#c9d3de" {INK}/></g>')


def tool_hammer(x, y, rotate):
    return (f'<g transform="translate({x} {y}) rotate({rotate})">'
            f'<rect x="-5" y="-30" width="10" height="66" rx="4" fill="#c08a5a" {INK}/>'
            f'<rect x="-26" y="-48" width="52" height="22" rx="6" fill="#9aa4b2" {INK}/></g>')


def first_day():
    return ('<rect x="0" y="0" width="360" height="300" fill="#cfe8ff"/>'
            '<rect x="0" y="220" width="360" height="80" fill="#b9e49c"/>'
            f'<rect x="60" y="80" width="240" height="150" fill="#f7e1c8" {INK}/>'
            f'<path d="M40 84 L180 20 L320 84 Z" fill="#e88d8d" {INK}/>'
            f'<circle cx="180" cy="62" r="14" fill="#fff8e6" {INK}/>'
            f'<rect x="150" y="150" width="60" height="80" rx="6" fill="#a8745a" {INK}/>'
            + "".join(f'<rect x="{x}" y="104" width="36" height="30" rx="4" fill="#bfe3ff" {INK}/>'
                      for x in (80, 244))
            + cast("Girl1", 70, 384, 0.2) + cast("Girl2", 166, 384, 0.2, head=2, flip=True)
            + cast("Boy", 282, 372, 0.33, head=2, flip=True))


def class_view():
    return ('<rect x="0" y="0" width="360" height="300" fill="#fff1d6"/>'
            f'<rect x="40" y="30" width="280" height="120" rx="8" fill="#3f6b58" {INK}/>'
            '<path d="M70 70 H170 M70 100 H230 M200 70 H280" stroke="#e8f3ec" stroke-width="5" stroke-linecap="round"/>'
            + cast("Boy", 180, 430, 0.41, expression="Happy")
            + f'<rect x="30" y="232" width="300" height="22" rx="6" fill="#c8925e" {INK}/>'
            f'<rect x="50" y="252" width="14" height="48" fill="#a8745a" {INK}/>'
            f'<rect x="296" y="252" width="14" height="48" fill="#a8745a" {INK}/>'
            + heart(96, 206, 30) + heart(268, 200, 24, rotate=15))


def chat_view():
    def phone(x, y, rotate, lines):
        bubbles = "".join(f'<rect x="{bx}" y="{by}" width="{bw}" height="16" rx="8" fill="{c}"/>'
                          for bx, by, bw, c in lines)
        return (f'<g transform="translate({x} {y}) rotate({rotate})">'
                f'<rect x="-52" y="-95" width="104" height="190" rx="16" fill="#4a3c48" {INK}/>'
                f'<rect x="-42" y="-78" width="84" height="150" rx="6" fill="#fffaf4"/>{bubbles}</g>')
    return ('<rect x="0" y="0" width="360" height="300" fill="#e6ddff"/>'
            + phone(110, 160, -10, [(-36, -66, 50, "#ffc2d4"), (-14, -42, 50, "#bfe3ff"), (-36, -18, 60, "#ffc2d4")])
            + phone(250, 150, 10, [(-14, -66, 50, "#bfe3ff"), (-36, -42, 46, "#ffc2d4"), (-20, -18, 56, "#bfe3ff")])
            + heart(180, 60, 40) + heart(60, 262, 22, "#ffb3c6") + heart(306, 262, 26, "#ffb3c6"))


def gift_view():
    return ('<rect x="0" y="0" width="360" height="300" fill="#ffe0ea"/>'
            + cast("Girl2", 50, 396, 0.2, head=2, flip=True, shadow=False)
            + cast("Girl1", 310, 396, 0.2, head=2, expression="Happy", shadow=False)
            + f'<rect x="100" y="120" width="160" height="140" rx="10" fill="#b59af0" {INK}/>'
            f'<rect x="88" y="92" width="184" height="40" rx="10" fill="#c9b4f7" {INK}/>'
            f'<rect x="168" y="92" width="24" height="168" fill="#ff6f91" {INK}/>'
            f'<path d="M180 92 Q130 40 120 76 Q116 96 180 92 Q230 40 240 76 Q244 96 180 92 Z" fill="#ff8fab" {INK}/>'
            + heart(128, 40, 26, "#ffb3c6") + heart(238, 34, 30) + heart(180, 284, 22, "#ffb3c6"))


def makeup_spa():
    mirror = "M104 140 A76 94 0 1 0 256 140 A76 94 0 1 0 104 140 Z"
    return ('<rect x="0" y="0" width="360" height="300" fill="#dff4ee"/>'
            f'<ellipse cx="180" cy="140" rx="92" ry="110" fill="#fff" {INK}/>'
            f'<defs><clipPath id="mirror"><path d="{mirror}"/></clipPath></defs>'
            f'<g clip-path="url(#mirror)"><path d="{mirror}" fill="#cdeefc"/>'
            + cast("Girl1", 182, 884, 0.5, expression="Happy", shadow=False) + '</g>'
            f'<path d="{mirror}" fill="none" stroke="#9fd8cc" stroke-width="4"/>'
            f'<g transform="translate(300 230) rotate(20)"><rect x="-12" y="-10" width="24" height="50" rx="4" fill="#b59af0" {INK}/>'
            f'<path d="M-9 -10 V-34 Q0 -46 9 -34 V-10 Z" fill="#e0506f" {INK}/></g>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#fff" stroke="#9fd8cc" stroke-width="3"/>'
                      for x, y, r in ((50, 60, 12), (70, 100, 7), (40, 250, 10), (320, 70, 9))))


def scooty_breaking():
    return ('<rect x="0" y="0" width="360" height="300" fill="#ffe9cf"/>'
            '<rect x="0" y="240" width="360" height="60" fill="#d9c3a8"/>'
            + cast("Girl1", 52, 330, 0.19, outfit=2, head=2, expression="Anger", flip=True)
            + scooter(170, 262, 1.35, "#8fd0ff", broken=True) + tool_hammer(292, 92, 35)
            + '<path d="M236 120 L250 104 M226 104 L232 86 M250 132 L270 128" stroke="#e0506f" stroke-width="5" '
              'stroke-linecap="round"/>')


def scooty_repair():
    return ('<rect x="0" y="0" width="360" height="300" fill="#e0f3d6"/>'
            '<rect x="0" y="240" width="360" height="60" fill="#c9b99d"/>'
            + cast("Girl2", 52, 330, 0.19, outfit=2, head=2, expression="Happy", flip=True)
            + scooter(170, 262, 1.35, "#8fd0ff") + tool_wrench(296, 96, -30)
            + "".join(f'<path d="M{x} {y} l6 -14 l6 14 l14 6 l-14 6 l-6 14 l-6 -14 l-14 -6 Z" fill="#fff3b0" '
                      f'stroke="#f2a93b" stroke-width="3" stroke-linejoin="round"/>'
                      for x, y in ((140, 50), (200, 28), (250, 66))))


def go_together():
    return ('<rect x="0" y="0" width="360" height="300" fill="#ffd9c2"/>'
            '<circle cx="280" cy="80" r="34" fill="#fff1c9"/>'
            '<path d="M0 200 Q180 170 360 200 V300 H0 Z" fill="#b9e49c"/>'
            '<path d="M120 300 Q170 220 180 190 H196 Q210 230 260 300 Z" fill="#f6e2bf"/>'
            + cast("Girl1", 100, 372, 0.2, outfit=2, expression="Happy")
            + cast("Girl2", 262, 372, 0.2, outfit=2, expression="Happy", flip=True)
            + heart(182, 120, 44))


def in_restaurant():
    return ('<rect x="0" y="0" width="360" height="300" fill="#f7d6d0"/>'
            '<rect x="0" y="0" width="360" height="24" fill="#e8a5a5"/>'
            + "".join(f'<path d="M{x} 24 Q{x + 20} 54 {x + 40} 24" fill="#e8a5a5"/>' for x in range(0, 360, 40))
            + cast("Boy", 92, 420, 0.36, outfit=2, head=2, expression="Happy")
            + cast("Girl3", 268, 420, 0.21, head=2)
            + f'<rect x="40" y="210" width="280" height="28" rx="8" fill="#fffaf4" {INK}/>'
            f'<path d="M70 238 L60 300 M290 238 L300 300" {INK}/>'
            f'<rect x="172" y="168" width="16" height="42" rx="4" fill="#fffaf4" {INK}/>'
            '<path d="M180 166 Q172 154 180 142 Q188 154 180 166 Z" fill="#ffcf5a" stroke="#f2a93b" stroke-width="3"/>'
            + heart(180, 100, 30))


def out_restaurant():
    stars = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#fff8d0"/>'
                    for x, y, r in ((40, 40, 3), (90, 90, 2.5), (150, 30, 3), (320, 130, 2.5), (220, 60, 2)))
    return ('<rect x="0" y="0" width="360" height="300" fill="#4a4a86"/>' + stars
            + '<circle cx="290" cy="62" r="32" fill="#fff3c4"/><circle cx="278" cy="54" r="30" fill="#4a4a86"/>'
            f'<rect x="20" y="110" width="150" height="150" fill="#c98e6a" {INK}/>'
            f'<rect x="46" y="150" width="46" height="110" rx="4" fill="#ffd98a" {INK}/>'
            f'<rect x="108" y="140" width="44" height="40" rx="4" fill="#ffd98a" {INK}/>'
            f'<path d="M10 114 L180 114 L164 92 H26 Z" fill="#e86d8a" {INK}/>'
            '<rect x="0" y="256" width="360" height="44" fill="#6b6b9e"/>'
            + cast("Boy", 226, 330, 0.26, outfit=2, head=2)
            + cast("Girl3", 300, 330, 0.155, head=2, expression="Happy")
            + heart(262, 96, 26))


LEVELS = [
    ("First Day", "#f07896", first_day),
    ("In Class", "#e6a23c", class_view),
    ("Messages", "#8c6fe0", chat_view),
    ("The Gift", "#e0609a", gift_view),
    ("Spa Day", "#3fae96", makeup_spa),
    ("Crash!", "#e0803a", scooty_breaking),
    ("Repair", "#5aa84a", scooty_repair),
    ("Together", "#f07896", go_together),
    ("Dinner", "#c0506a", in_restaurant),
    ("Moonlight", "#5a5ab8", out_restaurant),
]


def frame_path():
    return "M46 8 H374 Q412 8 412 46 V494 Q412 532 374 532 H46 Q8 532 8 494 V46 Q8 8 46 8 Z"


def card(number, name, colour, picture):
    x, y, w, h = WINDOW
    level = text_path(f"Level {number}", 46, W / 2, 68)
    label = text_path(name, 40, W / 2, 458)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">'
            f'<defs><clipPath id="window"><rect x="{x}" y="{y}" width="{w}" height="{h}" rx="26"/></clipPath></defs>'
            f'<path d="{frame_path()}" fill="#fffaf4"/>'
            f'<path d="M8 420 H412 V494 Q412 532 374 532 H46 Q8 532 8 494 Z" fill="{colour}" opacity="0.18"/>'
            f'<path d="{frame_path()}" fill="none" stroke="{colour}" stroke-width="8"/>'
            f'<path d="{level}" fill="{colour}" stroke="#fff" stroke-width="8" stroke-linejoin="round" paint-order="stroke"/>'
            f'<g clip-path="url(#window)"><g transform="translate({x} {y})">{picture()}</g></g>'
            f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="26" fill="none" stroke="#5b3a4a" stroke-width="5"/>'
            f'<path d="{label}" fill="#5b3a4a" stroke="#fff" stroke-width="8" stroke-linejoin="round" paint-order="stroke"/>'
            f'{heart(48, 500, 26, rotate=-15)}{heart(372, 500, 26, rotate=15)}'
            f'</svg>\n')


def lock():
    body = ('<path d="M160 250 V205 Q160 150 210 150 Q260 150 260 205 V250" fill="none" stroke="#5b3a4a" '
            'stroke-width="34" stroke-linecap="round"/>'
            '<path d="M160 250 V205 Q160 150 210 150 Q260 150 260 205 V250" fill="none" stroke="#cfd6e0" '
            'stroke-width="20" stroke-linecap="round"/>'
            f'<rect x="130" y="240" width="160" height="130" rx="24" fill="#ffcf5a" {INK.replace("4", "6", 1)}/>'
            '<rect x="142" y="252" width="136" height="30" rx="12" fill="#fff3b0" opacity="0.7"/>'
            '<circle cx="210" cy="300" r="16" fill="#5b3a4a"/><path d="M202 304 H218 L214 340 H206 Z" fill="#5b3a4a"/>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">'
            f'<path d="{frame_path()}" fill="#3c2a44" opacity="0.62"/>{body}</svg>\n')


# The background reaches past both sides of the 1024 canvas so that a screen squeezed sideways
# to 0.8 is still filled to its edges.
FULL_WIDTH = 1280


def background():
    w, h = 1024, 768
    side = (FULL_WIDTH - w) // 2
    hearts = "".join(heart(x, y, s, "#ffd0dc", "#f2a5bb", r) for x, y, s, r in (
        (70, 160, 60, -15), (180, 640, 40, 10), (950, 170, 54, 18), (880, 650, 64, -12), (40, 420, 34, 8),
        (990, 420, 38, -20), (300, 120, 26, 20), (730, 110, 30, -8), (520, 720, 28, 0), (640, 680, 22, 12),
        (-70, 260, 48, 12), (-50, 560, 36, -14), (-100, 700, 26, 6), (1090, 280, 46, -10), (1080, 560, 34, 16),
        (1120, 60, 28, -6), (-90, 70, 30, 18)))
    stripes = "".join(f'<rect x="{x}" y="0" width="40" height="{h}" fill="#fff" opacity="0.14"/>'
                      for x in range(-160, w + side, 80))
    header = text_path("Choose a Level", 54, w / 2, 84)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{FULL_WIDTH}" height="{h}" '
            f'viewBox="{-side} 0 {FULL_WIDTH} {h}">'
            '<defs><linearGradient id="bg" x1="0" y1="0" x2="0" y2="768" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="#ffc9d9"/><stop offset="1" stop-color="#e3d4ff"/></linearGradient></defs>'
            f'<rect x="{-side}" width="{FULL_WIDTH}" height="{h}" fill="url(#bg)"/>{stripes}{hearts}'
            '<path d="M262 30 H762 L740 62 L762 96 H262 L284 62 Z" fill="#ff8fab" stroke="#b52d55" stroke-width="5" '
            'stroke-linejoin="round"/>'
            f'<path d="{header}" fill="#fff" stroke="#9c3552" stroke-width="8" stroke-linejoin="round" '
            'paint-order="stroke"/>'
            '<ellipse cx="512" cy="700" rx="330" ry="26" fill="#b48fd6" opacity="0.25"/></svg>\n')


def main(outdir):
    files = {f"Level_{i}": card(i, *entry) for i, entry in enumerate(LEVELS, 1)}
    files["Level_11"] = lock()
    files["Level_bg"] = background()
    for name, svg in files.items():
        with open(os.path.join(outdir, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(svg)


if __name__ == "__main__":
    main(sys.argv[1])
