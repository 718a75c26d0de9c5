"""Mission 20, a side street opposite "our" secure office block: the biker (black helmet, visor
up, leather jacket) stands astride his red sport bike at the kerb and watches the entrance through
binoculars. Two guards stand at the block's door, two pedestrians are about. On a miss the banner
says he is leaving and the bike roars off down path 4 to the "Fail Cube" at the street's end;
after the kill he falls, the bike tips over half a second later and the guards run.
"""
from level_kit import *  # noqa: F401,F403  the helper library

FILE = "level_20"


def level():
    roof = 12.0
    feet = [0, roof + 0.05, 0]
    y = 0.16
    bike = [-3.6, 0.0, 58]
    biker = person("Real Target", "biker", [0, 0, 0], 55, "target", pose="phone")
    biker["comment"] = "the biker, astride his bike: a child of SportBike, so outside Characters"
    crowd = [
        ("Guard", "black_suit", [7.6, y, 50.5], 270, [[9.5, y, 52], [11.5, y, 52.5]]),
        ("Guard 2", "black_suit", [7.6, y, 53.5], 270, [[9.5, y, 55], [11.5, y, 55.5]]),
        ("Pedestrian", "red_coat_woman", [-7.0, y, 46], 10, [[-8.5, y, 40], [-8.6, y, 32], [-8.5, y, 24]]),
        ("Pedestrian 2", "grey_jacket", [6.8, y, 40], 200, [[8.8, y, 36], [9.0, y, 28], [8.8, y, 20]]),
    ]
    people, paths = people_with_flights(crowd, 4.2)
    getaway = [bike, [-2.5, 0, 64], [-1.5, 0, 76], [-1.5, 0, 92], [-1.5, 0, 104]]
    paths.append(path("Bike Getaway", "../../SportBike", getaway, 9.0, False))
    work = comp("mission_initial_work", objects_of_levels=[],
                humans=["./SportBike/Real Target"] + ["./Characters/" + p["name"] for p in people], indicator_bool=True,
                indicator=[None])
    scenery = ground_and_sky() + [
        street(), vantage_building(roof),
        obj("Secure Block", position=[14, 0, 52], comment="our secure building, whose entrance he watches",
            children=[box("Walls", "#9FA8B0", [2, 10, 0], [10, 20, 22]),
                      box("Glass Front", "#2B3A4A", [-3.02, 10, 0], [0.04, 18, 20]),
                      box("Entrance", "#1E2A36", [-3.06, 1.6, 0], [0.05, 3.2, 4]),
                      box("Entrance Canopy", "#5A6470", [-4.2, 3.4, 0], [2.4, 0.15, 5])]),
        shop_front("Garage", -12.5, 58, 10.5, 8, "#8A8A80", "#3A3A3A", 90),
        shop_front("Corner Shop", -12.5, 46, 10.5, 10, "#C8B898", "#2E5A8A", 90),
        building("Block Behind", -14, 76, 12, 14, 16, "#B0A898"), building("Far Block", 0, 112, 36, 10, 20,
                                                                          "#A9A196"),
        sport_bike("SportBike", bike, 10, biker),
        lamp("Street Lamp", -4.9, 50), lamp("Street Lamp 2", 4.9, 60), tree("Street Tree", -4.9, 66),
        car("Parked Car", -3.2, 44, 0, "#2F4F6F"), car("Parked Car 2", 3.2, 66, 180, "#E8E0D0"),
        bench("Bench", -7.8, 52, 90),
    ]
    return level_root(
        "Level_20",
        "Mission 20: the biker (Real Target, a child of SportBike) stands astride his red sport bike across from "
        "our secure block and watches its door; two guards there and two pedestrians are innocents. On a miss "
        "the bike leaves along path 4 for the Fail Cube. Written by build_levels.py (mission_20.py).",
        [-12, 6, 44], [[bike[0], 1.36, bike[2]], [0, 0, 0]], vantage_towards(feet, [bike[0], 1.4, bike[2]]), work,
        [obj("Characters", children=people), obj("Paths Run", children=paths),
         fail_cube([-1.5, 1.0, 104], [3.0, 2.0, 3.0])] + scenery)
