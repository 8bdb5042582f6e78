"""Furniture built from several parts. Each builder returns the parts of one piece in its own
frame (metres, origin at the middle of its foot, width along x, depth along z), for
`Level.solid(..., parts=...)`: the box the piece collides as stays what the map says, and what
is seen fills it. `back` is the side (+1 or -1 along z, or along x for `along_x` pieces) that
faces the wall."""

from levelgen import BEAD, CAPSULE, CUBE, CYLINDER, SPHERE, part


def _lighter(c, k=0.25):
    return tuple(min(1.0, x + (1 - x) * k) for x in c[:3])


def _darker(c, k=0.25):
    return tuple(x * (1 - k) for x in c[:3])


WOOD_DARK = (0.45, 0.28, 0.16)
CUSHION = (1.0, 0.92, 0.8)
WHITE = (0.97, 0.97, 0.97)
LEAF = (0.3, 0.72, 0.3)
POT = (0.85, 0.45, 0.25)
GOODS = [(0.95, 0.3, 0.3), (0.3, 0.6, 0.95), (1.0, 0.8, 0.2), (0.4, 0.8, 0.4), (0.95, 0.55, 0.85), (1.0, 0.6, 0.2)]


def sofa(w, h, d, color, back=1):
    seat = 0.45 * h
    parts = [part("Seat", 0, seat / 2, 0, w, seat, d, color, shadow=True),
             part("Back", 0, h / 2 + 0.05, back * (d / 2 - 0.14), w, h + 0.1, 0.28, _darker(color, 0.1)),
             part("ArmL", -w / 2 + 0.11, seat + 0.15, 0, 0.22, 0.3, d, _darker(color, 0.1)),
             part("ArmR", w / 2 - 0.11, seat + 0.15, 0, 0.22, 0.3, d, _darker(color, 0.1))]
    n = max(1, int(round((w - 0.44) / 0.9)))
    cw = (w - 0.44) / n
    for i in range(n):
        x = -w / 2 + 0.22 + cw * (i + 0.5)
        parts.append(part(f"Cushion_{i}", x, seat + 0.07, -back * 0.08, cw - 0.06, 0.14, d - 0.4, _lighter(color)))
    return parts


def table(w, h, d, color, legs=None, top=0.08):
    legs = legs or _darker(color, 0.2)
    parts = [part("Top", 0, h - top / 2, 0, w, top, d, color, shadow=True)]
    for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        parts.append(part(f"Leg_{i}", sx * (w / 2 - 0.08), (h - top) / 2, sz * (d / 2 - 0.08), 0.09, h - top, 0.09, legs))
    return parts


def desk(w, h, d, color):
    return table(w, h, d, color) + [part("Drawer", w / 4, h - 0.2, 0, w / 2 - 0.1, 0.2, d - 0.1, _darker(color, 0.1))]


def bed(w, h, d, color, head=-1):
    """A bed along x; `head` is the end (-1 or +1 along x) with the headboard and the pillow."""
    return [part("Frame", 0, 0.18, 0, w, 0.36, d, WOOD_DARK, shadow=True),
            part("Mattress", 0, 0.44, 0, w - 0.1, 0.18, d - 0.08, WHITE),
            part("Blanket", -head * 0.2, 0.5, 0, w - 0.5, 0.1, d - 0.02, color),
            part("Pillow", head * (w / 2 - 0.35), 0.58, 0, 0.45, 0.16, d - 0.4, CUSHION),
            part("Headboard", head * (w / 2 - 0.05), 0.55, 0, 0.1, 1.1, d, WOOD_DARK)]


def shelf(w, h, d, color, rows=4, goods=GOODS, seed=0):
    """An open shelf unit with goods on every board (books, boxes, tins)."""
    parts = [part("Back", 0, h / 2, 0, w, h, 0.06, _darker(color, 0.15), shadow=True),
             part("SideL", -w / 2 + 0.04, h / 2, 0, 0.08, h, d, color),
             part("SideR", w / 2 - 0.04, h / 2, 0, 0.08, h, d, color)]
    gap = h / rows
    for r in range(rows + 1):
        y = min(r * gap, h - 0.03)
        parts.append(part(f"Board_{r}", 0, y + 0.03, 0, w, 0.06, d, color))
    k = seed
    for r in range(rows):
        x = -w / 2 + 0.12
        while x < w / 2 - 0.2:
            k += 1
            bw = 0.14 + 0.1 * ((k * 7) % 3)
            bh = gap * (0.45 + 0.1 * ((k * 5) % 4))
            if x + bw > w / 2 - 0.1:
                break
            parts.append(part(f"Goods_{r}_{k}", x + bw / 2, r * gap + 0.06 + bh / 2, 0, bw - 0.02, bh, d * 0.7,
                              goods[k % len(goods)]))
            x += bw + 0.03
    return parts


def cabinet(w, h, d, color, doors=2, front=-1, knob=(0.95, 0.85, 0.4)):
    """A cupboard, wardrobe or dresser: body, a lighter top and doors with knobs on the front."""
    parts = [part("Body", 0, h / 2, 0, w, h - 0.04, d, color, shadow=True),
             part("TopBoard", 0, h - 0.02, 0, w + 0.04, 0.04, d + 0.04, _lighter(color, 0.2))]
    dw = w / doors
    for i in range(doors):
        x = -w / 2 + dw * (i + 0.5)
        parts.append(part(f"Door_{i}", x, h / 2, front * (d / 2 + 0.01), dw - 0.06, h - 0.16, 0.02, _lighter(color, 0.1)))
        parts.append(part(f"Knob_{i}", x + (0.3 if i % 2 == 0 else -0.3) * dw, h / 2, front * (d / 2 + 0.04), 0.06, 0.06,
                          0.06, knob, BEAD))
    return parts


