"""Puts built puppet parts together the way the game does, for checking by eye.

    python3 preview.py ASSET_DIR SVG2PNG OUT.png [scene]

Scenes: puppets (every puppet and outfit, both heads), faces (every expression),
main (the main screen's tableau), poses (the posed limbs of the levels).
The composition is an SVG placed in ASSET_DIR (librsvg loads images only from
beside the SVG) and rasterised with svg2png.
"""

import math
import os
import struct
import subprocess
import sys
import urllib.parse

import rig

CANVAS = (1024, 768)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


class Node:
    def __init__(self, image=None, pos=(0, 0), anchor=(0.5, 0.5), z=0, size=None, layer=False):
        self.image, self.pos, self.anchor, self.z = image, pos, anchor, z
        self.size = size or (0, 0)
        self.rot, self.sx, self.sy, self.flip, self.visible = 0.0, 1.0, 1.0, False, True
        self.opacity = 1.0
        self.children = []
        self.layer = layer
        self.parent = None

    def add(self, child, z=None):
        if z is not None:
            child.z = z
        child.parent = self
        self.children.append(child)
        return child

    def matrix(self):
        """Local -> parent, as (a, b, c, d, e, f): x' = a x + c y + e, y' = b x + d y + f."""
        t = math.radians(self.rot)        # clockwise, y up
        ca, sa = math.cos(t), math.sin(t)
        a, b, c, d = ca * self.sx, -sa * self.sx, sa * self.sy, ca * self.sy
        if self.layer:
            ax, ay = CANVAS[0] / 2, CANVAS[1] / 2
            ox, oy = self.pos[0] + ax, self.pos[1] + ay
        else:
            ax, ay = self.anchor[0] * self.size[0], self.anchor[1] * self.size[1]
            ox, oy = self.pos
        return (a, b, c, d, ox - a * ax - c * ay, oy - b * ax - d * ay)


def mul(m, n):
    a, b, c, d, e, f = m
    a2, b2, c2, d2, e2, f2 = n
    return (a * a2 + c * b2, b * a2 + d * b2, a * c2 + c * d2, b * c2 + d * d2,
            a * e2 + c * f2 + e, b * e2 + d * f2 + f)


def sprite(assets, image, pos=(0, 0), anchor=(0.5, 0.5), z=0):
    return Node(image, pos, anchor, z, png_size(os.path.join(assets, image)))


def draw(node, world, out, opacity=1.0):
    if not node.visible:
        return
    m = mul(world, node.matrix())
    op = opacity * node.opacity
    order = sorted(enumerate(node.children), key=lambda ic: (ic[1].z, ic[0]))
    for _, child in order:
        if child.z < 0:
            draw(child, m, out, op)
    if node.image:
        w, h = node.size
        img = (1, 0, 0, -1, 0, h)
        if node.flip:
            img = mul(img, (-1, 0, 0, 1, w, 0))
        full = mul((1, 0, 0, -1, 0, CANVAS[1]), mul(m, img))
        href = urllib.parse.quote(node.image)
        out.append(f'<image width="{w}" height="{h}" href="{href}" opacity="{op:.3f}" '
                   f'transform="matrix({" ".join(f"{v:.4f}" for v in full)})"/>')
    for _, child in order:
        if child.z >= 0:
            draw(child, m, out, op)


# --------------------------------------------------------------- puppets

