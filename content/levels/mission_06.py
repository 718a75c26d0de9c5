"""Mission 06, a roof terrace across the street: the gangster in the red cap holds his pistol to the
head of the lady in the white blouse, kneeling at his feet; her husband kneels beside her with his
hands tied. A miss gets both shot, the lady at once and her husband a second later; an innocent hit
sends the gangster running for the stairwell. After the kill the lady runs to the stairwell door.
"""
from level_kit import *  # noqa: F401,F403  the helper library

FILE = "level_06"


def roof_terrace(roof):
    """The terrace's building: walls, the roof deck with its parapet, the stairwell hut, a water
    tank, planters and the deck chairs of a roof garden."""
    y = roof + 0.2
    return obj("Terrace Building", position=[0, 0, 46], children=[
        box("Walls", "#B7A58E", [0, roof / 2, 0], [22, roof, 14]),
        box("Windows", "#2B3A4A", [0, roof * 0.5, -7.01], [19, roof * 0.6, 0.02]),
        box("Deck", "#8C6E52", [0, roof + 0.1, 0], [22.2, 0.2, 14.2]),
        box("Parapet", "#9C8C78", [0, y + 0.45, -7.0], [22.2, 0.9, 0.25]),
        box("Parapet 2", "#9C8C78", [-11.0, y + 0.45, 0], [0.25, 0.9, 14.2]),
        box("Parapet 3", "#9C8C78", [11.0, y + 0.45, 0], [0.25, 0.9, 14.2]),
        obj("Stairwell", position=[7.5, y, 3], children=[
            box("Hut", "#A89A86", [0, 1.5, 0], [3.2, 3.0, 3.2]),
            box("Hut Roof", "#6A645C", [0, 3.05, 0], [3.4, 0.1, 3.4]),
            box("Door", "#4A3A2A", [-1.61, 1.1, 0], [0.04, 2.2, 1.1])]),
        obj("Water Tank", position=[-7.5, y, 4], children=[
            kits.mesh("Tank", "Cylinder", "#7C8A92", [0, 2.2, 0], [1.4, 1.0, 1.4]),
            kits.mesh("Stand", "Box", "#444444", [0, 0.6, 0], [1.8, 1.2, 1.8])]),
        box("Planter", "#6A4E36", [-4, y + 0.3, -5.8], [3.0, 0.6, 0.8]),
        kits.mesh("Shrubs", "Sphere", "#4E7A3A", [-4, y + 0.8, -5.8], [2.8, 0.7, 0.8]),
        box("Planter 2", "#6A4E36", [4.5, y + 0.3, -5.8], [3.0, 0.6, 0.8]),
        kits.mesh("Shrubs 2", "Sphere", "#4E7A3A", [4.5, y + 0.8, -5.8], [2.8, 0.7, 0.8]),
        cafe_table("Terrace Table", -5.5, -1.0, y, umbrella="#C8402F"),
        obj("Deck Chair", position=[2.5, y, 1.5], rotation=[0, 200, 0], children=[
            box("Seat", "#E8E0C8", [0, 0.3, 0], [0.6, 0.06, 1.5], rotation=[-10, 0, 0]),
            box("Back", "#E8E0C8", [0, 0.6, -0.7], [0.6, 0.7, 0.06], rotation=[-30, 0, 0])]),
    ])


def level():
    roof = 10.0
    deck = roof + 0.2  # the terrace's floor
    feet = [0, 14.05, 0]
    gangster = [0.45, deck, 43.6]
    lady = [-0.35, deck, 42.9]
    husband = [-2.4, deck, 43.1]
    stairs = [6.2, deck, 49]
    people = [
        person("Husband", "white_shirt_beard", husband, 170, "innocent", pose="pray",
               children=[rope(), blood()]),
        person("Lady", "white_blouse_woman", lady, 185, "innocent", pose="victim", children=[rope(), blood()]),
        person("Cap Target", "cap_hoodie", gangster, 190, "target", pose="aim"),
    ]
    paths = [
        path("Gangster Flight", CHARS + "Cap Target", [gangster, [2.5, deck, 45.5], [4.5, deck, 48], stairs], 4.2,
             False),
        path("Lady Escape", CHARS + "Lady", [lady, [1.5, deck, 45], [4, deck, 47.5], stairs], 3.6, False),
    ]
    work = comp("mission_initial_work", objects_of_levels=[],
                humans=["./Characters/Cap Target", "./Characters/Lady", "./Characters/Husband"], indicator_bool=True,
                indicator=[None])
    head = [gangster[0], deck + 1.67, gangster[2]]
    scenery = ground_and_sky() + [
        obj("Cross Street", children=[
            box("Road", "#45474C", [0, 0.01, 24], [90, 0.02, 10], castShadows=False),
            box("Near Pavement", "#9A968C", [0, 0.08, 17.5], [90, 0.16, 3], castShadows=False),
            box("Far Pavement", "#9A968C", [0, 0.08, 30.5], [90, 0.16, 3], castShadows=False)] +
            [box("Lane Mark %d" % k, "#E9E4D0", [-40 + 6 * k, 0.03, 24], [2.4, 0.02, 0.18], castShadows=False)
             for k in range(14)]),
        obj("Vantage Block", position=[0, 0, -2], children=[
            box("Walls", "#8A7F70", [0, 7, 0], [14, 14, 8]),
            box("Roof", "#6A645C", [0, 14.0, 0], [14.2, 0.1, 8.2]),
            box("Parapet", "#7A7268", [0, 14.2, 4.0], [14.2, 0.3, 0.25])]),
        roof_terrace(roof),
        building("Left Block", -22, 46, 20, 14, 16, "#A0A8B0"),
        building("Right Block", 22, 46, 20, 14, 13, "#B0A898"),
        building("Tower Behind", 0, 70, 30, 12, 26, "#8F98A2"),
        car("Parked Car", -8, 21, 90, "#7A1F1F"), car("Parked Car 2", 12, 27, 270, "#2F4F6F"),
        lamp("Street Lamp", -14, 30.5), lamp("Street Lamp 2", 14, 30.5), lamp("Street Lamp 3", 0, 17.5),
        tree("Street Tree", -24, 30.5), tree("Street Tree 2", 24, 30.5),
    ]
    return level_root(
        "Level_6",
        "Mission 06: on a roof terrace across the street the gangster in the red cap (the only cap) holds a "
        "pistol to the kneeling lady in the white blouse; her husband kneels beside her, hands tied. Both are "
        "innocents. Written by build_levels.py (mission_06.py).",
        [10, 16, 30], [[gangster[0], deck + 1.2, gangster[2]], [0, 0, 0]], vantage_towards(feet, head), work,
        [obj("Characters", children=people), obj("Paths Run", children=paths)] + scenery)