def plant(w, h, d, pot=POT, leaf=LEAF):
    return [part("Pot", 0, 0.2, 0, w * 0.7, 0.4, d * 0.7, pot, CYLINDER, shadow=True),
            part("Soil", 0, 0.41, 0, w * 0.6, 0.02, d * 0.6, (0.35, 0.22, 0.12), CYLINDER),
            part("Leaves_0", 0, h * 0.62, 0, w, h * 0.55, d, leaf, SPHERE),
            part("Leaves_1", w * 0.15, h * 0.85, -d * 0.1, w * 0.6, h * 0.35, d * 0.6, _lighter(leaf, 0.15), SPHERE)]


def counter(w, h, d, color, top=(0.95, 0.95, 0.95), front=-1):
    return cabinet(w, h - 0.05, d - 0.05, color, doors=max(1, int(w / 0.8)), front=front) + [
        part("Worktop", 0, h - 0.03, 0, w, 0.06, d, top)]


def fridge(w, h, d, color=WHITE, front=-1):
    return [part("Body", 0, h / 2, 0, w, h, d, color, shadow=True),
            part("Seam", 0, h * 0.66, front * (d / 2 + 0.005), w - 0.06, 0.03, 0.01, _darker(color, 0.3)),
            part("Handle_0", w * 0.35, h * 0.8, front * (d / 2 + 0.04), 0.05, 0.35, 0.05, (0.6, 0.6, 0.65)),
            part("Handle_1", w * 0.35, h * 0.45, front * (d / 2 + 0.04), 0.05, 0.45, 0.05, (0.6, 0.6, 0.65)),
            part("Magnet", -w * 0.2, h * 0.5, front * (d / 2 + 0.01), 0.16, 0.16, 0.02, (1, 0.4, 0.4))]


def stove(w, h, d, color=(0.92, 0.92, 0.94), front=-1):
    parts = [part("Body", 0, h / 2, 0, w, h, d, color, shadow=True),
             part("Oven", 0, h * 0.42, front * (d / 2 + 0.005), w - 0.2, h * 0.5, 0.01, (0.2, 0.2, 0.25))]
    for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        parts.append(part(f"Hob_{i}", sx * w / 4, h + 0.01, sz * d / 4, 0.3, 0.02, 0.3, (0.15, 0.15, 0.17), CYLINDER))
    return parts


def tv_stand(w, h, d, color, front=-1):
    return cabinet(w, h, d, color, doors=3, front=front) + [
        part("Tv", 0, h + 0.5, 0, w * 0.8, 0.9, 0.08, (0.12, 0.12, 0.14)),
        part("Screen", 0, h + 0.52, front * 0.045, w * 0.74, 0.78, 0.01, (0.35, 0.6, 0.95))]


def bathtub(w, h, d, color=WHITE):
    return [part("Tub", 0, h / 2, 0, w, h, d, color, shadow=True),
            part("Water", 0, h - 0.06, 0, w - 0.24, 0.02, d - 0.24, (0.55, 0.8, 1.0)),
            part("Duck", w * 0.2, h - 0.0, 0, 0.16, 0.14, 0.16, (1, 0.85, 0.1), BEAD)]


def barrel(w, h, d, color):
    return [part("Staves", 0, h / 2, 0, w, h, d, color, CYLINDER, shadow=True),
            part("Hoop_0", 0, h * 0.2, 0, w + 0.03, 0.06, d + 0.03, (0.35, 0.35, 0.38), CYLINDER),
            part("Hoop_1", 0, h * 0.8, 0, w + 0.03, 0.06, d + 0.03, (0.35, 0.35, 0.38), CYLINDER)]


def toybox(w, h, d, color):
    return [part("Box", 0, h / 2 - 0.05, 0, w, h - 0.1, d, color, shadow=True),
            part("Lid", 0, h - 0.05, 0, w + 0.06, 0.1, d + 0.06, (0.3, 0.6, 0.95)),
            part("Ball", -w * 0.25, h + 0.12, 0, 0.26, 0.26, 0.26, (0.95, 0.3, 0.3), BEAD),
            part("Star", w * 0.2, h * 0.45, -d / 2 - 0.01, 0.25, 0.25, 0.02, (1, 1, 1), CUBE)]


def crates(w, h, d, color):
    """A pallet with a stack of boxes on it."""
    parts = [part("Pallet", 0, 0.08, 0, w, 0.16, d, (0.75, 0.6, 0.4), shadow=True)]
    bw, bd = w / 2, d / 2
    for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        bh = (h - 0.16) * (0.55 if i % 3 == 0 else 1.0)
        parts.append(part(f"Box_{i}", sx * bw / 2, 0.16 + bh / 2, sz * bd / 2, bw - 0.05, bh, bd - 0.05,
                          _lighter(color, 0.1 * (i % 2))))
        parts.append(part(f"Tape_{i}", sx * bw / 2, 0.16 + bh + 0.005, sz * bd / 2, 0.08, 0.01, bd - 0.05,
                          (0.9, 0.82, 0.55)))
    return parts


def bench(w, h, d, color, legs=(0.3, 0.3, 0.32)):
    return [part("Seat", 0, h - 0.04, 0, w, 0.08, d, color, shadow=True),
            part("Slat", 0, h - 0.04, 0, w, 0.09, 0.04, _darker(color, 0.2)),
            part("LegL", -w / 2 + 0.15, (h - 0.08) / 2, 0, 0.08, h - 0.08, d, legs),
            part("LegR", w / 2 - 0.15, (h - 0.08) / 2, 0, 0.08, h - 0.08, d, legs)]


