"""Isabella (CharacterGirl1): chestnut long hair, rose school pinafore, pink gown."""

import sys

import backs
import girls
import hair
import rig

PALETTE = {
    "skin": "#fcd9c0", "lips": "#d9576b", "brows": "#6b3a22", "lashes": "#3b2018",
    "hair": "#9b5a2e", "iris": "#7a4a22",
    "blouse": "#ffffff", "pinafore": "#e8577e", "ribbon": "#c92c55", "socks": "#ffffff", "shoes": "#8c2a3c",
    "gown": "#ff8fb5", "gown_light": "#ffc4d8", "accent": "#d4367a", "gem": "#ff4f8b",
}


def build(out):
    girls.build({1: rig.girl1(1), 2: rig.girl1(2)}, PALETTE, hair.Long(), out)
    backs.girl1_back(PALETTE, out, "Girl1_Back.png")


if __name__ == "__main__":
    build(sys.argv[1])
