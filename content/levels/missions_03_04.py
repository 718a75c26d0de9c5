"""Missions 03 and 04 (indices 2 and 3): their level templates (their texts are in their records,
../missions/mission_03.json and mission_04.json).

build_levels.py imports this file and writes level_03.json and level_04.json. The helpers
(people, paths, buildings) are build_levels.py's.

Mission 03, a car park behind a warehouse: the planner in the blue shirt paces between two vans
(path 0, running from the start) while two accomplices in hoodies bend over a map on a bonnet.
His pacing ends at the car park's exit, where a "Fail Cube" loses him. On a miss he starts; after
the kill everybody else scatters along paths 1..4.

Mission 04, a hotel forecourt with a fountain: Mr. Ashton, in a navy suit with a briefcase, waits
by the fountain for the buyer on the bench. On a miss or an innocent hit everybody runs, Ashton
down path 0 to the underground car park's ramp, where a "Fail Cube" loses him. After the kill the
others flee along paths 1..4.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "prefabs"))
import kits  # noqa: E402

CHARS = "../../Characters/"
FAIL_CUBE = "Fail Cube"


def _b():
    import build_levels  # the helpers; imported late because build_levels imports this file
    return build_levels


def inert(name, outfit, position, yaw):
    """Someone the rifle may hit without consequence (tag floor2): an accomplice or the buyer. The
    head is a sphere, so that a head shot neither counts as a target's head nor raises the alarm."""
    b = _b()
    return {"name": name, "prefab": "person_" + outfit, "tag": "floor2", "position": position,
            "rotation": [0, yaw, 0], "components": [b.comp("SphereCollider", **kits.HEAD_SPHERE)]}


def walking_target(name, outfit, position, yaw):
    """A target whose animator starts in the walk state (the kit's person with the walker controller)."""
    b = _b()
    e = kits.person(outfit, "humanoid_walker")
    e.update({"name": name, "tag": "floor", "position": position, "rotation": [0, yaw, 0],
              "comment": "Outfit " + outfit + ", walking from the start; a target: box head, counted."})
    e["components"] += [b.comp("BoxCollider", **kits.HEAD_BOX),
                        b.comp("DamageManager", hp=100, deadbody=["dead_" + outfit]),
                        b.comp("DecreaseCounter"), b.comp("LevelFailOnCubeTouch")]
    return e


def fail_cube(position, size):
    """The escape point: a trigger named "Fail Cube", out of the rifle's ray, with a kinematic body
    so that a rider moved along a path meets it."""
    b = _b()
    return {"name": FAIL_CUBE, "layer": kits.IGNORE_RAYCAST_LAYER, "position": position,
            "components": [b.comp("BoxCollider", isTrigger=True, size=size),
                           b.comp("Rigidbody", isKinematic=True, useGravity=False)]}


def van(name, x, z, yaw, color):
    b = _b()
    return b.obj(name, position=[x, 0, z], rotation=[0, yaw, 0], children=[
        b.box("Body", color, [0, 1.25, -0.4], [2.0, 1.9, 4.2]),
        b.box("Bonnet", color, [0, 0.8, 2.2], [2.0, 1.0, 1.2]),
        b.box("Windscreen", "#30363D", [0, 1.65, 1.66], [1.8, 0.7, 0.05]),
    ] + [kits.mesh("Wheel %d" % k, "Cylinder", "#111111", [sx * 1.0, 0.38, sz], [0.7, 0.12, 0.7], [0, 0, 90])
         for k, (sx, sz) in enumerate([(-1, 1.7), (1, 1.7), (-1, -1.6), (1, -1.6)])])


def parking_lines(z0, z1, xs):
    b = _b()
    return [b.box("Bay Line %d" % k, "#E9E4D0", [x, 0.025, (z0 + z1) / 2], [0.12, 0.01, z1 - z0], castShadows=False)
            for k, x in enumerate(xs)]


# ----------------------------------------------------------------------------------------------
# Mission 03.

