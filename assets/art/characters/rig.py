"""Where every puppet part sits, and how big its image is.

Positions and anchors are the game's own numbers (a child at a position in its
parent's image, origin lower left, y up; anchors as fractions of the child's
size). The sizes are ours: they are chosen so that the joints meet, the feet
reach the foot point that the dress anchor implies, and the heads sit on their
necks. SIZES.md is written from these tables (sizes_doc.py).
"""

from dataclasses import dataclass, field


@dataclass
class Part:
    image: str
    parent: str        # key of the parent part; "" for the dress (root of the body)
    pos: tuple         # in the parent's image, at scale 1
    anchor: tuple
    size: tuple        # (w, h) pixels
    z: int = 0
    why: str = ""      # what fixes the size (for SIZES.md)
    drawn: tuple = None  # a hand drawn as in an image of this size about the same wrist (the rest is empty)


@dataclass
class Head:
    number: int
    face: Part
    eye_white: Part
    eye_ball: Part
    hair: Part
    overlay: Part           # every expression image of the head has this size and place
    expressions: dict = field(default_factory=dict)   # expression -> file name
    tilt: float = 0.0       # degrees the drawing is turned clockwise in its image
    glance: tuple = (-3, 0)


@dataclass
class Rig:
    character: str
    outfit: int
    parts: dict             # key -> Part, in creation order
    heads: list

    def foot_point(self):
        d = self.parts["dress"]
        return (d.size[0] * d.anchor[0], d.size[1] * d.anchor[1])

    def origin(self, key):
        """Lower-left corner of a part in dress coordinates, at rest."""
        part = self.parts[key]
        if not part.parent:
            return (0.0, 0.0)
        px, py = self.origin(part.parent)
        return (px + part.pos[0] - part.anchor[0] * part.size[0],
                py + part.pos[1] - part.anchor[1] * part.size[1])

    def joint(self, key):
        """The point a part turns about (its anchor), in dress coordinates."""
        part = self.parts[key]
        ox, oy = self.origin(key)
        return (ox + part.anchor[0] * part.size[0], oy + part.anchor[1] * part.size[1])


def P(image, parent, pos, anchor, size, z=0, why=""):
    return Part(image, parent, pos, anchor, size, z, why)


SOLE_ABOVE_FOOT = 26   # the soles stand on the middle of the shadow, which is 30 up

# ------------------------------------------------------------------ girls

GIRL_ARM_WHY = ("shoulder to elbow", "elbow to wrist", "the hand",
                "elbow out to the side", "forearm back towards the hip", "the hand")


def girl_arms(parts, p, shoulderL, shoulderR, joints, sizes):
    elbowL, wristL, elbowR, wristR = joints
    table = [("handL0", "HandL_1", "dress", shoulderL, (0.79, 0.92), -1),
            ("handL1", "HandL_2", "handL0", elbowL, (0.57, 0.88), 0),
            ("handL2", "HandL_3", "handL1", wristL, (0.33, 0.93), 0),
            ("handR0", "HandR_1", "dress", shoulderR, (0.11, 0.85), -1),
            ("handR1", "HandR_2", "handR0", elbowR, (0.62, 0.85), 0),
            ("handR2", "HandR_3", "handR1", wristR, (0.82, 0.71), 0)]
    for (key, name, parent, pos, anchor, z), size, why in zip(table, sizes, GIRL_ARM_WHY):
        parts[key] = P(f"{p}{name}.png", parent, pos, anchor, size, z, why)


def girl_legs(parts, p, hipL, hipR, joints, sizes):
    kneeL, ankleL, kneeR, ankleR = joints
    table = [("legL0", "LegL_1", "dress", hipL, (0.59, 0.96), -3, "knee at y -400 of the dress"),
            ("legL1", "LegL_2", "legL0", kneeL, (0.64, 0.94), 0, "ankle 73 above the sole"),
            ("legL2", "LegL_3", "legL1", ankleL, (0.71, 0.91), 0, "sole 26 above the foot point"),
            ("legR0", "LegR_1", "dress", hipR, (0.4, 0.96), -3, "knee at y -400 of the dress"),
            ("legR1", "LegR_2", "legR0", kneeR, (0.58, 0.94), 0, "ankle 73 above the sole"),
            ("legR2", "LegR_3", "legR1", ankleR, (0.47, 0.91), 0, "sole 26 above the foot point")]
    for (key, name, parent, pos, anchor, z, why), size in zip(table, sizes):
        parts[key] = P(f"{p}{name}.png", parent, pos, anchor, size, z, why)


HAIR_BELOW_CHIN = 14