def picnic_table(w, h, d, color):
    return table(w, h, d * 0.6, color) + [
        part("BenchN", 0, 0.42, d / 2 - 0.12, w, 0.06, 0.24, _darker(color, 0.1)),
        part("BenchS", 0, 0.42, -d / 2 + 0.12, w, 0.06, 0.24, _darker(color, 0.1))]


def checkout(w, h, d, color):
    """A checkout counter with a black belt along its top."""
    return counter(w, h, d, color, top=(0.96, 0.96, 0.96), front=-1) + [
        part("Belt", 0, h + 0.01, 0, w * 0.8, 0.02, d * 0.6, (0.15, 0.15, 0.18))]


def till(w, h, d, color=(0.3, 0.5, 0.95)):
    """A till on its stand: a box with a bright screen."""
    return [part("Stand", 0, h * 0.35, 0, w * 0.5, h * 0.7, d * 0.5, (0.75, 0.77, 0.8), shadow=True),
            part("Register", 0, h * 0.8, 0, w, h * 0.25, d, color),
            part("Screen", 0, h * 0.98, 0, w * 0.8, h * 0.14, 0.05, (0.45, 0.95, 0.75), pitch=-20)]


def along_z(parts):
    """The same piece turned a quarter: what a builder lays out along x runs along z instead
    (for the symmetric parts of shelving, no part turned on its own)."""
    out = []
    for p in parts:
        q = dict(p)
        x, y, z = p["position"]
        q["position"] = [z, y, x]
        if "scale" in p:
            sx, sy, sz = p["scale"]
            q["scale"] = [sz, sy, sx]
        q["components"] = []
        for c in p.get("components", []):
            c = dict(c)
            if "SeenFrom" in c:
                fx, fy, fz = c["SeenFrom"]
                c["SeenFrom"] = [fz, fy, fx]
            q["components"].append(c)
        out.append(q)
    return out


def _goods_row(prefix, x0, x1, y, z, depth, height, palette, k, treats=False, seen=None):
    """Goods standing on one board from x0 to x1, chunky and few (every part is drawn): long runs
    of packs as one block each, and with `treats` a group of bottles with caps and a row of cans
    in the middle, in the map's colours; `seen` is the side they are seen from (none: every side).
    Returns the parts and the running count."""
    parts = []
    x = x0
    middle = (x0 + x1) / 2
    while x < x1 - 0.3:
        k += 1
        color = palette[(k * 3) % len(palette)]
        if treats and x <= middle < x + 1.2:
            # bottles: tall cylinders under one strip of white caps, then cans under a silver rim
            n, bw = 4, 0.14
            bh = height * 0.72
            for i in range(n):
                parts.append(part(f"{prefix}_Bottle_{i}", x + bw * (i + 0.5), y + bh / 2, z, bw - 0.02, bh, bw - 0.02,
                                  color, CYLINDER, seen_from=seen))
            parts.append(part(f"{prefix}_Caps", x + n * bw / 2, y + bh + 0.02, z, n * bw - 0.04, 0.04, 0.05, WHITE, seen_from=seen))
            x += n * bw + 0.04
            cw, m = 0.16, 3
            ch = height * 0.38
            can = palette[(k * 3 + 1) % len(palette)]
            for i in range(m):
                parts.append(part(f"{prefix}_Can_{i}", x + cw * (i + 0.5), y + ch / 2, z, cw - 0.02, ch, cw - 0.02, can,
                                  CYLINDER, seen_from=seen))
            parts.append(part(f"{prefix}_CanRim", x + m * cw / 2, y + ch + 0.01, z, m * cw - 0.03, 0.02, cw - 0.03,
                              (0.85, 0.86, 0.9), seen_from=seen))
            x += m * cw + 0.04
            treats = False
            continue
        # a run of packs side by side: one block, a lighter label band on every third run
        run = min(1.5 + 0.5 * (k % 3), x1 - x)
        if treats and x < middle:
            run = min(run, middle - x - 0.02)
        if run < 0.3:
            x += run + 0.04
            continue
        bh = height * (0.6 + 0.12 * (k % 3))
        parts.append(part(f"{prefix}_Packs_{k}", x + run / 2, y + bh / 2, z, run - 0.03, bh, depth, color, seen_from=seen))
        if k % 4 == 1:
            parts.append(part(f"{prefix}_Label_{k}", x + run / 2, y + bh * 0.55, z, run - 0.1, bh * 0.3, depth + 0.02,
                              _lighter(color, 0.6), seen_from=seen))
        x += run + 0.04
    return parts, k


