"""Images that carry lettering: the splash screen, the title and the exit popup panel."""

import os
import sys

from lettering import text_path

# Full-screen pictures reach past both sides of the 1024 canvas so that a screen squeezed
# sideways to 0.8 is still filled to its edges.
FULL_WIDTH = 1280

HEART = ("M0 38 C-30 18 -45 0 -45 -19 C-45 -34 -34 -43 -21 -43 C-11 -43 -4 -37 0 -29 "
         "C4 -37 11 -43 21 -43 C34 -43 45 -34 45 -19 C45 0 30 18 0 38 Z")


def heart(x, y, size, rotate=0, fill="#ff6f91", stroke="#b52d55", opacity=1.0):
    """A heart centred on (x, y), size = its width."""
    k = size / 90
    return (f'<g transform="translate({x} {y}) rotate({rotate}) scale({k})" opacity="{opacity}">'
            f'<path d="{HEART}" fill="{fill}" stroke="{stroke}" stroke-width="{4 / k:.2f}" stroke-linejoin="round"/>'
            f'<ellipse cx="-22" cy="-22" rx="10" ry="6" transform="rotate(-30 -22 -22)" fill="#fff" opacity="0.6"/>'
            f'</g>')


def lettered(d, fill, outer="#7a2f45", inner="#ffffff", outer_w=18, inner_w=9, shadow=5):
    return (f'<path d="{d}" transform="translate(0 {shadow})" fill="{outer}" stroke="{outer}" '
            f'stroke-width="{outer_w}" stroke-linejoin="round" opacity="0.3"/>'
            f'<path d="{d}" fill="{outer}" stroke="{outer}" stroke-width="{outer_w}" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="{inner}" stroke="{inner}" stroke-width="{inner_w}" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="{fill}"/>')


