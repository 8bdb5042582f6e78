"""Map 2: the supermarket after closing time. Long aisles of tall shelves split the sales floor
(a cross aisle halfway), checkouts by the sliding entrance, fruit stands to the west; behind the
sales floor lie the stock room with its pallets and the freezer room."""

import props
from levelgen import CHECKER, HIDDEN, SLIDE, TILES, Level, Sky

SHELF = (0.2, 0.4, 0.75)
SHELF_END = (0.85, 0.15, 0.15)
GOODS = [(0.95, 0.8, 0.2), (0.3, 0.75, 0.35), (0.9, 0.45, 0.15), (0.85, 0.3, 0.5)]
# What stands on the shelves: the map's goods colours with white and a sky blue for the dairy.
SHOP_GOODS = GOODS + [(0.97, 0.97, 0.97), (0.45, 0.7, 1.0), (0.95, 0.3, 0.3)]
COUNTER = (0.9, 0.9, 0.9)
CRATE = (0.7, 0.55, 0.3)
ICE = (0.75, 0.9, 1.0)


def aisle_shelf(lv, name, x, z0, z1, n):
    """A double-sided shelf unit along z, goods on every board of both faces."""
    length = z1 - z0
    lv.solid(name, x, (z0 + z1) / 2, 1.0, 2.2, length, SHELF,
             parts=props.along_z(props.gondola(length, 2.2, 1.0, SHELF, palette=SHOP_GOODS, end=SHELF_END, seed=n)))