def level_3():
    b = _b()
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
        b.person("Passer-by", "yellow_top_woman", [8.5, y, 55], 280, "innocent"),
        b.person("Passer-by 2", "white_shirt_beard", [-10, y, 67], 95, "innocent"),
    ]
    paths = [
        b.path("Planner Walk", CHARS + "Planner", pacing, 1.0, True),
        b.path("Accomplice Flight", CHARS + "Accomplice", [[-3.9, y, 63.9], [-7, y, 66], [-13, y, 70], [-19, y, 71]],
               4.6, False),
        b.path("Accomplice 2 Flight", CHARS + "Accomplice 2", [[-2.3, y, 64.0], [-1, y, 69], [-4, y, 75], [-9, y, 78]],
               4.4, False),
        b.path("Passer-by Flight", CHARS + "Passer-by", [[8.5, y, 55], [12, y, 53], [16, y, 48], [18, y, 42]], 4.0, False),
        b.path("Passer-by 2 Flight", CHARS + "Passer-by 2", [[-10, y, 67], [-13, y, 62], [-15, y, 55], [-16, y, 48]],
               4.2, False),
    ]
    work = b.comp("mission_initial_work", objects_of_levels=["./Paths Run/Planner Walk"],
                  humans=["./Characters/" + p["name"] for p in people], indicator_bool=True, indicator=[None])
    chest = [0.4, 1.2, 55.0]  # where his walk has brought him when the level freezes at 2 s
    scenery = b.ground_and_sky() + [
        obj_car_park(),
        b.obj("Warehouse", position=[0, 0, -2], children=[
            b.box("Walls", "#7D7A72", [0, roof / 2, 0], [16, roof, 10]),
            b.box("Roof", "#5E5B55", [0, roof + 0.05, 0], [16.2, 0.1, 10.2]),
            b.box("Roof Edge", "#6A665E", [0, roof + 0.2, 5.0], [16.2, 0.3, 0.25]),
            b.box("Loading Door", "#3E4A52", [0, 2.2, 5.02], [5, 4.4, 0.05])]),
        van("Van", -3, 60, 0, "#D9D6CC"), van("Van 2", 3.6, 61, 180, "#4E5A66"),
        b.box("Map", "#E8DDB0", [-3.05, 1.32, 62.55], [0.9, 0.01, 0.65]),
        b.car("Parked Car", -9, 56, 0, "#6B6E22"), b.car("Parked Car 2", 9.5, 64, 180, "#7A1F1F"),
        b.car("Parked Car 3", -9, 74, 0, "#2F4F6F"),
        b.obj("Exit Barrier", position=[18.5, 0, 73.5], children=[
            b.box("Post", "#D0A020", [0, 0.6, 0], [0.3, 1.2, 0.3]),
            b.box("Arm", "#D04040", [0, 1.1, -2.2], [0.12, 0.12, 4.2])]),
        b.building("Depot", -24, 66, 10, 26, 10, "#A49A8A"),
        b.building("Offices", 26, 60, 10, 20, 14, "#9FA8B0"),
        b.building("Far Block", 0, 92, 36, 10, 20, "#A9A196"),
        b.lamp("Car Park Lamp", -6, 52), b.lamp("Car Park Lamp 2", 6, 70), b.lamp("Car Park Lamp 3", 14, 58),
        b.tree("Tree", -15, 48), b.tree("Tree 2", 15, 78),
    ]
    return b.level_root(
        "Level_3",
        "Mission 03: the planner in the blue shirt paces between two vans in a car park; his accomplices in "
        "hoodies study a map on a bonnet (inert), two passers-by are innocents. His walk ends at the exit's "
        "Fail Cube. Written by build_levels.py (missions_03_04.py).",
        [-12, 6, 44], [chest, [0, 0, 0]], b.vantage_towards(feet, [0, 1.2, 60]), work,
        [b.obj("Characters", children=people), b.obj("Paths Run", children=paths),
         fail_cube([18.5, 1.0, 71.5], [2.0, 2.0, 2.0])] + scenery)


def obj_car_park():
    b = _b()
    return b.obj("Car Park", children=[
        b.box("Asphalt", "#47494E", [0, 0.01, 64], [40, 0.02, 34], castShadows=False)] +
        parking_lines(50, 55, [-12 + 3 * k for k in range(9)]) +
        parking_lines(73, 78, [-12 + 3 * k for k in range(9)]))


# ----------------------------------------------------------------------------------------------
# Mission 04.

