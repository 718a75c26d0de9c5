"""Mission 03, a car park behind a warehouse: the planner in the blue shirt paces between two vans
(path 0, running from the start) while two accomplices in hoodies bend over a map on a bonnet.
His pacing ends at the car park's exit, where a "Fail Cube" loses him. On a miss he starts; after
the kill everybody else scatters along paths 1..4.
"""
from level_kit import *  # noqa: F401,F403  the helper library

FILE = "level_03"


def obj_car_park():
        return obj("Car Park", children=[
        box("Asphalt", "#47494E", [0, 0.01, 64], [40, 0.02, 34], castShadows=False)] +
        parking_lines(50, 55, [-12 + 3 * k for k in range(9)]) +
        parking_lines(73, 78, [-12 + 3 * k for k in range(9)]))


# ----------------------------------------------------------------------------------------------
# Mission 04.

def level():
    roof = 9.0
    feet = [0, roof + 0.05, 0]
    y = 0.02  # the car park's asphalt
    start = [0.3, y, 58]
    # He first walks towards the player, so the briefing shows his face.
    pacing = [start, [0.4, y, 55], [1.2, y, 57.5], [1.0, y, 62.5], [0.2, y, 66], [-0.8, y, 62.5], [-0.5, y, 58.5],
              [0.5, y, 55.5], [1.3, y, 59], [1.2, y, 63.5], [3.5, y, 67.5], [8, y, 70], [13, y, 71.2], [18.5, y, 71.5]]
    people = [
        walking_target("Planner", "blue_shirt", start, 180),
        inert("Accomplice", "cap_hoodie", [-3.9, y, 63.9], 150),
        inert("Accomplice 2", "green_jacket", [-2.3, y, 64.0], 205),
        person("Passer-by", "yellow_top_woman", [8.5, y, 55], 280, "innocent"),
        person("Passer-by 2", "white_shirt_beard", [-10, y, 67], 95, "innocent"),
    ]
    paths = [
        path("Planner Walk", CHARS + "Planner", pacing, 1.0, True),
        path("Accomplice Flight", CHARS + "Accomplice", [[-3.9, y, 63.9], [-7, y, 66], [-13, y, 70], [-19, y, 71]],
               4.6, False),
        path("Accomplice 2 Flight", CHARS + "Accomplice 2", [[-2.3, y, 64.0], [-1, y, 69], [-4, y, 75], [-9, y, 78]],
               4.4, False),
        path("Passer-by Flight", CHARS + "Passer-by", [[8.5, y, 55], [12, y, 53], [16, y, 48], [18, y, 42]], 4.0, False),
        path("Passer-by 2 Flight", CHARS + "Passer-by 2", [[-10, y, 67], [-13, y, 62], [-15, y, 55], [-16, y, 48]],
               4.2, False),
    ]
    work = comp("mission_initial_work", objects_of_levels=["./Paths Run/Planner Walk"],
                  humans=["./Characters/" + p["name"] for p in people], indicator_bool=True, indicator=[None])
    chest = [0.4, 1.2, 55.0]  # where his walk has brought him when the level freezes at 2 s
    scenery = ground_and_sky() + [
        obj_car_park(),
        obj("Warehouse", position=[0, 0, -2], children=[
            box("Walls", "#7D7A72", [0, roof / 2, 0], [16, roof, 10]),
            box("Roof", "#5E5B55", [0, roof + 0.05, 0], [16.2, 0.1, 10.2]),
            box("Roof Edge", "#6A665E", [0, roof + 0.2, 5.0], [16.2, 0.3, 0.25]),
            box("Loading Door", "#3E4A52", [0, 2.2, 5.02], [5, 4.4, 0.05])]),
        van("Van", -3, 60, 0, "#D9D6CC"), van("Van 2", 3.6, 61, 180, "#4E5A66"),
        box("Map", "#E8DDB0", [-3.05, 1.32, 62.55], [0.9, 0.01, 0.65]),
        car("Parked Car", -9, 56, 0, "#6B6E22"), car("Parked Car 2", 9.5, 64, 180, "#7A1F1F"),
        car("Parked Car 3", -9, 74, 0, "#2F4F6F"),
        obj("Exit Barrier", position=[18.5, 0, 73.5], children=[
            box("Post", "#D0A020", [0, 0.6, 0], [0.3, 1.2, 0.3]),
            box("Arm", "#D04040", [0, 1.1, -2.2], [0.12, 0.12, 4.2])]),
        building("Depot", -24, 66, 10, 26, 10, "#A49A8A"),
        building("Offices", 26, 60, 10, 20, 14, "#9FA8B0"),
        building("Far Block", 0, 92, 36, 10, 20, "#A9A196"),
        lamp("Car Park Lamp", -6, 52), lamp("Car Park Lamp 2", 6, 70), lamp("Car Park Lamp 3", 14, 58),
        tree("Tree", -15, 48), tree("Tree 2", 15, 78),
    ]
    return level_root(
        "Level_3",
        "Mission 03: the planner in the blue shirt paces between two vans in a car park; his accomplices in "
        "hoodies study a map on a bonnet (inert), two passers-by are innocents. His walk ends at the exit's "
        "Fail Cube. Written by build_levels.py (mission_03.py).",
        [-12, 6, 44], [chest, [0, 0, 0]], vantage_towards(feet, [0, 1.2, 60]), work,
        [obj("Characters", children=people), obj("Paths Run", children=paths),
         fail_cube([18.5, 1.0, 71.5], [2.0, 2.0, 2.0])] + scenery)
