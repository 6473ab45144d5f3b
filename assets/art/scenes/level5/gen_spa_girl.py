"""The spa girl's face layers: Isabella in close-up, with her chestnut hair, red headband and
large brown eyes (the colours of her puppet, art/characters/gen_girl1.py). Every layer is drawn in canvas coordinates (top-down, 1024 by 768)
and cut out at the place where the game puts it, so all layers line up by construction."""

import os
import sys

CANVAS_H = 768

SKIN, SKIN_SHADE, SKIN_LINE = "#fcd9c0", "#f2c2a6", "#c98a6a"
HAIR, HAIR_SHADE, HAIR_LIGHT, HAIR_LINE = "#9b5a2e", "#7c4524", "#c07f4c", "#4f2c16"
IRIS, LASHES, BAND, BAND_LINE = "#7a4a22", "#3b2018", "#c92c55", "#7a1a33"
EYE_RX, EYE_RY = 25, 27
DIRTY, DIRTY_SHADE, DIRTY_LINE = "#857261", "#6b5a4b", "#463a30"
EYES = ((470, 281), (598, 281))
MOUTH = (539, 395)

# her puppet's face: full cheeks, a jaw that narrows to a soft point
FACE = ("M415 300 Q415 212 535 212 Q655 212 655 300 Q653 382 600 426 Q566 454 535 456 "
        "Q504 454 470 426 Q417 382 415 300 Z")
HAIR_FRONT = ("M395 300 Q378 160 470 118 Q535 92 600 118 Q692 160 676 300 L690 468 Q672 482 650 466 "
              "Q654 380 642 300 Q636 250 628 232 L614 250 L598 224 L580 254 L558 222 L536 256 L514 224 "
              "L492 250 L474 226 L452 246 L440 232 Q432 262 429 300 Q420 380 420 466 Q398 482 380 468 Z")
ROBE = "M313 768 V610 Q318 534 420 518 L498 506 Q535 566 572 506 L650 518 Q752 534 773 610 V768 Z"
HAIR_BACK = "M392 540 Q352 420 364 300 Q376 132 535 116 Q694 132 706 300 Q718 420 678 540 Z"


def image(name, w, h, x, y, body, defs=""):
    """An image of w by h whose centre the game puts at canvas (x, y) (y up); body in canvas coordinates."""
    left, top = x - w / 2, CANVAS_H - y - h / 2
    return name, (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
                  f'<defs>{defs}</defs><g transform="translate({-left} {-top})">{body}</g></svg>\n')