def gondola(w, h, d, color, palette=GOODS, end=None, rows=3, sides=2, back=1, seed=0):
    """A shop shelf unit along x: a plinth, a spine, boards and end caps, with goods on every board
    on both faces (`sides=1`: one face, the spine at `back`)."""
    end = end or _darker(color, 0.15)
    spine_z = 0 if sides == 2 else back * (d / 2 - 0.04)
    parts = [part("Plinth", 0, 0.06, 0, w, 0.12, d, _darker(color, 0.3), shadow=True),
             part("Spine", 0, h / 2, spine_z, w - 0.1, h, 0.06, _darker(color, 0.1)),
             part("EndL", -w / 2 + 0.03, h / 2, 0, 0.06, h, d, end),
             part("EndR", w / 2 - 0.03, h / 2, 0, 0.06, h, d, end),
             part("Header", 0, h - 0.06, spine_z, w, 0.12, 0.1, end)]
    gap = (h - 0.12) / rows
    faces = (-1, 1) if sides == 2 else (-back,)
    depth = (d / 2 - 0.08) if sides == 2 else (d - 0.16)
    k = seed * 17
    for r in range(rows):
        y = 0.12 + r * gap
        if r > 0:
            parts.append(part(f"Board_{r}", 0, y - 0.02, 0, w - 0.12, 0.04, d, _lighter(color, 0.35)))
        for face in faces:
            z = face * (depth / 2 + 0.05) if sides == 2 else spine_z - back * (depth / 2 + 0.05)
            # Bottles and cans at eye height on one face; packs everywhere else.
            # A face's goods show only from its own side: the spine hides them from the other.
            goods, k = _goods_row(f"G{r}{'NS'[face > 0]}", -w / 2 + 0.1, w / 2 - 0.1, y, z, depth * 0.9, gap - 0.06,
                                  palette, k, treats=r == 1 and face == faces[0], seen=(0, 0, face))
            parts += goods
    return parts


def bread_rack(w, h, d, color, loaf=(0.85, 0.55, 0.25)):
    """A wooden rack of slanted trays with loaves and rolls."""
    parts = [part("SideL", -w / 2 + 0.04, h / 2, 0, 0.08, h, d, color, shadow=True),
             part("SideR", w / 2 - 0.04, h / 2, 0, 0.08, h, d, color)]
    rows = 3
    for r in range(rows):
        y = 0.25 + r * (h - 0.3) / rows
        parts.append(part(f"Tray_{r}", 0, y, 0, w - 0.08, 0.04, d, _lighter(color, 0.2)))
        n = max(2, int(d / 0.45))
        for i in range(n):
            z = -d / 2 + d * (i + 0.5) / n
            tone = loaf if (i + r) % 2 else _lighter(loaf, 0.25)
            parts.append(part(f"Loaf_{r}_{i}", 0, y + 0.1, z, w * 0.6, 0.16, d / n - 0.1, tone, CAPSULE, roll=90))
    return parts


def fruit_stand(w, h, d, color, fruit=((1.0, 0.55, 0.1), (0.9, 0.15, 0.15), (0.95, 0.85, 0.2), (0.45, 0.8, 0.25))):
    """A green stand with tilted crates heaped with fruit."""
    parts = [part("Stand", 0, h * 0.35, 0, w, h * 0.7, d, color, shadow=True),
             part("Awning", 0, h * 0.7 + 0.02, 0, w + 0.04, 0.04, d + 0.04, _lighter(color, 0.3))]
    n = 3
    cd = d / n
    for i in range(n):
        z = -d / 2 + cd * (i + 0.5)
        parts.append(part(f"Crate_{i}", 0, h * 0.7 + 0.1, z, w - 0.1, 0.16, cd - 0.06, (0.8, 0.62, 0.38)))
        tone = fruit[i % len(fruit)]
        parts.append(part(f"Heap_{i}", 0, h * 0.7 + 0.2, z, w - 0.25, 0.22, cd - 0.2, tone, BEAD))
        for j, (fx, fz) in enumerate(((-0.25, -0.15), (0.2, 0.1), (0.0, 0.22))):
            parts.append(part(f"Fruit_{i}_{j}", fx * w, h * 0.7 + 0.3, z + fz * cd, 0.16, 0.16, 0.16, _lighter(tone, 0.15),
                              BEAD))
    return parts


def freezer_chest(w, h, d, color, goods=GOODS):
    """A chest freezer: a white body with a bright trim, frosty goods showing at the top inside an
    ice-blue rim."""
    parts = [part("Body", 0, (h - 0.12) / 2, 0, w, h - 0.12, d, WHITE, shadow=True),
             part("Trim", 0, h * 0.25, 0, w + 0.01, 0.08, d + 0.01, (0.3, 0.6, 0.95))]
    for i in range(3):
        x = -w / 2 + w * (i + 0.5) / 3
        parts.append(part(f"Frozen_{i}", x, h - 0.1, 0, w / 3 - 0.1, 0.08, d - 0.2, goods[i % len(goods)]))
    for i, sz in enumerate((-1, 1)):
        parts.append(part(f"RimLong_{i}", 0, h - 0.06, sz * (d / 2 - 0.04), w, 0.12, 0.08, color))
    for i, sx in enumerate((-1, 1)):
        parts.append(part(f"RimEnd_{i}", sx * (w / 2 - 0.04), h - 0.06, 0, 0.08, 0.12, d - 0.16, color))
    return parts


def cold_store(w, h, d, color, front=-1, axis_x=True):
    """A walk-in cold room: a steel box with a heavy door, a handle and a frost sign."""
    parts = [part("Body", 0, h / 2, 0, w, h, d, color, shadow=True),
             part("TopTrim", 0, h - 0.05, 0, w + 0.02, 0.1, d + 0.02, _lighter(color, 0.3))]
    # The door is on the face towards the room (the -x side when the box runs along z).
    dx = front * (w / 2 + 0.01)
    parts += [part("Door", dx, h * 0.42, 0, 0.02, h * 0.8, d * 0.5, _lighter(color, 0.15)),
              part("Handle", dx + front * 0.03, h * 0.45, d * 0.18, 0.05, 0.35, 0.05, (0.7, 0.72, 0.78)),
              part("Sign", dx, h * 0.78, -d * 0.1, 0.02, 0.25, 0.25, (0.3, 0.6, 0.95), BEAD)]
    return parts


