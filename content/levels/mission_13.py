"""Mission 13, a high street: three robbers in balaclavas, rifles and bags in their hands, run from
the jeweller's along the right pavement towards the getaway car at the player's end of the street.
The mother with the pram, the man in the blue shirt, the bearded man and the woman in the long coat
are innocents, who flee once a robber falls. A miss makes the robbers stand nervous for five
seconds and then run back to the alleys by the jeweller's, where the two escape points of the
gameplay scene's "Fail Cubes" wake (they stand there for this mission alone); the
getaway car's cube (always awake) loses them too.
"""
from level_kit import *  # noqa: F401,F403  the helper library

FILE = "level_13"


SHOP_DOOR = 78  # the jeweller's door, where the robbers start
CAR_END = 34.0  # where their run ends, at the getaway car


def woken_escape_points():
    """The jeweller's two alleys: the gameplay scene's "Fail Cubes" children 0 and 1, hidden until a
    miss sends the robbers back."""
    return [escape_point("the jeweller's alley", [5.8, 1.0, SHOP_DOOR + 0.8], [3.0, 2.0, 2.6], False),
            escape_point("the alley behind", [7.4, 1.0, SHOP_DOOR + 3.0], [2.0, 2.0, 2.0], False)]


def robber(name, position):
    return person(name, "robber", position, 180, "criminal", pose="rifle_run", extra=[comp("LevelFailOnCubeTouch")])


def escape_point(name, position, size, active):
    cube = fail_cube(position, size)
    cube["comment"] = name
    if not active:
        cube["active"] = False
    return cube


def level():
    roof = 13.0
    feet = [0, roof + 0.05, 0]
    y = 0.16  # the pavement
    shop_door = SHOP_DOOR
    starts = [[5.2, y, shop_door], [6.4, y, shop_door + 1.6], [7.4, y, shop_door + 3.0]]
    car_end = CAR_END
    routes = [[s, [s[0] + 0.2, y, 66], [s[0] - 0.1, y, 54], [s[0], y, 44], [s[0] - 1.5, y, car_end + 1]]
              for s in starts]
    civilians = [
        ("Civilian_Mother", "yellow_top_woman", [-6.4, y, 62], 150, [[-8.5, y, 66], [-9, y, 74], [-9, y, 84]]),
        ("Blue Shirt2", "blue_shirt", [-7.2, y, 50], 20, [[-8.8, y, 44], [-9, y, 36], [-9, y, 28]]),
        ("Beared", "white_shirt_beard", [-5.8, y, 43], 200, [[-8.6, y, 48], [-9, y, 58], [-9, y, 68]]),
        ("Female With Coat", "red_coat_woman", [9.2, y, 56], 270, [[9.6, y, 62], [9.7, y, 72], [11, y, 80]]),
    ]
    flights, flight_paths = people_with_flights(civilians, 4.0)
    robbers = [robber("Robber %d" % (k + 1), s) for k, s in enumerate(starts)]
    people = robbers + flights
    paths = [path("Robber %d Run" % (k + 1), CHARS + "Robber %d" % (k + 1), r, 2.2, True)
             for k, r in enumerate(routes)] + flight_paths
    work = comp("mission_initial_work", objects_of_levels=["./Paths Run/" + p["name"] for p in paths[:3]],
                humans=["./Characters/" + p["name"] for p in people], indicator_bool=True, indicator=[None] * 3)
    scenery = ground_and_sky() + [
        street(), vantage_building(roof),
        shop_front("Jeweller", 12.5, shop_door + 1, 10.5, 10, "#E6DCC6", "#7A2A5A", 270, sign="#C9B037"),
        shop_front("Bank", 12.5, shop_door + 12, 10.5, 14, "#B8B0A0", "#2F3F5F", 270),
        shop_front("Newsagent", 12.5, 66, 10.5, 9, "#C8B898", "#B8442E", 270),
        shop_front("Pub", 12.5, 54, 10.5, 11, "#8A5A3A", "#2E5A2E", 270),
        shop_front("Chemist", 12.5, 42, 10.5, 9, "#DCDCD4", "#2E8B57", 270),
        shop_front("Grocer", -12.5, 44, 10.5, 10, "#D9C7A0", "#3A7A3A", 90),
        shop_front("Tailor", -12.5, 56, 10.5, 12, "#B9A48C", "#4A3A6A", 90),
        shop_front("Cafe", -12.5, 68, 10.5, 9, "#CDB494", "#C08020", 90),
        shop_front("Toy Shop", -12.5, 80, 10.5, 11, "#C9B6C8", "#D05070", 90),
        pram("Pram", -6.0, 63, 150), car("Getaway Car", 3.2, car_end - 1, 0, "#3A3A40"),
        car("Parked Car", -3.2, 58, 180, "#7A1F1F"), bus_stop("Bus Stop", -6.6, 74, 90),
        lamp("Street Lamp", 4.9, 48), lamp("Street Lamp 2", -4.9, 60), lamp("Street Lamp 3", 4.9, 72),
        tree("Street Tree", -4.9, 36), bench("Bench", 7.9, 48, 270),
        building("Far Block", 0, 100, 36, 10, 20, "#A9A196"),
    ]
    return level_root(
        "Level_13",
        "Mission 13: three robbers in balaclavas (tag Criminal, rifles and bags) run from the jeweller's "
        "towards their getaway car; the four named civilians are innocents. A miss wakes the two Fail Cubes "
        "at the jeweller's alleys, the getaway car's cube is always awake. Written by build_levels.py "
        "(mission_13.py).",
        [14, 9, 60], [[3.0, 1.36, shop_door - 2], [0, 0, 0]], vantage_towards(feet, [5, 1.3, 68]), work,
        [obj("Characters", children=people), obj("Paths Run", children=paths),
         escape_point("the getaway car", [4.5, 1.0, CAR_END + 1], [3.0, 2.0, 2.0], True)] + scenery)
