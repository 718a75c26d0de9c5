"""Mission 16, a street corner with a jewellery shop: the female robber in the black hoodie and the
red scarf, a pistol held low, walks along the pavement from the bus stop to the shop's door, where
a "Fail Cube" loses her. Two pedestrians stand about on the pavement; the assistant and a customer
stand at the counter behind the open glass front. A miss sends everybody running; after the kill
the pedestrians run and the two inside turn nervous.
"""
from level_kit import *  # noqa: F401,F403  the helper library

FILE = "level_16"

SHOP = [13.0, 62.0]  # the jewellery shop's middle; its glass front faces the road (-x)


def jewellery_shop():
    x, z = SHOP
    mullions = [box("Mullion %d" % k, "#C9B037", [-4.0, 1.6, dz], [0.08, 3.2, 0.08]) for k, dz in
                enumerate([-4, -1.5, 1, 4])]
    return obj("Jewellery Shop", position=[x, 0, z], children=[
        box("Back Wall", "#E6DCC6", [4.0, 4, 0], [0.3, 8, 8.3]),
        box("Side Wall", "#E6DCC6", [0, 4, -4.1], [8.3, 8, 0.3]),
        box("Side Wall 2", "#E6DCC6", [0, 4, 4.1], [8.3, 8, 0.3]),
        box("Upper Front", "#E6DCC6", [-4.0, 5.6, 0], [0.3, 4.8, 8.3]),
        box("Roof", "#6A5A4A", [0, 8.1, 0], [8.5, 0.2, 8.5]),
        box("Floor", "#EDE6D8", [0, 0.17, 0], [8, 0.02, 8], castShadows=False),
        box("Sign Board", "#7A2A5A", [-4.2, 3.7, 0], [0.08, 0.8, 6]),
        box("Sign Letters", "#F2D060", [-4.27, 3.7, 0], [0.02, 0.35, 4]),
        box("Counter", "#3A2A30", [1.0, 0.55, 1.0], [1.0, 1.1, 4.0]),
        box("Display Glass", "#BFE0F2", [1.0, 1.16, 1.0], [0.9, 0.1, 3.8]),
        box("Rings Tray", "#F2D060", [1.0, 1.23, 0.2], [0.5, 0.03, 0.8]),
        kits.mesh("Ceiling Lamp", "Sphere", "#FFF6C8", [0, 3.0, 0], [0.5, 0.2, 0.5])] + mullions)


def level():
    roof = 12.0
    feet = [0, roof + 0.05, 0]
    y = 0.16
    door = [SHOP[0] - 5.4, y, SHOP[1] - 2.7]
    start = [6.0, y, 36]
    walk = [start, [6.2, y, 44], [6.0, y, 52], [6.4, y, 57], [door[0], y, door[2]]]
    pedestrians = [
        ("Pedestrian", "white_shirt_beard", [8.2, y, 48], 200, [[9.5, y, 42], [9.6, y, 34], [9.5, y, 26]]),
        ("Pedestrian 2", "green_jacket", [-6.5, y, 55], 100, [[-8.5, y, 62], [-8.6, y, 72], [-8.5, y, 82]]),
        ("Shop Assistant", "waiter", [SHOP[0] + 2.2, y, SHOP[1] + 1.0], 270,
         [[SHOP[0] + 3.2, y, SHOP[1] + 2.5], [SHOP[0] + 3.3, y, SHOP[1] + 3.4]]),
        ("Customer", "red_coat_woman", [SHOP[0] - 0.3, y, SHOP[1] + 0.6], 90,
         [[SHOP[0] - 0.5, y, SHOP[1] + 2.8], [SHOP[0] + 1.2, y, SHOP[1] + 3.3]]),
    ]
    flights, flight_paths = people_with_flights(pedestrians, 4.0)
    people = [walking_target("Female", "female_robber", start, 0)] + flights
    paths = [path("Female Walk", CHARS + "Female", walk, 1.2, True)] + flight_paths
    work = comp("mission_initial_work", objects_of_levels=["./Paths Run/Female Walk"],
                humans=["./Characters/" + p["name"] for p in people], indicator_bool=True, indicator=[None])
    scenery = ground_and_sky() + [
        street(), vantage_building(roof), jewellery_shop(),
        box("Corner Street", "#45474C", [30, 0.01, 76], [40, 0.02, 9], castShadows=False),
        shop_front("Bakery", 12.5, 44, 10.5, 10, "#D9C7A0", "#B8442E", 270),
        shop_front("Boutique", 12.5, 32, 10.5, 12, "#C9B6C8", "#6A3A7A", 270),
        shop_front("Bookshop", -12.5, 44, 10.5, 9, "#A89478", "#2F4F8F", 90),
        shop_front("Florist", -12.5, 58, 10.5, 11, "#D8D0B8", "#D05070", 90),
        building("Corner Block", 0, 90, 36, 10, 18, "#A9A196"), building("Right Corner", 26, 90, 16, 12, 14,
                                                                          "#B0A898"),
        bus_stop("Bus Stop", 7.2, 34, 270), bench("Bench", -7.8, 50, 90),
        lamp("Street Lamp", 4.9, 44), lamp("Street Lamp 2", -4.9, 52), lamp("Street Lamp 3", 4.9, 66),
        tree("Street Tree", -4.9, 40), tree("Street Tree 2", -4.9, 66),
        car("Parked Car", 3.2, 50, 0, "#2F4F6F"), car("Parked Car 2", -3.2, 36, 180, "#E8E0D0"),
    ]
    return level_root(
        "Level_16",
        "Mission 16: the female robber (black hoodie, red scarf, pistol) walks from the bus stop to the "
        "jewellery shop's door, whose Fail Cube loses her; two pedestrians and the assistant and customer "
        "behind the glass front are innocents. Written by build_levels.py (mission_16.py).",
        [-8, 7, 30], [[start[0], 1.36, start[2] + 3], [0, 0, 0]], vantage_towards(feet, [6, 1.3, 50]), work,
        [obj("Characters", children=people), obj("Paths Run", children=paths),
         fail_cube([door[0], 1.0, door[2]], [1.6, 2.0, 1.6])] + scenery)