class Puppet:
    def __init__(self, assets, character, outfit, face_variant):
        self.rig = rig.CHARACTERS[character](outfit)
        self.layer = Node(layer=True, size=CANVAS)
        self.nodes = {}
        parts = self.rig.parts
        for key, part in parts.items():
            node = sprite(assets, part.image, part.pos, part.anchor, part.z)
            parent = self.nodes[part.parent] if part.parent else self.layer
            parent.add(node)
            self.nodes[key] = node
            if key.startswith("skirt"):
                self.nodes["skirtR"] = parent.add(sprite(assets, part.image, part.pos, part.anchor, part.z))
        dress = self.nodes["dress"]
        w, h = dress.size
        boy = character == "Boy"
        foot = (w / 2, h * dress.anchor[1])
        shadow = sprite(assets, "dropShadow.png", (foot[0] + (0 if boy else -80), foot[1] + 30), z=-10)
        shadow.sx = shadow.sy = 1.5 if boy else 3.0
        dress.add(shadow)
        self.heads = []
        for head in self.rig.heads:
            face = dress.add(sprite(assets, head.face.image, head.face.pos, head.face.anchor, 0))
            face.add(sprite(assets, head.eye_white.image, head.eye_white.pos, z=-1))
            face.add(sprite(assets, head.eye_ball.image, head.eye_ball.pos, z=-1))
            if boy:
                face.add(sprite(assets, head.hair.image, head.hair.pos))
                overlay = face.add(sprite(assets, head.overlay.image, head.overlay.pos))
                overlay.opacity = 0
            else:
                overlay = face.add(sprite(assets, head.overlay.image, (face.size[0] / 2, face.size[1] / 2)))
                face.add(sprite(assets, head.hair.image, head.hair.pos))
            face.rot = -9.5 if (boy and head.number == 1) else -0.5
            self.heads.append((face, overlay, head))
        self.show_head(1 if face_variant == 1 else 2)

    def show_head(self, n):
        for face, _, head in self.heads:
            face.visible = head.number == n

    def expression(self, kind):
        for _, overlay, head in self.heads:
            overlay.image = head.expressions[kind]
            overlay.opacity = 1

    def scale(self, sx, sy):
        self.nodes["dress"].sx, self.nodes["dress"].sy = sx, sy

    def __getitem__(self, key):
        return self.nodes[key]


def render(assets, svg2png, out_png, root, background="#dfe9f3", size=CANVAS, extra=""):
    items = []
    draw(root, (1, 0, 0, 1, 0, 0), items)
    w, h = size
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}">'
           f'<rect width="{w}" height="{h}" fill="{background}"/>{extra}' + "".join(items) + "</svg>")
    source = os.path.join(assets, ".preview.svg")
    with open(source, "w") as f:
        f.write(svg)
    subprocess.run([svg2png, source, out_png], check=True)
    os.remove(source)


def ground(y, colour="#8aa"):
    return f'<line x1="0" x2="{CANVAS[0]}" y1="{CANVAS[1] - y}" y2="{CANVAS[1] - y}" stroke="{colour}"/>'


# ---------------------------------------------------------------- scenes

def scene_puppets(assets):
    root = Node(layer=True, size=CANVAS)
    entries = [("Girl1", 1, 1), ("Girl1", 2, 2), ("Girl2", 1, 1), ("Girl2", 2, 2), ("Girl3", 2, 1), ("Girl3", 2, 2),
               ("Boy", 1, 1), ("Boy", 2, 2)]
    x = 70
    for character, outfit, variant in entries:
        p = Puppet(assets, character, outfit, variant)
        s = 0.28 if character != "Boy" else 0.45
        p.scale(s, s)
        p.layer.pos = (x, 60)
        root.add(p.layer)
        x += 125
    return root, ground(60)


def scene_main(assets):
    root = Node(layer=True, size=CANVAS)
    g2 = Puppet(assets, "Girl2", 2, 2)
    g2.scale(-0.3, 0.3)
    g2.layer.pos = (152, 201)
    g1 = Puppet(assets, "Girl1", 2, 2)
    g1.scale(-0.29, 0.29)
    g1.layer.pos = (296, 173)
    boy = Puppet(assets, "Boy", 2, 1)
    boy.scale(0.5, 0.5)
    boy.layer.pos = (915, 186)
    boy["handL0"].rot = 0
    boy["handL1"].rot = -80
    boy["handL1"].pos = (32.15, 27.35)
    hand4 = sprite(assets, "Girl3_HandL_4.png", (53.86, 121.82), z=1)
    hand4.sx = hand4.sy = 2.0
    hand4.rot = 70
    hand4.flip = True
    boy["handL1"].add(hand4)
    g3 = Puppet(assets, "Girl3", 2, 2)
    g3.scale(-0.56, 0.56)
    g3.layer.pos = (-611.27, -617.59)
    g3.layer.rot = 80
    g3["handL1"].rot = 90
    g3["handL1"].pos = (18.34, 25.84)
    g3["handL2"].visible = False
    boy["handL1"].add(g3.layer, z=-1)
    for p in (g2, g1, boy):
        root.add(p.layer, z=5)
    g1.expression("Sad")
    g2.expression("Anger")
    return root, ground(186)