def girl_heads(p, faces, eyes, sizes, sad_angry):
    names = ["Normal_1", "Normal_2", "Thinking", "Happy"] + (["Sad", "Anger"] if sad_angry else [])
    heads = []
    for n, (face, (white, ball, hair), (ws, bs, hs)) in enumerate(zip(faces, eyes, sizes), 1):
        w, h = face.size
        # the hair image is centred on its position: tall enough to reach below the chin
        hs = (hs[0], round(2 * (hair[1] + HAIR_BELOW_CHIN)))
        heads.append(Head(
            number=n, face=face,
            eye_white=P(f"{p}{n}_EyeWhite.png", "face", white, (0.5, 0.5), ws, -1, "covers both eye holes"),
            eye_ball=P(f"{p}{n}_EyeBall.png", "face", ball, (0.5, 0.5), bs, -1,
                       "both irises, room to look 3 px each way"),
            hair=P(f"{p}{n}_Hair.png", "face", hair, (0.5, 0.5), hs, 0, "fringe and locks in front of the face, down past the chin"),
            overlay=P(f"{p}{n}_Normal_1.png", "face", (w / 2, h / 2), (0.5, 0.5), (w, h), 0,
                      "the head's size, centred on it"),
            expressions={e: f"{p}{n}_{e}.png" for e in names}))
    return heads


# The girls' left hands carry the gift: (23, 139.8) in this image is the gift's centre. The
# wrist (0.33, 0.93 of the size) then lies 45 past the centre along the forearm, 8 above it.
GIFT_HAND = (68, 106)
GIFT_HAND_WHY = ("the hand, drawn about the wrist as in 40 x 58; the larger image moves the wrist so that the "
                 "level-4 gift at (23, 139.8), turned upright on the bent arm, hangs in the hand: its palm "
                 "behind the box's far side, the fingertips round it")


def gift_hand(parts):
    hand = parts["handL2"]
    hand.drawn = (40, 58)
    hand.why = GIFT_HAND_WHY


def girl1(outfit):
    p = "Girl1_"
    parts = {}
    if outfit == 1:
        parts["dress"] = P(p + "Dress.png", "", (0, 0), (0.5, -2.04), (314, 450), 0,
                           "neck (461) just above its top; 2.04 x 450 from its bottom to the feet")
        parts["back"] = P(p + "Dress1.png", "dress", (157, 225), (0.5, 0.5), (314, 800), -2,
                          "the skirt over the thighs, reaching 175 below the dress; centred on it")
        arms_at = ((54, 374), (276, 352))
        heads = ((154.33, 460.98), (174.33, 453.79))
    else:
        parts["dress"] = P(p + "PartyDressUp.png", "", (0, 0), (0.5, -2.04), (350, 445), 0,
                           "neck (430.77) just below its top; 2.04 x 445 to the feet")
        parts["back"] = P(p + "PartyDressUp1.png", "dress", (175, 222.5), (0.5, 0.5), (350, 445), -2,
                          "sash and long hair behind the bodice, the dress's box")
        arms_at = ((71.17, 346.39), (282.83, 325.99))
        heads = ((167.83, 430.77), (179.5, 428.93))
    girl_arms(parts, p, *arms_at, ((20.72, 34.48), (17.6, 18.92), (99.41, 15.3), (17.22, 9.5)),
              ((64, 209), (56, 192), GIFT_HAND, (116, 176), (100, 179), (46, 48)))
    gift_hand(parts)
    if outfit == 1:
        girl_legs(parts, p, (103, 18), (212, 17),
                  ((45.43, 47.12), (34.04, -1), (56.4, 39.72), (24.54, 16.2)),
                  ((90, 485), (76, 444), (76, 80), (80, 476), (64, 463), (66, 80)))
    else:
        parts["skirt"] = P(p + "PartyDress.png", "dress", (177.83, 37.13), (0.5, 1.0), (470, 931), -3,
                           "from the waist (37.13) down to the soles")
    faces = (P(p + "1_Face.png", "dress", heads[0], (0.5, 0.1), (226, 250), 0, "neck pivot 25 above its bottom"),
             P(p + "2_Face.png", "dress", heads[1], (0.63, 0.12), (214, 250), 0, "turned left: eyes 52 left of the neck"))
    eyes = (((109.84, 122.81), (109.84, 125), (106.5, 167.74)),
            ((82.44, 122.98), (80.45, 124.04), (115.45, 171.17)))
    sizes = (((140, 66), (124, 48), (340, 0)), ((124, 66), (112, 48), (340, 0)))
    return Rig("Girl1", outfit, parts, girl_heads(p, faces, eyes, sizes, True))