def forklift(w, h, d, color):
    """A forklift facing -z: body, seat and roof, a mast with forks, four wheels."""
    wheel = (0.15, 0.15, 0.17)
    parts = [part("Body", 0, 0.5, 0.15, w, 0.6, d * 0.6, color, shadow=True),
             part("Seat", 0, 0.95, 0.3, w * 0.5, 0.25, 0.4, (0.2, 0.2, 0.22)),
             part("Roof", 0, h - 0.04, 0.2, w, 0.06, d * 0.5, (0.2, 0.2, 0.22)),
             part("PostL", -w / 2 + 0.05, (h + 0.8) / 2, 0.42, 0.06, h - 0.8, 0.06, (0.2, 0.2, 0.22)),
             part("PostR", w / 2 - 0.05, (h + 0.8) / 2, 0.42, 0.06, h - 0.8, 0.06, (0.2, 0.2, 0.22)),
             part("Mast", 0, h * 0.45, -d * 0.2, w * 0.7, h * 0.9, 0.08, (0.3, 0.3, 0.33)),
             part("ForkL", -w * 0.22, 0.08, -d * 0.38, 0.1, 0.05, d * 0.3, (0.3, 0.3, 0.33)),
             part("ForkR", w * 0.22, 0.08, -d * 0.38, 0.1, 0.05, d * 0.3, (0.3, 0.3, 0.33))]
    for i, (sx, sz) in enumerate(((-1, -0.15), (1, -0.15), (-1, 0.3), (1, 0.3))):
        parts.append(part(f"Wheel_{i}", sx * (w / 2 - 0.1), 0.2, sz * d, 0.4, 0.18, 0.4, wheel, CYLINDER, roll=90))
    return parts


def cart_row(w, h, d, color=(0.75, 0.78, 0.82), handle=(0.95, 0.3, 0.3)):
    """Shopping carts pushed into one another along x."""
    parts = [part("Rail", 0, 0.05, 0, w, 0.1, d * 0.8, (0.55, 0.57, 0.6), shadow=True)]
    n = max(2, int(w / 0.9))
    cw = w / n
    for i in range(n):
        x = -w / 2 + cw * (i + 0.5)
        parts += [part(f"Basket_{i}", x, h * 0.62, 0, cw * 1.05, h * 0.42, d * 0.85, color),
                  part(f"Inside_{i}", x, h * 0.84, 0, cw * 0.9, 0.02, d * 0.7, _darker(color, 0.25)),
                  part(f"Handle_{i}", x + cw * 0.45, h * 0.92, 0, 0.05, 0.05, d * 0.9, handle)]
    return parts


def promo_pile(w, h, d, color, palette=GOODS):
    """A stacked pyramid of boxes on a pallet with a sale sign on top."""
    parts = [part("Pallet", 0, 0.07, 0, w, 0.14, d, (0.75, 0.6, 0.4), shadow=True)]
    levels = 3
    lh = (h - 0.14 - 0.25) / levels
    for lv in range(levels):
        s = 1.0 - 0.25 * lv
        parts.append(part(f"Stack_{lv}", 0, 0.14 + lh * (lv + 0.5), 0, w * s - 0.06, lh - 0.02, d * s - 0.06,
                          palette[lv % len(palette)]))
        parts.append(part(f"Band_{lv}", 0, 0.14 + lh * (lv + 0.5), 0, w * s - 0.04, lh * 0.3, d * s - 0.04,
                          _lighter(palette[lv % len(palette)], 0.6)))
    parts.append(part("Sign", 0, h - 0.12, 0, 0.5, 0.24, 0.04, (0.95, 0.2, 0.2)))
    parts.append(part("SignDot", 0, h - 0.12, -0.03, 0.16, 0.16, 0.02, (1, 0.95, 0.3), BEAD))
    return parts


def blackboard(w, h, d, board=(0.2, 0.42, 0.3), frame=(0.7, 0.5, 0.3)):
    """A blackboard on a wall (its face towards -z): a wooden frame, chalk lines and a tray."""
    chalk = (0.95, 0.95, 0.9)
    return [part("Frame", 0, 0, 0.01, w + 0.12, h + 0.12, d, frame),
            part("Board", 0, 0, -0.02, w, h, d, board),
            part("Tray", 0, -h / 2 - 0.05, -0.08, w * 0.9, 0.04, 0.12, frame),
            part("Chalk", -w * 0.3, -h / 2 - 0.02, -0.08, 0.1, 0.03, 0.03, chalk),
            part("Line_0", -w * 0.2, h * 0.25, -d / 2 - 0.03, w * 0.4, 0.04, 0.01, chalk),
            part("Line_1", -w * 0.25, h * 0.05, -d / 2 - 0.03, w * 0.3, 0.04, 0.01, chalk),
            part("Line_2", w * 0.2, -h * 0.15, -d / 2 - 0.03, w * 0.35, 0.04, 0.01, chalk),
            part("Sun", w * 0.32, h * 0.22, -d / 2 - 0.03, 0.3, 0.3, 0.01, (1, 0.85, 0.3), BEAD)]


def school_desk(w, h, d, color, seat=(0.3, 0.6, 0.95), legs=(0.35, 0.35, 0.4), front=1):
    """A pupil's desk with a chair pushed in under it from its `front` side (+1 or -1 along z);
    the chair stays inside the desk's footprint."""
    top = 0.05
    parts = [part("Top", 0, h - top / 2, 0, w, top, d, color, shadow=True),
             part("Rack", 0, h - 0.14, -front * 0.05, w - 0.12, 0.04, d - 0.2, _darker(legs, 0.1))]
    for i, sx in enumerate((-1, 1)):
        parts.append(part(f"Frame_{i}", sx * (w / 2 - 0.06), (h - top) / 2, 0, 0.05, h - top, d - 0.1, legs))
    sz = front * (d / 2 - 0.2)
    sh = 0.44
    parts += [part("ChairSeat", 0, sh, sz, 0.4, 0.05, 0.36, seat),
              part("ChairBack", 0, sh + 0.24, front * (d / 2 - 0.03), 0.4, 0.3, 0.04, seat),
              part("ChairLegL", -0.17, sh / 2, sz, 0.04, sh, 0.3, legs),
              part("ChairLegR", 0.17, sh / 2, sz, 0.04, sh, 0.3, legs)]
    return parts


