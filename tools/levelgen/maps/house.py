"""Map 0: the family house. Living room and kitchen to the north, bedroom, hall and bathroom to
the south; the tutorial rows (play ids 0 to 3) use its tagged points."""

import props
from levelgen import HIDDEN, PLANKS, SLIDE, TILES, WALLPAPER, Level, Sky

WOOD = (0.8, 0.53, 0.3)
BLUE = (0.35, 0.56, 0.95)
WHITE = (0.95, 0.97, 1.0)


def build():
    # A warm late afternoon: honey planks, peach wallpaper, a golden haze at the horizon.
    lv = Level(0, (32, 24), floor_color=(0.93, 0.72, 0.5), wall_color=(1.0, 0.87, 0.76), floor_pattern=PLANKS,
               wall_pattern=WALLPAPER, sky=Sky(sky=(0.42, 0.7, 1.0), horizon=(1.0, 0.86, 0.72),
                                               ambient_sky=(0.78, 0.8, 0.88), ambient_ground=(0.78, 0.66, 0.55)))
    # A small house: its seekers may start closer to the wheel than on the bigger maps.
    lv.adult_to_wheel, lv.adult_to_baby = 6.5, 3.5
    lv.floor()
    lv.outer_walls(north_gaps=[(-4, 2)], south_gaps=[(-11, 1.6)])
    lv.wall("WallMiddle", (-16, 0), (16, 0), gaps=[(-9, 2), (2, 2), (11, 2)])
    lv.wall("WallLivingKitchen", (0, 0), (0, 12), gaps=[(6, 2)])
    lv.wall("WallBedroomHall", (-4, -12), (-4, 0), gaps=[(-6, 2)])
    lv.wall("WallHallBath", (6, -12), (6, 0), gaps=[(-6, 2)])

    # Living room
    lv.solid("Sofa", -12, 9.5, 4, 0.9, 1.2, BLUE, parts=props.sofa(4, 0.9, 1.2, BLUE, back=1))
    lv.solid("Armchair", -6, 9.8, 1.2, 0.9, 1.2, BLUE, parts=props.sofa(1.2, 0.9, 1.2, (0.95, 0.55, 0.3), back=1))
    lv.solid("CoffeeTable", -11, 6.5, 2.0, 0.5, 1.0, WOOD, parts=props.table(2.0, 0.5, 1.0, WOOD))
    lv.solid("TvStand", -13, 2.2, 3.0, 0.8, 0.8, (0.2, 0.2, 0.22),
             parts=props.tv_stand(3.0, 0.8, 0.8, (0.95, 0.85, 0.7), front=1))
    lv.solid("Bookshelf", -2.0, 10.5, 1.4, 2.0, 0.6, WOOD, parts=props.shelf(1.4, 2.0, 0.6, WOOD))
    lv.solid("PlantPot", -3.5, 3.0, 0.8, 1.2, 0.8, (0.2, 0.6, 0.25), parts=props.plant(0.8, 1.2, 0.8))
    # Kitchen
    lv.solid("Counter", 8, 11.1, 6.0, 1.0, 1.0, (0.85, 0.85, 0.9),
             parts=props.counter(6.0, 1.0, 1.0, (0.55, 0.8, 0.75), front=-1))
    lv.solid("Fridge", 14.6, 10.8, 1.2, 2.0, 1.2, (0.95, 0.95, 0.97), parts=props.fridge(1.2, 2.0, 1.2, front=-1))
    lv.solid("DiningTable", 8, 5.5, 3.0, 0.8, 1.4, WOOD, parts=props.table(3.0, 0.8, 1.4, WOOD))
    lv.solid("Stove", 3.0, 11.0, 1.2, 1.0, 1.2, (0.3, 0.3, 0.3), parts=props.stove(1.2, 1.0, 1.2, front=-1))
    lv.solid("Barrel", 13.5, 2.5, 1.0, 1.2, 1.0, (0.5, 0.3, 0.15), parts=props.barrel(1.0, 1.2, 1.0, (0.7, 0.45, 0.25)))
    # Bedroom
    lv.solid("Bed", -13, -9, 3.0, 0.6, 1.4, (0.8, 0.3, 0.35), parts=props.bed(3.0, 0.6, 1.4, (1.0, 0.45, 0.55), head=-1))
    lv.solid("Wardrobe", -8, -11.0, 1.4, 2.2, 1.0, WOOD, parts=props.cabinet(1.4, 2.2, 1.0, WOOD, front=1))
    lv.solid("Desk", -6.0, -3.5, 1.4, 0.8, 1.0, WOOD, parts=props.desk(1.4, 0.8, 1.0, WOOD))
    lv.solid("Dresser", -14.8, -3, 2.0, 1.0, 1.0, WOOD, yaw=-90,
             parts=props.cabinet(2.0, 1.0, 1.0, (0.95, 0.75, 0.55), doors=3, front=-1))
    # Hall
    lv.solid("ShoeRack", 1, -11.2, 2.0, 0.8, 0.8, WOOD, parts=props.shelf(2.0, 0.8, 0.8, WOOD, rows=2, seed=3))
    lv.solid("ToyBox", -1.5, -8.0, 1.0, 0.7, 1.0, (0.95, 0.7, 0.1), parts=props.toybox(1.0, 0.7, 1.0, (1.0, 0.75, 0.15)))
    lv.solid("Boxes", 4.0, -3.0, 1.2, 1.0, 1.2, (0.7, 0.55, 0.35), parts=props.crates(1.2, 1.0, 1.2, (0.85, 0.65, 0.4)))
    # Bathroom: tiles on the floor
    lv.decor("BathroomFloor", 11, 0.005, -6, 9.6, 0.01, 11.6, (0.85, 0.93, 1.0), pattern=TILES)
    lv.solid("Bathtub", 12, -10.95, 4.0, 0.7, 1.2, WHITE, parts=props.bathtub(4.0, 0.7, 1.2))
    lv.solid("Sink", 15.0, -4.0, 1.2, 1.0, 1.0, WHITE, yaw=90, parts=props.counter(1.2, 1.0, 1.0, WHITE, front=-1))
    lv.solid("Laundry", 8.0, -1.2, 1.2, 1.2, 1.0, (0.6, 0.6, 0.65),
             parts=props.cabinet(1.2, 1.2, 1.0, (0.9, 0.92, 0.95), doors=1, front=-1))

    lv.closet(-3.0, -11.2, 180)
    lv.closet(-10.5, 0.8, 180)
    lv.closet(10.0, -0.8, 0)

    lv.safe_zone(-12.5, 5.0)
    lv.safe_zone(11.5, 6.0)
    lv.safe_zone(-1.0, -6.5)
    # The house is small for five seekers: the bedroom and the bathroom get a zone of their own.
    lv.safe_zone(-8.0, -8.0)
    lv.safe_zone(11.0, -8.0)

    lv.door("FrontDoor", -4, 12, SLIDE)  # clear of the armchair, so it can be walked up to
    lv.trap("Trap", 15, -11, first_rows=False)
    lv.mission_target(-8.3, 10.5)  # between the sofa and the armchair, clear of both
    lv.win_camera()
    # The bedroom's secret panel, after the front door so that the front door stays the first one found.
    lv.door("SecretDoor", -11, -12, HIDDEN, width=1.6, height=2.4, depth=0.35, color=(0.86, 0.83, 0.76))

    lv.points_marker()
    lv.points_of("Choose", [(-8, 5), (12, 7.5), (-10, -5)])  # the wheel's ring clear of furniture
    lv.points_of("Baby", [(-14, 5), (-7, 3), (-2, 7), (4, 8), (12, 7.5), (14, 4.5), (-14, -6), (-9, -8), (-1, -4),
                          (3, -7), (10, -7), (13, -2.5)])
    lv.points_of("Adult", [(2.0, -2.0), (-1.2, 1.2), (7.2, -11), (5, -1.2), (1.2, 1.2)])
    lv.points_of("Item", [(-14.5, 7.5), (10.5, 9.2), (-10, -11), (-1.2, -10.2), (9.5, -4.0), (3, 3)])
    lv.points_of("Hide", [(-14.5, 11), (-9.5, 11), (-4.5, 11), (-1.2, 1.2), (-14.8, 1.2), (1.2, 9.5), (5.5, 9.5),
                          (11, 9.2), (15, 8.5), (15, 1.2), (1.2, 1.2), (-15, -11), (-11, -11), (-5.2, -11),
                          (-5.2, -1.2), (-15, -1.5), (-2.8, -1.2), (5, -11), (5, -1.2), (7.2, -11), (14.8, -1.2),
                          (9.5, -10.8)])
    for i, (x, z) in enumerate([(-9, 4), (-11, -5), (12, 7.5)]):
        lv.tutorial_point(f"Point_Choose_{i}", f"Point_Choose_{i}", x, z)
    for play_id, spots in [(0, [(-13.5, 4), (-4, 8.5)]), (1, [(-14, -5), (-6.5, -8)]),
                           (2, [(-14, 6), (-3.5, 7.5), (3.5, 9), (12.5, 7), (-13.5, -6.5), (-1.5, -5)])]:
        for i, (x, z) in enumerate(spots):
            lv.tutorial_point(f"Point_Baby_{play_id}_{i}", f"Point_Baby_{play_id}", x, z)
    for play_id, spots in [(1, [(0, -9.5)]), (2, [(12.5, -3.0), (-12, -2)])]:
        for i, (x, z) in enumerate(spots):
            lv.tutorial_point(f"Point_Adult_{play_id}_{i}", f"Point_Adult_{play_id}", x, z)
    for play_id, spots in [(0, [(-14.8, 3.5), (-1.2, 9.5), (-9.5, 4.5)]), (1, [(-15, -7), (-5.2, -9.5), (-11, -6.5)]),
                           (2, [(-14.5, 10.8), (-1.2, 3.8), (1.2, 6), (15, 6.5), (-15, -10.5), (-2.8, -6.5)])]:
        for i, (x, z) in enumerate(spots):
            lv.tutorial_point(f"Point_Hide_{play_id}_{i}", f"Point_Hide_{play_id}", x, z)
    for i, (x, z) in enumerate([(-6, 6), (6, 6.5), (-12, -4), (-1.5, -10), (11, -4.5)]):
        lv.tutorial_point(f"PointTutorial_{i}", "PointTutorial", x, z)
    lv.tut_object(-8.5, 6, (1, 0.85, 0.1))
    lv.tut_object(-9, -4.5, (0.2, 0.9, 0.4))
    lv.tut_object(6, 5, (0.3, 0.6, 1))
    lv.tut_object(6.5, 6.5, (1, 0.4, 0.8))

    # Two walkers the player outruns and the standing one, but nothing that makes for the player
    # from across the house. The first rows (play ids 0 to 3) teach on this map: they play without
    # the monsters and the trap, which would otherwise wander onto the tutorial's own path.
    lv.template("Monster_First", "Monsters/Monster_First", 1.5, -9.0, first_rows=False)
    lv.template("Monster_Third", "Monsters/Monster_Third", 11.5, -6.5, first_rows=False)
    lv.template("Monster_Four", "Monsters/Monster_Four", 15.3, -6.4, yaw=-90, kind="monster_four", first_rows=False)
    lv.template("M_BabyAnimation", "Monsters/M_BabyAnimation", -10.8, -9.6, yaw=90, kind="figure")
    lv.template("M_Grimae", "Monsters/M_Grimae", 12.8, 10.8, yaw=180, kind="figure")
    lv.template("BotAI_0", "Bots/BotAI_0", -12.0, 7.8, kind="bot")
    lv.template("BotAI_1", "Bots/BotAI_1", 4.0, 6.0, kind="bot")
    lv.template("BotAI_2", "Bots/BotAI_2", -7.5, -6.0, kind="bot")
    return lv
