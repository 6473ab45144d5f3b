"""Spa tray, gift box and tools. A tool that lies on the tray and the same tool in the hand share
their drawing, so each shape is written once and placed twice."""

import os
import sys

LINE = 'stroke-width="3" stroke-linejoin="round" stroke-linecap="round"'


def svg(w, h, body, left=0):
    """left: the drawing's x at the image's left edge, for pictures that reach past the canvas."""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{left} 0 {w} {h}">'
            f'{body}</svg>\n')


def jar():
    """Open jar of facial cream, in a 110 by 100 box."""
    return (f'<path d="M14 40 H96 V84 Q96 96 84 96 H26 Q14 96 14 84 Z" fill="#7fd6c2" stroke="#3e9a86" {LINE}/>'
            f'<path d="M14 52 H96" stroke="#5fbfa8" stroke-width="6"/>'
            f'<path d="M20 40 Q22 18 55 16 Q88 18 90 40 Z" fill="#d9f5d0" stroke="#8fc98a" {LINE}/>'
            f'<path d="M40 30 Q56 20 70 30" fill="none" stroke="#ffffff" stroke-width="5"/>'
            f'<rect x="8" y="36" width="94" height="10" rx="5" fill="#ffffff" stroke="#3e9a86" {LINE}/>'
            f'<path d="M44 70 c-5 -6 -14 0 -7 7 l7 6 7 -6 c7 -7 -2 -13 -7 -7 Z" fill="#ff8fab"/>')


def saucer():
    return (f'<ellipse cx="75" cy="34" rx="70" ry="22" fill="#ffc2d4" stroke="#c95a73" {LINE}/>'
            f'<ellipse cx="75" cy="28" rx="52" ry="12" fill="#ffe0ea"/>')


def spray_can(mist=False):
    """Hair spray can, upright, in a 70 by 170 box."""
    can = (f'<rect x="12" y="44" width="46" height="122" rx="10" fill="#b59af0" stroke="#5d4596" {LINE}/>'
           f'<rect x="12" y="70" width="46" height="40" fill="#ffffff" opacity="0.85"/>'
           f'<path d="M28 84 c-4 -5 -11 0 -6 6 l6 5 6 -5 c5 -6 -2 -11 -6 -6 Z" fill="#ff8fab"/>'
           f'<path d="M20 52 V156" stroke="#d9ccfa" stroke-width="5" stroke-linecap="round"/>'
           f'<path d="M18 44 Q18 22 35 22 Q52 22 52 44 Z" fill="#f2ecff" stroke="#5d4596" {LINE}/>'
           f'<rect x="27" y="10" width="16" height="14" rx="3" fill="#ff7a9c" stroke="#c2456a" {LINE}/>'
           f'<rect x="17" y="13" width="12" height="6" rx="2" fill="#c2456a"/>')
    if not mist:
        return can
    cloud = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" opacity="{o}"/>'
                    for x, y, r, o in ((22, 30, 14, 0.8), (10, 18, 10, 0.7), (30, 12, 9, 0.6), (6, 38, 8, 0.6)))
    return f'<g transform="translate(40 10) rotate(-20 35 85)">{can}</g>{cloud}'


def tissue_box():
    return (f'<path d="M20 44 H130 V100 H20 Z" fill="#9fd8f2" stroke="#4f8fc0" {LINE}/>'
            f'<path d="M20 44 L34 30 H144 L130 44 Z" fill="#c4e8f8" stroke="#4f8fc0" {LINE}/>'
            f'<path d="M130 44 L144 30 V86 L130 100 Z" fill="#7fc4e6" stroke="#4f8fc0" {LINE}/>'
            f'<path d="M60 36 Q66 6 84 12 Q90 -2 104 14 Q112 24 100 36 Z" fill="#ffffff" stroke="#b9cfe0" {LINE}/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="7" fill="#ffc2d4"/><circle cx="{x}" cy="{y}" r="2.5" '
                      f'fill="#ffd66e"/>' for x, y in ((45, 64), (75, 80), (105, 62))))


