#!/usr/bin/env python3
"""Dresses the figure and item templates: faces, hands, feet, the things that tell characters apart, the
cardboard box's flaps and print, the monsters' teeth and brows, each figure's rig (the
FigureRig component the renderer's poser reads), and for every collect item a spinning holder
and a glow that make it read from across the room.

    python3 tools/figures/dress.py            # rewrite the templates in assets/Resources
    python3 tools/figures/dress.py --check    # exit 1 when a template is not dressed as it would be

Run it again after changing a template's body: it first takes off what it put on (parts named in
ADDED), so dressing twice gives the same file.
"""

import argparse
import glob
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))

CUBE, SPHERE, CAPSULE, CYLINDER, BEAD = 0, 1, 2, 3, 6
# Engine FigureAction and FigureFace.
STAND, FALL_OVER, LIE_STILL, GET_UP, REACH, DANCE, CHEER, SOB, RUN_IN_PLACE, WALK_IN_PLACE = range(10)
CALM, HAPPY, SAD, SURPRISED = range(4)

# Animator states of the game and what a figure does and shows in each (prefixes end in *).
STATES = [
    ("Die", FALL_OVER, SAD), ("Dead", LIE_STILL, SAD), ("Grounded", GET_UP, CALM), ("Attack", REACH, SURPRISED),
    ("Dance", DANCE, HAPPY), ("Happy", CHEER, HAPPY), ("Cry*", SOB, SAD), ("Run*", RUN_IN_PLACE, CALM),
    ("Walk*", WALK_IN_PLACE, CALM),
]

INK = [0.12, 0.1, 0.14, 1]
WHITE = [1, 1, 1, 1]
MOUTH = [0.55, 0.12, 0.18, 1]
BLUSH = [1, 0.55, 0.6, 1]
SHOE = [0.25, 0.22, 0.3, 1]
CARD = [0.78, 0.6, 0.38, 1]
TAPE = [0.9, 0.8, 0.55, 1]

MOUTHS = ["MouthCalm", "MouthHappy", "MouthSad", "MouthSurprised"]
ADDED = {"EyeL", "EyeR", "PupilL", "PupilR", "ShineL", "ShineR", "CheekL", "CheekR", "HandL", "HandR", "FootL",
         "FootR", "Nose", "CapCrown", "CapVisor", "Badge", "Glasses", "Moustache", "Bun", "Fringe", "HairL", "HairR",
         "Mask", "Curl", "BrowL", "BrowR", "Teeth", "FangL", "FangR", "FlapN", "FlapS", "FlapE", "FlapW", "TapeStrip",
         "Print", "PrintArrow", "Grin"} | set(MOUTHS)


def mesh(color, primitive):
    return {"type": "MeshRenderer", "Primitive": primitive, "Color": color}


def part(name, pos, size, color, primitive, parent_scale=(1, 1, 1), rotation=None, children=None):
    """A child placed in metres relative to a parent of `parent_scale` (its position and size are
    divided by the parent's scale). Capsules and cylinders are 2 high as meshes."""
    sx, sy, sz = parent_scale
    h = 2.0 if primitive in (CAPSULE, CYLINDER) else 1.0
    o = {"name": name, "position": [round(pos[0] / sx, 4), round(pos[1] / sy, 4), round(pos[2] / sz, 4)],
         "scale": [round(size[0] / sx, 4), round(size[1] / h / sy, 4), round(size[2] / sz, 4)],
         "components": [mesh(color, primitive)]}
    if rotation:
        o["rotation"] = rotation
    if children:
        o["children"] = children
    return o


def scale_of(o):
    return tuple(o.get("scale", [1, 1, 1]))


def strip(o):
    """Takes off what an earlier run put on."""
    o["children"] = [c for c in o.get("children", []) if c["name"] not in ADDED]
    for c in o["children"]:
        strip(c)
    if not o["children"]:
        del o["children"]


def child(o, name):
    for c in o.get("children", []):
        if c["name"] == name:
            return c
    return None


def find(o, name):
    if o["name"] == name:
        return o
    for c in o.get("children", []):
        r = find(c, name)
        if r:
            return r
    return None


def add(o, *parts):
    o.setdefault("children", []).extend(parts)


