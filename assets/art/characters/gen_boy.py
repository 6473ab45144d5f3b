"""Jacob (CharacterBoy): dark brown quiff, blue school shirt, navy party suit."""

import sys

import boys
import rig

PALETTE = {
    "skin": "#f6cfa9", "lips": "#b5545c", "brows": "#3a2216", "lashes": "#2e1c14",
    "hair": "#5a3520", "iris": "#3f7a4a",
    "shirt": "#a9d4f5", "tie": "#c7313f", "trousers": "#5d6470", "belt": "#3b2a22", "shoes": "#3a2a24",
    "jacket": "#28365e", "buttons": "#d8b04a", "party_trousers": "#232a40",
    "party_shirt": "#ffffff",
}


def build(out):
    boys.build({1: rig.boy(1), 2: rig.boy(2)}, PALETTE, out)


if __name__ == "__main__":
    build(sys.argv[1])
