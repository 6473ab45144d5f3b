"""Round menu buttons, the speech bubble's next button and the exit popup's answers.

All round buttons share one shape: a coloured disc with a darker rim, a soft shade
at the bottom, a highlight at the top and a white icon.
"""

import os
import sys

from lettering import text_path

OUTLINE = 4

# name: (size, base, shade, dark, icon)
ROUND = {
    "setting_Menu": (90, "#b59af0", "#9679d8", "#5d4596", "menu"),
    "setting_Back": (90, "#86d46f", "#66b851", "#3b7c2c", "next"),
    "setting_Home": (90, "#ffb454", "#f29532", "#a85a12", "home"),
    "setting_Camera": (90, "#72c6f0", "#4fa8dc", "#2a6b96", "camera"),
    "setting_Share": (90, "#54cbb3", "#37ad96", "#1f6e5e", "share"),
    "setting_MoreApp": (90, "#ffcc4f", "#f2ae2e", "#a06c0c", "apps"),
    "setting_Sound_1": (90, "#f78fab", "#e56f8f", "#9c3552", "sound_on"),
    "setting_Sound_0": (90, "#c9c2cf", "#aca4b4", "#6d6578", "sound_off"),
    "setting_PopupNext": (60, "#86d46f", "#66b851", "#3b7c2c", "next"),
    # Tinted by the game through a colour cycle: kept white so the tint shows.
    "corvixPrivacyPolicy": (90, "#ffffff", "#e6e6e6", "#55505e", "shield"),
}


def icon(kind, dark):
    """Icon drawn in a 90 by 90 box, white with a dark outline."""
    line = f'fill="#fff" stroke="{dark}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"'
    if kind == "menu":
        return "".join(f'<rect x="24" y="{y}" width="42" height="10" rx="5" {line}/>' for y in (25, 40, 55))
    if kind == "next":
        return f'<path d="M24 37 H46 V25 L68 45 L46 65 V53 H24 Z" {line}/>'
    if kind == "home":
        return (f'<path d="M45 20 L70 43 H63 V68 H51 V54 H39 V68 H27 V43 H20 Z" {line}/>'
                f'<rect x="58" y="22" width="6" height="12" rx="2" {line}/>')
    if kind == "camera":
        return (f'<path d="M22 36 Q22 31 27 31 H35 L39 25 H51 L55 31 H63 Q68 31 68 36 V60 Q68 65 63 65 '
                f'H27 Q22 65 22 60 Z" {line}/>'
                f'<circle cx="45" cy="48" r="11" fill="{dark}" opacity="0.85"/>'
                f'<circle cx="45" cy="48" r="6" fill="#fff" opacity="0.9"/>'
                f'<circle cx="61" cy="38" r="2.5" fill="{dark}"/>')
    if kind == "share":
        return (f'<path d="M32 45 L58 30 M32 45 L58 60" stroke="#fff" stroke-width="9" stroke-linecap="round"/>'
                f'<path d="M32 45 L58 30 M32 45 L58 60" stroke="{dark}" stroke-width="3" stroke-linecap="round" '
                f'opacity="0.35"/>'
                + "".join(f'<circle cx="{x}" cy="{y}" r="9" {line}/>' for x, y in ((32, 45), (58, 29), (58, 61))))
    if kind == "apps":
        return "".join(f'<rect x="{x}" y="{y}" width="17" height="17" rx="5" {line}/>'
                       for x in (26, 47) for y in (26, 47))
    if kind in ("sound_on", "sound_off"):
        speaker = f'<path d="M22 38 H32 L46 26 V64 L32 52 H22 Z" {line}/>'
        if kind == "sound_on":
            waves = (f'<path d="M53 37 Q59 45 53 53 M59 31 Q69 45 59 59" fill="none" stroke="#fff" '
                     f'stroke-width="6" stroke-linecap="round"/>')
            return speaker + waves
        cross = (f'<path d="M53 36 L67 54 M67 36 L53 54" stroke="{dark}" stroke-width="9" stroke-linecap="round"/>'
                 f'<path d="M53 36 L67 54 M67 36 L53 54" stroke="#fff" stroke-width="4.5" stroke-linecap="round"/>')
        return speaker + cross
    if kind == "shield":
        return (f'<path d="M45 19 L67 27 V44 Q67 61 45 71 Q23 61 23 44 V27 Z" fill="#fff" stroke="{dark}" '
                f'stroke-width="4" stroke-linejoin="round"/>'
                f'<path d="M34 45 L42 53 L57 37" fill="none" stroke="{dark}" stroke-width="6" '
                f'stroke-linecap="round" stroke-linejoin="round"/>')
    raise ValueError(kind)


def round_button(size, base, shade, dark, kind):
    r = size / 2 - OUTLINE / 2 - 1
    c = size / 2
    k = size / 90
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">'
            f'<defs><clipPath id="disc"><circle cx="{c}" cy="{c}" r="{r}"/></clipPath></defs>'
            f'<circle cx="{c}" cy="{c}" r="{r}" fill="{base}"/>'
            f'<g clip-path="url(#disc)">'
            f'<ellipse cx="{c}" cy="{c + r * 0.95}" rx="{r * 1.25}" ry="{r * 0.6}" fill="{shade}"/>'
            f'<ellipse cx="{c - r * 0.18}" cy="{c - r * 0.62}" rx="{r * 0.55}" ry="{r * 0.22}" fill="#fff" '
            f'opacity="0.45"/></g>'
            f'<circle cx="{c}" cy="{c}" r="{r}" fill="none" stroke="{dark}" stroke-width="{OUTLINE}"/>'
            f'<g transform="scale({k}) translate(45 45) scale(1.15) translate(-45 -45)">{icon(kind, dark)}</g></svg>\n')


def pill_button(text, base, shade, dark):
    w, h = 150, 70
    label = text_path(text, 34, w / 2, 47)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs><clipPath id="pill"><rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="{(h - 6) / 2}"/>'
            f'</clipPath></defs>'
            f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="{(h - 6) / 2}" fill="{base}"/>'
            f'<g clip-path="url(#pill)"><rect x="0" y="{h * 0.62}" width="{w}" height="{h}" fill="{shade}"/>'
            f'<rect x="22" y="9" width="{w - 44}" height="11" rx="5.5" fill="#fff" opacity="0.4"/></g>'
            f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="{(h - 6) / 2}" fill="none" stroke="{dark}" '
            f'stroke-width="{OUTLINE}"/>'
            f'<path d="{label}" fill="#fff" stroke="{dark}" stroke-width="6" stroke-linejoin="round" '
            f'paint-order="stroke"/></svg>\n')


def main(outdir):
    files = {name: round_button(*spec) for name, spec in ROUND.items()}
    files["Exit_Popup_No"] = pill_button("NO", "#f7849f", "#e6647f", "#9c3552")
    files["Exit_Popup_Yes"] = pill_button("YES", "#86d46f", "#66b851", "#3b7c2c")
    for name, svg in files.items():
        with open(os.path.join(outdir, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(svg)


if __name__ == "__main__":
    main(sys.argv[1])
