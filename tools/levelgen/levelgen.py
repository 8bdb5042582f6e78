"""Builds level templates ("Mission_<id>") from compact map descriptions.

A map module calls the helpers of `Level` (walls with gaps, furniture boxes, closets, safe zones,
doors, traps, monsters, points) and `Level.write()` produces the JSON template the game loads.
`check()` catches the usual content slips before the game ever sees them: a point inside a piece
of furniture, a furniture top wide enough to become a walkable island, too few points.
"""

import json
import math
import os

WALL_HEIGHT = 3.0
WALL_THICKNESS = 0.5
AGENT_RADIUS = 0.4  # the bake's agent radius (engine NavMeshBuildSettings)
AGENT_MAX_CLIMB = 0.4
# Walkable area a raised top may keep after the bake's erosion before it risks becoming an island
# (the bake drops smaller regions, but voxel rounding keeps some that look smaller on paper).
MAX_TOP_AREA = 1.5
# Seekers hunt whatever they see from the moment they spawn: their points keep this far from the
# wheel (where the player appears) and from the hiders' spawns (where a hiding player appears).
ADULT_TO_WHEEL = 9.0
ADULT_TO_BABY = 5.0
TRAP_TO_POINT = 2.5  # traps sit off the routes between points
# A standing monster kills on touch: what a player walks to (items, hiders, hiding places) keeps
# clear of its reach, so that getting there never means brushing past its arms.
MONSTER_TO_POINT = 2.0
POINT_CLEARANCE = 0.5  # points keep this far from obstacles so they sample onto the mesh

CUBE, SPHERE, CAPSULE, CYLINDER, PLANE, QUAD, BEAD = range(7)
SLIDE, HIDDEN = 0, 1

# Minimum point counts of every map (the role table can play any row on the loaded map).
MIN_POINTS = {"Baby": 10, "Adult": 5, "Item": 5, "Hide": 20, "Choose": 1}


def _num(v):
    """Keeps whole numbers whole and rounds the rest, so the JSON stays readable and stable."""
    if isinstance(v, float):
        r = round(v, 3)
        return int(r) if r == int(r) and abs(r) < 1e9 else r
    return v


def _vec(v):
    return [_num(x) for x in v]


# Surface patterns the shader paints from the world position (engine SurfacePattern).
PLAIN, PLANKS, TILES, WALLPAPER, GRASS, PAVING, CHECKER = range(7)


def renderer(color, primitive=CUBE, alpha=None, pattern=PLAIN, shadow=False, seen_from=None):
    r = {"type": "MeshRenderer", "Primitive": primitive, "Color": _vec(list(color) + [1] * (4 - len(color)))}
    if seen_from:
        r["SeenFrom"] = _vec(seen_from)  # drawn only while the camera is on that side
    if alpha is not None:
        r["Transparent"] = True
        r["Alpha"] = alpha
    if pattern:
        r["Pattern"] = pattern
    if shadow:
        r["CastShadow"] = True
    return r


def obj(name, position=None, scale=None, rotation=None, components=None, children=None, **extra):
    o = {"name": name}
    o.update(extra)
    if position is not None:
        o["position"] = _vec(position)
    if rotation is not None:
        o["rotation"] = _vec(rotation)
    if scale is not None:
        o["scale"] = _vec(scale)
    if components:
        o["components"] = components
    if children is not None:
        o["children"] = children
    return o


class Rect:
    """An axis-aligned footprint on the floor with the height of its top."""

    def __init__(self, name, x0, z0, x1, z1, top, kind="solid"):
        self.name, self.top, self.kind = name, top, kind
        self.x0, self.x1 = min(x0, x1), max(x0, x1)
        self.z0, self.z1 = min(z0, z1), max(z0, z1)

    def distance(self, x, z):
        dx = max(self.x0 - x, 0.0, x - self.x1)
        dz = max(self.z0 - z, 0.0, z - self.z1)
        return math.hypot(dx, dz)


def _rotated_extent(sx, sz, yaw):
    yaw = int(round(yaw)) % 180
    if yaw not in (0, 90):
        raise ValueError(f"only quarter turns are supported, got {yaw}")
    return (sz, sx) if yaw == 90 else (sx, sz)


