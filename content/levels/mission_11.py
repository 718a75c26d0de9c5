"""Mission 11, the entrance of a grand hotel across the street: the mafia member in the white suit
walks out of the doors along the pavement to the black limousine that has pulled up at the kerb,
where a "Fail Cube" at the rear door loses him. His three bodyguards in black suits wait at the car
and the doors (inert). On a miss he rushes for the car (path 0 at speed 15). After the kill the
bodyguards scatter and the limousine speeds off (path 4); path 5 is its arrival at the kerb.
"""
from level_kit import *  # noqa: F401,F403  the helper library

FILE = "level_11"


def grand_hotel():
    return obj("Grand Hotel", position=[0, 0, 66], children=[
        box("Walls", "#D8CDB8", [0, 12, 0], [40, 24, 16]),
        box("Windows", "#2B3A4A", [0, 14, -8.02], [36, 16, 0.02]),
        box("Doors", "#3A2A1E", [-16, 1.8, -8.05], [4, 3.6, 0.1]),
        box("Canopy", "#7A1F2A", [-16, 5.2, -10], [6, 0.2, 4]),
        box("Canopy Post", "#C9B037", [-18.8, 2.6, -11.8], [0.12, 5.2, 0.12]),
        box("Canopy Post 2", "#C9B037", [-13.2, 2.6, -11.8], [0.12, 5.2, 0.12]),
        box("Steps", "#CFC6B4", [-16, 0.2, -8.6], [5, 0.4, 1.2]),
        box("Name Board", "#C9B037", [0, 20, -8.05], [14, 1.6, 0.08])])


def level():
    roof = 14.0
    feet = [0, roof + 0.05, 0]
    y = 0.16  # the hotel's pavement
    kerb = [1.6, y, 53.0]
    walk = [[-16, y, 57.2], [-14, y, 56.0], [-10, y, 55.2], [-5, y, 54.6], [0, y, 53.9], kerb]
    people = [
        walking_target("Boss", "white_suit", walk[0], 120),
        inert("Bodyguard", "black_suit", [0.6, y, 53.6], 300),
        inert("Bodyguard 2", "black_suit", [-18.6, y, 57.3], 180),
        inert("Bodyguard 3", "black_suit", [5.8, y, 53.3], 200),
        person("Doorman", "white_shirt_beard", [-12.6, y, 57.6], 180, "innocent"),
        person("Pedestrian", "red_coat_woman", [10, y, 55.5], 250, "innocent"),
        person("Pedestrian 2", "blue_shirt", [-6, y, 39.5], 90, "innocent"),
    ]
    limo = [3.0, 0, 50.8]
    paths = [
        path("Boss Walk", CHARS + "Boss", walk, 1.0, True),
        path("Bodyguard Flight", CHARS + "Bodyguard", [[0.6, y, 53.6], [4, y, 55.5], [12, y, 56], [22, y, 56]], 4.6,
             False),
        path("Bodyguard 2 Flight", CHARS + "Bodyguard 2", [[-18.6, y, 57.3], [-22, y, 55], [-28, y, 55]], 4.4, False),
        path("Bodyguard 3 Flight", CHARS + "Bodyguard 3", [[5.8, y, 53.3], [9, y, 56], [16, y, 56.5], [26, y, 56]],
             4.5, False),
        path("Limo Getaway", "../../Limo Car", [limo, [16, 0, 50.8], [34, 0, 51], [60, 0, 51]], 9.0, False),
        path("Limo Arrival", "../../Limo Car", [[-14, 0, 50.8], [-6, 0, 50.8], limo], 5.0, True),
    ]
    work = comp("mission_initial_work", objects_of_levels=["./Paths Run/Boss Walk"],
                humans=["./Characters/" + p["name"] for p in people], indicator_bool=True, indicator=[None])
    chest = [walk[0][0], 1.36, walk[0][2]]
    scenery = ground_and_sky() + [
        obj("Street", children=[
            box("Road", "#45474C", [0, 0.01, 47], [90, 0.02, 10], castShadows=False),
            box("Hotel Pavement", "#A29C90", [0, 0.08, 55], [90, 0.16, 6], castShadows=False),
            box("Near Pavement", "#9A968C", [0, 0.08, 39.5], [90, 0.16, 5], castShadows=False)] +
            [box("Lane Mark %d" % k, "#E9E4D0", [-40 + 6 * k, 0.03, 47], [2.4, 0.02, 0.18], castShadows=False)
             for k in range(14)]),
        grand_hotel(), limousine("Limo Car", [-14, 0, 50.8], 90),
        obj("Vantage Block", position=[0, 0, -2], children=[
            box("Walls", "#8A7F70", [0, roof / 2, 0], [14, roof, 8]),
            box("Roof", "#6A645C", [0, roof, 0], [14.2, 0.1, 8.2]),
            box("Parapet", "#7A7268", [0, roof + 0.2, 4.0], [14.2, 0.3, 0.25])]),
        obj("Park", children=[box("Lawn", "#5E7A48", [0, 0.03, 20], [60, 0.02, 30], castShadows=False)] +
            [tree("Park Tree %d" % k, x, z) for k, (x, z) in enumerate([(-18, 14), (-9, 28), (12, 18), (22, 30)])]),
        bench("Bench", -12, 37.5, 0), bench("Bench 2", 14, 37.5, 0),
        lamp("Street Lamp", -8, 57), lamp("Street Lamp 2", 8, 57), lamp("Street Lamp 3", 0, 38),
        building("Left Block", -36, 64, 24, 16, 18, "#A0A8B0"), building("Right Block", 36, 64, 24, 16, 16, "#B0A898"),
    ]
    return level_root(
        "Level_11",
        "Mission 11: the mafia member (the only white suit) walks from the hotel doors to the limousine at the "
        "kerb; three bodyguards in black (inert) wait at the car and the doors, the doorman and two pedestrians "
        "are innocents. The Fail Cube at the limousine's rear door loses him. Written by build_levels.py "
        "(mission_11.py).",
        [-24, 6, 44], [chest, [0, 0, 0]], vantage_towards(feet, [-6, 1.3, 55]), work,
        [obj("Characters", children=people), obj("Paths Run", children=paths),
         fail_cube([kerb[0], 1.0, kerb[2]], [1.6, 2.0, 1.6])] + scenery)