def level_4():
    b = _b()
    roof = 12.0
    feet = [0, roof + 0.05, 0]
    y = 0.16  # the forecourt's paving
    ashton = [2.8, y, 62.5]
    flights = [
        ("Ashton Flight", "Ashton", [ashton, [6, y, 64.5], [10, y, 67.5], [14, y, 70], [18, y, 71.5], [22, y, 72]], 3.8),
        ("Buyer Flight", "Buyer", [[6.8, y, 62], [9, y, 58], [12, y, 53], [14, y, 46]], 4.4),
        ("Doorman Flight", "Doorman", [[-7, y, 75.5], [-7.5, y, 78], [-8, y, 80.5]], 3.0),
        ("Guest Flight", "Guest", [[-4.5, y, 70], [-9, y, 66], [-14, y, 62], [-19, y, 60]], 4.0),
        ("Guest 2 Flight", "Guest 2", [[-3.7, y, 70.7], [-6, y, 64], [-9, y, 57], [-11, y, 50]], 4.2),
    ]
    people = [
        b.person("Ashton", "navy_suit", ashton, 95, "target", extra=[b.comp("LevelFailOnCubeTouch")]),
        inert("Buyer", "green_jacket", [6.8, y, 62], 265),
        b.person("Doorman", "white_shirt_beard", [-7, y, 75.5], 180, "innocent"),
        b.person("Guest", "red_coat_woman", [-4.5, y, 70], 140, "innocent"),
        b.person("Guest 2", "yellow_top_woman", [-3.7, y, 70.7], 230, "innocent"),
    ]
    paths = [b.path(name, CHARS + rider, points, speed, False) for name, rider, points, speed in flights]
    work = b.comp("mission_initial_work", objects_of_levels=[],
                  humans=["./Characters/" + p["name"] for p in people], indicator_bool=True, indicator=[None])
    chest = [ashton[0], 1.36, ashton[2]]
    scenery = b.ground_and_sky() + [
        b.obj("Forecourt", children=[b.box("Paving", "#A39B8C", [0, 0.08, 66], [46, 0.16, 34], castShadows=False)] +
              [b.box("Paving Line %d" % k, "#8E8779", [0, 0.165, 51 + 4 * k], [46, 0.01, 0.12], castShadows=False)
               for k in range(8)]),
        b.obj("Fountain", position=[-1, y, 65], children=[
            kits.mesh("Basin", "Cylinder", "#BFB8A8", [0, 0.35, 0], [5.2, 0.35, 5.2]),
            kits.mesh("Water", "Cylinder", "#5C8DB0", [0, 0.62, 0], [4.8, 0.05, 4.8]),
            kits.mesh("Column", "Cylinder", "#CFC8B8", [0, 1.4, 0], [0.6, 1.1, 0.6]),
            kits.mesh("Bowl", "Cylinder", "#CFC8B8", [0, 2.5, 0], [2.0, 0.12, 2.0]),
            kits.mesh("Spray", "Sphere", "#BFE0F2", [0, 3.0, 0], [0.6, 0.9, 0.6])]),
        b.obj("Bench", position=[7.6, y, 62], rotation=[0, 90, 0], children=[
            b.box("Seat", "#6B4A2E", [0, 0.45, 0], [1.8, 0.08, 0.5]),
            b.box("Back", "#6B4A2E", [0, 0.8, -0.22], [1.8, 0.5, 0.06]),
            b.box("Legs", "#2A2A2A", [0, 0.2, 0], [1.6, 0.4, 0.3])]),
        b.obj("Hotel Across", position=[0, 0, -2], comment="where the player waits, on its roof", children=[
            b.box("Walls", "#9C8F80", [0, roof / 2, 0], [14, roof, 8]),
            b.box("Roof", "#6A645C", [0, roof + 0.05, 0], [14.2, 0.1, 8.2]),
            b.box("Parapet", "#7A7268", [0, roof + 0.2, 4.0], [14.2, 0.3, 0.25])]),
        b.obj("Grand Hotel", position=[-6, 0, 88], children=[
            b.box("Walls", "#D8CDB8", [0, 11, 0], [30, 22, 16]),
            b.box("Windows", "#2B3A4A", [0, 12, -8.02], [26, 16, 0.02]),
            b.box("Entrance", "#3A2A1E", [-1, 1.8, -8.05], [4, 3.6, 0.1]),
            b.box("Canopy", "#7A1F2A", [-1, 3.8, -10.5], [6, 0.2, 5]),
            b.box("Canopy Post", "#C9B037", [-3.8, 1.9, -12.8], [0.12, 3.8, 0.12]),
            b.box("Canopy Post 2", "#C9B037", [1.8, 1.9, -12.8], [0.12, 3.8, 0.12])]),
        b.obj("Car Park Ramp", position=[22, 0, 72], children=[
            b.box("Ramp", "#2C2E33", [2, -0.4, 0], [8, 0.1, 5], castShadows=False),
            b.box("Wall", "#6E6A62", [2, 0.5, -2.7], [8, 1.0, 0.3]),
            b.box("Wall 2", "#6E6A62", [2, 0.5, 2.7], [8, 1.0, 0.3]),
            b.box("Sign", "#2F5FB0", [-1, 2.6, -2.7], [1.0, 1.0, 0.1]),
            kits.mesh("Sign Pole", "Cylinder", "#333333", [-1, 1.1, -2.7], [0.08, 1.1, 0.08])]),
        b.car("Limousine", -14, 76, 90, "#1A1A1C"), b.car("Taxi", 14, 80, 90, "#E8B72A"),
        b.building("Shops", 30, 58, 10, 22, 12, "#B89A7A"),
        b.building("Bank", -30, 62, 10, 24, 16, "#A8A090"),
        b.lamp("Forecourt Lamp", -10, 56), b.lamp("Forecourt Lamp 2", 10, 74), b.lamp("Forecourt Lamp 3", 8, 52),
        b.tree("Palm", -16, 52), b.tree("Palm 2", 17, 62),
    ]
    return b.level_root(
        "Level_4",
        "Mission 04: Mr. Ashton (navy suit, briefcase) waits by the fountain; the buyer (green jacket, inert) "
        "stands at the bench, the doorman and two guests are innocents. Spotted, Ashton runs for the car "
        "park ramp and its Fail Cube. Written by build_levels.py (missions_03_04.py).",
        [12, 6, 50], [chest, [0, 0, 0]], b.vantage_towards(feet, [2, 1.3, 64]), work,
        [b.obj("Characters", children=people), b.obj("Paths Run", children=paths),
         fail_cube([22, 1.0, 72], [2.0, 2.0, 3.0])] + scenery)


def write(writer, here):
    writer.write(os.path.join(here, "level_03.json"), level_3())
    writer.write(os.path.join(here, "level_04.json"), level_4())