def eye_holes_mask(rx, ry, extra=""):
    holes = "".join(f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="#000"/>' for x, y in EYES)
    return (f'<mask id="holes" maskUnits="userSpaceOnUse" x="0" y="0" width="1024" height="768">'
            f'<rect width="1024" height="768" fill="#fff"/>{holes}{extra}</mask>')


def body():
    robe = ROBE
    # her puppet's eyes: a thick lash line over the top of each hole, a flick at the outer corner,
    # a thin rim, and a brow above
    lids = ""
    for x, y in EYES:
        out = 1 if x > 535 else -1
        lids += (f'<path d="M{x - EYE_RX - 4} {y - 2} A{EYE_RX + 2} {EYE_RY + 2} 0 0 1 {x + EYE_RX + 4} {y - 2}" '
                 f'fill="none" stroke="{LASHES}" stroke-width="9" stroke-linecap="round"/>'
                 f'<path d="M{x + out * (EYE_RX + 1)} {y - 12} l{out * 12} -9" stroke="{LASHES}" stroke-width="7" '
                 f'stroke-linecap="round"/>'
                 f'<ellipse cx="{x}" cy="{y}" rx="{EYE_RX}" ry="{EYE_RY}" fill="none" stroke="{SKIN_LINE}" '
                 f'stroke-width="3"/>'
                 f'<path d="M{x - 26} {y - 52} Q{x} {y - 64} {x + 26} {y - 54}" fill="none" stroke="#6b3a22" '
                 f'stroke-width="8" stroke-linecap="round"/>')
    art = (f'<path d="{HAIR_BACK}" fill="{HAIR_SHADE}" stroke="{HAIR_LINE}" stroke-width="3"/>'
           f'<path d="{robe}" fill="#fff0f4" stroke="#d99aae" stroke-width="3" stroke-linejoin="round"/>'
           f'<path d="M498 506 L535 600 L572 506" fill="none" stroke="#f2b8c8" stroke-width="8" stroke-linejoin="round"/>'
           f'<rect x="497" y="420" width="76" height="110" rx="20" fill="{SKIN}" stroke="{SKIN_LINE}" stroke-width="3"/>'
           f'<path d="M499 470 Q535 500 571 470 V440 H499 Z" fill="{SKIN_SHADE}"/>'
           f'<path d="M498 506 Q535 570 572 506" fill="none" stroke="#d99aae" stroke-width="3"/>'
           f'<ellipse cx="413" cy="312" rx="20" ry="28" fill="{SKIN}" stroke="{SKIN_LINE}" stroke-width="3"/>'
           f'<ellipse cx="657" cy="312" rx="20" ry="28" fill="{SKIN}" stroke="{SKIN_LINE}" stroke-width="3"/>'
           f'<path d="{FACE}" fill="{SKIN}" stroke="{SKIN_LINE}" stroke-width="3"/>'
           f'<ellipse cx="452" cy="342" rx="24" ry="12" fill="#ff8fa3" opacity="0.4"/>'
           f'<ellipse cx="618" cy="342" rx="24" ry="12" fill="#ff8fa3" opacity="0.4"/>'
           f'<path d="M531 318 Q541 336 527 341" fill="none" stroke="{SKIN_LINE}" stroke-width="3" '
           f'stroke-linecap="round"/>{lids}')
    return image("L5_Girl_Body", 460, 668, 543, 334, f'<g mask="url(#holes)">{art}</g>', eye_holes_mask(EYE_RX, EYE_RY))


def eyes():
    whites = "".join(f'<ellipse cx="{x}" cy="{y}" rx="{EYE_RX + 6}" ry="{EYE_RY + 6}" fill="#fdfdfd"/>'
                     f'<path d="M{x - EYE_RX - 6} {y - 8} Q{x} {y - 34} {x + EYE_RX + 6} {y - 8} V{y - 38} '
                     f'H{x - EYE_RX - 6} Z" fill="#d9e1ef"/>' for x, y in EYES)
    # her puppet's iris: a dark ring, a lighter lower half, a big pupil and two white lights
    balls = "".join(f'<ellipse cx="{x}" cy="{y + 2}" rx="16" ry="22" fill="#553317"/>'
                    f'<ellipse cx="{x}" cy="{y + 4}" rx="13" ry="18" fill="{IRIS}"/>'
                    f'<ellipse cx="{x}" cy="{y + 12}" rx="9" ry="7" fill="#a4703f"/>'
                    f'<ellipse cx="{x}" cy="{y + 1}" rx="7.5" ry="10" fill="#1d1420"/>'
                    f'<ellipse cx="{x - 5}" cy="{y - 8}" rx="5" ry="5.5" fill="#ffffff"/>'
                    f'<circle cx="{x + 5}" cy="{y + 8}" r="2.2" fill="#ffffff"/>' for x, y in EYES)
    return [image("L5_Girl_EyeWhite", 240, 80, 535, 487, whites), image("L5_Girl_EyeBall", 240, 80, 535, 487, balls)]


def lips():
    x, y = MOUTH
    line = 'stroke="#b03a5a" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"'
    shapes = {
        # at rest a small closed smile, so that her face after the last tool stays glad between
        # the big smiles
        "L5_Girl_Lip": (f'<path d="M{x - 22} {y - 4} Q{x} {y + 12} {x + 22} {y - 4} Q{x} {y + 5} {x - 22} {y - 4} Z" '
                        f'fill="#e8637f" {line}/>'
                        f'<path d="M{x - 26} {y - 8} Q{x - 24} {y - 2} {x - 20} {y - 3} M{x + 26} {y - 8} '
                        f'Q{x + 24} {y - 2} {x + 20} {y - 3}" fill="none" stroke="#b03a5a" stroke-width="3" '
                        f'stroke-linecap="round"/>'),
        # the payoff: a wide open smile with teeth, tongue and dimples
        "L5_Girl_Lip_Happy": (f'<path d="M{x - 36} {y - 12} Q{x} {y - 4} {x + 36} {y - 12} Q{x + 32} {y + 22} {x} {y + 22} '
                              f'Q{x - 32} {y + 22} {x - 36} {y - 12} Z" fill="#8e2440" {line}/>'
                              f'<path d="M{x - 30} {y - 9} Q{x} {y - 2} {x + 30} {y - 9} L{x + 27} {y} '
                              f'Q{x} {y + 5} {x - 27} {y} Z" fill="#ffffff"/>'
                              f'<path d="M{x - 16} {y + 17} Q{x} {y + 6} {x + 16} {y + 17} Q{x} {y + 22} {x - 16} {y + 17} Z" '
                              f'fill="#ff7f98"/>'
                              f'<path d="M{x - 36} {y - 12} Q{x} {y - 4} {x + 36} {y - 12} Q{x + 32} {y + 22} {x} {y + 22} '
                              f'Q{x - 32} {y + 22} {x - 36} {y - 12} Z" fill="none" {line}/>'
                              f'<path d="M{x - 42} {y - 18} Q{x - 40} {y - 8} {x - 35} {y - 6} M{x + 42} {y - 18} '
                              f'Q{x + 40} {y - 8} {x + 35} {y - 6}" fill="none" stroke="#b03a5a" stroke-width="3.5" '
                              f'stroke-linecap="round"/>'),
        "L5_Girl_Lip_Sad": (f'<path d="M{x - 22} {y + 10} Q{x} {y - 10} {x + 22} {y + 10} Q{x} {y + 2} {x - 22} {y + 10} Z" '
                            f'fill="#f27a98" {line}/>'),
        "L5_Girl_Lip_Anger": (f'<path d="M{x - 26} {y - 6} Q{x} {y - 14} {x + 26} {y - 6} V{y + 8} Q{x} {y + 14} '
                              f'{x - 26} {y + 8} Z" fill="#ffffff" {line}/>'
                              f'<path d="M{x - 26} {y + 1} Q{x} {y - 3} {x + 26} {y + 1} M{x - 13} {y - 8} V{y + 11} '
                              f'M{x} {y - 10} V{y + 12} M{x + 13} {y - 8} V{y + 11}" fill="none" stroke="#c9a0a8" '
                              f'stroke-width="2"/>'),
    }
    return [image(name, 90, 50, 539, 373, art) for name, art in shapes.items()]


def stains():
    runs = ""
    for x, y in EYES:
        runs += (f'<path d="M{x - 30} {y + 6} Q{x} {y + 34} {x + 30} {y + 6} Q{x + 26} {y + 24} {x} {y + 28} '
                 f'Q{x - 26} {y + 24} {x - 30} {y + 6} Z" fill="#2e2a45" opacity="0.7"/>'
                 f'<path d="M{x - 16} {y + 24} Q{x - 20} {y + 60} {x - 14} {y + 82} Q{x - 8} {y + 60} {x - 10} {y + 26} Z" '
                 f'fill="#2e2a45" opacity="0.65"/>'
                 f'<path d="M{x + 10} {y + 26} Q{x + 6} {y + 52} {x + 12} {y + 66} Q{x + 18} {y + 52} {x + 16} {y + 24} Z" '
                 f'fill="#2e2a45" opacity="0.6"/>'
                 f'<circle cx="{x - 14}" cy="{y + 84}" r="5" fill="#2e2a45" opacity="0.65"/>'
                 f'<circle cx="{x + 12}" cy="{y + 68}" r="4" fill="#2e2a45" opacity="0.6"/>')
    # A tear pooled under the eye and running down the cheek, outlined so that it reads on skin.
    # (inside its image, 444 to 488 across and 242 to 362 down, outline included)
    streak = ('<path d="M448 298 Q467 311 484 298 L482 306 Q474 316 472 330 Q470 344 469 352 Q465 359 460 354 '
              'Q456 340 457 326 Q456 314 450 306 Z" fill="#7cc8f0" stroke="#3f93c9" stroke-width="2.5" '
              'stroke-linejoin="round" opacity="0.9"/>'
              '<path d="M462 314 Q459 330 462 344" fill="none" stroke="#ffffff" stroke-width="3" '
              'stroke-linecap="round" opacity="0.85"/>')
    # Wide eye holes, and a cream thin enough to see through: the tears and the run make-up,
    # drawn beneath it, must show while she wears it.
    mask_holes = "".join(f'<ellipse cx="{x}" cy="{y + 6}" rx="40" ry="31" fill="#000"/>' for x, y in EYES)
    mask_holes += f'<ellipse cx="{MOUTH[0]}" cy="{MOUTH[1]}" rx="36" ry="22" fill="#000"/>'
    cream = (f'<g mask="url(#holes)" opacity="0.8"><path d="{FACE}" fill="#c9ecc0" stroke="#8fc98a" stroke-width="4"/>'
             + "".join(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#e6f7df"/>'
                       for cx, cy, r in ((460, 352, 6), (610, 360, 7), (535, 330, 5), (500, 420, 5),
                                         (575, 424, 6), (440, 300, 4), (630, 300, 4), (535, 262, 5)))
             + '</g>')
    cream_mask = (f'<mask id="holes" maskUnits="userSpaceOnUse" x="0" y="0" width="1024" height="768">'
                  f'<rect width="1024" height="768" fill="#fff"/>{mask_holes}</mask>')
    blotch = 'fill="#8a6a4a" opacity="0.55"'
    dirt = (f'<path d="M440 320 Q452 306 472 318 Q490 314 492 334 Q496 356 474 360 Q450 368 442 350 Q430 336 440 320 Z" {blotch}/>'
            f'<path d="M590 326 Q606 310 626 322 Q644 330 636 350 Q630 370 606 364 Q586 358 590 326 Z" {blotch}/>'
            f'<path d="M520 326 Q534 316 548 326 Q552 342 536 346 Q518 344 520 326 Z" {blotch}/>'
            f'<path d="M500 246 Q520 236 540 246 Q548 258 530 262 Q506 262 500 246 Z" {blotch}/>'
            f'<path d="M566 380 Q580 372 592 382 Q590 394 578 392 Q566 392 566 380 Z" {blotch}/>'
            + "".join(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#5e4630" opacity="0.7"/>'
                      for cx, cy, r in ((455, 338, 3), (470, 346, 2.5), (612, 336, 3), (624, 352, 2.5),
                                        (532, 334, 2), (515, 250, 2.5), (430, 380, 3), (646, 384, 3))))
    return [image("L5_Girl_EyeDirty", 220, 120, 532, 439, runs),
            image("L5_Girl_Tears", 44, 120, 466, 466, streak),
            image("L5_Girl_Facial", 240, 230, 535, 409, cream, cream_mask),
            image("L5_Girl_FacialDirty", 260, 200, 535, 472, dirt)]


def headband(colour, line):
    """Isabella's red headband over the crown, ear to ear, with the knot on her left."""
    band = "M412 236 Q420 150 535 136 Q650 150 658 236"
    return (f'<path d="{band}" fill="none" stroke="{line}" stroke-width="24" stroke-linecap="round"/>'
            f'<path d="{band}" fill="none" stroke="{colour}" stroke-width="16" stroke-linecap="round"/>'
            f'<path d="M440 190 Q520 150 600 160" fill="none" stroke="#ffffff" stroke-width="4" '
            f'stroke-linecap="round" opacity="0.35"/>'
            f'<ellipse cx="602" cy="150" rx="20" ry="16" fill="{colour}" stroke="{line}" stroke-width="4"/>'
            f'<ellipse cx="597" cy="145" rx="7" ry="4" fill="#ffffff" opacity="0.45"/>')


def hair():
    clean = (f'<path d="{HAIR_FRONT}" fill="{HAIR}" stroke="{HAIR_LINE}" stroke-width="3" stroke-linejoin="round"/>'
             f'<path d="M420 300 Q424 200 480 150 Q440 210 440 300 Z" fill="{HAIR_SHADE}"/>'
             f'<path d="M650 300 Q646 200 590 150 Q630 210 630 300 Z" fill="{HAIR_SHADE}"/>'
             f'<path d="M450 170 Q535 112 620 170" fill="none" stroke="{HAIR_LIGHT}" stroke-width="12" '
             f'stroke-linecap="round"/>'
             f'<path d="M505 150 Q535 136 565 150" fill="none" stroke="#d6a27a" stroke-width="6" stroke-linecap="round"/>'
             + headband(BAND, BAND_LINE))
    strays = ("M470 122 Q460 92 476 76 M520 102 Q530 70 512 56 M590 114 Q612 86 600 66 M640 150 Q676 130 690 140 "
              "M400 220 Q372 206 364 220 M676 250 Q706 240 714 256 M384 400 Q360 410 356 430 M690 410 Q712 420 716 440")
    # The long hair behind the face is the body's: soiled, it is drawn again here around the face,
    # ears, neck and robe, and fades out at this image's lower edge above the shoulders.
    back = (f'<g mask="url(#backHair)"><path d="{HAIR_BACK}" fill="{DIRTY_SHADE}" stroke="{DIRTY_LINE}" '
            f'stroke-width="3"/></g>')
    dirty = (back +
             f'<path d="{HAIR_FRONT}" fill="{DIRTY}" stroke="{DIRTY_LINE}" stroke-width="3" stroke-linejoin="round"/>'
             f'<path d="{strays}" fill="none" stroke="{DIRTY_LINE}" stroke-width="6" stroke-linecap="round"/>'
             f'<path d="{strays}" fill="none" stroke="{DIRTY}" stroke-width="3" stroke-linecap="round"/>'
             f'<path d="M420 300 Q424 200 480 150 Q440 210 440 300 Z" fill="{DIRTY_SHADE}"/>'
             f'<path d="M650 300 Q646 200 590 150 Q630 210 630 300 Z" fill="{DIRTY_SHADE}"/>'
             + headband("#8e4150", "#4f2230")
             + "".join(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#5b4a3a" opacity="0.8"/>'
                       for cx, cy, rx, ry in ((500, 160, 18, 10), (590, 190, 14, 9), (430, 260, 9, 14),
                                              (660, 330, 8, 14), (540, 130, 10, 6), (400, 420, 8, 12),
                                              (560, 228, 10, 5)))
             + "".join(f'<circle cx="{cx}" cy="{cy}" r="3" fill="#d8cbb4"/>'
                       for cx, cy in ((470, 190), (610, 160), (520, 176), (650, 240), (420, 350), (680, 380))))
    return [image("L5_Girl_Hair", 420, 440, 527, 509, clean),
            image("L5_Girl_HairDirty", 420, 440, 527, 509, dirty, back_hair_mask())]


def back_hair_mask():
    """The back hair shows where the body shows it: not over the face, ears, neck or robe."""
    cut = (f'<path d="{FACE}" fill="#000" stroke="#000" stroke-width="3"/>'
           '<ellipse cx="413" cy="312" rx="22" ry="30" fill="#000"/><ellipse cx="657" cy="312" rx="22" ry="30" fill="#000"/>'
           '<rect x="495" y="418" width="80" height="114" rx="20" fill="#000"/>'
           f'<path d="{ROBE}" fill="#000" stroke="#000" stroke-width="3"/>')
    return ('<linearGradient id="backFade" gradientUnits="userSpaceOnUse" x1="0" y1="440" x2="0" y2="479">'
            '<stop offset="0" stop-color="#fff"/><stop offset="1" stop-color="#000"/></linearGradient>'
            '<mask id="backHair" maskUnits="userSpaceOnUse" x="0" y="0" width="1024" height="768">'
            f'<rect width="1024" height="768" fill="url(#backFade)"/>{cut}</mask>')


def small():
    drop = ('<path d="M13 3 Q23.5 19 23.5 25 A10.5 10.5 0 0 1 2.5 25 Q2.5 19 13 3 Z" fill="#9fdcf5" stroke="#5fa8cf" '
            'stroke-width="2" stroke-linejoin="round"/>'
            '<path d="M8 22 Q8 17 12 13" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>')
    foam = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" fill-opacity="0.9" stroke="#b9dcef" '
                   f'stroke-width="2"/><path d="M{x - r * 0.5} {y - r * 0.2} A{r * 0.55} {r * 0.55} 0 0 1 '
                   f'{x + r * 0.1} {y - r * 0.55}" fill="none" stroke="#f7b8d0" stroke-width="2.5" '
                   f'stroke-linecap="round"/>'
                   for x, y, r in ((24, 38, 20), (47, 40, 18), (36, 22, 15), (56, 22, 10), (14, 18, 9)))
    return [("L5_Girl_TearsDrop", f'<svg xmlns="http://www.w3.org/2000/svg" width="26" height="38" '
                                  f'viewBox="0 0 26 38">{drop}</svg>\n'),
            ("Bubble", f'<svg xmlns="http://www.w3.org/2000/svg" width="70" height="62" viewBox="0 0 70 62">'
                       f'{foam}</svg>\n')]


WHOLE = ("L5_Girl_Tears", "L5_Girl_TearsDrop", "L5_Girl_Lip", "L5_Girl_Lip_Happy", "L5_Girl_Lip_Sad",
         "L5_Girl_Lip_Anger", "L5_Girl_EyeWhite", "L5_Girl_EyeBall")


def main(outdir):
    images = [body(), *eyes(), *lips(), *stains(), *hair(), *small()]
    for name, svg in images:
        with open(os.path.join(outdir, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(svg)
    # the layers cut in place meet their edges; these are drawn whole
    with open(os.path.join(outdir, ".whole.tsv"), "w", encoding="utf-8") as f:
        f.writelines(f"{name}.svg\ttblr\n" for name in WHOLE)


if __name__ == "__main__":
    main(sys.argv[1])
