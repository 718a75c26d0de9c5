"""Mission 32, a suburban back garden seen from a neighbour's roof: the masked gunman in the black
tracksuit aims his pistol at Mrs Wood and her two children, kneeling on the lawn. On a miss
everybody flees, the gunman over the side fence to the "Fail Cube" in the lane; after the kill the
family runs inside through the patio door.
"""
from level_kit import *  # noqa: F401,F403  the helper library

FILE = "level_32"

CHILD = [0.68, 0.68, 0.68]  # a child's size against a grown-up's


def wood_house():
    return obj("Wood House", position=[0, 0, 58], children=[
        box("Walls", "#E2D6C0", [0, 3.5, 0], [16, 7, 10]),
        box("Roof", "#7A3A2A", [0, 7.6, 0], [16.6, 1.2, 10.6]),
        box("Patio Door", "#8AB0C8", [-1.5, 1.2, -5.02], [3.0, 2.4, 0.04]),
        box("Patio Frame", "#F2F2F2", [-1.5, 2.45, -5.04], [3.2, 0.1, 0.04]),
        box("Window", "#8AB0C8", [4.5, 3.8, -5.02], [2.4, 1.4, 0.04]),
        box("Patio", "#B8B0A0", [-1.5, 0.08, -7], [6, 0.16, 4], castShadows=False)])


def level():
    feet = [0, 9.05, 0]
    y = 0.05  # the lawn
    gunman = [1.6, y, 40]
    door = [-1.5, y, 52.6]
    family = [
        ("Mrs Wood", "white_blouse_woman", [-0.8, y, 40.6], 100, "victim", None),
        ("Wood Boy", "child_stripes", [-0.9, y, 39.3], 80, "pray", CHILD),
        ("Wood Girl", "child_dress", [-1.9, y, 40.1], 95, "pray", CHILD),
    ]
    people = [person("Gunman", "gunman", gunman, 265, "target", pose="aim", extra=[comp("LevelFailOnCubeTouch")])]
    for name, outfit, at, yaw, pose, scale in family:
        p = person(name, outfit, at, yaw, "innocent", pose=pose)
        if scale:
            p["scale"] = scale
        people.append(p)
    lane = [14.5, y, 44]
    paths = [path("Gunman Escape", CHARS + "Gunman", [gunman, [5, y, 42], [10, y, 43.5], [12.6, y, 44], lane], 4.6,
                  False)] + \
        [path(name + " Flight", CHARS + name, [at, [at[0] - 0.4, y, 46], [door[0] + 0.3 * k, y, door[2]]], 3.4, False)
         for k, (name, _, at, _, _, _) in enumerate(family)]
    work = comp("mission_initial_work", objects_of_levels=[],
                humans=["./Characters/" + p["name"] for p in people], indicator_bool=True, indicator=[None])
    head = [gunman[0], 1.7, gunman[2]]
    scenery = ground_and_sky() + [
        obj("Garden", children=[
            box("Lawn", "#5E8A48", [0, 0.03, 42], [26, 0.04, 22], castShadows=False),
            box("Path Slabs", "#B8B0A0", [-1.5, 0.05, 49], [1.2, 0.04, 5], castShadows=False),
            box("Flower Bed", "#6A4A32", [-8, 0.1, 50], [6, 0.2, 1.4], castShadows=False),
            kits.mesh("Flowers", "Sphere", "#D05070", [-8, 0.35, 50], [5.6, 0.4, 1.2]),
            box("Shed", "#7A5A3A", [9, 1.2, 50], [3, 2.4, 2.5]),
            box("Shed Roof", "#4A3A2A", [9, 2.5, 50], [3.3, 0.15, 2.8]),
            cafe_table("Garden Table", -6, 44, y=0.05, umbrella="#E8E0C0"),
            box("Swing Frame", "#5A4030", [-8, 1.2, 36], [3, 0.1, 0.1]),
            box("Swing Seat", "#C83A2A", [-8, 0.45, 36], [0.5, 0.05, 0.25]),
            tree("Apple Tree", 7, 34), tree("Apple Tree 2", -10, 30)]),
        fence("Back Fence", -13, 31, 13, 31), fence("Side Fence", 13, 31, 13, 53), fence("Side Fence 2", -13, 31, -13, 53),
        wood_house(),
        box("Lane", "#6A665E", [17, 0.02, 42], [6, 0.02, 30], castShadows=False),
        obj("Neighbour House", position=[0, 0, -2], comment="the player waits on its roof", children=[
            box("Walls", "#D8CCB4", [0, 4.5, 0], [12, 9, 8]),
            box("Roof", "#6A3A2A", [0, 9.0, 0], [12.2, 0.1, 8.2])]),
        obj("Neighbour Garden", children=[box("Lawn", "#5A8444", [0, 0.03, 18], [26, 0.04, 24], castShadows=False)]),
        building("Next Door", -24, 56, 12, 10, 8, "#D0C4AC", roof="#7A3A2A"),
        building("Next Door 2", 26, 56, 12, 10, 8, "#C8BCA4", roof="#6A3A2A"),
        tree("Lane Tree", 18, 34), tree("Lane Tree 2", 18, 52),
    ]
    return level_root(
        "Level_32",
        "Mission 32: the masked gunman (the only pistol) aims at Mrs Wood and her two children, kneeling on the "
        "lawn of the Woods' back garden; all three are innocents. A miss sends him over the side fence to the "
        "Fail Cube in the lane. Written by build_levels.py (mission_32.py).",
        [-10, 5, 26], [[gunman[0], 1.36, gunman[2]], [0, 0, 0]], vantage_towards(feet, head), work,
        [obj("Characters", children=people), obj("Paths Run", children=paths),
         fail_cube([lane[0], 1.0, lane[2]], [2.0, 2.0, 2.0])] + scenery)
