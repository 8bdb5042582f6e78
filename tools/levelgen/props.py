"""Furniture built from several parts. Each builder returns the parts of one piece in its own
frame (metres, origin at the middle of its foot, width along x, depth along z), for
`Level.solid(..., parts=...)`: the box the piece collides as stays what the map says, and what
is seen fills it. `back` is the side (+1 or -1 along z, or along x for `along_x` pieces) that
faces the wall."""

from levelgen import BEAD, CUBE, CYLINDER, SPHERE, part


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