def face(head, kind, who):
    """Eyes (with pupils and a shine, blinking), cheeks and the mouths of every expression, in the
    head's own metres: a sphere head of diameter d has its surface d/2 from the centre."""
    s = scale_of(head)
    d = s[0]
    r = d / 2
    monster = kind == "monster"
    eye = 0.3 * d if monster else 0.22 * d
    ex, ey = 0.2 * d, 0.1 * d
    ez = r * 0.86
    pupil_col = [0.85, 0.1, 0.1, 1] if monster else INK
    for side, sx in (("L", -1), ("R", 1)):
        pupil = part("Pupil" + side, [0, 0, eye * 0.38], [eye * 0.5, eye * 0.6, eye * 0.3], pupil_col, BEAD,
                     (eye, eye * 1.15, eye * 0.7),
                     children=[part("Shine" + side, [eye * 0.12, eye * 0.14, eye * 0.14],
                                    [eye * 0.16, eye * 0.16, eye * 0.08], WHITE, BEAD,
                                    (eye * 0.5, eye * 0.6, eye * 0.3))])
        add(head, {"name": "Eye" + side, "position": [round(sx * ex / s[0], 4), round(ey / s[1], 4), round(ez / s[2], 4)],
                   "scale": [round(eye / s[0], 4), round(eye * 1.15 / s[1], 4), round(eye * 0.7 / s[2], 4)],
                   "components": [mesh(WHITE, BEAD)], "children": [pupil]})
    mz = r * 0.93
    my = -0.16 * d
    if monster:
        # A wide dark maw with teeth and fangs, under angry brows.
        add(head, part("MouthCalm", [0, my, mz], [0.42 * d, 0.1 * d, 0.08 * d], [0.25, 0.02, 0.05, 1], CUBE, s))
        add(head, part("MouthSurprised", [0, my, mz], [0.4 * d, 0.2 * d, 0.08 * d], [0.25, 0.02, 0.05, 1], BEAD, s))
        add(head, part("Teeth", [0, my + 0.035 * d, mz + 0.02 * d], [0.36 * d, 0.04 * d, 0.05 * d], WHITE, CUBE, s))
        for side, sx in (("L", -1), ("R", 1)):
            add(head, part("Fang" + side, [sx * 0.12 * d, my - 0.02 * d, mz + 0.025 * d], [0.06 * d, 0.1 * d, 0.04 * d],
                           WHITE, CUBE, s, rotation=[0, 0, 45]))
            add(head, part("Brow" + side, [sx * 0.2 * d, ey + eye * 0.75, ez + 0.02 * d], [0.26 * d, 0.06 * d, 0.06 * d],
                           INK, CUBE, s, rotation=[0, 0, sx * -22]))
        return
    # Calm: a small smile; happy: a wide open grin; sad: a frown; surprised: an "o".
    add(head, part("MouthCalm", [0, my, mz], [0.16 * d, 0.05 * d, 0.05 * d], MOUTH, BEAD, s))
    add(head, part("MouthHappy", [0, my - 0.01 * d, mz - 0.01 * d], [0.24 * d, 0.14 * d, 0.08 * d], MOUTH, BEAD, s))
    add(head, {"name": "MouthSad", "position": [0, round((my - 0.03 * d) / s[1], 4), round(mz / s[2], 4)],
               "children": [
                   part("Left", [-0.045 * d, 0, 0], [0.05 * d, 0.11 * d, 0.05 * d], MOUTH, BEAD, s, rotation=[0, 0, -60]),
                   part("Right", [0.045 * d, 0, 0], [0.05 * d, 0.11 * d, 0.05 * d], MOUTH, BEAD, s, rotation=[0, 0, 60])]})
    add(head, part("MouthSurprised", [0, my - 0.01 * d, mz], [0.1 * d, 0.12 * d, 0.06 * d], MOUTH, BEAD, s))
    for side, sx in (("L", -1), ("R", 1)):
        add(head, part("Cheek" + side, [sx * 0.3 * d, -0.06 * d, r * 0.78], [0.13 * d, 0.08 * d, 0.04 * d], BLUSH,
                       BEAD, s))
    accessories(head, who, s, d, r)