def tissue():
    return (f'<path d="M14 30 Q30 10 54 20 Q78 6 96 26 Q104 52 92 74 Q74 94 50 86 Q24 92 14 70 Q4 50 14 30 Z" '
            f'fill="#ffffff" stroke="#b9cfe0" {LINE}/>'
            f'<path d="M30 36 Q50 46 70 34 M28 60 Q52 68 80 58" fill="none" stroke="#dbe8f2" stroke-width="3"/>')


def paper(soiled=False):
    body = (f'<path d="M12 16 L84 8 L92 76 L20 84 Z" fill="#ffffff" stroke="#b9a98f" {LINE}/>'
            f'<path d="M24 28 L76 22 M26 44 L78 38 M28 60 L80 54" stroke="#eee6d8" stroke-width="3"/>')
    if soiled:
        body += ('<path d="M30 40 Q44 28 58 40 Q70 52 56 62 Q40 70 32 58 Q24 50 30 40 Z" fill="#2e2a45" opacity="0.55"/>'
                 '<path d="M60 24 Q70 20 74 30 Q70 38 62 34 Z" fill="#2e2a45" opacity="0.45"/>'
                 '<circle cx="40" cy="70" r="4" fill="#2e2a45" opacity="0.5"/>')
    return body


def paper_stack():
    return (f'<path d="M14 60 H126 V84 H14 Z" fill="#ffb454" stroke="#a85a12" {LINE}/>'
            + "".join(f'<path d="M{22 + i * 2} {52 - i * 8} L{110 + i * 2} {46 - i * 8} L{116 + i * 2} {64 - i * 8} '
                      f'L{26 + i * 2} {70 - i * 8} Z" fill="#ffffff" stroke="#b9a98f" {LINE}/>' for i in range(4)))


def soap_bar(foam=False):
    bar = (f'<rect x="10" y="14" width="80" height="40" rx="18" fill="#ff9fb8" stroke="#c2456a" {LINE}/>'
           f'<rect x="22" y="20" width="56" height="12" rx="6" fill="#ffc8d6"/>')
    if not foam:
        return bar
    bubbles = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" stroke="#b9dcef" stroke-width="2"/>'
                      for x, y, r in ((20, 58, 10), (38, 64, 8), (84, 56, 11), (98, 44, 8), (66, 66, 7)))
    return f'<g transform="translate(4 4)">{bar}</g>{bubbles}'


def soap_dish():
    """Soap box base, 170 by 120: the soap sits on it at (82, 66)."""
    return (f'<path d="M10 70 Q85 56 160 70 L150 112 Q85 120 20 112 Z" fill="#7fd6c2" stroke="#3e9a86" {LINE}/>'
            f'<path d="M10 70 Q85 84 160 70" fill="none" stroke="#3e9a86" stroke-width="3"/>'
            f'<path d="M26 96 Q85 104 144 96" fill="none" stroke="#5fbfa8" stroke-width="5"/>')


def soap_lid():
    """The open lid of the soap box, leaning back above the soap."""
    return (f'<path d="M14 32 Q85 2 156 32 L150 34 Q85 12 20 34 Z" fill="#9fe3d3" stroke="#3e9a86" {LINE}/>'
            f'<path d="M14 32 L20 34" stroke="#3e9a86" stroke-width="3"/>'
            f'<ellipse cx="85" cy="14" rx="14" ry="5" fill="#ffffff" opacity="0.7"/>')


def shower_head(holes=True):
    """Hand shower, 260 by 300; its spray face looks down-left from about (55, 88)."""
    head = (f'<path d="M150 170 L236 286" stroke="#8a8699" stroke-width="30" stroke-linecap="round"/>'
            f'<path d="M150 170 L236 286" stroke="#d9d6e0" stroke-width="22" stroke-linecap="round"/>'
            f'<path d="M160 186 L228 278" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.7"/>'
            f'<path d="M104 116 L160 182" stroke="#8a8699" stroke-width="34" stroke-linecap="round"/>'
            f'<path d="M104 116 L160 182" stroke="#c9c5d4" stroke-width="26" stroke-linecap="round"/>'
            f'<ellipse cx="80" cy="84" rx="62" ry="44" transform="rotate(40 80 84)" fill="#d9d6e0" '
            f'stroke="#8a8699" {LINE}/>'
            f'<ellipse cx="66" cy="98" rx="46" ry="28" transform="rotate(40 66 98)" fill="#b3afbf" '
            f'stroke="#8a8699" {LINE}/>'
            f'<ellipse cx="96" cy="60" rx="22" ry="10" transform="rotate(40 96 60)" fill="#ffffff" opacity="0.7"/>')
    if holes:
        head += "".join(f'<circle cx="{x}" cy="{y}" r="3" fill="#6b6778"/>'
                        for x, y in ((50, 96), (62, 108), (74, 96), (62, 84), (40, 110), (86, 110), (54, 120),
                                     (78, 84), (46, 82)))
    return head


