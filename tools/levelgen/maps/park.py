"""Map 3: the park. Tall hedges close it in; a playground in the north-west, a hedge maze with a
statue in the north-east, a fenced pond in the middle, picnic tables and a gazebo in the south-west,
the ice-cream kiosk, the toilets and a tool shed in the south-east. Wide lawns make it the most
open map: seekers see far, and hiders depend on the maze, the trees and the shed."""

import props
from levelgen import CYLINDER, GRASS, HIDDEN, PAVING, SLIDE, SPHERE, Level, Sky

HEDGE = (0.26, 0.6, 0.26)
MAZE = (0.22, 0.52, 0.22)
WOOD = (0.55, 0.38, 0.22)
STONE = (0.62, 0.62, 0.6)
RED = (0.85, 0.25, 0.2)
YELLOW = (0.95, 0.8, 0.2)
PATH = (0.82, 0.74, 0.55)
TRUNK = (0.4, 0.28, 0.16)
LEAVES = (0.2, 0.55, 0.22)


def tree(lv, i, x, z):
    lv.solid(f"Tree_{i}", x, z, 0.6, 3.0, 0.6, TRUNK, primitive=CYLINDER)
    lv.decor(f"Tree_{i}_Crown", x, 3.6, z, 2.8, 2.4, 2.8, LEAVES, primitive=SPHERE)


