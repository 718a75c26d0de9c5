"""The stand-in level of every mission whose own level is not made yet: one street, one target.
"""
from level_kit import *  # noqa: F401,F403  the helper library

FILE = "level_unauthored"


def level():
    feet = [0, 7.05, 0]
    man = [3, 0.16, 30]
    chest = [man[0], man[1] + 1.2, man[2]]
    people = [person("Real Target", "grey_jacket", man, 200, "target")]
    work = comp("mission_initial_work", objects_of_levels=[], humans=["./Characters/Real Target"], indicator_bool=True,
                indicator=[None])
    return level_root(
        "Level_Unauthored",
        "Not yet authored: the stand-in of every mission whose level has not been made. One street, one target "
        "(the man in the grey jacket); its briefing says so.",
        [12, 5, 20], [chest, [0, 20, 0]], vantage_towards(feet, chest), work,
        [obj("Characters", children=people), obj("Paths Run"), street()] + ground_and_sky() + [
            vantage_building(7.0), building("Block", 13, 34, 9, 20, 10, "#B0A898"),
            building("Block 2", -13, 34, 9, 20, 12, "#A0A8B0"),
            label_sign()])


def label_sign():
    return obj("Not Authored Sign", position=[0, 0.16, 36], children=[
        box("Board", "#D04040", [0, 2.0, 0], [5, 1.6, 0.1]),
        kits.mesh("Leg", "Cylinder", "#333333", [-2, 0.6, 0], [0.1, 0.6, 0.1]),
        kits.mesh("Leg 2", "Cylinder", "#333333", [2, 0.6, 0], [0.1, 0.6, 0.1])])