def girl2(outfit):
    p = "Girl2_"
    parts = {}
    if outfit == 1:
        parts["dress"] = P(p + "Dress.png", "", (0, 0), (0.5, -1.7), (320, 508), 0,
                           "neck (519.64) just above its top; 1.7 x 508 to the feet")
        parts["back"] = P(p + "Dress1.png", "dress", (160, 254), (0.5, 0.5), (320, 800), -2,
                          "the skirt over the thighs, reaching 146 below the dress; centred on it")
        arms_at = ((56.5, 442), (268.5, 419))
        heads = ((157.5, 519.64), (174.5, 516.93))
    else:
        parts["dress"] = P(p + "PartyDressUp.png", "", (0, 0), (0.5, -1.7), (390, 460), 0,
                           "neck (443.73) just below its top; 1.7 x 460 to the feet")
        parts["back"] = P(p + "PartyDressUp1.png", "dress", (195, 230), (0.5, 0.5), (390, 460), -2,
                          "sash behind the bodice, the dress's box")
        arms_at = ((99.5, 359.18), (310.5, 344))
        heads = ((198.5, 443.73), (220.5, 445.67))
    girl_arms(parts, p, *arms_at, ((14.77, 23.66), (24.31, 34.08), (96.07, 11.6), (49.82, 14.35)),
              ((60, 200), (56, 209), GIFT_HAND, (110, 181), (110, 192), (46, 48)))
    gift_hand(parts)
    if outfit == 1:
        girl_legs(parts, p, (96.5, 77), (206.5, 83),
                  ((43.48, 83.92), (34.64, 2.86), (55, 22.08), (24.64, 12.36)),
                  ((84, 574), (76, 402), (76, 80), (90, 516), (64, 412), (66, 80)))
    else:
        parts["skirt"] = P(p + "PartyDress.png", "dress", (173.5, 82), (0.5, 1.0), (480, 838), -3,
                           "from the waist (82) down to the soles")
    faces = (P(p + "1_Face.png", "dress", heads[0], (0.5, 0.1), (206, 246), 0, "neck pivot 25 above its bottom"),
             P(p + "2_Face.png", "dress", heads[1], (0.63, 0.12), (214, 246), 0, "turned left: eyes 53 left of the neck"))
    eyes = (((102.44, 121.65), (102.06, 124.31), (111.37, 164.59)),
            ((82.14, 123.22), (76.79, 121.56), (125.3, 161.85)))
    sizes = (((140, 66), (124, 48), (340, 0)), ((124, 66), (112, 48), (340, 0)))
    return Rig("Girl2", outfit, parts, girl_heads(p, faces, eyes, sizes, True))


def girl3(outfit=2):
    p = "Girl3_"
    parts = {
        "dress": P(p + "PartyDressUp.png", "", (0, 0), (0.5, -2.04), (270, 412), 0,
                   "neck (399.5) just below its top; 2.04 x 412 to the feet"),
        "back": P(p + "PartyDressUp1.png", "dress", (135, 206), (0.5, 0.5), (270, 412), -2,
                  "sash behind the bodice, the dress's box"),
    }
    girl_arms(parts, p, (31, 321), (244, 298), ((19.19, 22.24), (21.02, 22.8), (83.3, 12.45), (64.74, 13.65)),
              ((56, 176), (54, 174), (36, 52), (96, 162), (100, 169), (42, 44)))
    parts["skirt"] = P(p + "PartyDress.png", "dress", (131, 53), (0.5, 1.0), (400, 880), -3,
                       "from the waist (53) down to the soles")
    faces = (P(p + "1_Face.png", "dress", (135, 399.5), (0.5, 0.1), (206, 240), 0, "neck pivot 24 above its bottom"),
             P(p + "2_Face.png", "dress", (154, 403), (0.63, 0.12), (214, 240), 0, "turned left: eyes 50 left of the neck"))
    eyes = (((103, 122.8), (102, 122.8), (105, 129.8)),
            ((84.45, 121.6), (81.45, 121.6), (99.45, 138.6)))
    sizes = (((140, 66), (124, 48), (340, 0)), ((124, 66), (112, 48), (340, 0)))
    return Rig("Girl3", 2, parts, girl_heads(p, faces, eyes, sizes, False))


# -------------------------------------------------------------------- boy

BOY_OVERLAY = (120, 164)   # centred on the mouth, reaching over the eyes and their lashes (closed when happy)