def towel_fold():
    return (f'<rect x="14" y="50" width="122" height="34" rx="10" fill="#ff9fb8" stroke="#c2456a" {LINE}/>'
            f'<rect x="20" y="18" width="110" height="34" rx="10" fill="#ffc2d4" stroke="#c2456a" {LINE}/>'
            f'<path d="M20 32 H130 M14 66 H136" stroke="#ffffff" stroke-width="5"/>')


def towel():
    return (f'<path d="M16 20 Q75 6 134 20 L126 98 Q75 108 24 98 Z" fill="#ffc2d4" stroke="#c2456a" {LINE}/>'
            f'<path d="M20 40 Q75 28 130 40 M22 80 Q75 70 128 80" fill="none" stroke="#ffffff" stroke-width="6"/>'
            f'<path d="M24 98 Q20 70 36 50" fill="none" stroke="#e5798f" stroke-width="3"/>')


def comb():
    teeth = "".join(f'<rect x="{x}" y="26" width="6" height="28" rx="3" fill="#ffcc4f" stroke="#a06c0c" '
                    f'stroke-width="2"/>' for x in range(18, 152, 10))
    return (f'{teeth}<rect x="10" y="8" width="150" height="24" rx="12" fill="#ffcc4f" stroke="#a06c0c" {LINE}/>'
            f'<rect x="24" y="13" width="100" height="6" rx="3" fill="#fff0b8"/>')


def panel():
    """The counter along the lower edge, seen from above: its top runs from its back edge at row 10
    (canvas y 220, behind the girl's shoulders) to its front edge at row 150 (canvas y 80), deep
    enough that every tool rests on it at its tray place (their lower edges lie at canvas y 87..123);
    below it the cabinet front. The canvas is x 0..1024; the counter runs on 128 past each side, so
    that a squeezed screen shows it from edge to edge."""
    drawers = range(24 - 170, 1024 + 170, 170)
    return (f'<path d="M-88 10 H1112 L1152 150 H-128 Z" fill="#f3dcc0" stroke="#b98d5a" {LINE}/>'
            f'<path d="M-68 18 H1092" stroke="#fbead6" stroke-width="6"/>'
            f'<path d="M-100 118 H1124 L1134 146 H-110 Z" fill="#ead0b0" opacity="0.7"/>'
            f'<path d="M-40 40 L-70 120 M300 40 L290 120 M720 40 L730 120 M1060 40 L1090 120" stroke="#fbead6" '
            f'stroke-width="5" stroke-linecap="round" opacity="0.8"/>'
            f'<rect x="-128" y="148" width="1280" height="14" fill="#e2c39e" stroke="#b98d5a" {LINE}/>'
            f'<rect x="-128" y="162" width="1280" height="68" fill="#9fe3d3" stroke="#3e9a86" {LINE}/>'
            f'<rect x="-128" y="162" width="1280" height="8" fill="#ffffff" opacity="0.6"/>'
            + "".join(f'<rect x="{x}" y="176" width="150" height="46" rx="12" fill="none" stroke="#5fbfa8" '
                      f'stroke-width="4"/>' for x in drawers)
            + "".join(f'<circle cx="{x + 75}" cy="199" r="7" fill="#ffffff" opacity="0.7"/>'
                      for x in drawers))