def teacher_desk(w, h, d, color, front=-1):
    """A big desk with a drawer block, an apple, books and a mug on top."""
    return table(w, h, d, color) + [
        part("Drawers", w / 2 - 0.35, (h - 0.08) / 2, 0, 0.6, h - 0.1, d - 0.1, _darker(color, 0.1)),
        part("Knob", w / 2 - 0.35, h * 0.6, front * (d / 2 - 0.03), 0.06, 0.06, 0.06, (0.95, 0.85, 0.4), BEAD),
        part("Apple", -w * 0.3, h + 0.07, 0, 0.14, 0.14, 0.14, (0.9, 0.15, 0.15), BEAD),
        part("Books", 0, h + 0.06, 0.05, 0.4, 0.12, 0.3, (0.3, 0.55, 0.95)),
        part("Book", 0, h + 0.15, 0.05, 0.34, 0.06, 0.26, (1.0, 0.75, 0.2)),
        part("Mug", w * 0.2, h + 0.07, -0.1, 0.1, 0.14, 0.1, WHITE, CYLINDER)]


def cubbies(w, h, d, color, bins=((0.3, 0.6, 0.95), (1.0, 0.75, 0.2), (0.45, 0.8, 0.35), (0.95, 0.45, 0.6))):
    """A low cubby unit along x: a frame of boxes with a bright bin in every other hole."""
    parts = [part("Back", 0, h / 2, 0, w, h, d * 0.2, _darker(color, 0.1), shadow=True),
             part("Top", 0, h - 0.03, 0, w, 0.06, d, _lighter(color, 0.2)),
             part("Bottom", 0, 0.03, 0, w, 0.06, d, color)]
    cols, rows = max(2, int(w / 0.5)), 3
    for c in range(cols + 1):
        x = -w / 2 + 0.03 + (w - 0.06) * c / cols
        parts.append(part(f"Post_{c}", x, h / 2, 0, 0.06, h, d, color))
    for r in range(1, rows):
        parts.append(part(f"Shelf_{r}", 0, h * r / rows, 0, w, 0.05, d, color))
    for r in range(rows):
        for c in range(cols):
            if (r + c) % 2:
                continue
            x = -w / 2 + (w - 0.06) * (c + 0.5) / cols + 0.03
            parts.append(part(f"Bin_{r}_{c}", x, h * (r + 0.4) / rows + 0.03, 0, w / cols - 0.12, h / rows * 0.6, d - 0.1,
                              bins[(r * cols + c) % len(bins)]))
    return parts


def easel(w, h, d, color, canvas=WHITE):
    """Three legs and a canvas with blobs of paint, facing -z."""
    paint = [(0.95, 0.3, 0.3), (0.3, 0.6, 0.95), (1.0, 0.8, 0.2)]
    parts = [part("LegL", -w * 0.35, h * 0.48, 0, 0.05, h * 0.96, 0.05, color, roll=-8, shadow=True),
             part("LegR", w * 0.35, h * 0.48, 0, 0.05, h * 0.96, 0.05, color, roll=8),
             part("LegBack", 0, h * 0.45, d * 0.3, 0.05, h * 0.9, 0.05, color, pitch=-12),
             part("Ledge", 0, h * 0.42, -0.04, w * 0.8, 0.04, 0.1, color),
             part("Canvas", 0, h * 0.68, -0.05, w * 0.75, h * 0.45, 0.03, canvas)]
    for i, (px, py) in enumerate(((-0.15, 0.75), (0.12, 0.62), (0.0, 0.8))):
        parts.append(part(f"Paint_{i}", px * w, h * py, -0.075, 0.18, 0.14, 0.01, paint[i], BEAD))
    return parts


def globe(w, h, d, stand=(0.7, 0.5, 0.3), sea=(0.25, 0.55, 0.95), land=(0.4, 0.8, 0.35)):
    """A globe on a wooden stand."""
    r = min(w, d) * 0.7
    return [part("Foot", 0, 0.04, 0, w * 0.7, 0.08, d * 0.7, stand, CYLINDER, shadow=True),
            part("Stem", 0, (h - r) / 2, 0, 0.08, h - r, 0.08, stand, CYLINDER),
            part("Ring", 0, h - r / 2, 0, 0.04, r + 0.1, r + 0.1, (0.95, 0.8, 0.35), CYLINDER),
            part("Ball", 0, h - r / 2, 0, r, r, r, sea, BEAD),
            part("Land_0", r * 0.2, h - r * 0.35, -r * 0.3, r * 0.4, r * 0.35, r * 0.25, land, BEAD),
            part("Land_1", -r * 0.25, h - r * 0.7, -r * 0.25, r * 0.3, r * 0.25, r * 0.3, land, BEAD)]