def boy(outfit):
    p = f"Boy_{outfit}_"
    o1 = outfit == 1
    col = 0 if o1 else 1

    def pick(a, b):
        return a if o1 else b

    parts = {
        "dress": P(p + "Dress.png", "", (0, 0), pick((0.5, -1.2), (0.5, -1.13)), pick((214, 355), (208, 372)), 0,
                   pick("neck (362.03) just above its top; 1.2 x 355 to the feet",
                        "neck (385.3) just above its top; 1.13 x 372 to the feet")),
    }
    rows = [
        ("legR0", "Leg_R_1", "dress", ((157.5, 27), (140, 7.23)), ((0.51, 0.94), (0.52, 0.85)),
         ((100, 241), (56, 232)), -1, "knee at y -170 of the dress"),
        ("legR1", "Leg_R_2", "legR0", ((66.45, 29.26), (29.04, 20.18)), ((0.46, 0.93), (0.52, 0.93)),
         ((80, 247), (70, 242)), 0, "shin and shoe; sole 26 above the foot point"),
        ("handR0", "Hand_R_1", "dress", ((198.5, 278), (193, 264.39)), ((0.39, 0.88), (0.45, 0.66)),
         ((70, 158), (60, 210)), -1, "shoulder to elbow about 120"),
        ("handR1", "Hand_R_2", "handR0", ((35.01, 18.68), (23.93, 18.5)), ((0.46, 0.91), (0.37, 0.88)),
         ((60, 154), (64, 160)), 0, "forearm and hand"),
        ("legL0", "Leg_L_1", "dress", ((83.5, 35), (67, 0.27)), ((0.5, 0.94), (0.53, 0.83)),
         ((74, 250), (63, 241)), -1, "knee at y -170 of the dress"),
        ("legL1", "Leg_L_2", "legL0", ((37, 28.94), (33.43, 29.96)), ((0.37, 0.94), (0.66, 0.95)),
         ((80, 245), (80, 236)), 0, "shin and shoe; sole 26 above the foot point"),
        ("handL0", "Hand_L_1", "dress", ((12.5, 278), (12, 296.56)), ((0.88, 0.78), (0.76, 0.71)),
         ((64, 192), (60, 216)), 0, "shoulder to elbow 124; the shoulder cap lies left of the pivot"),
        ("handL1", "Hand_L_2", "handL0", ((26.72, 29.76), (28.96, 33.63)), ((0.16, 0.92), (0.4, 0.93)),
         ((125, 150), (60, 156)), 0, "forearm and hand; on the main screen it carries the third girl"),
    ]
    for key, name, parent, pos, anchor, size, z, why in rows:
        parts[key] = P(p + name + ".png", parent, pos[col], anchor[col], size[col], z, why)
    head_pos = pick(((100.5, 362.03), (99.5, 370.29)), ((105, 385.3), (105, 388.44)))
    heads = [
        Head(1, P("Boy_1_Face.png", "dress", head_pos[0], (0.41, 0.11), (140, 160), 0,
                  "drawn turned 10 degrees clockwise: its nod (-10 to -9) stands it upright"),
             P("Boy_1_EyeWhite.png", "face", (57.33, 75.46), (0.5, 0.5), (80, 44), -1, "covers both eye holes"),
             P("Boy_1_EyeBall.png", "face", (57.33, 76.36), (0.5, 0.5), (76, 40), -1, "both irises"),
             P("Boy_1_Hair.png", "face", (76.33, 117.8), (0.5, 0.5), (180, 150), 0, "hair over the forehead, spikes up to 75 above it"),
             P("Boy_1_Thinking.png", "face", (50.33, 33.45), (0.5, 0.5), BOY_OVERLAY, 0,
               "mouth, cheeks and eyes; transparent elsewhere"),
             {"Thinking": "Boy_1_Thinking.png", "Normal": "Boy_1_Normal.png", "Happy": "Boy_1_Happy.png"},
             tilt=10.0, glance=(-3, 1)),
        Head(2, P("Boy_2_Face.png", "dress", head_pos[1], (0.48, 0.16), (150, 160), 0,
                  "turned right: eyes 11 right of the neck"),
             P("Boy_2_EyeWhite.png", "face", (82.81, 73.58), (0.5, 0.5), (80, 44), -1, "covers both eye holes"),
             P("Boy_2_EyeBall.png", "face", (84, 73.19), (0.5, 0.5), (76, 40), -1, "both irises"),
             P("Boy_2_Hair.png", "face", (71.62, 114.33), (0.5, 0.5), (180, 150), 0, "hair over the forehead, spikes up to 75 above it"),
             P("Boy_2_Thinking.png", "face", (82.11, 30.03), (0.5, 0.5), BOY_OVERLAY, 0,
               "mouth, cheeks and eyes; transparent elsewhere"),
             {"Thinking": "Boy_2_Thinking.png", "Normal": "Boy_2_Normal.png", "Happy": "Boy_2_Happy.png"},
             tilt=0.0, glance=(-3, 0)),
    ]
    return Rig("Boy", outfit, parts, heads)


CHARACTERS = {"Girl1": girl1, "Girl2": girl2, "Girl3": girl3, "Boy": boy}