def gift_back():
    return ('<path d="M30 110 L50 88 H230 L250 110 Z" fill="#a8324e" stroke="#7a2035" stroke-width="3"/>'
            '<path d="M50 88 H230 V110 H50 Z" fill="#c2456a"/>'
            '<rect x="30" y="110" width="220" height="140" fill="#e5798f" stroke="#9c3552" stroke-width="3"/>')


def gift_front():
    return ('<rect x="30" y="110" width="220" height="140" rx="4" fill="#ff8fab" stroke="#9c3552" stroke-width="4"/>'
            '<rect x="30" y="110" width="220" height="22" fill="#f77597"/>'
            '<rect x="124" y="110" width="32" height="140" fill="#ffd66e" stroke="#a06c0c" stroke-width="3"/>'
            '<path d="M44 230 c-6 -8 -18 0 -10 10 l10 8 10 -8 c8 -10 -4 -18 -10 -10 Z" fill="#ffd1de"/>'
            '<path d="M214 150 c-6 -8 -18 0 -10 10 l10 8 10 -8 c8 -10 -4 -18 -10 -10 Z" fill="#ffd1de"/>')


def gift_lid():
    return ('<rect x="18" y="78" width="244" height="42" rx="8" fill="#ffa3bb" stroke="#9c3552" stroke-width="4"/>'
            '<rect x="124" y="78" width="32" height="42" fill="#ffd66e" stroke="#a06c0c" stroke-width="3"/>'
            '<path d="M140 78 C104 30 60 40 74 66 C84 82 116 80 140 78 Z" fill="#ffd66e" stroke="#a06c0c" '
            'stroke-width="4" stroke-linejoin="round"/>'
            '<path d="M140 78 C176 30 220 40 206 66 C196 82 164 80 140 78 Z" fill="#ffd66e" stroke="#a06c0c" '
            'stroke-width="4" stroke-linejoin="round"/>'
            '<circle cx="140" cy="76" r="12" fill="#ffe08a" stroke="#a06c0c" stroke-width="4"/>'
            '<path d="M30 88 H110" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.5"/>')


def shower_panel():
    return (f'<path d="M150 70 Q176 100 130 100 Q70 102 60 84" fill="none" stroke="#8a8699" stroke-width="10" '
            f'stroke-linecap="round"/>'
            f'<path d="M150 70 Q176 100 130 100 Q70 102 60 84" fill="none" stroke="#d9d6e0" stroke-width="5" '
            f'stroke-linecap="round"/>'
            f'<g transform="translate(8 -4) scale(0.5)">{shower_head()}</g>')


def main(outdir):
    files = {
        "L5_Facial": svg(110, 100, jar()),
        "L5_FacialPanel": svg(150, 60, saucer()),
        "L5_HairSprayPanel": svg(70, 170, spray_can()),
        "L5_HairSpray": svg(130, 180, spray_can(mist=True)),
        "L5_TissuePanel": svg(150, 110, tissue_box()),
        "L5_Tissue": svg(110, 100, tissue()),
        "L5_PapperPanel": svg(140, 90, paper_stack()),
        "L5_Papper_1": svg(100, 90, paper()),
        "L5_Papper_2": svg(100, 90, paper(soiled=True)),
        "L5_SoapPanel": svg(100, 60, soap_bar()),
        "L5_Soap": svg(110, 80, soap_bar(foam=True)),
        "L5_SoapBox": svg(170, 120, soap_dish()),
        "L5_SoapBoxUp": svg(170, 120, soap_lid()),
        "L5_ShowerPanel": svg(180, 110, shower_panel()),
        "L5_Shower": svg(260, 300, shower_head()),
        "L5_TowelPanel": svg(150, 90, towel_fold()),
        "L5_Towel": svg(150, 110, towel()),
        "L5_CombPanel": svg(180, 60, f'<g transform="translate(5 0)">{comb()}</g>'),
        "L5_Comb": svg(170, 60, comb()),
        "L5_Panel": svg(1280, 230, panel(), left=-128),
        "L5_GiftBox_1": svg(280, 260, gift_back()),
        "L5_GiftBox_2": svg(280, 260, gift_front()),
        "L5_GiftBox_3": svg(280, 260, gift_lid()),
    }
    for name, text in files.items():
        with open(os.path.join(outdir, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main(sys.argv[1])
