"""Writes SIZES.md: every character image's pixel size and what fixes it.

    python3 sizes_doc.py [BUILT_ASSET_DIR]

With a built asset directory, each row is checked against the PNG's real
size and the script fails on a difference.
"""

import os
import struct
import sys

import backs
import rig

PROPS = [
    ("Girl2_HandL_3.png", "level 4: the gift hangs at (23, 139.8), handL[1] turned 70; the image's size puts "
                          "the wrist 45 past the gift's centre, so the hand holds the box"),
    ("Girl1_HandL_3.png", "level 4: the gift at (23, 139.8), handL[1] turned 70, held as in Olivia's hand; "
                          "level 6: the hammer at (77.78, 10.35), z -1: its handle runs behind the fingers"),
    ("Boy_2_Hand_L_2.png", "main screen: turned -80 at (32.15, 27.35); Girl3_HandL_4 at (53.86, 121.82) "
                           "scale 2; the third girl at (-611.27, -617.59) turned 80"),
]

EXTRA = [
    ("dropShadow.png", (110, 30), "-", "-", "-", "scale 3.0 under the girls (330 wide), 1.5 under the boy"),
    ("Girl1_Back.png", backs.BACK_SIZE, "level 10 scene", "(1624, 129) to (624, 129)", "centre",
     "head top below the bubble point (590, 404); bottom off the canvas"),
    ("Girl2_Back.png", backs.BACK_SIZE, "level 10 scene", "(1939, 178) to (939, 178)", "centre",
     "head top below the bubble point (881, 447); bottom off the canvas"),
    ("Girl3_HandL_4.png", backs.HAND_ON_ARM_SIZE, "Boy_2_Hand_L_2", "(53.86, 121.82)", "centre",
     "scale 2 on the boy's forearm: as big as her own hand at her scale 0.56 (about 20 x 29 there)"),
]


def num(v):
    return f"{v:g}"


def pair(p):
    return f"({num(round(p[0], 2))}, {num(round(p[1], 2))})"


def rows():
    seen = {}
    for name, make in rig.CHARACTERS.items():
        outfits = (2,) if name == "Girl3" else (1, 2)
        for outfit in outfits:
            r = make(outfit)
            for head in r.heads:
                r.parts[f"face{head.number}"] = head.face
            for key, part in r.parts.items():
                where = f"joint {pair(r.joint(key))} in the dress" if part.parent else f"feet at {pair(r.foot_point())}"
                add(seen, part, part.parent or "puppet", outfit, where)
            for head in r.heads:
                for part in (head.eye_white, head.eye_ball, head.hair):
                    add(seen, part, head.face.image, outfit, "")
                for image in head.expressions.values():
                    o = head.overlay
                    add(seen, rig.Part(image, head.face.image, o.pos, o.anchor, o.size, o.z, o.why), head.face.image,
                        outfit, "")
    return seen.values()


def add(seen, part, parent, outfit, where):
    row = seen.get(part.image)
    if row:
        if outfit not in row["outfits"]:
            row["outfits"].append(outfit)
        return
    seen[part.image] = {"image": part.image, "size": part.size, "parent": parent.replace("face", "head "),
                        "pos": pair(part.pos), "anchor": pair(part.anchor), "why": part.why, "where": where,
                        "outfits": [outfit]}


def png_size(path):
    with open(path, "rb") as f:
        return struct.unpack(">II", f.read(24)[16:24])


def main(argv):
    built = argv[1] if len(argv) > 1 else None
    lines = ["# Character image sizes", "",
             "Written by sizes_doc.py from rig.py (the numbers the puppets place their parts with) and backs.py.",
             "Positions are in the parent image (origin lower left, y up), anchors are fractions of the image;",
             "both come from the game's tables. The size is ours and is chosen so that the constraint in the last",
             "column holds: joints meet, feet stand 26 above the foot point (the shadow's middle is 30 above it),",
             "necks reach under the heads, eye holes lie over the eye white and eyeball.", "",
             "| image | size | parent | position | anchor | outfits | constraint |",
             "|---|---|---|---|---|---|---|"]
    problems = []
    for row in sorted(rows(), key=lambda r: r["image"]):
        w, h = row["size"]
        why = "; ".join(x for x in (row["why"], row["where"]) if x)
        lines.append(f"| {row['image']} | {w} x {h} | {row['parent']} | {row['pos']} | {row['anchor']} | "
                     f"{', '.join(map(str, row['outfits']))} | {why} |")
        check(built, row["image"], (w, h), problems)
    for image, size, parent, pos, anchor, why in EXTRA:
        lines.append(f"| {image} | {size[0]} x {size[1]} | {parent} | {pos} | {anchor} | - | {why} |")
        check(built, image, size, problems)
    lines += ["", "Props that scenes hang on the puppets' hands (their images are the scenes'):", ""]
    lines += [f"- {image}: {what}" for image, what in PROPS]
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "SIZES.md"), "w") as f:
        f.write("\n".join(lines) + "\n")
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


def check(built, image, size, problems):
    if not built:
        return
    path = os.path.join(built, image)
    if not os.path.exists(path):
        problems.append(f"{image}: not built")
    elif png_size(path) != tuple(round(v) for v in size):
        problems.append(f"{image}: built {png_size(path)}, table {size}")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