def build():
    # A sunny day out: deep blue sky, lush lawn, far hazy hedges.
    lv = Level(3, (44, 32), floor_color=(0.55, 0.82, 0.36), wall_color=HEDGE, floor_pattern=GRASS, wall_pattern=GRASS,
               sky=Sky(sky=(0.25, 0.58, 1.0), horizon=(0.8, 0.92, 1.0), fog=(30.0, 80.0),
                       ambient_sky=(0.74, 0.82, 0.95), ambient_ground=(0.6, 0.74, 0.5)))
    lv.floor(holes=[(2, -3, 10, 5)])
    lv.outer_walls(south_gaps=[(0, 3)], west_gaps=[(-8, 1.6)], height=2.2)
    lv.decor("PathEastWest", 0, 0.01, -1.0, 43, 0.02, 2.4, PATH, pattern=PAVING)
    lv.decor("PathNorthSouth", -3, 0.01, 0, 2.4, 0.02, 31, PATH, pattern=PAVING)

    # Playground: slide, swings, sandbox, climbing frame, roundabout.
    lv.solid("SlideTower", -16, 11.5, 1.4, 2.0, 1.4, RED)
    lv.decor("SlideChute", -16, 0.9, 9.4, 0.9, 0.1, 2.8, YELLOW)
    lv.solid("SwingPole_W", -11, 13.8, 0.25, 2.6, 0.25, STONE)
    lv.solid("SwingPole_E", -7, 13.8, 0.25, 2.6, 0.25, STONE)
    lv.decor("SwingBar", -9, 2.6, 13.8, 4.2, 0.15, 0.15, STONE)
    lv.decor("SwingSeat_0", -10, 0.6, 13.8, 0.6, 0.08, 0.4, RED)
    lv.decor("SwingSeat_1", -8, 0.6, 13.8, 0.6, 0.08, 0.4, RED)
    lv.solid("SandboxRim_N", -12, 8.5, 4.3, 0.3, 0.3, WOOD)
    lv.solid("SandboxRim_S", -12, 4.5, 4.3, 0.3, 0.3, WOOD)
    lv.solid("SandboxRim_W", -14, 6.5, 0.3, 0.3, 3.7, WOOD)
    lv.solid("SandboxRim_E", -10, 6.5, 0.3, 0.3, 3.7, WOOD)
    lv.decor("Sand", -12, 0.02, 6.5, 3.7, 0.04, 3.7, (0.93, 0.85, 0.6))
    for i, (x, z) in enumerate([(-19, 5), (-17, 5), (-19, 7), (-17, 7)]):
        lv.solid(f"ClimbPost_{i}", x, z, 0.25, 2.2, 0.25, YELLOW)
    lv.decor("ClimbTop", -18, 2.2, 6, 2.3, 0.1, 2.3, RED)
    lv.solid("Roundabout", -8, 9, 2.0, 0.5, 2.0, (0.2, 0.5, 0.85), primitive=CYLINDER)
    lv.solid("SpringRider", -19.5, 12.0, 0.6, 0.9, 0.9, (0.3, 0.75, 0.3))

    # The pond: a hole in the lawn behind a stone rim, the water below.
    lv.wall("PondRim_N", (1.6, 5.2), (10.4, 5.2), height=0.9, thickness=0.4, color=STONE)
    lv.wall("PondRim_S", (1.6, -3.2), (10.4, -3.2), height=0.9, thickness=0.4, color=STONE)
    lv.wall("PondRim_W", (1.8, -3.0), (1.8, 5.0), height=0.9, thickness=0.4, color=STONE)
    lv.wall("PondRim_E", (10.2, -3.0), (10.2, 5.0), height=0.9, thickness=0.4, color=STONE)
    lv.decor("Water", 6, -0.35, 1, 8, 0.1, 8, (0.2, 0.45, 0.75))
    lv.decor("Lily_0", 4.5, -0.28, 2.5, 0.8, 0.04, 0.8, (0.3, 0.7, 0.3), primitive=CYLINDER)
    lv.decor("Lily_1", 7.5, -0.28, -0.5, 0.6, 0.04, 0.6, (0.3, 0.7, 0.3), primitive=CYLINDER)

    # Hedge maze: two entrances from the lawn, one from the west, a dead end with the statue.
    maze = dict(height=2.0, thickness=0.6, color=MAZE)
    lv.wall("MazeSouth", (8, 7), (21.75, 7), gaps=[(11, 2), (18, 2)], **maze)
    lv.wall("MazeWest", (8, 7.3), (8, 15.75), gaps=[(11.5, 2)], **maze)
    # Each inner hedge has a second way through, so the maze holds loops and no long dead end.
    lv.wall("MazeInner_A", (10.5, 10), (21.75, 10), gaps=[(16, 2)], **maze)
    lv.wall("MazeInner_B", (8.3, 13), (18.5, 13), gaps=[(12.5, 2)], **maze)
    lv.wall("MazeInner_C", (14.5, 7.3), (14.5, 9.7), **maze)

    # Picnic area and gazebo.
    for i, (x, z) in enumerate([(-17, -6), (-12, -6), (-17, -11)]):
        lv.solid(f"PicnicTable_{i}", x, z, 2.0, 0.75, 1.4, WOOD, parts=props.picnic_table(2.0, 0.75, 1.4, WOOD))
    for i, (x, z) in enumerate([(-11, -13), (-7, -13), (-11, -9), (-7, -9)]):
        lv.solid(f"GazeboPost_{i}", x, z, 0.3, 2.6, 0.3, (0.95, 0.95, 0.9))
    lv.decor("GazeboRoof", -9, 2.75, -11, 4.6, 0.3, 4.6, RED)
    lv.solid("GazeboBench", -9, -11, 2.0, 0.5, 0.5, WOOD)
    lv.solid("Barbecue", -20, -13.8, 1.0, 1.0, 0.8, (0.2, 0.2, 0.2))

    # Kiosk, toilets and the tool shed.
    lv.solid("IceCreamKiosk", 14, -9.5, 2.4, 2.4, 1.6, (0.95, 0.6, 0.75))
    lv.decor("KioskAwning", 14, 2.5, -8.2, 3.0, 0.1, 1.0, (1, 1, 1))
    for i, (x, z) in enumerate([(11, -6.5), (16.5, -6.0)]):
        lv.solid(f"KioskTable_{i}", x, z, 0.9, 0.75, 0.9, (1, 1, 1), primitive=CYLINDER)
        lv.decor(f"Umbrella_{i}", x, 2.2, z, 1.8, 0.1, 1.8, YELLOW, primitive=CYLINDER)
    shed = dict(height=2.6, thickness=0.3, color=WOOD)
    lv.wall("ShedNorth", (3, -11), (8.15, -11), gaps=[(5.5, 1.8)], **shed)
    lv.wall("ShedWest", (3, -15.75), (3, -11.15), **shed)
    lv.wall("ShedEast", (8, -15.75), (8, -11.15), **shed)
    lv.solid("Workbench", 7.2, -14.8, 1.0, 0.9, 1.6, WOOD)
    lv.solid("Wheelbarrow", 7.3, -12.0, 0.8, 0.7, 1.2, (0.3, 0.5, 0.3))

    # Trees and benches about the lawns.
    for i, (x, z) in enumerate([(-4.5, 12.5), (2, 12.5), (-0.5, 7.5), (-20, 1.5), (-14, 1.5), (13.5, 3.0),
                                (19.5, 2.5), (-1.5, -8.5), (11, -14.0), (-6.5, -14.5)]):
        tree(lv, i, x, z)
    for i, (x, z) in enumerate([(-7, -2.7), (-17.5, 2.8), (12.5, -2.8), (-13, 13.8)]):
        lv.solid(f"Bench_{i}", x, z, 2.0, 0.5, 0.6, WOOD, parts=props.bench(2.0, 0.5, 0.6, WOOD))

    # Portable toilets at the south hedge, and a locker in the shed.
    lv.closet(17.5, -15.25, 180, body=(0.2, 0.45, 0.85), leaf=(0.15, 0.35, 0.7))
    lv.closet(19.5, -15.25, 180, body=(0.2, 0.45, 0.85), leaf=(0.15, 0.35, 0.7))
    lv.closet(4.0, -15.1, 180, body=(0.45, 0.45, 0.45), leaf=(0.55, 0.55, 0.55))

    lv.safe_zone(-12.0, 6.5)
    lv.safe_zone(17.0, 11.5)
    lv.safe_zone(-9.0, -12.3, size=2.2)
    lv.safe_zone(16.0, -2.0)

    lv.door("ParkGate", 0, -16, SLIDE, width=3, height=2.2, depth=0.2, color=(0.25, 0.25, 0.28))
    lv.trap("Trap", -18.0, 0.5, color=(0.55, 0.55, 0.6))
    lv.mission_target(-3.0, -3.5, pad=(0.95, 0.85, 0.2))
    lv.win_camera((0, 3.5, -6))
    lv.door("HedgeGap", -22, -8, HIDDEN, width=1.6, height=2.2, depth=0.5, color=HEDGE, yaw=90)
    lv.trap("Trap_1", 13.0, -7.0, color=(0.55, 0.55, 0.6))
    lv.trap("Trap_2", 0.5, 5.5, color=(0.55, 0.55, 0.6))

    lv.points_marker()
    lv.points_of("Choose", [(-3.0, 1.5), (-14.0, -3.0), (14.5, -1.0)])
    lv.points_of("Baby", [(-18.0, 13.5), (-12.0, 10.5), (-7.0, 6.0), (-2.0, 14.5), (4.0, 9.0), (16.0, 11.5),
                          (19.0, 4.5), (11.5, -1.0), (-19.0, -9.0), (-13.0, -13.5), (-4.0, -6.0), (15.0, -13.0)])
    lv.points_of("Adult", [(6.5, 14.5), (5.0, -8.5), (-6.0, -13.0), (-8.0, 14.5), (20.5, -13.5), (-20.5, 5.0)])
    lv.points_of("Item", [(-19.0, 9.5), (20.8, 5.0), (0.5, -11.0), (-20.3, -11.8), (18.5, -7.5), (-9.0, -12.3)])
    lv.points_of("Hide", [
        # playground
        (-20.5, 14.5), (-16.0, 13.2), (-12.0, 6.5), (-9.0, 12.6), (-18.0, 6.0), (-6.8, 14.8), (-13.5, 9.5),
        # north lawn
        (-3.0, 9.0), (1.0, 14.5), (6.5, 12.0),
        # maze
        (9.2, 8.2), (20.8, 8.2), (13.5, 11.5), (13.0, 14.6), (20.0, 11.5),
        # round the pond
        (1.0, -3.9), (11.0, 5.8), (6.0, 6.2),
        # east lawn
        (21.0, 1.0), (17.0, -3.5),
        # picnic area
        (-20.8, -4.0), (-14.5, -8.5), (-17.0, -13.0), (-9.0, -9.8),
        # kiosk and shed
        (12.0, -12.0), (6.0, -12.2), (0.5, -14.8), (20.8, -10.0),
    ])

    lv.template("Monster_Second", "Monsters/Monster_Second", -4.0, 4.0)
    lv.template("Monster_First", "Monsters/Monster_First", 16.0, 0.0)
    lv.template("Monster_Third", "Monsters/Monster_Third", -12.0, -8.5)
    lv.template("Monster_Four", "Monsters/Monster_Four", 9.0, 14.5, yaw=90, kind="monster_four")
    lv.template("M_BabyAnimation", "Monsters/M_BabyAnimation", -17.5, 3.6, kind="figure")
    lv.template("M_Grimae", "Monsters/M_Grimae", 15.8, -8.0, yaw=90, kind="figure")
    lv.template("BotAI_0", "Bots/BotAI_0", -8.0, -1.0, kind="bot")
    lv.template("BotAI_1", "Bots/BotAI_1", 8.0, -8.0, kind="bot")
    lv.template("BotAI_2", "Bots/BotAI_2", -16.0, 10.0, kind="bot")
    return lv
