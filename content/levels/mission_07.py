"""Mission 07, a long shopping street seen from a rooftop at its near end: the serial killer in the
bright green shirt walks up the right pavement eight metres behind a woman in yellow. A miss makes
him stop and look round for four seconds before he hurries on; if he reaches the far crossing he is
out of the rifle's range (a "Fail Cube" there). After the kill the shoppers scatter.
"""
from level_kit import *  # noqa: F401,F403  the helper library

FILE = "level_07"


def shopping_street(z0, z1):
    mid, length = (z0 + z1) / 2, z1 - z0
    parts = [box("Road", "#45474C", [0, 0.01, mid], [9, 0.02, length], castShadows=False),
             box("Left Pavement", "#A29C90", [-6, 0.08, mid], [3, 0.16, length], castShadows=False),
             box("Right Pavement", "#A29C90", [6, 0.08, mid], [3, 0.16, length], castShadows=False),
             box("Crossing", "#E9E4D0", [0, 0.03, z1 - 4], [9, 0.02, 3], castShadows=False)]
    parts += [box("Lane Mark %d" % k, "#E9E4D0", [0, 0.03, z0 + 4 + 6 * k], [0.18, 0.02, 2.4], castShadows=False)
              for k in range(int(length / 6) - 1)]
    return obj("Shopping Street", children=parts)


SHOPS = [("Bakery", "#D9C7A0", "#B8442E"), ("Boutique", "#C9B6C8", "#6A3A7A"), ("Shoe Shop", "#B9A48C", "#2F6F5F"),
         ("Pharmacy", "#DCDCD4", "#2E8B57"), ("Bookshop", "#A89478", "#2F4F8F"), ("Cafe", "#CDB494", "#C08020"),
         ("Florist", "#D8D0B8", "#D05070"), ("Electronics", "#A8B0B8", "#303A48")]


def shop_row(side, z0):
    """Shops along one side of the street, their fronts towards the road."""
    x, facing = (-12.5, 90) if side == "Left" else (12.5, 270)
    row = []
    for k in range(8):
        name, wall, awning = SHOPS[(k + (3 if side == "Left" else 0)) % len(SHOPS)]
        row.append(shop_front(side + " " + name, x, z0 + 6 + 11 * k, 10.5, 9 + (k % 3) * 2, wall, awning, facing))
    return obj(side + " Shops", children=row)


def level():
    roof = 12.0
    feet = [0, roof + 0.05, 0]
    y = 0.16  # the pavement
    start = [5.4, y, 38]
    walk = [start, [5.5, y, 60], [5.4, y, 84], [5.2, y, 100], [3.5, y, 104], [0, y, 106]]
    lady_walk = [[5.3, y, 46], [5.5, y, 68], [5.4, y, 92], [5.2, y, 108], [8, y, 112]]
    shoppers = [
        ("Shopper", "red_coat_woman", [7.6, y, 52], 270, [[7.6, y, 52], [9.5, y, 47], [9.6, y, 40], [9.0, y, 30]]),
        ("Shopper 2", "blue_shirt", [-7.4, y, 58], 90, [[-7.4, y, 58], [-8.5, y, 66], [-8.6, y, 76], [-8.4, y, 86]]),
        ("Shopper 3", "white_shirt_beard", [-6.8, y, 72], 120, [[-6.8, y, 72], [-8.6, y, 64], [-8.7, y, 54]]),
        ("Shopper 4", "grey_jacket", [7.9, y, 78], 250, [[7.9, y, 78], [9.6, y, 86], [9.6, y, 96]]),
    ]
    people = [walking_target("Killer", "green_shirt", start, 0),
              person("Woman In Yellow", "yellow_top_woman", lady_walk[0], 0, "innocent", pose="walker")] + \
        [person(n, o, p, yaw, "innocent") for n, o, p, yaw, _ in shoppers]
    paths = [path("Killer Walk", CHARS + "Killer", walk, 1.6, True)] + \
        [path(n + " Flight", CHARS + n, route, 4.2, False) for n, _, _, _, route in shoppers]
    work = comp("mission_initial_work",
                objects_of_levels=["./Paths Run/Killer Walk", "./Street Walks/Woman In Yellow Walk"],
                humans=["./Characters/" + p["name"] for p in people], indicator_bool=True, indicator=[None])
    chest = [start[0], 1.36, start[2] + 3]
    scenery = ground_and_sky() + [
        shopping_street(-6, 118), shop_row("Left", 10), shop_row("Right", 10),
        vantage_building(roof),
        building("Far Corner", 0, 126, 40, 10, 18, "#9FA8B0"),
        bus_stop("Bus Stop", -6.4, 44, 90), bench("Bench", 7.9, 64, 270), bench("Bench 2", -7.8, 90, 90),
        lamp("Street Lamp", -4.9, 30), lamp("Street Lamp 2", 4.9, 50), lamp("Street Lamp 3", -4.9, 70),
        lamp("Street Lamp 4", 4.9, 92), tree("Street Tree", -4.9, 56), tree("Street Tree 2", 4.9, 80),
        car("Parked Car", -3.2, 36, 0, "#2F4F6F"), car("Parked Car 2", -3.2, 82, 0, "#E8E0D0"),
        car("Delivery Car", 3.2, 28, 180, "#7A1F1F"),
    ]
    return level_root(
        "Level_7",
        "Mission 07: the serial killer (the only green shirt) walks up the shopping street behind the woman in "
        "yellow; shoppers at the windows are innocents. His walk ends at the far crossing's Fail Cube, out of "
        "range. Written by build_levels.py (mission_07.py).",
        [-6, 8, 20], [chest, [0, 0, 0]], vantage_towards(feet, [3, 1.3, 52]), work,
        [obj("Characters", children=people), obj("Paths Run", children=paths),
         obj("Street Walks", children=[path("Woman In Yellow Walk", CHARS + "Woman In Yellow", lady_walk, 1.6, True)]),
         fail_cube([0, 1.0, 106], [2.0, 2.0, 2.0])] + scenery)
