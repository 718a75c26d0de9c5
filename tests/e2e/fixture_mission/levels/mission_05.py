"""Mission 05 of the fixture mission, made of content alone for the tests: on the stand-in's
street, the target in the grey jacket and a passer-by in a green jacket, who runs once the round
arrives.
"""
from level_kit import *  # noqa: F401,F403  the helper library

FILE = "level_fixture"


def level():
    feet = [0, 7.05, 0]
    man = [3, 0.16, 30]
    chest = [man[0], man[1] + 1.2, man[2]]
    people = [person("Real Target", "grey_jacket", man, 200, "target"),
              person("Passer-by", "green_jacket", [6, 0.16, 30], 200, "innocent")]
    work = comp("mission_initial_work", objects_of_levels=[], humans=["./Characters/" + p["name"] for p in people],
                indicator_bool=True, indicator=[None])
    return level_root(
        "Level_Fixture", "The fixture mission: one target and one passer-by. Written by build_levels.py (mission_05.py).",
        [12, 5, 20], [chest, [0, 20, 0]], vantage_towards(feet, chest), work,
        [obj("Characters", children=people), obj("Paths Run"), street()] + ground_and_sky() + [
            vantage_building(7.0), building("Block", 13, 34, 9, 20, 10, "#B0A898")])
