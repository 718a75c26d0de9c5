"""Mission 02 (index 1): the man in the top hat crosses the square after the concert towards the
taxi rank; the other concert-goers are innocent.
"""
from level_kit import *  # noqa: F401,F403  the helper library

FILE = "level_02"


def level():
    roof = 11.0
    feet = [0, roof + 0.05, 0]
    start = [-6, 0.16, 44]
    route = [start, [-3, 0.16, 47], [1, 0.16, 51], [5, 0.16, 55], [9, 0.16, 58], [14, 0.16, 60]]
    crowd = [
        ("Concert-goer", "green_jacket", [-8.5, 0.16, 41], 30),
        ("Concert-goer 2", "yellow_top_woman", [-7.6, 0.16, 41.8], 210),
        ("Concert-goer 3", "white_shirt_beard", [-2, 0.16, 43], 160),
        ("Concert-goer 4", "blue_shirt", [3, 0.16, 49], 250),
        ("Concert-goer 5", "red_coat_woman", [4, 0.16, 49.8], 70),
    ]
    people = [person("Hat Man", "hat_coat", start, 40, "target", walker=True)] + \
        [person(n, o, p, y, "innocent") for n, o, p, y in crowd]
    work = comp("mission_initial_work", objects_of_levels=["./Target Running Path/Hat Man Route"],
                humans=["./Characters/" + p["name"] for p in people], indicator_bool=True, indicator=[None])
    chest = [start[0], 1.36, start[2]]
    aim = [0, 1.3, 51]
    scenery = ground_and_sky() + [
        obj("Plaza", children=[box("Paving", "#8C8478", [0, 0.08, 50], [44, 0.16, 36], castShadows=False)] +
            [box("Paving Line %d" % k, "#7A7368", [0, 0.165, 34 + 4 * k], [44, 0.01, 0.12], castShadows=False)
             for k in range(9)]),
        obj("Vantage Hotel", position=[0, 0, -2], children=[
            box("Walls", "#9C8F80", [0, roof / 2, 0], [14, roof, 8]),
            box("Balcony", "#6A645C", [0, roof + 0.05, 0], [14.2, 0.1, 8.2]),
            box("Railing", "#3A3A3A", [0, roof + 0.25, 4], [14, 0.4, 0.08])]),
        obj("Concert Hall", position=[-16, 0, 44], children=[
            box("Walls", "#6E5A7E", [0, 7, 0], [12, 14, 18]),
            box("Marquee", "#E8C050", [6.2, 5, 0], [0.4, 1.2, 10]),
            box("Doors", "#2A1E2E", [6.05, 1.6, 0], [0.2, 3.2, 6])]),
        obj("Taxi Rank", position=[16, 0.16, 60], children=[
            box("Sign", "#F2C12E", [0, 2.6, 0], [0.6, 0.6, 0.1]),
            kits.mesh("Pole", "Cylinder", "#333333", [0, 1.2, 0], [0.08, 1.2, 0.08])]),
        car("Taxi", 18, 62, 90, "#E8B72A"), car("Taxi 2", 18, 68, 90, "#E8B72A"),
        building("Apartments", 20, 40, 10, 16, 15, "#A8A090"),
        building("Far Tower", 0, 84, 20, 10, 26, "#8F98A2"),
        lamp("Plaza Lamp", -2, 38), lamp("Plaza Lamp 2", 8, 52), lamp("Plaza Lamp 3", -10, 58),
        tree("Plaza Tree", 10, 40), tree("Plaza Tree 2", -12, 62),
    ]
    return level_root(
        "Level_2",
        "Mission 02: the hat man (black hat, long black coat) walks out of the concert crowd towards the taxi "
        "rank; nobody else wears a hat. Written by build_levels.py (mission_02.py).",
        [-4, 6, 30], [chest, [0, 220, 0]], vantage_towards(feet, aim), work,
        [obj("Characters", children=people), obj("Paths Run"),
         obj("Target Running Path", children=[path("Hat Man Route", "../../Characters/Hat Man", route, 1.1, True)])] +
        scenery)