def build():
    # Shop lights: a bright checker floor, lemon walls, everything clean and saturated.
    lv = Level(2, (40, 28), floor_color=(0.96, 0.96, 0.98), wall_color=(1.0, 0.93, 0.66), floor_pattern=CHECKER,
               wall_pattern=TILES, sky=Sky(sky=(0.45, 0.75, 1.0), horizon=(0.95, 0.93, 1.0),
                                           ambient_sky=(0.82, 0.84, 0.9), ambient_ground=(0.72, 0.72, 0.78)))
    lv.floor()
    lv.outer_walls(south_gaps=[(-1, 3)], east_gaps=[(8, 1.6)])
    # The back rooms: stock room (north-east) and freezer (south-east).
    lv.wall("WallBackRooms", (10, -14), (10, 14), gaps=[(-6, 2.4), (5, 2.4), (11, 2)])
    lv.wall("WallStockFreezer", (10, 0), (20, 0), gaps=[(16, 2)])

    # Aisles: six shelf units in two halves with a cross aisle at z = 0.
    for i, x in enumerate([-14, -10, -6, -2, 2, 6]):
        aisle_shelf(lv, f"Shelf_{i}_N", x, 1.5, 9.0, i)
        aisle_shelf(lv, f"Shelf_{i}_S", x, -7.5, -1.5, i + 1)
    # Wall shelves along the north wall and the bakery corner.
    lv.solid("WallShelf_N0", -12, 13.2, 8.0, 2.2, 0.6, SHELF_END,
             parts=props.gondola(8.0, 2.2, 0.6, SHELF_END, palette=SHOP_GOODS, sides=1, back=1, seed=20))
    lv.solid("WallShelf_N1", 2, 13.2, 10.0, 2.2, 0.6, SHELF_END,
             parts=props.gondola(10.0, 2.2, 0.6, SHELF_END, palette=SHOP_GOODS, sides=1, back=1, seed=21))
    lv.solid("BreadRack", -18.4, 11.0, 1.2, 1.6, 3.0, (0.75, 0.5, 0.25),
             parts=props.bread_rack(1.2, 1.6, 3.0, (0.75, 0.5, 0.25)))
    # Fruit stands in the west.
    for i, z in enumerate([5.0, 0.0, -5.0]):
        lv.solid(f"FruitStand_{i}", -18.2, z, 1.4, 0.9, 2.4, (0.45, 0.7, 0.3),
                 parts=props.fruit_stand(1.4, 0.9, 2.4, (0.45, 0.7, 0.3)))
    # Checkouts by the entrance.
    for i, x in enumerate([-15, -10, -5]):
        lv.solid(f"Checkout_{i}", x, -11.0, 3.0, 1.0, 1.0, COUNTER, parts=props.checkout(3.0, 1.0, 1.0, (0.95, 0.45, 0.4)))
        lv.solid(f"Till_{i}", x - 1.0, -11.0, 0.5, 1.5, 0.5, (0.2, 0.2, 0.25), parts=props.till(0.5, 1.5, 0.5))
    lv.solid("CartRow", 5.5, -12.8, 4.0, 1.0, 1.0, (0.7, 0.72, 0.75), parts=props.cart_row(4.0, 1.0, 1.0))
    lv.solid("PromoPile", 4.5, -9.6, 1.4, 1.2, 1.4, (0.95, 0.7, 0.1),
             parts=props.promo_pile(1.4, 1.2, 1.4, (0.95, 0.7, 0.1), palette=SHOP_GOODS))
    lv.solid("ServiceDesk", -17.8, -12.6, 3.6, 1.1, 1.0, COUNTER,
             parts=props.counter(3.6, 1.1, 1.0, (0.3, 0.5, 0.95), front=1))

    # Stock room: pallets and crates in rows, a forklift.
    for i, (x, z) in enumerate([(12.5, 3.0), (12.5, 8.5), (16.5, 3.0), (16.5, 8.5), (14.5, 12.8)]):
        lv.solid(f"Pallet_{i}", x, z, 1.8, 1.6, 1.4, CRATE, parts=props.crates(1.8, 1.6, 1.4, CRATE))
    lv.solid("Forklift", 18.3, 5.8, 1.2, 2.0, 2.2, (0.95, 0.6, 0.1), parts=props.forklift(1.2, 2.0, 2.2, (0.95, 0.6, 0.1)))
    # Freezer room: freezer chests and a walk-in cold store.
    for i, (x, z) in enumerate([(13.0, -4.0), (17.0, -4.0), (13.0, -9.0)]):
        lv.solid(f"FreezerChest_{i}", x, z, 2.0, 1.0, 1.2, ICE, parts=props.freezer_chest(2.0, 1.0, 1.2, ICE, goods=SHOP_GOODS))
    lv.solid("ColdStore", 19.0, -11.8, 1.2, 2.6, 2.8, (0.6, 0.75, 0.9),
             parts=props.cold_store(1.2, 2.6, 2.8, (0.6, 0.75, 0.9), front=-1))

    lv.closet(-18.75, 8.0, -90, body=(0.3, 0.3, 0.35), leaf=(0.5, 0.5, 0.55))
    lv.closet(19.25, 11.0, 90, body=(0.45, 0.45, 0.5), leaf=(0.6, 0.6, 0.65))
    lv.closet(11.25, -12.5, -90, body=(0.55, 0.7, 0.85), leaf=(0.7, 0.85, 0.95))
    lv.closet(-4.0, 12.9, 0, body=(0.8, 0.2, 0.2), leaf=(0.65, 0.1, 0.1))

    lv.safe_zone(-8.0, 11.0)
    lv.safe_zone(0.0, -4.5)
    lv.safe_zone(14.5, 5.8)
    lv.safe_zone(-16.0, -2.5)

    lv.door("EntranceDoor", -1, -14, SLIDE, width=3, height=2.8, depth=0.25, color=(0.6, 0.8, 0.9))
    lv.trap("Trap", -3.2, -12.9, color=(0.3, 0.8, 1.0))  # beside the entrance, not in its way
    lv.mission_target(0.0, -9.5, pad=(0.95, 0.3, 0.3))
    lv.win_camera((0, 3, -6))
    lv.door("StaffDoor", 20, 8, HIDDEN, width=1.6, height=2.4, depth=0.35, color=(0.8, 0.84, 0.9), yaw=90)
    lv.trap("Trap_1", 12.5, -2.5, color=(0.3, 0.8, 1.0))

    lv.points_marker()
    lv.points_of("Choose", [(-4.0, 0.0), (-12.0, -9.0)])  # the aisle by the back rooms is too narrow for the wheel
    lv.points_of("Baby", [(-16.0, 11.0), (-12.0, 5.0), (-8.0, -4.0), (-4.0, 7.0), (0.0, 3.0), (4.0, -6.0),
                          (8.0, 10.5), (8.0, -3.0), (-16.0, -8.0), (12.5, 11.0), (16.5, -1.8), (13.0, -11.8)])
    lv.points_of("Adult", [(18.5, -9.5), (7.5, -11.5), (-18.5, 2.5), (-9.0, 12.0), (18.8, 3.0), (-1.5, 12.0)])
    lv.points_of("Item", [(-12.0, 8.0), (0.0, -6.5), (-18.5, -9.5), (14.5, 1.0), (17.0, -7.5), (8.0, 12.0)])
    lv.points_of("Hide", [
        # aisles
        (-12.0, 2.0), (-8.0, 8.5), (-4.0, 2.5), (0.0, 8.5), (4.0, 2.0), (8.0, 7.0),
        (-12.0, -7.0), (-8.0, -2.5), (-4.0, -6.8), (0.0, -2.5), (4.0, -2.5), (8.0, -7.0),
        # walls and corners
        (-17.0, 12.3), (-16.5, 7.2), (-19.0, -2.5), (-19.0, -10.0), (-7.5, -12.5), (-12.5, -12.6),
        (9.0, -12.5), (9.2, 12.8),
        # stock room
        (11.0, 5.8), (14.5, 3.0), (18.8, 1.2), (11.2, 12.8), (17.5, 12.8),
        # freezer
        (15.0, -9.0), (19.0, -1.2), (11.0, -6.5),
    ])

    # A slow walker with pauses in the stock room; the aisles belong to the seekers.
    lv.template("Monster_Third", "Monsters/Monster_Third", 16.5, 12.0)
    lv.template("Monster_First", "Monsters/Monster_First", 14.5, 6.5)
    lv.template("Monster_Four", "Monsters/Monster_Four", 16.9, -11.8, yaw=-90, kind="monster_four")
    lv.template("M_Grimae", "Monsters/M_Grimae", -10.0, -12.5, kind="figure")
    lv.template("M_BabyAnimation", "Monsters/M_BabyAnimation", 3.0, -12.6, kind="figure")
    lv.template("BotAI_0", "Bots/BotAI_0", -10.0, 0.0, kind="bot")
    lv.template("BotAI_1", "Bots/BotAI_1", 4.0, 0.0, kind="bot")
    lv.template("BotAI_2", "Bots/BotAI_2", -16.0, 4.0, kind="bot")
    return lv