def title_defs(top, bottom, y0, y1):
    return (f'<linearGradient id="ink" x1="0" y1="{y0}" x2="0" y2="{y1}" gradientUnits="userSpaceOnUse">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="0.55" stop-color="{top}"/>'
            f'<stop offset="0.56" stop-color="{bottom}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def title():
    """The title in two lines on the left of its image. The main screen's hearts fly their lap
    through the image's right part (x 470..660: the path runs up from (500, 190) through (536, 113)
    to (603, 42) here), so the lettering keeps out of it and only the string runs there, as if the
    hearts came off it."""
    w, h = 660, 190
    top = text_path("Heart", 84, 196, 80)
    bottom = text_path("strings", 84, 262, 158)
    line = "M352 60 Q410 26 452 64 T548 70 T646 30"
    string = (f'<path d="{line}" fill="none" stroke="#7a2f45" stroke-width="9" stroke-linecap="round"/>'
              f'<path d="{line}" fill="none" stroke="#ffd56b" stroke-width="4" stroke-linecap="round"/>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{title_defs("#ff8fb1", "#ec5f86", 20, 160)}</defs>'
            f'{string}{lettered(top + bottom, "url(#ink)")}'
            f'{heart(70, 40, 24, 20, "#ffb3c6")}'
            f'</svg>\n')


SPLASH_HEARTS = [  # x, y, size, rotation, light
    (90, 110, 60, -20, False), (200, 640, 44, 15, True), (930, 90, 52, 18, True), (850, 660, 70, -12, False),
    (70, 420, 36, 10, True), (960, 400, 40, -25, False), (300, 90, 30, 25, True), (730, 120, 34, -8, False),
    (160, 270, 26, 30, True), (880, 270, 28, -30, True), (330, 700, 26, -15, False), (680, 700, 32, 20, True),
    (40, 720, 30, 0, False), (990, 730, 26, 12, True), (520, 40, 24, -5, True),
    # the margins a squeezed screen shows
    (-70, 170, 46, 14, True), (-40, 560, 38, -18, False), (-96, 380, 28, 22, False), (-60, 700, 24, 8, True),
    (1090, 200, 44, -16, False), (1070, 560, 40, 20, True), (1120, 400, 26, -10, True), (1100, 720, 30, -6, False),
]


def splash():
    w, h = 1024, 768
    side = (FULL_WIDTH - w) // 2
    bg = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="768" gradientUnits="userSpaceOnUse">'
          '<stop offset="0" stop-color="#ffc9d9"/><stop offset="1" stop-color="#ffe9d6"/></linearGradient>'
          '<radialGradient id="glow" cx="512" cy="330" r="380" gradientUnits="userSpaceOnUse">'
          '<stop offset="0" stop-color="#fffaf0" stop-opacity="0.95"/>'
          '<stop offset="1" stop-color="#fffaf0" stop-opacity="0"/></radialGradient>')
    hearts = "".join(heart(x, y, s, r, "#ffb3c6" if light else "#ff8fab",
                           "#e07a96" if light else "#c94a6e", 0.8)
                     for x, y, s, r, light in SPLASH_HEARTS)
    strings = ''.join(
        f'<path d="{p}" fill="none" stroke="#c94a6e" stroke-width="7" stroke-linecap="round" opacity="0.55"/>'
        f'<path d="{p}" fill="none" stroke="#ffe08a" stroke-width="3" stroke-linecap="round"/>'
        for p in ("M380 300 Q260 250 180 330 T20 330 T-140 330", "M644 300 Q764 250 844 330 T1004 330 T1164 330",
                  "M420 380 Q300 420 220 380 T60 420 T-100 380", "M604 380 Q724 420 804 380 T964 420 T1124 380"))
    big = (f'<g transform="translate(512 300) scale(3.6)">'
           f'<path d="{HEART}" fill="#ff6f91" stroke="#b52d55" stroke-width="1.6" stroke-linejoin="round"/>'
           f'<path d="M-45 -10 Q0 22 45 -14 C40 8 24 22 0 38 C-24 22 -40 8 -45 -10 Z" fill="#e84b73"/>'
           f'<path d="{HEART}" fill="none" stroke="#b52d55" stroke-width="1.6" stroke-linejoin="round"/>'
           f'<ellipse cx="-22" cy="-24" rx="11" ry="6.5" transform="rotate(-30 -22 -24)" fill="#fff" opacity="0.7"/>'
           f'<circle cx="-8" cy="-31" r="2.6" fill="#fff" opacity="0.7"/></g>')
    name = text_path("Heartstrings", 124, w / 2, 590)
    tag = text_path("a school love story", 38, w / 2, 660)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{FULL_WIDTH}" height="{h}" '
            f'viewBox="{-side} 0 {FULL_WIDTH} {h}">'
            f'<defs>{bg}{title_defs("#ff8fb1", "#ec5f86", 500, 590)}</defs>'
            f'<rect x="{-side}" width="{FULL_WIDTH}" height="{h}" fill="url(#sky)"/>'
            f'<rect x="{-side}" width="{FULL_WIDTH}" height="{h}" fill="url(#glow)"/>'
            f'{hearts}{strings}{big}{lettered(name, "url(#ink)", outer_w=22, inner_w=11, shadow=6)}'
            f'<path d="{tag}" fill="#9c3552" stroke="#fff" stroke-width="8" stroke-linejoin="round" '
            f'paint-order="stroke"/></svg>\n')


def exit_panel():
    w, h = 415, 280
    question = text_path("Exit the game?", 40, w / 2, 128)
    note = text_path("We will miss you!", 26, w / 2, 168)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs><clipPath id="card"><rect x="5" y="30" width="405" height="245" rx="36"/></clipPath></defs>'
            f'<rect x="5" y="30" width="405" height="245" rx="36" fill="#fffaf4"/>'
            f'<g clip-path="url(#card)"><rect x="0" y="30" width="{w}" height="52" fill="#ffd3df"/>'
            f'<path d="M0 82 Q207 100 415 82 V30 H0 Z" fill="#ffd3df"/>'
            f'<rect x="0" y="182" width="{w}" height="100" fill="#fdebf0"/></g>'
            f'<rect x="5" y="30" width="405" height="245" rx="36" fill="none" stroke="#e0708d" stroke-width="6"/>'
            f'{heart(207.5, 34, 64)}'
            f'<path d="{question}" fill="#9c3552" stroke="#fff" stroke-width="8" stroke-linejoin="round" '
            f'paint-order="stroke"/>'
            f'<path d="{note}" fill="#c96a85"/></svg>\n')


def main(outdir):
    files = {"MS_title": title(), "splash-screen": splash(), "Exit_Popup": exit_panel()}
    for name, svg in files.items():
        with open(os.path.join(outdir, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(svg)


if __name__ == "__main__":
    main(sys.argv[1])
