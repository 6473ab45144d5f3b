"""A whole puppet as one SVG group, put together from the drawings of its parts and stacked
the way the game stacks them: pictures of the cast made elsewhere (the level cards) are
drawn from the same sources as the puppets.

    figure("Girl1", outfit=1, head=1, expression="Happy")

returns SVG markup in figure coordinates: x to the right, y down, the feet at (0, 0), one unit a
pixel of the puppet's images. Place it with a transform (the puppets stand 900 to 1600 tall).
"""

import importlib
import os
import re
import tempfile

import rig

GENERATORS = {"Girl1": "gen_girl1", "Girl2": "gen_girl2", "Girl3": "gen_girl3", "Boy": "gen_boy"}
RIGS = {"Girl1": rig.girl1, "Girl2": rig.girl2, "Girl3": rig.girl3, "Boy": rig.boy}

_drawn = {}


def _drawings(character):
    """The character's part drawings, by image name (built once)."""
    if character not in _drawn:
        with tempfile.TemporaryDirectory() as out:
            importlib.import_module(GENERATORS[character]).build(out)
            _drawn[character] = {name[:-4] + ".png": open(os.path.join(out, name), encoding="utf-8").read()
                                 for name in os.listdir(out) if name.endswith(".svg")}
    return _drawn[character]


_count = [0]


def _nested(svg, x, y):
    """One part's drawing as a nested svg with its top left at (x, y); its ids made unique."""
    _count[0] += 1
    tag = f"f{_count[0]}_"
    svg = re.sub(r'id="([^"]+)"', lambda m: f'id="{tag}{m.group(1)}"', svg)
    svg = re.sub(r'url\(#([^)]+)\)', lambda m: f'url(#{tag}{m.group(1)})', svg)
    return svg.replace("<svg ", f'<svg x="{x:.2f}" y="{y:.2f}" ', 1)


def _chain(r, first):
    keys = [first]
    while True:
        child = next((k for k, p in r.parts.items() if p.parent == keys[-1]), None)
        if child is None:
            return keys
        keys.append(child)


def figure(character, outfit=1, head=1, expression=None, shadow=True):
    r = RIGS[character](outfit) if character != "Girl3" else rig.girl3()
    drawn = _drawings(character)
    h = next(x for x in r.heads if x.number == head)
    r.parts["face"] = h.face
    foot_x, foot_y = r.foot_point()

    def place(key_or_part, origin=None):
        part = r.parts[key_or_part] if isinstance(key_or_part, str) else key_or_part
        ox, oy = origin if origin else r.origin(key_or_part)
        w, hh = part.size
        # figure y is down, with the feet at 0
        return _nested(drawn[part.image], ox - foot_x, -(oy + hh - foot_y))

    items = []
    if shadow:
        items.append(f'<ellipse cx="0" cy="-26" rx="150" ry="24" fill="#000" opacity="0.16"/>')
    if character == "Boy":
        behind = _chain(r, "legR0") + _chain(r, "handR0") + _chain(r, "legL0")
        front = _chain(r, "handL0")
    else:
        legs = _chain(r, "legL0") + _chain(r, "legR0") if "legL0" in r.parts else ["skirt"]
        behind = legs + ["back"] + _chain(r, "handL0") + _chain(r, "handR0")
        front = []
    items += [place(k) for k in behind]
    items.append(place("dress"))
    items += [place(k) for k in front]
    # the head: eye white and eyeball behind the face, the overlay and the hair in front
    fx, fy = r.origin("face")

    def child(part):
        return place(part, (fx + part.pos[0] - part.anchor[0] * part.size[0],
                            fy + part.pos[1] - part.anchor[1] * part.size[1]))
    overlay = None
    if expression:
        overlay = h.overlay.__class__(**{**h.overlay.__dict__, "image": h.expressions[expression]})
    elif character != "Boy":
        overlay = h.overlay
    head_items = [child(h.eye_white), child(h.eye_ball), place("face")]
    tail = [child(h.hair)] + ([child(overlay)] if overlay else [])
    if character != "Boy":
        tail.reverse()
    head_items += tail
    jx, jy = r.joint("face")
    if h.tilt:
        # a head drawn turned stands upright by its nod
        items.append(f'<g transform="rotate({-h.tilt:.2f} {jx - foot_x:.2f} {-(jy - foot_y):.2f})">'
                     + "".join(head_items) + "</g>")
    else:
        items += head_items
    return "<g>" + "".join(items) + "</g>"
