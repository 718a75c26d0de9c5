"""Mission 04, a hotel forecourt with a fountain: Mr. Ashton, in a navy suit with a briefcase, waits
by the fountain for the buyer on the bench. On a miss or an innocent hit everybody runs, Ashton
down path 0 to the underground car park's ramp, where a "Fail Cube" loses him. After the kill the
others flee along paths 1..4.
"""
from level_kit import *  # noqa: F401,F403  the helper library

FILE = "level_04"


def level():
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
        person("Ashton", "navy_suit", ashton, 95, "target", extra=[comp("LevelFailOnCubeTouch")]),
        inert("Buyer", "green_jacket", [6.8, y, 62], 265),
        person("Doorman", "white_shirt_beard", [-7, y, 75.5], 180, "innocent"),
        person("Guest", "red_coat_woman", [-4.5, y, 70], 140, "innocent"),
        person("Guest 2", "yellow_top_woman", [-3.7, y, 70.7], 230, "innocent"),
    ]
    paths = [path(name, CHARS + rider, points, speed, False) for name, rider, points, speed in flights]
    work = comp("mission_initial_work", objects_of_levels=[],
                  humans=["./Characters/" + p["name"] for p in people], indicator_bool=True, indicator=[None])
    chest = [ashton[0], 1.36, ashton[2]]
    scenery = ground_and_sky() + [
        obj("Forecourt", children=[box("Paving", "#A39B8C", [0, 0.08, 66], [46, 0.16, 34], castShadows=False)] +
              [box("Paving Line %d" % k, "#8E8779", [0, 0.165, 51 + 4 * k], [46, 0.01, 0.12], castShadows=False)
               for k in range(8)]),
        obj("Fountain", position=[-1, y, 65], children=[
            kits.mesh("Basin", "Cylinder", "#BFB8A8", [0, 0.35, 0], [5.2, 0.35, 5.2]),
            kits.mesh("Water", "Cylinder", "#5C8DB0", [0, 0.62, 0], [4.8, 0.05, 4.8]),
            kits.mesh("Column", "Cylinder", "#CFC8B8", [0, 1.4, 0], [0.6, 1.1, 0.6]),
            kits.mesh("Bowl", "Cylinder", "#CFC8B8", [0, 2.5, 0], [2.0, 0.12, 2.0]),
            kits.mesh("Spray", "Sphere", "#BFE0F2", [0, 3.0, 0], [0.6, 0.9, 0.6])]),
        obj("Bench", position=[7.6, y, 62], rotation=[0, 90, 0], children=[
            box("Seat", "#6B4A2E", [0, 0.45, 0], [1.8, 0.08, 0.5]),
            box("Back", "#6B4A2E", [0, 0.8, -0.22], [1.8, 0.5, 0.06]),
            box("Legs", "#2A2A2A", [0, 0.2, 0], [1.6, 0.4, 0.3])]),
        obj("Hotel Across", position=[0, 0, -2], comment="where the player waits, on its roof", children=[
            box("Walls", "#9C8F80", [0, roof / 2, 0], [14, roof, 8]),
            box("Roof", "#6A645C", [0, roof + 0.05, 0], [14.2, 0.1, 8.2]),
            box("Parapet", "#7A7268", [0, roof + 0.2, 4.0], [14.2, 0.3, 0.25])]),
        obj("Grand Hotel", position=[-6, 0, 88], children=[
            box("Walls", "#D8CDB8", [0, 11, 0], [30, 22, 16]),
            box("Windows", "#2B3A4A", [0, 12, -8.02], [26, 16, 0.02]),
            box("Entrance", "#3A2A1E", [-1, 1.8, -8.05], [4, 3.6, 0.1]),
            box("Canopy", "#7A1F2A", [-1, 3.8, -10.5], [6, 0.2, 5]),
            box("Canopy Post", "#C9B037", [-3.8, 1.9, -12.8], [0.12, 3.8, 0.12]),
            box("Canopy Post 2", "#C9B037", [1.8, 1.9, -12.8], [0.12, 3.8, 0.12])]),
        obj("Car Park Ramp", position=[22, 0, 72], children=[
            box("Ramp", "#2C2E33", [2, -0.4, 0], [8, 0.1, 5], castShadows=False),
            box("Wall", "#6E6A62", [2, 0.5, -2.7], [8, 1.0, 0.3]),
            box("Wall 2", "#6E6A62", [2, 0.5, 2.7], [8, 1.0, 0.3]),
            box("Sign", "#2F5FB0", [-1, 2.6, -2.7], [1.0, 1.0, 0.1]),
            kits.mesh("Sign Pole", "Cylinder", "#333333", [-1, 1.1, -2.7], [0.08, 1.1, 0.08])]),
        car("Limousine", -14, 76, 90, "#1A1A1C"), car("Taxi", 14, 80, 90, "#E8B72A"),
        building("Shops", 30, 58, 10, 22, 12, "#B89A7A"),
        building("Bank", -30, 62, 10, 24, 16, "#A8A090"),
        lamp("Forecourt Lamp", -10, 56), lamp("Forecourt Lamp 2", 10, 74), lamp("Forecourt Lamp 3", 8, 52),
        tree("Palm", -16, 52), tree("Palm 2", 17, 62),
    ]
    return level_root(
        "Level_4",
        "Mission 04: Mr. Ashton (navy suit, briefcase) waits by the fountain; the buyer (green jacket, inert) "
        "stands at the bench, the doorman and two guests are innocents. Spotted, Ashton runs for the car "
        "park ramp and its Fail Cube. Written by build_levels.py (mission_04.py).",
        [12, 6, 50], [chest, [0, 0, 0]], vantage_towards(feet, [2, 1.3, 64]), work,
        [obj("Characters", children=people), obj("Paths Run", children=paths),
         fail_cube([22, 1.0, 72], [2.0, 2.0, 3.0])] + scenery)
