"""Mission 08, a railway station's forecourt seen from the clock tower of the post office across
it: the thief in the dark suit, the only briefcase on the square, walks from the station doors
across the forecourt to a waiting taxi, where a "Fail Cube" loses him. On a miss everybody runs (he too, at his walking
pace); after the kill the commuters flee along paths 1..5.
"""
from level_kit import *  # noqa: F401,F403  the helper library

FILE = "level_08"


def station():
    """The station across the forecourt, its doors towards the player."""
    return obj("Station", position=[0, 0, 78], children=[
        box("Hall", "#B8A27E", [0, 7, 0], [48, 14, 16]),
        box("Hall Roof", "#6A4E3A", [0, 14.3, 0], [48.4, 0.6, 16.4]),
        box("Arches", "#3A3A3E", [0, 3.2, -8.02], [32, 5.0, 0.04]),
        box("Doors", "#4A3422", [-8, 1.6, -8.05], [8, 3.2, 0.05]),
        box("Name Board", "#1F3050", [0, 9.5, -8.05], [18, 1.6, 0.08]),
        box("Canopy", "#5A3E2E", [-8, 3.6, -9.5], [12, 0.2, 3])])


def clock_tower(height):
    """The old post office's clock tower on the near side of the square: its balcony is the vantage."""
    return obj("Post Office", position=[0, 0, -4], children=[
        box("Building", "#A8926E", [0, 6, -2], [20, 12, 10]),
        box("Shaft", "#A8926E", [0, height / 2, 2], [6, height, 6]),
        box("Balcony", "#6A645C", [0, height - 0.05, 6.0], [6.4, 0.1, 2.2]),
        box("Railing", "#2A2A2A", [0, height + 0.5, 7.05], [6.4, 0.9, 0.06]),
        box("Cap", "#5A3E2E", [0, height + 4.5, 2], [6.6, 1.0, 6.6]),
        kits.mesh("Clock Face", "Cylinder", "#F2EFE6", [0, height + 2.2, 5.02], [2.4, 0.04, 2.4], [90, 0, 0]),
        box("Hour Hand", "#111111", [0, height + 2.5, 5.06], [0.1, 0.7, 0.02]),
        box("Minute Hand", "#111111", [0.35, height + 2.2, 5.07], [0.8, 0.08, 0.02])])


def level():
    tower = 16.0
    feet = [0, tower, 2.0]
    y = 0.16  # the forecourt's paving
    start = [-8, y, 68]
    route = [start, [-4, y, 65], [2, y, 61], [8, y, 56], [13, y, 51], [17, y, 46], [18.6, y, 44]]
    crowd = [
        ("Commuter", "red_coat_woman", [-15, y, 63], 120, [[-18, y, 58], [-22, y, 52], [-26, y, 48]]),
        ("Commuter 2", "white_shirt_beard", [4, y, 68], 200, [[0, y, 70], [-6, y, 71], [-10, y, 70.5]]),
        ("Commuter 3", "yellow_top_woman", [-11.6, y, 44.5], 90, [[-14, y, 40], [-18, y, 34], [-22, y, 30]]),
        ("Commuter 4", "grey_jacket", [-10.8, y, 45.3], 250, [[-12, y, 50], [-16, y, 54], [-20, y, 57]]),
        ("Newspaper Seller", "blue_shirt", [7, y, 36], 0, [[5, y, 30], [2, y, 24], [-2, y, 20]]),
    ]
    flights, flight_paths = people_with_flights(crowd, 4.2)
    people = [walking_target("Thief", "navy_suit", start, 120)] + flights
    paths = [path("Thief Walk", CHARS + "Thief", route, 1.0, True)] + flight_paths
    work = comp("mission_initial_work", objects_of_levels=["./Paths Run/Thief Walk"],
                humans=["./Characters/" + p["name"] for p in people], indicator_bool=True, indicator=[None])
    chest = [-6, 1.36, 66.5]
    scenery = ground_and_sky() + [
        obj("Forecourt", children=[box("Paving", "#A8A090", [0, 0.08, 38], [56, 0.16, 64], castShadows=False)] +
            [box("Paving Line %d" % k, "#928A7C", [0, 0.165, 10 + 5 * k], [56, 0.01, 0.12], castShadows=False)
             for k in range(12)]),
        box("Taxi Lane", "#45474C", [22, 0.17, 40], [5, 0.02, 40], castShadows=False),
        station(), clock_tower(tower),
        obj("Taxi Rank", position=[19.3, y, 47], children=[
            box("Sign", "#F2C12E", [0, 2.6, 0], [0.6, 0.6, 0.1]),
            kits.mesh("Pole", "Cylinder", "#333333", [0, 1.2, 0], [0.08, 1.2, 0.08])]),
        car("Taxi", 21, 42.5, 0, "#E8B72A"), car("Taxi 2", 21, 34, 0, "#E8B72A"),
        bus_stop("Bus Stop", -11.2, 47, 90), kiosk("Newspaper Kiosk", 7, 34.5, 0),
        bench("Bench", -16, 30, 90), bench("Bench 2", 12, 62, 200),
        kits.mesh("Flower Bed", "Cylinder", "#5A7A3A", [-2, 0.3, 40], [3.0, 0.15, 3.0]),
        lamp("Forecourt Lamp", -5, 30), lamp("Forecourt Lamp 2", 6, 48), lamp("Forecourt Lamp 3", -14, 56),
        tree("Forecourt Tree", -20, 40), tree("Forecourt Tree 2", 14, 22),
        building("Hotel", -34, 44, 10, 36, 18, "#B09A84"), building("Offices", 34, 44, 10, 36, 22, "#9FA8B0"),
    ]
    return level_root(
        "Level_8",
        "Mission 08: the thief (dark suit, the only briefcase) walks from the station doors across the forecourt "
        "to a taxi, whose Fail Cube loses him; the commuters are innocents. Written by build_levels.py "
        "(mission_08.py).",
        [-16, 8, 56], [chest, [0, 0, 0]], vantage_towards(feet, [3, 1.3, 58]), work,
        [obj("Characters", children=people), obj("Paths Run", children=paths),
         fail_cube([18.6, 1.0, 44], [2.0, 2.0, 2.0])] + scenery)