class Sky:
    """A map's sky, sky light and fog (engine SkySettings): horizon and fog share one colour."""

    def __init__(self, sky, horizon, ambient_sky, ambient_ground, fog=(26.0, 70.0), rim=(1.0, 0.96, 0.88), rim_intensity=0.4):
        self.sky, self.horizon = sky, horizon
        self.ambient_sky, self.ambient_ground = ambient_sky, ambient_ground
        self.fog, self.rim, self.rim_intensity = fog, rim, rim_intensity

    def component(self):
        return {"type": "SkySettings", "SkyColor": _vec(list(self.sky) + [1]), "FogColor": _vec(list(self.horizon) + [1]),
                "FogStart": _num(self.fog[0]), "FogEnd": _num(self.fog[1]),
                "AmbientSkyColor": _vec(list(self.ambient_sky) + [1]),
                "AmbientGroundColor": _vec(list(self.ambient_ground) + [1]),
                "RimColor": _vec(list(self.rim) + [1]), "RimIntensity": _num(self.rim_intensity)}


class Level:
    def __init__(self, map_id, floor_size, floor_color, wall_color, floor_pattern=PLAIN, wall_pattern=PLAIN, sky=None):
        self.id = map_id
        self.name = f"Mission_{map_id}"
        self.floor_size = floor_size
        self.wall_color = wall_color
        self.groups = {}  # name -> children, in insertion order
        self.order = []  # top-level objects and groups, in file order
        self.rects = []
        self.points = {k: [] for k in ("Choose", "Baby", "Adult", "Item", "Hide")}
        self.tutorial_points = []  # (name, tag, position)
        self.tut_objects = []
        self.closets = []
        self.safe_zones = []
        self.triggers = []  # (name, Rect) of killing volumes points must avoid
        self.floor_holes = []
        self.walkers = []  # walking monsters and wanderers: (name, (x, z))
        self.first_rows_off = []  # top objects switched off on the first rows (play ids 0 to 3)
        self.adult_to_wheel = ADULT_TO_WHEEL
        self.adult_to_baby = ADULT_TO_BABY
        self.floor_color = floor_color
        self.floor_pattern, self.wall_pattern = floor_pattern, wall_pattern
        self.sky = sky
        self._floor_pieces = None
        if sky:
            self.top(obj("Sky", components=[sky.component()]))

    # ---- groups and geometry -------------------------------------------------------------

    def group(self, name):
        if name not in self.groups:
            self.groups[name] = []
            self.order.append(("group", name))
        return self.groups[name]

    def top(self, o):
        self.order.append(("object", o))
        return o

    def solid(self, name, x, z, sx, sy, sz, color, y0=0.0, group="House", primitive=CUBE, yaw=0, kind="solid",
              pattern=PLAIN, parts=None, hidden=False):
        """A static box standing on the floor (or at y0); the navigation mesh bakes around it.
        A cylinder looks round but collides as its bounding box; its mesh is 2 high, hence the halving.
        With `parts` the box only collides and the parts (decor dicts from `part`, placed in the
        box's own metres from its foot) are what is seen; `hidden` draws nothing of the box itself."""
        # Walls darken their own foot (the shader's contact darkening); furniture also casts a soft box.
        look = [] if hidden or parts else [renderer(color, primitive, pattern=pattern, shadow=kind != "wall")]
        if primitive == CYLINDER:
            o = obj(name, [x, y0 + sy / 2, z], [sx, sy / 2, sz], [0, yaw, 0] if yaw else None,
                    [{"type": "BoxCollider", "Size": [1, 2, 1]}] + look, static=True)
        else:
            o = obj(name, [x, y0 + sy / 2, z], [sx, sy, sz], [0, yaw, 0] if yaw else None,
                    [{"type": "BoxCollider"}] + look, static=True)
        if parts:
            # Children of a scaled box would stretch; the parts hang from an unscaled holder beside it.
            holder = obj(name + "_Look", [x, y0, z], rotation=[0, yaw, 0] if yaw else None,
                         children=[p for p in parts])
            self.group(group).append(holder)
        ex, ez = _rotated_extent(sx, sz, yaw)
        self.rects.append(Rect(name, x - ex / 2, z - ez / 2, x + ex / 2, z + ez / 2, y0 + sy, kind))
        self.group(group).append(o)
        return o

    def decor(self, name, x, y, z, sx, sy, sz, color, group="House", primitive=CUBE, yaw=0, alpha=None, pattern=PLAIN,
              shadow=False):
        """Looks only: no collider, nothing bakes from it."""
        o = obj(name, [x, y, z], [sx, sy, sz], [0, yaw, 0] if yaw else None,
                [renderer(color, primitive, alpha, pattern=pattern, shadow=shadow)])
        self.group(group).append(o)
        return o

    def floor(self, holes=()):
        """The floor slab, split around holes (a pond, a pit) so that no mesh covers them."""
        w, d = self.floor_size
        self.floor_holes = list(holes)
        pieces = [(-w / 2, -d / 2, w / 2, d / 2)]
        for hx0, hz0, hx1, hz1 in holes:
            nxt = []
            for x0, z0, x1, z1 in pieces:
                if hx1 <= x0 or hx0 >= x1 or hz1 <= z0 or hz0 >= z1:
                    nxt.append((x0, z0, x1, z1))
                    continue
                if z0 < hz0: nxt.append((x0, z0, x1, hz0))
                if hz1 < z1: nxt.append((x0, hz1, x1, z1))
                mz0, mz1 = max(z0, hz0), min(z1, hz1)
                if x0 < hx0: nxt.append((x0, mz0, hx0, mz1))
                if hx1 < x1: nxt.append((hx1, mz0, x1, mz1))
            pieces = nxt
        for i, (x0, z0, x1, z1) in enumerate(pieces):
            name = "Floor" if len(pieces) == 1 else f"Floor_{i}"
            o = obj(name, [(x0 + x1) / 2, -0.5, (z0 + z1) / 2], [x1 - x0, 1, z1 - z0],
                    components=[{"type": "BoxCollider"}, renderer(self.floor_color, pattern=self.floor_pattern)],
                    static=True)
            self.group("House").append(o)
        self._floor_pieces = pieces

    def wall(self, name, a, b, gaps=(), height=WALL_HEIGHT, thickness=WALL_THICKNESS, color=None, pattern=None):
        """An axis-aligned wall from a to b (x, z), with door openings (centre, width) along it."""
        color = color or self.wall_color
        pattern = self.wall_pattern if pattern is None else pattern
        (ax, az), (bx, bz) = a, b
        horizontal = az == bz
        if not horizontal and ax != bx:
            raise ValueError(f"{name}: walls run along x or z")
        lo, hi = (min(ax, bx), max(ax, bx)) if horizontal else (min(az, bz), max(az, bz))
        cuts = sorted((c - w / 2, c + w / 2) for c, w in gaps)
        spans, start = [], lo
        for c0, c1 in cuts:
            if c0 > start: spans.append((start, c0))
            start = max(start, c1)
        if start < hi: spans.append((start, hi))
        for i, (s0, s1) in enumerate(spans):
            mid, length = (s0 + s1) / 2, s1 - s0
            if horizontal:
                self.solid(f"{name}_{i}", mid, az, length, height, thickness, color, kind="wall", pattern=pattern)
            else:
                self.solid(f"{name}_{i}", ax, mid, thickness, height, length, color, kind="wall", pattern=pattern)

    def outer_walls(self, north_gaps=(), south_gaps=(), west_gaps=(), east_gaps=(), height=WALL_HEIGHT, color=None):
        w, d = self.floor_size
        hx, hz = w / 2, d / 2
        self.wall("WallNorth", (-hx, hz), (hx, hz), north_gaps, height, color=color)
        self.wall("WallSouth", (-hx, -hz), (hx, -hz), south_gaps, height, color=color)
        self.wall("WallWest", (-hx, -hz - 0.25), (-hx, hz + 0.25), west_gaps, height, color=color)
        self.wall("WallEast", (hx, -hz - 0.25), (hx, hz + 0.25), east_gaps, height, color=color)

    # ---- world objects -------------------------------------------------------------------

    def closet(self, x, z, yaw, body=(0.6, 0.4, 0.22), leaf=(0.45, 0.28, 0.15)):
        """A wardrobe whose open front faces local -z; yaw 180 turns the front to +z."""
        i = len(self.closets)
        name = f"Closet_{i}"
        base = f"{self.name}/Closets/{name}"

        def panel(pname, pos, scale):
            return obj(pname, pos, scale, components=[{"type": "BoxCollider"}, renderer(body)], static=True)

        def door(dname, px, lz):
            return obj(dname, [px, 0, -0.5], rotation=[0, 90, 0], children=[
                obj("Leaf", [0, 1.05, lz], [0.05, 2.0, 0.7], components=[renderer(leaf)])])

        o = obj(name, [x, 0, z], rotation=[0, yaw, 0], components=[
            {"type": "BoxCollider", "IsTrigger": True, "Center": [0, 1, -0.5], "Size": [1.8, 2, 2.0]},
            {"type": "Closet", "DoorLeft": {"ref": base + "/DoorLeft"}, "DoorRight": {"ref": base + "/DoorRight"},
             "InPoint": {"ref": base + "/InPoint"}, "OutPoint": {"ref": base + "/OutPoint"}}],
            children=[
                panel("Back", [0, 1.1, 0.45], [1.6, 2.2, 0.1]),
                panel("SideLeft", [-0.75, 1.1, 0], [0.1, 2.2, 1.0]),
                panel("SideRight", [0.75, 1.1, 0], [0.1, 2.2, 1.0]),
                panel("Top", [0, 2.15, 0], [1.6, 0.1, 1.0]),
                door("DoorLeft", -0.7, 0.35),
                door("DoorRight", 0.7, -0.35),
                obj("InPoint", [0, 0, 0]),
                obj("OutPoint", [0, 0, -1.5]),
            ])
        ex, ez = _rotated_extent(1.6, 1.0, yaw)
        self.rects.append(Rect(name, x - ex / 2, z - ez / 2, x + ex / 2, z + ez / 2, 2.2, "closet"))
        yaw_r = math.radians(yaw)
        out = (x - 1.5 * math.sin(yaw_r), z - 1.5 * math.cos(yaw_r))
        self.closets.append((name, out))
        self.group("Closets").append(o)
        return o

    def safe_zone(self, x, z, size=2.5, color=(0.2, 1, 0.4)):
        i = len(self.safe_zones)
        name = f"SafeZone_{i}"
        self.safe_zones.append((name, (x, z)))
        self.group("SafeZones").append(obj(name, [x, 0, z], active=False, components=[
            {"type": "BoxCollider", "IsTrigger": True, "Center": [0, 1, 0], "Size": [size, 2, size]},
            {"type": "SafeZone"}], children=[
            obj("Look", [0, 0.03, 0], [size, 0.03, size], components=[renderer(color, CYLINDER, 0.35)])]))

    def door(self, name, x, z, door_type, width=2.0, height=2.8, depth=0.3, color=(0.5, 0.25, 0.1), yaw=0,
             reach=1.2):
        """A door in an opening of a wall; it is no static collider, so it never shapes the mesh.
        A trigger across the opening, `reach` deep on either side, opens it when the player walks up."""
        door = self.top(obj(name, [x, height / 2, z], [width, height, depth], [0, yaw, 0] if yaw else None,
                            [{"type": "BoxCollider", "Size": [1, 1, 1]}, {"type": "Door", "Type": door_type},
                             renderer(color)], children=[]))
        self.top(obj(name + "Trigger", [x, height / 2, z], None, [0, yaw, 0] if yaw else None,
                     [{"type": "BoxCollider", "IsTrigger": True, "Size": [width, height, round(depth + 2 * reach, 3)]},
                      {"type": "DoorTrigger", "Door": {"ref": f"{self.name}/{name}"}}]))
        self.porch(name, x, z, width, yaw)
        return door

    def porch(self, name, x, z, width, yaw, depth=2.4):
        """A closed nook behind a door of the outer wall: an open door leads into it, never off the level."""
        w, d = self.floor_size
        along_x = not yaw  # the door's face lies along x; it looks along z
        if (abs(z) != d / 2) if along_x else (abs(x) != w / 2):
            return
        out = (1 if z > 0 else -1) if along_x else (1 if x > 0 else -1)
        t = WALL_THICKNESS
        inner = width + 0.6
        mid = d / 2 + t / 2 + depth / 2 if along_x else w / 2 + t / 2 + depth / 2
        back = d / 2 + t / 2 + depth + t / 2 if along_x else w / 2 + t / 2 + depth + t / 2
        color = self.wall_color
        if along_x:
            self.solid(f"{name}PorchFloor", x, out * mid, inner + 2 * t, 1.0, depth + t, self.floor_color, y0=-1.0)
            self.solid(f"{name}PorchBack", x, out * back, inner + 2 * t, WALL_HEIGHT, t, color, kind="wall")
            for side in (-1, 1):
                self.solid(f"{name}PorchSide_{'LR'[side > 0]}", x + side * (inner + t) / 2, out * mid, t, WALL_HEIGHT,
                           depth, color, kind="wall")
        else:
            self.solid(f"{name}PorchFloor", out * mid, z, depth + t, 1.0, inner + 2 * t, self.floor_color, y0=-1.0)
            self.solid(f"{name}PorchBack", out * back, z, t, WALL_HEIGHT, inner + 2 * t, color, kind="wall")
            for side in (-1, 1):
                self.solid(f"{name}PorchSide_{'LR'[side > 0]}", out * mid, z + side * (inner + t) / 2, depth, WALL_HEIGHT,
                           t, color, kind="wall")

    def trap(self, name, x, z, size=1.2, color=(0.85, 0.1, 0.1), first_rows=True):
        if not first_rows:
            self.first_rows_off.append(name)
        self.triggers.append((name, Rect(name, x - size / 2, z - size / 2, x + size / 2, z + size / 2, 1.0, "trap")))
        return self.top(obj(name, [x, 0, z], components=[
            {"type": "BoxCollider", "IsTrigger": True, "Center": [0, 0.5, 0], "Size": [size, 1, size]},
            {"type": "Trap"}], children=[
            obj("Spikes", [0, 0.1, 0], [size, 0.2, size], components=[renderer(color)])]))

    def mission_target(self, x, z, pad=(1, 0.8, 0.1)):
        self.target = (x, z)
        return self.top(obj("MissionTarget", [x, 0, z], tag="TargetMission", components=[
            {"type": "BoxCollider", "IsTrigger": True, "Center": [0, 1, 0], "Size": [2, 2, 2]},
            {"type": "MissionTarget", "Tutorial": {"ref": f"{self.name}/MissionTarget/Tutorial"}}], children=[
            obj("Pad", [0, 0.02, 0], [2, 0.02, 2], components=[renderer(pad, CYLINDER)]),
            obj("Tutorial", [0, 2.5, 0], [0.5, 0.5, 0.5], active=False,
                components=[renderer((1, 0.9, 0.2), SPHERE)])]))

    def win_camera(self, position=(0, 3, -5)):
        return self.top(obj("WinCamera", list(position), active=False,
                            components=[{"type": "Camera", "FieldOfView": 50, "Depth": 5}]))

    def template(self, name, path, x, z, yaw=None, kind="monster", first_rows=True):
        # first_rows=False: the tutorial and the first collect row play without it.
        if not first_rows:
            self.first_rows_off.append(name)
        if kind == "monster_four":
            # Its catching trigger (the template's box, 1.2 wide and 1.8 deep, 0.6 in front) kills on touch.
            yr = math.radians(yaw or 0)
            fx, fz = x + 0.6 * math.sin(yr), z + 0.6 * math.cos(yr)
            ex, ez = _rotated_extent(1.2, 1.8, yaw or 0)
            self.triggers.append((name, Rect(name, fx - ex / 2, fz - ez / 2, fx + ex / 2, fz + ez / 2, 2.0, "monster")))
        if kind in ("monster", "bot"):
            self.walkers.append((name, (x, z)))
        return self.top(obj(name, [x, 0, z], rotation=[0, yaw, 0] if yaw is not None else None, template=path))

    def point(self, kind, x, z):
        self.points[kind].append((x, z))

    def points_of(self, kind, coords):
        for x, z in coords:
            self.point(kind, x, z)

    def tutorial_point(self, name, tag, x, z):
        self.tutorial_points.append((name, tag, (x, z)))

    def tut_object(self, x, z, color):
        self.tut_objects.append(obj(f"Tut_{len(self.tut_objects)}", [x, 0.05, z], active=False, children=[
            obj("Ring", scale=[1.6, 0.05, 1.6], components=[renderer(color, CYLINDER, 0.5)])]))

    # ---- output --------------------------------------------------------------------------

    def _ref(self, *path):
        return {"ref": "/".join((self.name,) + path)}

    def build(self):
        point_groups = []
        for kind, coords in self.points.items():
            point_groups.append(obj(kind, children=[obj(f"{kind}_{i}", [x, 0.0, z]) for i, (x, z) in enumerate(coords)]))
        mission = {
            "type": "Mission",
            "ArrowTutorialPref": {"template": "Levels/ArrowTutorial"},
            "WinCamera": self._ref("WinCamera"),
            "PointChooseList": [self._ref("Points", "Choose", f"Choose_{i}") for i in range(len(self.points["Choose"]))],
            "PointSpawnBabyList": [self._ref("Points", "Baby", f"Baby_{i}") for i in range(len(self.points["Baby"]))],
            "PointSpawnAdultList": [self._ref("Points", "Adult", f"Adult_{i}") for i in range(len(self.points["Adult"]))],
            "PointSpawnItemList": [self._ref("Points", "Item", f"Item_{i}") for i in range(len(self.points["Item"]))],
            "PointHideList": [self._ref("Points", "Hide", f"Hide_{i}") for i in range(len(self.points["Hide"]))],
            "TutObjectList": [self._ref("TutObjects", t["name"]) for t in self.tut_objects],
        }
        if self.first_rows_off:
            mission["FirstRowsOffList"] = [self._ref(n) for n in self.first_rows_off]
        children = []
        for kind, item in self.order:
            if kind == "object":
                children.append(item)
                continue
            g = obj(item, children=self.groups[item])
            if item == "SafeZones":
                g = obj(item, components=[{"type": "SafeZoneManager", "SafeZoneList": [
                    self._ref("SafeZones", n) for n, _ in self.safe_zones]}], children=self.groups[item])
            children.append(g)
        # Points, tutorial points and tutorial objects go where the map asked for them ("Points" marker).
        out = []
        for c in children:
            if c["name"] == "Points":
                out.append(obj("Points", children=point_groups))
                if self.tutorial_points:
                    out.append(obj("TutorialPoints", children=[
                        obj(n, [x, 0.0, z], tag=t) for n, t, (x, z) in self.tutorial_points]))
                if self.tut_objects:
                    out.append(obj("TutObjects", children=self.tut_objects))
            else:
                out.append(c)
        return {"objects": [obj(self.name, components=[mission], children=out)]}

    def write(self, assets_dir):
        path = os.path.join(assets_dir, "Resources", f"{self.name}.json")
        text = json.dumps(self.build(), indent=2) + "\n"
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def points_marker(self):
        """Where the point groups go in the file."""
        self.group("Points")

    # ---- checks --------------------------------------------------------------------------

    def check(self):
        errors = []
        w, d = self.floor_size
        for r in self.rects:
            if r.kind == "closet" or r.top <= AGENT_MAX_CLIMB:
                continue
            walk = max(0.0, r.x1 - r.x0 - 2 * AGENT_RADIUS) * max(0.0, r.z1 - r.z0 - 2 * AGENT_RADIUS)
            if walk >= MAX_TOP_AREA:
                errors.append(f"{r.name}: top of {walk:.1f} m2 would bake as a walkable island")

        def where(x, z):
            if abs(x) > w / 2 - POINT_CLEARANCE or abs(z) > d / 2 - POINT_CLEARANCE:
                return "outside the floor"
            for hx0, hz0, hx1, hz1 in self.floor_holes:
                if Rect("hole", hx0, hz0, hx1, hz1, 0).distance(x, z) < POINT_CLEARANCE:
                    return "over a hole in the floor"
            for r in self.rects:
                if r.top > AGENT_MAX_CLIMB and r.distance(x, z) < POINT_CLEARANCE:
                    return f"against {r.name}"
            for n, r in self.triggers:
                if r.distance(x, z) < 0.3:
                    return f"in the reach of {n}"
            return None

        named = [(f"{k}_{i}", p) for k, ps in self.points.items() for i, p in enumerate(ps)]
        named += [(n, p) for n, _, p in self.tutorial_points]
        named += [(f"{n} out point", p) for n, p in self.closets]
        named += [(n, p) for n, p in self.safe_zones]
        named += self.walkers
        if hasattr(self, "target"):
            named.append(("MissionTarget", self.target))
        for n, (x, z) in named:
            problem = where(x, z)
            if problem:
                errors.append(f"{n} at ({x}, {z}) is {problem}")
        def dist(a, b):
            return math.hypot(a[0] - b[0], a[1] - b[1])

        for n, p in [(f"Adult_{i}", p) for i, p in enumerate(self.points["Adult"])]:
            for i, c in enumerate(self.points["Choose"]):
                if dist(p, c) < self.adult_to_wheel:
                    errors.append(f"{n} is {dist(p, c):.1f} from Choose_{i}")
            for i, c in enumerate(self.points["Baby"]):
                if dist(p, c) < self.adult_to_baby:
                    errors.append(f"{n} is {dist(p, c):.1f} from Baby_{i}")
        # A tutorial row's seekers against that row's own wheel.
        for n, t, p in self.tutorial_points:
            if t.startswith("Point_Adult_"):
                for m, tt, q in self.tutorial_points:
                    if tt == "Point_Choose_" + t.rsplit("_", 1)[1] and dist(p, q) < self.adult_to_wheel:
                        errors.append(f"{n} is {dist(p, q):.1f} from {m}")
        for n, r in self.triggers:
            least = {"trap": TRAP_TO_POINT, "monster": MONSTER_TO_POINT}.get(r.kind)
            if least is None:
                continue
            for pn, p in named:
                if pn == n:
                    continue
                if r.distance(*p) < least:
                    errors.append(f"{n} lies {r.distance(*p):.1f} from {pn}")
        for kind, least in MIN_POINTS.items():
            if len(self.points[kind]) < least:
                errors.append(f"{len(self.points[kind])} {kind} points, at least {least} needed")
            if len(set(self.points[kind])) != len(self.points[kind]):
                errors.append(f"two {kind} points at one place")
        if len(self.closets) < 2:
            errors.append("fewer than two closets")
        if len(self.safe_zones) < 2:
            errors.append("fewer than two safe zones")
        return errors

    def summary(self):
        counts = ", ".join(f"{k} {len(v)}" for k, v in self.points.items())
        return f"{self.name}: {counts}; closets {len(self.closets)}, safe zones {len(self.safe_zones)}"


def part(name, x, y, z, sx, sy, sz, color, primitive=CUBE, yaw=0, pattern=PLAIN, shadow=False, pitch=0, roll=0,
         seen_from=None):
    """One visible piece of a piece of furniture: centre (x, y, z) and size in metres in the
    furniture's own frame (origin at the middle of its foot). Cylinders and capsules are 2 high
    as meshes, so their height is halved here; spheres and cubes take the size as it is."""
    scale_y = sy / 2 if primitive in (CYLINDER, CAPSULE) else sy
    rot = [pitch, yaw, roll] if (yaw or pitch or roll) else None
    return obj(name, [x, y, z], [sx, scale_y, sz], rot,
               [renderer(color, primitive, pattern=pattern, shadow=shadow, seen_from=seen_from)])
