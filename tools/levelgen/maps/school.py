"""Map 1: the school. A corridor with lockers runs east to west; two classrooms and the library
open off its north side, the gym, the cafeteria and the janitor's room off its south side.
Desks give low cover, library shelves block the view, the gym is open and risky."""

import props
from levelgen import CYLINDER, HIDDEN, SLIDE, TILES, WALLPAPER, Level, Sky, obj

DESK = (0.85, 0.65, 0.35)
DESK_LEGS = (0.35, 0.35, 0.4)
SHELF = (0.5, 0.3, 0.2)
MAT = (0.2, 0.45, 0.8)
GREEN = (0.25, 0.45, 0.3)
STEEL = (0.6, 0.62, 0.66)
LOCKER = (0.95, 0.75, 0.2)
LOCKER_LEAF = (0.85, 0.6, 0.1)
SUPPLIES = [(0.2, 0.4, 0.8), (1.0, 0.75, 0.15), (0.45, 0.8, 0.35), (0.97, 0.97, 0.97), (0.95, 0.35, 0.3)]


def blackboard(lv, name, x, z=12.7):
    """A blackboard on the north wall of a classroom, its face to the room."""
    lv.group("House").append(obj(name, [x, 1.8, z], children=props.blackboard(5, 1.4, 0.08, board=GREEN)))


CHAIRS = [(0.3, 0.6, 0.95), (0.95, 0.45, 0.35), (0.45, 0.8, 0.35), (1.0, 0.75, 0.2)]


def desks(lv, prefix, xs, zs, size=(1.2, 0.75, 0.7)):
    """Rows of pupils' desks facing the blackboard (+z), each with its chair pushed in."""
    n = 0
    for z in zs:
        for x in xs:
            lv.solid(f"{prefix}_{n}", x, z, *size, DESK,
                     parts=props.school_desk(*size, DESK, seat=CHAIRS[n % len(CHAIRS)], legs=DESK_LEGS, front=-1))
            n += 1