def bleachers(w, h, d, color, seat=(0.3, 0.55, 0.95), back=1):
    """Stepped benches rising towards `back` (the wall side along z)."""
    steps = 3
    parts = []
    sd = d / steps
    for i in range(steps):
        top = h * (i + 1) / steps
        z = -back * d / 2 + back * sd * (i + 0.5)
        parts.append(part(f"Step_{i}", 0, top / 2, z, w, top, sd, _lighter(color, 0.1 * i), shadow=i == 0))
        parts.append(part(f"Seat_{i}", 0, top + 0.02, z - back * sd * 0.15, w - 0.1, 0.04, sd * 0.6,
                          seat if i % 2 == 0 else (1.0, 0.75, 0.2)))
    return parts


def vaulting_box(w, h, d, color, top=(0.95, 0.9, 0.8)):
    """A wooden vaulting box of stacked frames with a padded top."""
    parts = []
    n = 4
    sh = (h - 0.12) / n
    for i in range(n):
        s = 1.0 - 0.04 * i
        parts.append(part(f"Frame_{i}", 0, sh * (i + 0.5), 0, w * s, sh - 0.02, d * s, _lighter(color, 0.08 * (i % 2)),
                          shadow=i == 0))
    parts.append(part("Pad", 0, h - 0.06, 0, w * 0.86, 0.12, d * 0.86, top))
    return parts


def mat_stack(w, h, d, colors=((0.2, 0.45, 0.8), (0.95, 0.55, 0.2))):
    """Gym mats piled on top of each other, the colours alternating."""
    n = 4
    mh = h / n
    return [part(f"Mat_{i}", 0.03 * ((i % 2) * 2 - 1), mh * (i + 0.5), 0, w - 0.06, mh - 0.02, d - 0.04,
                 colors[i % len(colors)], shadow=i == 0) for i in range(n)]


def ball_cart(w, h, d, color, balls=((1.0, 0.55, 0.15), (0.95, 0.95, 0.95), (0.3, 0.6, 0.95), (0.95, 0.3, 0.3))):
    """A metal cart full of balls."""
    parts = [part("Frame", 0, h * 0.4, 0, w, h * 0.6, d, color, shadow=True),
             part("Rim", 0, h * 0.7, 0, w + 0.04, 0.04, d + 0.04, (0.6, 0.62, 0.66))]
    for i, sx in enumerate((-1, 1)):
        for j, sz in enumerate((-1, 1)):
            parts.append(part(f"Wheel_{i}_{j}", sx * (w / 2 - 0.1), 0.06, sz * (d / 2 - 0.1), 0.12, 0.12, 0.12,
                              (0.15, 0.15, 0.17), BEAD))
    n = max(3, int(w / 0.3))
    for i in range(n):
        x = -w / 2 + w * (i + 0.5) / n
        z = (0.12 if i % 2 else -0.12) * d
        b = 0.26 + 0.04 * (i % 2)
        parts.append(part(f"Ball_{i}", x, h * 0.7 + b / 2 - 0.05, z, b, b, b, balls[i % len(balls)], BEAD))
    return parts


def hoop(w, h, d, pole=(0.6, 0.62, 0.66), facing=1):
    """A basketball hoop on its pole: a backboard high up with a red square, an orange rim and a
    net hanging towards the court (`facing`, +1 or -1 along x)."""
    board_x = facing * 0.25
    rim_x = facing * 0.55
    return [part("Pole", 0, h / 2, 0, w, h, d, pole, CYLINDER, shadow=True),
            part("Arm", facing * 0.12, h - 0.45, 0, 0.3, 0.08, 0.08, pole),
            part("Board", board_x, h - 0.4, 0, 0.05, 0.75, 1.2, WHITE),
            part("Square", board_x + facing * 0.03, h - 0.5, 0, 0.01, 0.3, 0.4, (0.95, 0.25, 0.2)),
            part("Rim", rim_x, h - 0.7, 0, 0.45, 0.04, 0.45, (1.0, 0.45, 0.1), CYLINDER),
            part("Net", rim_x, h - 0.88, 0, 0.38, 0.3, 0.38, (0.98, 0.98, 0.98), CYLINDER)]


def gym_mat(w, h, d, color):
    """A flat mat with a lighter border and a centre circle, each layer a little higher (no flicker)."""
    return [part("Mat", 0, h / 2, 0, w, h, d, color),
            part("Border", 0, h / 2 + 0.01, 0, w - 0.2, h, d - 0.2, _lighter(color, 0.25)),
            part("Inner", 0, h / 2 + 0.02, 0, w - 0.32, h, d - 0.32, color),
            part("Circle", 0, h / 2 + 0.03, 0, 0.8, h, 0.8, (1.0, 0.8, 0.25), CYLINDER)]


def serving_counter(w, h, d, color, front=1, food=((1.0, 0.8, 0.2), (0.45, 0.8, 0.35), (0.95, 0.45, 0.2))):
    """A steel counter with a glass guard and pans of food, served from its `front` side."""
    parts = [part("Body", 0, (h - 0.05) / 2, 0, w, h - 0.05, d, color, shadow=True),
             part("Top", 0, h - 0.025, 0, w + 0.04, 0.05, d + 0.04, _lighter(color, 0.3)),
             part("TrayRail", 0, h - 0.1, front * (d / 2 + 0.04), w, 0.04, 0.08, _darker(color, 0.15)),
             part("Guard", 0, h + 0.3, front * 0.1, w - 0.2, 0.02, d * 0.5, (0.8, 0.92, 1.0))]
    n = max(2, int(w / 1.0))
    for i in range(n):
        x = -w / 2 + w * (i + 0.5) / n
        parts.append(part(f"Pan_{i}", x, h + 0.03, 0, w / n - 0.2, 0.06, d * 0.6, _darker(color, 0.2)))
        parts.append(part(f"Food_{i}", x, h + 0.065, 0, w / n - 0.3, 0.03, d * 0.5, food[i % len(food)]))
    return parts


