"""Mission 15, a café terrace on a boulevard seen from a first-floor balcony across the road: the
man in the blue cap stands at a high table with his contact in the beige coat, who slides a folder
across to him; waiters and customers are about. On a miss everybody runs, the blue cap down the
boulevard to the "Fail Cube" beyond the rifle's range; after the kill the others flee.
"""
from level_kit import *  # noqa: F401,F403  the helper library

FILE = "level_15"


def high_table(name, x, z, y=0.16, folder=False):
    parts = [kits.mesh("Top", "Cylinder", "#E8E4DA", [0, 1.08, 0], [0.7, 0.03, 0.7]),
             kits.mesh("Stem", "Cylinder", "#333333", [0, 0.54, 0], [0.06, 0.54, 0.06])]
    if folder:
        parts.append(box("Folder", "#C83A2A", [0.05, 1.11, 0], [0.32, 0.02, 0.24]))
    return obj(name, position=[x, y, z], children=parts)


def cafe(z):
    return obj("Cafe", position=[0, 0, z], children=[
        box("Walls", "#D9C7A0", [0, 5, 0], [26, 10, 10]),
        box("Shop Window", "#2E4455", [-3, 1.6, -5.01], [12, 2.2, 0.04]),
        box("Door", "#3A2A1E", [6, 1.25, -5.01], [1.4, 2.5, 0.04]),
        box("Sign Board", "#2E2A26", [0, 3.6, -5.05], [10, 0.8, 0.08]),
        box("Sign Letters", "#E8C050", [0, 3.6, -5.1], [7, 0.4, 0.02]),
        box("Awning", "#8E2A2A", [0, 3.1, -6.5], [24, 0.08, 3.0], rotation=[10, 0, 0]),
        box("Upper Windows", "#2B3A4A", [0, 7, -5.01], [22, 3, 0.02])])


def level():
    feet = [0, 5.2, 0]
    y = 0.16  # the terrace
    cap = [0.6, y, 32]
    contact = [-0.5, y, 32.9]
    crowd = [
        ("Waiter", "waiter", [4.5, y, 30.5], 200, [[7, y, 34], [11, y, 35], [16, y, 35]]),
        ("Customer", "red_coat_woman", [-5.6, y, 31.2], 90, [[-8, y, 29], [-13, y, 27], [-19, y, 26]]),
        ("Customer 2", "white_shirt_beard", [-4.4, y, 31.2], 270, [[-6, y, 34], [-10, y, 35], [-15, y, 35]]),
        ("Customer 3", "yellow_top_woman", [7.6, y, 28.4], 180, [[9, y, 26], [13, y, 25.5], [18, y, 25.5]]),
        ("Waiter 2", "waiter", [-9, y, 34], 150, [[-7, y, 35.2], [-3, y, 35.2], [2, y, 35.2]]),
    ]
    flights, flight_paths = people_with_flights(crowd, 4.0)
    people = [person("Blue Cap", "blue_cap", cap, 235, "target", pose="talk", extra=[comp("LevelFailOnCubeTouch")]),
              inert("Contact", "beige_coat", contact, 130)] + flights
    getaway = [cap, [2.5, y, 29], [8, y, 26.5], [20, y, 25.8], [45, y, 25.5], [75, y, 25.5], [100, y, 26]]
    paths = [path("Blue Cap Flight", CHARS + "Blue Cap", getaway, 5.5, False),
             path("Contact Flight", CHARS + "Contact", [contact, [-3, y, 29], [-10, y, 26.5], [-24, y, 25.8]], 4.6,
                  False)] + flight_paths
    work = comp("mission_initial_work", objects_of_levels=[],
                humans=["./Characters/" + p["name"] for p in people], indicator_bool=True, indicator=[None])
    head = [cap[0], 1.7, cap[2]]
    scenery = ground_and_sky() + [
        obj("Boulevard", children=[
            box("Road", "#45474C", [0, 0.01, 17], [240, 0.02, 12], castShadows=False),
            box("Near Pavement", "#9A968C", [0, 0.08, 8.5], [240, 0.16, 5], castShadows=False),
            box("Terrace Pavement", "#B0A896", [0, 0.08, 29.5], [240, 0.16, 13], castShadows=False)] +
            [box("Lane Mark %d" % k, "#E9E4D0", [-110 + 8 * k, 0.03, 17], [3, 0.02, 0.18], castShadows=False)
             for k in range(28)]),
        obj("Balcony Building", position=[0, 0, -4], children=[
            box("Walls", "#C8B8A0", [0, 8, 0], [16, 16, 8]),
            box("Balcony", "#6A645C", [0, 5.1, 4.6], [4, 0.2, 1.4]),
            box("Railing", "#2A2A2A", [0, 5.7, 5.25], [4, 0.9, 0.06]),
            box("Balcony Door", "#3A2A1E", [0, 6.3, 4.02], [1.2, 2.2, 0.04])]),
        cafe(41), high_table("Exchange Table", 0, 32, folder=True),
        cafe_table("Terrace Table", -5, 31.2, umbrella="#2E6A4A"), cafe_table("Terrace Table 2", 8.5, 29.5,
                                                                             umbrella="#2E6A4A"),
        cafe_table("Terrace Table 3", -9.5, 29.5, umbrella="#C8402F"), cafe_table("Terrace Table 4", 4, 34.5),
        building("Left Shops", -30, 42, 30, 12, 14, "#B0A898"), building("Right Shops", 30, 42, 30, 12, 12, "#A0A8B0"),
        building("Far Right", 80, 42, 60, 12, 16, "#9FA8B0"),
        lamp("Boulevard Lamp", -12, 24), lamp("Boulevard Lamp 2", 12, 24), lamp("Boulevard Lamp 3", 36, 24),
        lamp("Boulevard Lamp 4", 0, 10), tree("Boulevard Tree", -20, 24), tree("Boulevard Tree 2", 22, 24),
        tree("Boulevard Tree 3", 50, 24), tree("Boulevard Tree 4", 70, 24),
        car("Parked Car", -14, 20.5, 90, "#2F4F6F"), car("Parked Car 2", 18, 13.5, 270, "#E8E0D0"),
        bus_stop("Bus Stop", 28, 24.8, 180),
    ]
    return level_root(
        "Level_15",
        "Mission 15: at a high table on the café terrace the man in the blue cap (the only cap) takes a folder "
        "from his contact in the beige coat (inert); waiters and customers are innocents. A miss sends him "
        "down the boulevard to the range cube (a Fail Cube). Written by build_levels.py (mission_15.py).",
        [-10, 5, 16], [[cap[0], 1.36, cap[2]], [0, 0, 0]], vantage_towards(feet, head), work,
        [obj("Characters", children=people), obj("Paths Run", children=paths),
         fail_cube(getaway[-1][:1] + [1.0] + getaway[-1][2:], [2.0, 2.0, 2.0])] + scenery)
