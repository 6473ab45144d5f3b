"""Sophia (CharacterGirl3): black bob with a flower, violet party gown only."""

import sys

import backs
import girls
import hair
import rig

PALETTE = {
    "skin": "#eebf98", "lips": "#c24d6a", "brows": "#2a1a1e", "lashes": "#1e1216",
    "hair": "#2b2233", "iris": "#4a2e1c", "flower": "#b46fe0",
    "blouse": "#ffffff", "pinafore": "#8a5ad0", "ribbon": "#6b3fb0", "socks": "#ffffff", "shoes": "#4a2a6e",
    "gown": "#a774e8", "gown_light": "#dcc4fa", "accent": "#6e3fc0", "gem": "#ffd34f",
}


def build(out):
    girls.build({2: rig.girl3()}, PALETTE, hair.Bob(), out)
    backs.hand_on_arm(PALETTE, out, "Girl3_HandL_4.png")


if __name__ == "__main__":
    build(sys.argv[1])
