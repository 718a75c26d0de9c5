"""Mission 23, a busy square before a shopping centre: the suicide bomber in a bulky olive parka, a
bomb vest under it, walks from a side street towards the queue at a food truck; a "Fail Cube" in
the queue is where he reaches the crowd. A head shot drops him; a body shot sets off his vest. On a
miss everybody runs; after the kill the crowd flees.
"""
from level_kit import *  # noqa: F401,F403  the helper library

FILE = "level_23"


def shopping_centre():
    return obj("Shopping Centre", position=[0, 0, 92], children=[
        box("Walls", "#C8C0B0", [0, 9, 0], [60, 18, 20]),
        box("Glass Front", "#3A5A70", [0, 5, -10.02], [30, 8, 0.04]),
        box("Entrance", "#1E2A36", [0, 1.8, -10.06], [8, 3.6, 0.05]),
        box("Canopy", "#2F5F8F", [0, 4.2, -12], [14, 0.2, 4]),
        box("Name Board", "#E8C050", [0, 12, -10.05], [20, 2.0, 0.08])])


def level():
    roof = 16.0
    feet = [0, roof + 0.05, 0]
    y = 0.16
    truck = [6, 0, 68]
    queue = [[4.0, y, 67.6 + 1.0 * k] for k in range(4)]
    walk = [[-22, y, 58], [-17, y, 60], [-11, y, 62.5], [-5, y, 65], [0, y, 67], [3.2, y, 68.4]]
    crowd = [
        ("Queuer", "red_coat_woman", queue[0], 90, [[8, y, 60], [12, y, 52], [16, y, 46]]),
        ("Queuer 2", "white_shirt_beard", queue[1], 90, [[8, y, 76], [12, y, 80], [18, y, 82]]),
        ("Queuer 3", "yellow_top_woman", queue[2], 90, [[2, y, 76], [0, y, 82], [-4, y, 86]]),
        ("Queuer 4", "blue_shirt", queue[3], 90, [[0, y, 72], [-4, y, 76], [-8, y, 80]]),
        ("Shopper", "green_jacket", [-8, y, 74], 160, [[-12, y, 78], [-16, y, 82], [-22, y, 84]]),
        ("Shopper 2", "grey_jacket", [12, y, 58], 230, [[16, y, 54], [20, y, 48], [24, y, 44]]),
    ]
    flights, flight_paths = people_with_flights(crowd, 4.3)
    people = [walking_target("Bomber", "bomber", walk[0], 70)] + flights
    paths = [path("Bomber Walk", CHARS + "Bomber", walk, 1.0, True)] + flight_paths
    work = comp("mission_initial_work", objects_of_levels=["./Paths Run/Bomber Walk"],
                humans=["./Characters/" + p["name"] for p in people], indicator_bool=True, indicator=[None])
    scenery = ground_and_sky() + [
        obj("Square", children=[box("Paving", "#A8A090", [0, 0.08, 66], [70, 0.16, 40], castShadows=False)] +
            [box("Paving Line %d" % k, "#928A7C", [0, 0.165, 48 + 4 * k], [70, 0.01, 0.12], castShadows=False)
             for k in range(10)]),
        box("Side Street", "#45474C", [-30, 0.17, 58], [14, 0.02, 8], castShadows=False),
        box("Near Road", "#45474C", [0, 0.01, 38], [90, 0.02, 10], castShadows=False),
        shopping_centre(), food_truck("Food Truck", truck[0], truck[2], 0),
        obj("Vantage Tower", position=[0, 0, -2], children=[
            box("Walls", "#8A8F98", [0, roof / 2, 0], [14, roof, 8]),
            box("Roof", "#6A645C", [0, roof, 0], [14.2, 0.1, 8.2]),
            box("Parapet", "#7A7268", [0, roof + 0.2, 4.0], [14.2, 0.3, 0.25])]),
        building("Left Block", -34, 76, 12, 20, 16, "#B0A898"), building("Right Block", 36, 70, 14, 30, 20, "#A0A8B0"),
        building("Corner Block", -34, 44, 12, 16, 14, "#9FA8B0"),
        kits.mesh("Fountain Basin", "Cylinder", "#BFB8A8", [-10, 0.4, 60], [4.0, 0.25, 4.0]),
        kits.mesh("Fountain Water", "Cylinder", "#5C8DB0", [-10, 0.6, 60], [3.6, 0.05, 3.6]),
        cafe_table("Picnic Table", 10, 74, umbrella="#2E6A4A"), cafe_table("Picnic Table 2", 12, 70),
        bench("Bench", -16, 70, 180), bench("Bench 2", 16, 62, 270),
        lamp("Square Lamp", -4, 54), lamp("Square Lamp 2", 14, 78), lamp("Square Lamp 3", -20, 66),
        tree("Square Tree", -24, 76), tree("Square Tree 2", 24, 56),
    ]
    return level_root(
        "Level_23",
        "Mission 23: the suicide bomber (olive parka over a bomb vest, the only parka) walks from the side street "
        "to the queue at the food truck, whose Fail Cube is where he reaches the crowd; the queue and the "
        "shoppers are innocents. His body, shot anywhere but the head, blows up. Written by build_levels.py "
        "(mission_23.py).",
        [-30, 8, 44], [[walk[0][0], 1.36, walk[0][2]], [0, 0, 0]], vantage_towards(feet, [-8, 1.3, 63]), work,
        [obj("Characters", children=people), obj("Paths Run", children=paths),
         fail_cube([3.2, 1.0, 68.4], [1.6, 2.0, 1.6])] + scenery)