def tray_rack(w, h, d, color, trays=((0.95, 0.55, 0.2), (0.3, 0.6, 0.95), (0.95, 0.3, 0.3))):
    """A steel rack with coloured trays slid in."""
    parts = [part("SideL", -w / 2 + 0.03, h / 2, 0, 0.06, h, d, color, shadow=True),
             part("SideR", w / 2 - 0.03, h / 2, 0, 0.06, h, d, color),
             part("Top", 0, h - 0.02, 0, w, 0.04, d, color)]
    n = 6
    for i in range(n):
        parts.append(part(f"Tray_{i}", 0, 0.15 + (h - 0.3) * i / (n - 1), 0, w - 0.1, 0.03, d - 0.06, trays[i % len(trays)]))
    return parts


def boiler(w, h, d, color, pipe=(0.75, 0.45, 0.25)):
    """A round boiler with bands, a gauge and pipes up to the ceiling."""
    return [part("Tank", 0, h * 0.45, 0, w, h * 0.9, d, color, CYLINDER, shadow=True),
            part("Cap", 0, h * 0.9, 0, w * 0.8, h * 0.06, d * 0.8, _lighter(color, 0.2), BEAD),
            part("Band_0", 0, h * 0.25, 0, w + 0.03, 0.06, d + 0.03, _darker(color, 0.3), CYLINDER),
            part("Band_1", 0, h * 0.65, 0, w + 0.03, 0.06, d + 0.03, _darker(color, 0.3), CYLINDER),
            part("Gauge", 0, h * 0.5, -d / 2 - 0.02, 0.22, 0.22, 0.05, WHITE, BEAD),
            part("Needle", 0.03, h * 0.5, -d / 2 - 0.05, 0.1, 0.02, 0.01, (0.9, 0.15, 0.15)),
            part("PipeL", -w * 0.2, h * 0.95, 0, 0.12, h * 0.1, 0.12, pipe, CYLINDER),
            part("PipeR", w * 0.2, h * 0.95, 0, 0.12, h * 0.1, 0.12, pipe, CYLINDER)]


def buckets(w, h, d, colors=((0.2, 0.4, 0.8), (1.0, 0.75, 0.15)), handle=(0.55, 0.35, 0.2)):
    """Two buckets and a mop leaning in one of them."""
    b = min(w, d) * 0.5
    return [part("Bucket_0", -w * 0.22, h * 0.35, -d * 0.2, b, h * 0.7, b, colors[0], CYLINDER, shadow=True),
            part("Bucket_1", w * 0.22, h * 0.3, d * 0.2, b * 0.9, h * 0.6, b * 0.9, colors[1], CYLINDER),
            part("Water", -w * 0.22, h * 0.69, -d * 0.2, b * 0.85, 0.02, b * 0.85, (0.55, 0.8, 1.0), CYLINDER),
            part("Mop", -w * 0.22, h * 1.2, -d * 0.2, 0.05, h * 1.6, 0.05, handle, roll=12),
            part("MopHead", -w * 0.22, h * 0.55, -d * 0.2, b * 0.6, 0.12, b * 0.6, WHITE, BEAD)]


def trophy_case(w, h, d, color, front=1, gold=(1.0, 0.8, 0.25)):
    """A case with glass doors and shining trophies on two boards."""
    parts = [part("Body", 0, h / 2, -front * d * 0.3, w, h, d * 0.4, color, shadow=True),
             part("Base", 0, 0.15, 0, w, 0.3, d, _darker(color, 0.2)),
             part("TopBoard", 0, h - 0.04, 0, w, 0.08, d, _darker(color, 0.2)),
             part("Board", 0, h * 0.55, 0, w - 0.1, 0.04, d - 0.05, _lighter(color, 0.2))]
    for r, y in enumerate((0.3, h * 0.55 + 0.02)):
        for i in range(3):
            x = -w / 2 + w * (i + 0.5) / 3
            tone = gold if (i + r) % 3 else (0.85, 0.87, 0.92)
            parts.append(part(f"Cup_{r}_{i}", x, y + 0.22, front * 0.05, 0.18, 0.2, 0.18, tone, CYLINDER))
            parts.append(part(f"Stem_{r}_{i}", x, y + 0.06, front * 0.05, 0.12, 0.12, 0.12, _darker(tone, 0.15)))
    parts.append(part("Glass", 0, h * 0.6, front * (d / 2 - 0.02), w - 0.06, h * 0.7, 0.02, (0.8, 0.92, 1.0)))
    return parts


def fountain(w, h, d, color, front=1):
    """A drinking fountain on the wall: a steel body, a basin and a spout, water in it."""
    return [part("Body", 0, h * 0.4, -front * d * 0.15, w * 0.7, h * 0.8, d * 0.7, color, shadow=True),
            part("Basin", 0, h - 0.1, 0, w, 0.2, d, _lighter(color, 0.2)),
            part("Water", 0, h + 0.005, 0, w - 0.15, 0.01, d - 0.15, (0.55, 0.8, 1.0)),
            part("Spout", 0, h + 0.07, -front * d * 0.2, 0.06, 0.12, 0.06, (0.85, 0.86, 0.9), CYLINDER),
            part("Button", w * 0.3, h - 0.05, front * (d / 2 + 0.01), 0.08, 0.08, 0.03, (0.3, 0.6, 0.95), BEAD)]


def supply_shelf(w, h, d, color, palette=GOODS):
    """A steel shelf along x with cleaning things: bottles, boxes and rolls."""
    return gondola(w, h, d, color, palette=palette, rows=4, sides=1, back=1, seed=5)