def scene_faces(assets):
    root = Node(layer=True, size=CANVAS)
    x = 60
    y = 520
    for character in ("Girl1", "Girl2", "Girl3", "Boy"):
        kinds = ["Normal_1", "Normal_2", "Thinking", "Happy", "Sad", "Anger"]
        if character == "Girl3":
            kinds = kinds[:4]
        if character == "Boy":
            kinds = [None, "Normal", "Thinking", "Happy"]
        for variant in (1, 2):
            for k in kinds:
                p = Puppet(assets, character, 1 if character != "Girl3" else 2, variant)
                if k:
                    p.expression(k)
                s = 0.5 if character != "Boy" else 0.8
                p.scale(s, s)
                head = p.heads[variant - 1][0]
                head_h = p.rig.parts["dress"].size[1]
                p.layer.pos = (x, y - (head.pos[1] + p.rig.foot_point()[1] * -1) * s)
                root.add(p.layer)
                x += 100
                if x > 980:
                    x, y = 60, y - 140
        x, y = 60, y - 140
    return root, ""


def scene_poses(assets):
    root = Node(layer=True, size=CANVAS)
    # level 4: Olivia holds the gift out (handL[1] at 70), mirrored at 0.25
    g2 = Puppet(assets, "Girl2", 1, 2)
    g2.scale(-0.25, 0.25)
    g2.layer.pos = (120, 150)
    g2["handL1"].rot = 70
    root.add(g2.layer)
    # level 8: Olivia seated on the scooter, hands on the handlebar
    o = Puppet(assets, "Girl2", 2, 1)
    o.scale(-0.4, 0.4)
    o.layer.pos = (330, 100)
    for k in ("skirt", "skirtR"):
        o[k].sy = o[k].sx = 0.8
    o["handR2"].rot = -35
    o["handR1"].sx, o["handR1"].rot, o["handR1"].pos = -1, -30, (122.78, 16.52)
    o["handR2"].pos = (57.72, 12.15)
    o["handL1"].rot, o["handL1"].pos = 35, (3.27, 23.8)
    o["handL2"].rot, o["handL2"].pos = 35, (18.49, 26.38)
    root.add(o.layer)
    # level 8: Isabella seated behind her
    i = Puppet(assets, "Girl1", 2, 1)
    i.scale(-0.39, 0.39)
    i.layer.pos = (520, 100)
    i.layer.rot = -15
    for k in ("skirt", "skirtR"):
        i[k].sx = i[k].sy = 0.8
    root.add(i.layer)
    # level 9: the boy seated, mirrored
    b = Puppet(assets, "Boy", 2, 2)
    b.scale(-0.66, 0.66)
    b.layer.pos = (760, 60)
    b["legL0"].rot = b["legR0"].rot = -90
    b["legL1"].rot = b["legR1"].rot = 90
    root.add(b.layer)
    # level 9: Sophia seated
    s = Puppet(assets, "Girl3", 2, 2)
    s.scale(-0.34, 0.34)
    s.layer.pos = (940, 137)
    for k in ("skirt", "skirtR"):
        s[k].sx, s[k].sy = 0.7, 0.8
    root.add(s.layer)
    return root, ground(100)


SCENES = {"puppets": scene_puppets, "main": scene_main, "faces": scene_faces, "poses": scene_poses}

if __name__ == "__main__":
    assets, svg2png, out = sys.argv[1:4]
    name = sys.argv[4] if len(sys.argv) > 4 else "puppets"
    root, extra = SCENES[name](assets)
    render(assets, svg2png, out, root, extra=extra)