def accessories(head, who, s, d, r):
    """What tells the characters apart at a glance, besides their size and colours."""
    if who == "Clown":
        add(head, part("Nose", [0, -0.02 * d, r * 0.98], [0.2 * d, 0.2 * d, 0.2 * d], [0.95, 0.1, 0.1, 1], BEAD, s))
        for side, sx in (("L", -1), ("R", 1)):
            add(head, part("Hair" + side, [sx * 0.45 * d, 0.12 * d, -0.05 * d], [0.34 * d, 0.34 * d, 0.34 * d],
                           [1, 0.5, 0.05, 1], BEAD, s))
    elif who == "Police":
        add(head, part("CapCrown", [0, 0.4 * d, 0], [0.98 * d, 0.22 * d, 0.98 * d], [0.1, 0.2, 0.5, 1], CYLINDER, s))
        add(head, part("CapVisor", [0, 0.32 * d, 0.42 * d], [0.6 * d, 0.04 * d, 0.3 * d], [0.06, 0.1, 0.25, 1], CUBE, s))
        add(head, part("Badge", [0, 0.42 * d, 0.5 * d], [0.14 * d, 0.14 * d, 0.04 * d], [1, 0.82, 0.2, 1], BEAD, s))
    elif who == "Dad":
        add(head, part("Glasses", [0, 0.1 * d, r * 0.97], [0.64 * d, 0.05 * d, 0.04 * d], INK, CUBE, s))
        add(head, part("Fringe", [0, 0.36 * d, 0.05 * d], [0.9 * d, 0.3 * d, 0.85 * d], [0.35, 0.22, 0.12, 1], SPHERE, s))
    elif who == "Mom":
        add(head, part("Bun", [0, 0.42 * d, -0.2 * d], [0.4 * d, 0.4 * d, 0.4 * d], [0.55, 0.25, 0.1, 1], BEAD, s))
        add(head, part("Fringe", [0, 0.3 * d, -0.02 * d], [1.02 * d, 0.5 * d, 0.98 * d], [0.55, 0.25, 0.1, 1], SPHERE, s))
    elif who == "Uncle":
        add(head, part("Moustache", [0, -0.07 * d, r * 0.96], [0.34 * d, 0.08 * d, 0.08 * d], [0.3, 0.18, 0.1, 1],
                       BEAD, s))
    elif who == "Thief":
        add(head, part("Mask", [0, 0.1 * d, 0], [1.03 * d, 0.2 * d, 1.03 * d], [0.1, 0.1, 0.12, 1], CYLINDER, s))
    elif who == "Baby":
        add(head, part("Curl", [0, 0.52 * d, 0.05 * d], [0.12 * d, 0.16 * d, 0.12 * d], [0.65, 0.42, 0.2, 1], BEAD, s))


def hands_and_feet(body, skin):
    for side in ("L", "R"):
        arm = find(body, "Arm" + side)
        if arm and arm["components"][0].get("Primitive") in (BEAD, CUBE):
            s = scale_of(arm)
            size = max(s[0], s[2]) * 1.05
            add(arm, part("Hand" + side, [0, -s[1] * (1.0 if arm["components"][0]["Primitive"] == BEAD else 0.5), 0],
                          [size, size, size], skin, BEAD, s))
        leg = find(body, "Leg" + side)
        if leg and leg["components"][0].get("Primitive") in (BEAD, CYLINDER):
            s = scale_of(leg)
            w = max(s[0], s[2])
            add(leg, part("Foot" + side, [0, -s[1] + 0.04, 0.06], [w * 1.1, 0.09, w * 1.6], SHOE, BEAD, s))


def box_dressing(box):
    """Flaps folded out at the top, a strip of tape and a printed arrow: a cardboard box."""
    s = scale_of(box)
    w, h, d = s
    flap = 0.3
    for name, pos, size, rot in (("FlapN", [0, h / 2 + 0.06, d / 2 + 0.08], [w * 0.96, 0.03, flap], [35, 0, 0]),
                                 ("FlapS", [0, h / 2 + 0.06, -d / 2 - 0.08], [w * 0.96, 0.03, flap], [-35, 0, 0]),
                                 ("FlapE", [w / 2 + 0.08, h / 2 + 0.06, 0], [flap, 0.03, d * 0.96], [0, 0, -35]),
                                 ("FlapW", [-w / 2 - 0.08, h / 2 + 0.06, 0], [flap, 0.03, d * 0.96], [0, 0, 35])):
        add(box, part(name, pos, size, CARD, CUBE, s, rotation=rot))
    add(box, part("TapeStrip", [0, 0, d / 2 + 0.005], [0.16, h * 1.0, 0.02], TAPE, CUBE, s))
    add(box, part("Print", [0, -0.12 * h, -d / 2 - 0.006], [w * 0.5, h * 0.28, 0.02], [0.35, 0.22, 0.12, 1], CUBE, s))
    add(box, part("PrintArrow", [0, 0.2 * h, -d / 2 - 0.006], [w * 0.22, w * 0.22, 0.02], [0.35, 0.22, 0.12, 1], CUBE, s,
                  rotation=[0, 0, 45]))


def colour_of(o):
    for c in o.get("components", []):
        if c["type"] == "MeshRenderer":
            return c["Color"]
    return [1, 0.85, 0.7, 1]


def who_of(name):
    for who in ("Baby", "Clown", "Dad", "Mom", "Uncle", "Police", "Thief", "Grimace"):
        if who in name:
            return who
    return ""


def rig(animator, has_box):
    params = [p["Name"] for p in animator.get("Parameters", [])]
    names = [s["Name"] for layer in animator.get("Layers", []) for s in layer.get("States", [])]
    states = []
    for state, action, face_kind in STATES:
        prefix = state.endswith("*")
        base = state.rstrip("*")
        if any((n.startswith(base) if prefix else n == base) for n in names):
            states.append({"State": base, "Prefix": prefix, "Action": action, "Face": face_kind})
    r = {"type": "FigureRig", "States": states, "Eyes": ["EyeL", "EyeR"],
         "Mouths": [{"Face": i, "Child": m} for i, m in enumerate(MOUTHS)]}
    if has_box:
        r["Disguise"] = "CardBoard"
    if "OnGround" in params:
        r["GroundedParameter"] = "OnGround"
    return r


