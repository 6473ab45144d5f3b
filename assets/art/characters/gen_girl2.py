"""Olivia (CharacterGirl2): golden pigtails, blue school pinafore, aqua gown."""

import sys

import backs
import girls
import hair
import rig

PALETTE = {
    "skin": "#ffe0cc", "lips": "#e0607a", "brows": "#b07a2a", "lashes": "#4a3020",
    "hair": "#f2bf45", "iris": "#2f7fc8",
    "blouse": "#ffffff", "pinafore": "#3f78d6", "ribbon": "#2553a8", "socks": "#ffffff", "shoes": "#27375e",
    "gown": "#6fd3e0", "gown_light": "#c2f1f5", "accent": "#2a9cb8", "gem": "#3fc4e8",
}


def build(out):
    girls.build({1: rig.girl2(1), 2: rig.girl2(2)}, PALETTE, hair.Pigtails(), out)
    backs.girl2_back(PALETTE, out, "Girl2_Back.png")


if __name__ == "__main__":
    build(sys.argv[1])
