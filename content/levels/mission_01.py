"""Mission 01 (index 0), the tutorial: Robert, the double agent in the grey jacket, under a street
lamp; the lady at the bus stop and the passers-by are innocent.
"""
from level_kit import *  # noqa: F401,F403  the helper library

FILE = "level_01"


def level():
    roof = 7.0
    feet = [0, roof + 0.05, 0]
    robert = [4.5, 0.16, 32]
    chest = [robert[0], robert[1] + 1.2, robert[2]]
    people = [
        person("Real Target", "grey_jacket", robert, 200, "target"),
        person("Bus Stop Woman", "red_coat_woman", [10.5, 0.16, 30.5], 250, "tutorial_innocent"),
        person("Newspaper Man", "blue_shirt", [-5.5, 0.16, 38], 150, "tutorial_innocent"),
        person("Shop Keeper", "white_shirt_beard", [7.2, 0.16, 41], 180, "tutorial_innocent"),
    ]
    chars = "../../Characters/"
    paths = [
        path("Robert Flight", chars + "Real Target", [robert, [6, 0.16, 40], [9.5, 0.16, 48], [20, 0.16, 49]], 4.5, False),
        path("Woman Flight", chars + "Bus Stop Woman", [[10.5, 0.16, 30.5], [11.5, 0.16, 34], [13, 0.16, 36]], 4.0, False),
    ]
    scenery = [street()] + ground_and_sky() + [
        vantage_building(roof),
        building("Shop Row", 13.5, 40, 9, 14, 8, "#B89A7A"),
        building("Corner House", 13.5, 22, 9, 10, 11, "#9FA8B0"),
        building("Office", -14, 34, 10, 22, 16, "#C4B9A8"),
        building("Far Block", 0, 80, 30, 8, 18, "#A9A196"),
        obj("Side Street", children=[box("Asphalt", "#45474C", [14, 0.012, 48.5], [16, 0.02, 4], castShadows=False)]),
        lamp("Lamp Post", 5.6, 32.6), lamp("Lamp Post 2", -5.6, 20), lamp("Lamp Post 3", 5.6, 52),
        obj("Bus Stop", position=[10.5, 0.16, 31.2], children=[
            box("Shelter Roof", "#2E5C8A", [0, 2.4, 0], [3, 0.1, 1.4]),
            box("Shelter Back", "#9FC5E8", [0, 1.25, 0.65], [3, 2.2, 0.05]),
            box("Bench", "#6B4A2E", [0, 0.45, 0.35], [2.4, 0.1, 0.4])]),
        car("Parked Car", -3.2, 26, 0, "#7A1F1F"), car("Parked Car 2", 3.2, 46, 180, "#2F4F6F"),
        tree("Tree", -6.5, 46), tree("Tree 2", 6.8, 16),
    ]
    work = comp("mission_initial_work", objects_of_levels=[],
                humans=["./Characters/" + p["name"] for p in people], indicator_bool=True, indicator=[None])
    # The view starts on the road left of Robert, still inside the zoomed scope: the tutorial's
    # second gesture is the drag onto him.
    first_look = [chest[0] - 5, chest[1], chest[2]]
    return level_root(
        "Level_1",
        "Mission 01 (tutorial): Robert, the man in the grey jacket, stands under the lamp post across the street; "
        "the woman at the bus stop and the passers-by are innocents. Written by build_levels.py (mission_01.py).",
        [14, 5, 20], [chest, [0, 20, 0]], vantage_towards(feet, first_look), work,
        [obj("Characters", children=people), obj("Paths Run", children=paths)] + scenery)