def dress_figure(o, name, kind):
    animator = next(c for c in o["components"] if c["type"] == "Animator")
    strip(o)
    o["components"] = [c for c in o["components"] if c["type"] != "FigureRig"]
    head = find(o, "Head")
    if head is None and kind == "monster":
        head = find(o, "Body")  # a monster that is all body wears its face on it
    if head is not None:
        face(head, kind, who_of(name))
    body = child(o, "Body") or o
    hands_and_feet(body, colour_of(head) if head else [1, 0.85, 0.7, 1])
    board = child(o, "CardBoard")
    if board:
        boxes = [c for c in board.get("children", []) if c["name"].startswith("Box_")] or [board]
        for b in boxes:
            box_dressing(b)
    # The rig names only the eyes and mouths the figure now has.
    names = set()

    def gather(n):
        names.add(n["name"])
        for c in n.get("children", []):
            gather(c)

    gather(o)
    r = rig(animator, board is not None)
    r["Eyes"] = [e for e in r["Eyes"] if e in names]
    r["Mouths"] = [m for m in r["Mouths"] if m["Child"] in names]
    o["components"].insert(o["components"].index(animator) + 1, r)


def dress_file(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    data = json.loads(text)
    # Keep the file's own indentation, so a dressing changes only what it changes.
    second = text.split("\n", 2)[1] if "\n" in text else ""
    indent = len(second) - len(second.lstrip(" ")) or 1
    kind = "monster" if os.sep + "Monsters" + os.sep in path and "BabyAnimation" not in path else "figure"
    if "Grimae" in path:
        kind = "figure"

    def visit(o):
        if any(c["type"] == "Animator" for c in o.get("components", [])):
            parent_name = o["name"]
            dress_figure(o, parent_name if parent_name != "Figure" else current_slot[0], kind)
            return
        if o["name"].startswith("Slot_"):
            current_slot[0] = o["name"]
        for c in o.get("children", []):
            visit(c)

    current_slot = [""]
    for o in data["objects"]:
        visit(o)
    return json.dumps(data, indent=indent, ensure_ascii=False) + "\n"


def dress_item(o):
    """The item's model goes into a holder that spins; a soft glow and a bright ring on the floor
    in the item's own colour mark it."""
    spin = child(o, "Spin")
    kids = [c for c in o.get("children", []) if c["name"] not in ("Spin", "Glow", "GlowRing")]
    if spin:
        kids = spin.get("children", []) + kids
    colour = colour_of(kids[0]) if kids else [1, 0.9, 0.3, 1]
    if isinstance(colour, str):
        colour = [int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5)] + [1]
    light = [round(0.45 + 0.55 * c, 3) for c in colour[:3]]
    o["children"] = [
        {"name": "Spin", "components": [{"type": "Rotator", "speed": 90}], "children": kids},
        {"name": "Glow", "position": [0, 0.5, 0], "scale": [1.05, 1.05, 1.05], "components": [
            {"type": "MeshRenderer", "Primitive": BEAD, "Color": light + [1], "Transparent": True, "Alpha": 0.22}]},
        {"name": "GlowRing", "position": [0, 0.02, 0], "scale": [1.1, 0.01, 1.1], "components": [
            {"type": "MeshRenderer", "Primitive": CYLINDER, "Color": light + [1], "Transparent": True, "Alpha": 0.5}]},
    ]


def dress_item_file(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    data = json.loads(text)
    second = text.split("\n", 2)[1] if "\n" in text else ""
    indent = len(second) - len(second.lstrip(" ")) or 1
    for o in data["objects"]:
        dress_item(o)
    return json.dumps(data, indent=indent, ensure_ascii=False) + "\n"


def templates():
    out = []
    for path in sorted(glob.glob(os.path.join(ASSETS, "Resources", "*", "*.json"))):
        with open(path, encoding="utf-8") as f:
            if '"type": "Animator"' in f.read():
                out.append(path)
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="fail when a template is not dressed")
    args = parser.parse_args()
    stale = []
    jobs = [(p, dress_file) for p in templates()]
    jobs += [(p, dress_item_file) for p in sorted(glob.glob(os.path.join(ASSETS, "Resources", "Items", "*.json")))]
    for path, dress in jobs:
        text = dress(path)
        with open(path, encoding="utf-8") as f:
            now = f.read()
        if text == now:
            continue
        if args.check:
            stale.append(os.path.relpath(path))
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            print("dressed", os.path.relpath(path))
    for p in stale:
        print("not dressed:", p)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