def build():
    # A fresh morning: mint walls, pale tiles, a clear cool sky.
    lv = Level(1, (36, 26), floor_color=(0.88, 0.92, 0.86), wall_color=(0.7, 0.92, 0.82), floor_pattern=TILES,
               wall_pattern=WALLPAPER, sky=Sky(sky=(0.35, 0.68, 1.0), horizon=(0.86, 0.95, 1.0),
                                               ambient_sky=(0.76, 0.84, 0.92), ambient_ground=(0.66, 0.72, 0.64)))
    lv.floor()
    lv.outer_walls(east_gaps=[(0, 3)], south_gaps=[(15, 1.6)])
    lv.wall("WallCorridorNorth", (-18, 2), (18, 2), gaps=[(-12, 2), (0, 2.2), (12, 2)])
    lv.wall("WallCorridorSouth", (-18, -2), (18, -2), gaps=[(-10, 3), (4, 2.5), (14, 2)])
    lv.wall("WallClassAB", (-6, 2), (-6, 13), gaps=[(9, 2)])
    lv.wall("WallClassLibrary", (6, 2), (6, 13), gaps=[(7.5, 2)])
    lv.wall("WallGymCafeteria", (-2, -13), (-2, -2), gaps=[(-8, 2.4)])
    lv.wall("WallCafeteriaJanitor", (10, -13), (10, -2), gaps=[(-10, 1.8)])

    # Classroom A: rows of desks facing the blackboard.
    lv.solid("TeacherDesk_A", -12, 10.8, 2.4, 0.8, 1.0, SHELF, parts=props.teacher_desk(2.4, 0.8, 1.0, SHELF, front=-1))
    blackboard(lv, "Blackboard_A", -12)
    desks(lv, "Desk_A", [-15.5, -12.5, -9.5], [4.6, 7.0])
    lv.solid("Cubbies_A", -17.3, 7.5, 0.8, 1.6, 3.0, (0.9, 0.4, 0.3),
             parts=props.along_z(props.cubbies(3.0, 1.6, 0.8, (0.9, 0.4, 0.3))))
    # Classroom B: group tables and an art corner.
    lv.solid("TeacherDesk_B", 0, 10.8, 2.4, 0.8, 1.0, SHELF, parts=props.teacher_desk(2.4, 0.8, 1.0, SHELF, front=-1))
    blackboard(lv, "Blackboard_B", 0)
    for i, (x, z) in enumerate([(-3, 5), (3, 5), (-3, 8), (3, 8)]):
        lv.solid(f"GroupTable_{i}", x, z, 1.6, 0.75, 1.4, DESK, parts=props.table(1.6, 0.75, 1.4, DESK))
    lv.solid("Easel", 4.8, 11.6, 1.0, 1.8, 0.4, (0.7, 0.5, 0.3), parts=props.easel(1.0, 1.8, 0.4, (0.7, 0.5, 0.3)))
    # Library: tall shelves that block the view, and a reading table.
    for i, (x, z) in enumerate([(9.5, 4.8), (14.8, 4.8), (9.5, 8.2), (14.8, 8.2)]):
        lv.solid(f"Bookshelf_{i}", x, z, 3.6, 2.2, 0.6, SHELF, parts=props.shelf(3.6, 2.2, 0.6, SHELF, seed=i))
    lv.solid("ReadingTable", 12, 11.3, 3.0, 0.75, 1.2, DESK, parts=props.table(3.0, 0.75, 1.2, DESK))
    lv.solid("Globe", 17, 11.8, 0.8, 1.2, 0.8, (0.2, 0.5, 0.9), primitive=CYLINDER, parts=props.globe(0.8, 1.2, 0.8))

    # Gym: open floor, mats, a vaulting box and the bleachers along the south wall.
    lv.solid("Bleachers", -10, -12.0, 8.0, 1.2, 1.0, (0.55, 0.45, 0.35),
             parts=props.bleachers(8.0, 1.2, 1.0, (0.8, 0.6, 0.4), back=-1))
    lv.solid("VaultingBox", -13, -6.5, 1.6, 1.1, 0.8, (0.8, 0.55, 0.3), parts=props.vaulting_box(1.6, 1.1, 0.8, (0.8, 0.55, 0.3)))
    lv.solid("MatStack", -5, -5.0, 2.0, 1.0, 1.4, MAT, parts=props.mat_stack(2.0, 1.0, 1.4, (MAT, (0.95, 0.55, 0.2))))
    lv.solid("BallCart", -16.6, -4.0, 1.2, 1.0, 0.8, (0.8, 0.2, 0.2), parts=props.ball_cart(1.2, 1.0, 0.8, (0.8, 0.2, 0.2)))
    # The hoops face each other across the court.
    lv.solid("HoopPole_W", -17.4, -7.5, 0.3, 3.0, 0.3, STEEL, parts=props.hoop(0.3, 3.0, 0.3, STEEL, facing=1))
    lv.solid("HoopPole_E", -2.6, -7.5, 0.3, 3.0, 0.3, STEEL, parts=props.hoop(0.3, 3.0, 0.3, STEEL, facing=-1))
    gym_mat = lv.group("House")
    gym_mat.append(obj("GymMat", [-9, 0, -8.0], children=props.gym_mat(4, 0.04, 2.5, MAT)))
    # Cafeteria: long tables and the serving counter.
    for i, (x, z) in enumerate([(1.5, -5.5), (6.5, -5.5), (1.5, -8.8), (6.5, -8.8)]):
        lv.solid(f"LunchTable_{i}", x, z, 3.2, 0.75, 1.0, (0.9, 0.9, 0.92),
                 parts=props.picnic_table(3.2, 0.75, 1.0, (0.95, 0.95, 0.97)))
    lv.solid("ServingCounter", 4, -12.2, 6.0, 1.0, 0.9, STEEL, parts=props.serving_counter(6.0, 1.0, 0.9, STEEL, front=1))
    lv.solid("TrayRack", -1.0, -12.0, 1.0, 1.6, 1.2, STEEL, parts=props.along_z(props.tray_rack(1.2, 1.6, 1.0, STEEL)))
    # Janitor's room: boiler, shelves and buckets.
    lv.solid("Boiler", 16.6, -11.6, 1.6, 2.2, 1.6, (0.45, 0.45, 0.5), primitive=CYLINDER,
             parts=props.boiler(1.6, 2.2, 1.6, (0.55, 0.6, 0.7)))
    lv.solid("SupplyShelf", 17.5, -6.0, 0.8, 2.0, 3.0, STEEL,
             parts=props.along_z(props.supply_shelf(3.0, 2.0, 0.8, STEEL, palette=SUPPLIES)))
    lv.solid("Buckets", 11.2, -3.2, 1.0, 0.6, 1.0, (0.2, 0.4, 0.8), parts=props.buckets(1.0, 0.6, 1.0))
    # Corridor: a trophy case and a water fountain.
    lv.solid("TrophyCase", -16.3, -1.3, 2.4, 1.8, 0.6, (0.7, 0.7, 0.75),
             parts=props.trophy_case(2.4, 1.8, 0.6, (0.55, 0.35, 0.25), front=1))
    lv.solid("Fountain", 7.5, -1.4, 0.8, 1.0, 0.5, STEEL, parts=props.fountain(0.8, 1.0, 0.5, STEEL, front=1))

    # Lockers in the corridor, a cabinet in classroom A and one in the gym.
    lv.closet(-6.5, 1.25, 0, body=LOCKER, leaf=LOCKER_LEAF)
    lv.closet(8.0, 1.25, 0, body=LOCKER, leaf=LOCKER_LEAF)
    lv.closet(-8.5, 12.25, 0, body=(0.5, 0.35, 0.25), leaf=(0.4, 0.25, 0.15))
    lv.closet(-17.25, -10.0, -90, body=(0.4, 0.5, 0.7), leaf=(0.3, 0.4, 0.6))

    lv.safe_zone(-15.5, 11.0)
    lv.safe_zone(12.0, 6.5)
    lv.safe_zone(-6.0, -10.0)
    lv.safe_zone(14.0, -6.0)

    lv.door("MainEntrance", 18, 0, SLIDE, width=3, height=2.8, depth=0.3, color=(0.35, 0.5, 0.6), yaw=90)
    lv.trap("Trap", 16.5, 7.0, color=(0.95, 0.85, 0.1))
    lv.mission_target(-12.0, 0.0, pad=(0.9, 0.4, 0.2))
    lv.win_camera((0, 3, -4))
    lv.door("JanitorHatch", 15, -13, HIDDEN, width=1.6, height=2.2, depth=0.35, color=(0.7, 0.82, 0.72))
    lv.trap("Trap_1", 0.5, -11.0, color=(0.95, 0.85, 0.1))

    lv.points_marker()
    lv.points_of("Choose", [(2.5, 9.5), (5.0, -7.2)])  # the corridor is too narrow for the wheel
    lv.points_of("Baby", [(-9.5, 10.0), (-10.5, 5.8), (-4.5, 11.0), (1.5, 6.5), (9.0, 10.0), (14.0, 9.8),
                          (-6.0, -8.0), (-11.0, -10.0), (0.5, -7.0), (8.0, -11.0), (13.0, -8.5), (-5.0, -0.8)])
    lv.points_of("Adult", [(-16.5, 3.5), (16.5, 3.3), (16.5, -3.5), (-16.5, -5.5), (-11.5, -3.5), (-16.5, 11.5)])
    lv.points_of("Item", [(-14.0, 8.8), (-2.4, 11.6), (12.0, 6.5), (-16.0, -8.5), (8.5, -3.5), (13.0, -11.0)])
    lv.points_of("Hide", [
        # classroom A
        (-17.2, 12.2), (-14.0, 5.8), (-10.3, 12.0), (-7.0, 3.2),
        # classroom B
        (-5.0, 6.5), (0.0, 6.5), (5.0, 3.2), (-2.8, 12.0),
        # library
        (7.2, 12.2), (12.0, 3.2), (17.2, 3.2), (12.0, 9.8), (7.2, 6.5),
        # corridor
        (-17.1, 0.8), (17.2, -1.0), (1.5, -1.0),
        # gym
        (-17.2, -12.2), (-3.0, -12.2), (-11.5, -6.5), (-3.0, -3.3), (-16.0, -2.9),
        # cafeteria
        (-1.0, -5.0), (9.2, -12.1), (4.0, -7.2), (9.2, -3.0),
        # janitor's room
        (11.0, -12.2), (16.8, -3.0), (13.5, -10.0),
    ])

    lv.template("Monster_Third", "Monsters/Monster_Third", 4.0, -9.8)
    # The runner starts in the open gym, away from the library's quiet corner and its safe zone.
    lv.template("Monster_First", "Monsters/Monster_First", -14.0, -9.0)
    lv.template("Monster_Four", "Monsters/Monster_Four", 17.3, -9.0, yaw=-90, kind="monster_four")
    lv.template("M_BabyAnimation", "Monsters/M_BabyAnimation", -14.5, -11.9, kind="figure")
    lv.template("M_Grimae", "Monsters/M_Grimae", 6.5, -12.2, kind="figure")
    lv.template("BotAI_0", "Bots/BotAI_0", -10.0, 0.0, kind="bot")
    lv.template("BotAI_1", "Bots/BotAI_1", 6.0, -7.2, kind="bot")
    return lv
