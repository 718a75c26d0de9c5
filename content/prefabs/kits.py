#!/usr/bin/env python3
"""Builds the content kits under content/prefabs: people and their dead bodies, the seven rifles,
the spent case. Run it after changing an outfit or a rifle; the JSON it writes is
what the game loads. The gameplay scene's and the levels' generator (../levels/build_levels.py) imports it.

People: the root stands at the feet, faces +Z and carries the humanoid animator, the rig and the
body capsule; child 0 is the target indicator, child 1 the hips with the bones of
engine/anim/humanoid_bones.h. A level entry adds the role: the head collider (a box for targets,
a sphere for everyone else), the hit-point holder and its companions. Dead bodies repeat the
bone tree with the same names, so that the pose copy finds every bone.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# Heights of the skeleton, in metres above the feet, and the sizes the colliders follow.
HIPS_Y = 0.95
BODY_CAPSULE = {"center": [0, 0.75, 0], "radius": 0.28, "height": 1.5}
HEAD_CENTER = [0, 1.67, 0]
HEAD_BOX = {"center": HEAD_CENTER, "size": [0.28, 0.3, 0.28]}
HEAD_SPHERE = {"center": HEAD_CENTER, "radius": 0.16}

RIFLE_LAYER = 8  # drawn only by the rifle-view camera
IGNORE_RAYCAST_LAYER = 2


def mesh(name, shape, color, position, scale, rotation=None):
    entry = {"name": name, "position": position, "scale": scale,
             "components": [{"type": "MeshRenderer", "mesh": shape, "color": color}]}
    if rotation:
        entry["rotation"] = rotation
    return entry


def bone(name, position, children):
    return {"name": name, "position": position, "children": children}


# An outfit: colours of skin, hair, top, trousers and shoes, and its accessories.
OUTFITS = {
    "grey_jacket": dict(skin="#E0B899", hair="#2B2118", top="#7C7F84", shirt="#F2F2EE", legs="#2E3138",
                        shoes="#1C1C1C", jacket=True),
    "red_coat_woman": dict(skin="#EBC3A4", hair="#D8B45E", top="#B3262B", shirt="#F4E6DC", legs="#303039",
                           shoes="#3A2320", coat=True, long_hair=True),
    "blue_shirt": dict(skin="#C99A78", hair="#3B2A1E", top="#3D6FB5", shirt="#3D6FB5", legs="#B9A77E",
                       shoes="#5A3B22", glasses=True),
    "hat_coat": dict(skin="#D9AE8C", hair="#1E1A17", top="#1F2126", shirt="#D8D8D2", legs="#22242A",
                     shoes="#121212", coat=True, hat="#111214", beard=True),
    "green_jacket": dict(skin="#E3BC9C", hair="#6A4A2E", top="#4C6B3C", shirt="#E6E1D3", legs="#3B4E6E",
                         shoes="#2A2A2A", jacket=True),
    "white_shirt_beard": dict(skin="#B98460", hair="#2A2520", top="#ECECE6", shirt="#ECECE6", legs="#40506E",
                              shoes="#6B4B2F", beard=True),
    "yellow_top_woman": dict(skin="#F0CDB0", hair="#3A241A", top="#E2B530", shirt="#E2B530", legs="#F0CDB0",
                             shoes="#7A2F3A", long_hair=True, skirt="#5C4A6E"),
    "navy_suit": dict(skin="#DDB392", hair="#4A4038", top="#1F2A44", shirt="#EFEFF2", legs="#1F2A44",
                      shoes="#141414", jacket=True, briefcase=True, glasses=True),
    "white_blouse_woman": dict(skin="#EEC9AA", hair="#5A3A22", top="#F4F2EC", shirt="#F4F2EC", legs="#2E3140",
                               shoes="#2A1A14", long_hair=True, skirt="#2E3140"),
    "green_shirt": dict(skin="#D6A884", hair="#2A2018", top="#2FA344", shirt="#2FA344", legs="#3A3A40",
                        shoes="#1C1C1C"),
    "white_suit": dict(skin="#D8AC88", hair="#1A1512", top="#EEEAE0", shirt="#2A2A2E", legs="#EEEAE0",
                       shoes="#3A2418", jacket=True, glasses=True),
    "black_suit": dict(skin="#C8966E", hair="#141210", top="#16171A", shirt="#E8E8E8", legs="#16171A",
                       shoes="#0E0E0E", jacket=True, glasses=True),
    "robber": dict(skin="#D0A080", hair="#151515", top="#2A2C30", shirt="#2A2C30", legs="#1E2A3A",
                   shoes="#111111", mask="#151515", bag="#6A5A3A", rifle=True),
    "blue_cap": dict(skin="#D9AE8C", hair="#2A2018", top="#4A4C52", shirt="#D8D8D2", legs="#2E3A4F",
                     shoes="#222222", jacket=True, cap="#2450C0"),
    "beige_coat": dict(skin="#E0B899", hair="#8A6A4A", top="#C8B08A", shirt="#F2F2EE", legs="#4A4036",
                       shoes="#3A2418", coat=True),
    "waiter": dict(skin="#C99A78", hair="#1A1512", top="#F4F4F0", shirt="#F4F4F0", legs="#111111",
                   shoes="#0E0E0E"),
    "female_robber": dict(skin="#EEC9AA", hair="#2A1A12", top="#17171A", shirt="#17171A", legs="#22252C",
                          shoes="#111111", long_hair=True, scarf="#C42020", pistol=True),
    "biker": dict(skin="#D8AC88", hair="#1A1512", top="#1C1A18", shirt="#5A1A1A", legs="#2A2C34",
                  shoes="#111111", jacket=True, helmet="#101012", binoculars=True),
    "bomber": dict(skin="#C8966E", hair="#1A1512", top="#5A5F3A", shirt="#2A2A2A", legs="#3A3A3A",
                   shoes="#2A2016", coat=True, vest=True),
    "gunman": dict(skin="#D0A080", hair="#151515", top="#18181C", shirt="#18181C", legs="#18181C",
                   shoes="#E8E8E8", mask="#18181C", pistol=True),
    "child_stripes": dict(skin="#F0CDB0", hair="#8A5A2A", top="#3A8AC8", shirt="#3A8AC8", legs="#2E3A4F",
                          shoes="#C83A2A"),
    "child_dress": dict(skin="#EBC3A4", hair="#D8B45E", top="#E070A0", shirt="#E070A0", legs="#EBC3A4",
                        shoes="#FFFFFF", long_hair=True, skirt="#E070A0"),
    "cap_hoodie": dict(skin="#C79574", hair="#241C16", top="#8A8D91", shirt="#8A8D91", legs="#2F3A4F",
                       shoes="#E8E8E8", cap="#B02A2A"),
}


def head_pieces(o):
    pieces = [mesh("Face", "Sphere", o["skin"], [0, 0.1, 0], [0.2, 0.24, 0.22]),
              mesh("Hair", "Sphere", o["hair"], [0, 0.15, -0.015], [0.21, 0.16, 0.22])]
    if o.get("long_hair"):
        pieces.append(mesh("Long Hair", "Box", o["hair"], [0, 0.04, -0.08], [0.2, 0.26, 0.06]))
    if o.get("hat"):
        pieces.append(mesh("Hat Brim", "Cylinder", o["hat"], [0, 0.19, 0], [0.34, 0.01, 0.34]))
        pieces.append(mesh("Hat Crown", "Cylinder", o["hat"], [0, 0.25, 0], [0.21, 0.06, 0.21]))
    if o.get("cap"):
        pieces.append(mesh("Cap", "Sphere", o["cap"], [0, 0.19, 0], [0.22, 0.12, 0.23]))
        pieces.append(mesh("Cap Peak", "Box", o["cap"], [0, 0.17, 0.13], [0.18, 0.015, 0.1]))
    if o.get("helmet"):  # visor up: the face shows under the shell
        pieces.append(mesh("Helmet", "Sphere", o["helmet"], [0, 0.16, -0.03], [0.26, 0.24, 0.27]))
        pieces.append(mesh("Visor", "Box", "#3A4A5A", [0, 0.25, 0.1], [0.2, 0.05, 0.08]))
    if o.get("mask"):  # a balaclava over face and hair, eyes left open
        pieces.append(mesh("Balaclava", "Sphere", o["mask"], [0, 0.11, -0.005], [0.215, 0.255, 0.23]))
        pieces.append(mesh("Eye Slit", "Box", o["skin"], [0, 0.14, 0.108], [0.13, 0.035, 0.02]))
    if o.get("glasses"):
        pieces.append(mesh("Glasses", "Box", "#101010", [0, 0.12, 0.105], [0.17, 0.04, 0.02]))
    if o.get("beard"):
        pieces.append(mesh("Beard", "Sphere", o["hair"], [0, 0.03, 0.06], [0.17, 0.12, 0.13]))
    return pieces


def arm(side, o):
    sx = -1 if side == "Left" else 1
    sleeve = o["top"]
    hand_children = [mesh(side + " Palm", "Sphere", o["skin"], [0, -0.04, 0], [0.08, 0.1, 0.05])]
    if side == "Left" and o.get("bag"):
        hand_children.append(mesh("Bag", "Box", o["bag"], [0, -0.2, 0], [0.22, 0.3, 0.14]))
    if side == "Right" and o.get("rifle"):
        hand_children.append(mesh("Rifle", "Box", "#1A1A1A", [0, -0.05, 0.25], [0.05, 0.08, 0.75]))
    if side == "Right" and o.get("binoculars"):
        hand_children.append(mesh("Binoculars", "Box", "#202020", [0, -0.06, 0.08], [0.14, 0.07, 0.12]))
    if side == "Right" and o.get("pistol"):
        hand_children.append(mesh("Pistol", "Box", "#1A1A1A", [0, -0.08, 0.06], [0.04, 0.12, 0.18]))
    if side == "Right" and o.get("briefcase"):
        hand_children.append(mesh("Briefcase", "Box", "#3B2616", [0, -0.17, 0], [0.1, 0.3, 0.42]))
    return bone(side + "UpperArm", [sx * 0.24, 0.2, 0], [
        mesh(side + " Sleeve", "Capsule", sleeve, [0, -0.14, 0], [0.1, 0.16, 0.1]),
        bone(side + "LowerArm", [0, -0.29, 0], [
            mesh(side + " Forearm", "Capsule", sleeve, [0, -0.12, 0], [0.085, 0.14, 0.085]),
            bone(side + "Hand", [0, -0.26, 0], hand_children)])])


def leg(side, o):
    sx = -1 if side == "Left" else 1
    shin = o["skin"] if o.get("skirt") else o["legs"]  # bare shins under a skirt
    return bone(side + "UpperLeg", [sx * 0.1, -0.05, 0], [
        mesh(side + " Thigh", "Capsule", o["legs"], [0, -0.21, 0], [0.14, 0.22, 0.14]),
        bone(side + "LowerLeg", [0, -0.43, 0], [
            mesh(side + " Shin", "Capsule", shin, [0, -0.2, 0], [0.12, 0.21, 0.12]),
            bone(side + "Foot", [0, -0.42, 0], [
                mesh(side + " Shoe", "Box", o["shoes"], [0, 0.01, 0.05], [0.11, 0.08, 0.25])])])])


def skeleton(o):
    chest_pieces = [mesh("Torso", "Box", o["top"], [0, 0.1, 0], [0.4, 0.34, 0.23])]
    if o.get("vest"):  # the bomb vest under the open parka: sticks on a belt and a wire
        chest_pieces += [mesh("Vest Stick %d" % k, "Cylinder", "#B8402A", [x, 0.02, 0.125], [0.05, 0.11, 0.05])
                         for k, x in enumerate([-0.05, 0.0, 0.05])]
        chest_pieces.append(mesh("Vest Belt", "Box", "#2A2A24", [0, -0.02, 0.12], [0.26, 0.05, 0.02]))
        chest_pieces.append(mesh("Vest Wire", "Box", "#E0C020", [0.03, 0.12, 0.13], [0.015, 0.14, 0.01]))
    if o.get("scarf"):
        chest_pieces.append(mesh("Scarf", "Box", o["scarf"], [0, 0.27, 0.02], [0.26, 0.08, 0.26]))
    if o.get("jacket") or o.get("coat"):
        chest_pieces.append(mesh("Shirt Front", "Box", o["shirt"], [0, 0.12, 0.113], [0.12, 0.28, 0.01]))
    hips_pieces = [mesh("Pelvis", "Box", o["legs"], [0, -0.02, 0], [0.34, 0.18, 0.21])]
    if o.get("coat"):
        hips_pieces.append(mesh("Coat Skirt", "Box", o["top"], [0, -0.24, 0], [0.4, 0.5, 0.25]))
    if o.get("skirt"):
        hips_pieces.append(mesh("Skirt", "Box", o["skirt"], [0, -0.16, 0], [0.38, 0.34, 0.26]))
    spine_pieces = [mesh("Belly", "Box", o["top"], [0, 0.08, 0], [0.36, 0.2, 0.21])]
    return bone("Hips", [0, HIPS_Y, 0], hips_pieces + [
        bone("Spine", [0, 0.08, 0], spine_pieces + [
            bone("Chest", [0, 0.2, 0], chest_pieces + [
                bone("Neck", [0, 0.26, 0], [
                    mesh("Throat", "Cylinder", o["skin"], [0, 0.02, 0], [0.09, 0.04, 0.09]),
                    bone("Head", [0, 0.06, 0], head_pieces(o))]),
                arm("Left", o), arm("Right", o)])]),
        leg("Left", o), leg("Right", o)])


# Outfits that also come as walkers: their animator starts in the walk state.
WALKERS = ["hat_coat"]


def person(outfit, controller="humanoid"):
    o = OUTFITS[outfit]
    return {
        "name": "Person",
        "comment": "Outfit " + outfit + ". A level entry adds the head collider (box for targets, sphere "
                   "for everyone else), DamageManager with deadbody [\"dead_" + outfit + "\"] and the role's "
                   "companions. Child 0 is the target indicator.",
        "components": [
            {"type": "Animator", "controller": controller},
            {"type": "HumanoidRig"},
            dict({"type": "CapsuleCollider"}, **BODY_CAPSULE),
        ],
        "children": [{"name": "Indicator", "active": False, "position": [0, 0, 0]}, skeleton(o)],
    }


def bomber_body():
    """The bomber's body: it blows up when the kill was not a head shot."""
    body = dead_body("bomber")
    body["components"].append({"type": "Level23BodyHitBlastOnRagdoll", "Blast": "./Blast"})
    body["children"].append({"name": "Blast", "active": False, "position": [0, 1.0, 0], "children": [
        mesh("Fireball", "Sphere", "#FF8A20", [0, 0, 0], [2.4, 2.0, 2.4]),
        mesh("Core", "Sphere", "#FFE070", [0, 0, 0], [1.2, 1.0, 1.2]),
        mesh("Smoke", "Sphere", "#3A3A38", [0, 1.4, 0], [3.0, 1.6, 3.0])]})
    return body


def dead_body(outfit):
    o = OUTFITS[outfit]
    return {
        "name": "Dead Body",
        "tag": "Ragdoll",
        "comment": "The body of a person in outfit " + outfit + "; same bone names, so the pose copy "
                   "matches every bone, then it falls and lies still.",
        "components": [{"type": "Animator", "controller": "dead_body"}, {"type": "HumanoidRig"}],
        "children": [skeleton(o)],
    }


# Rifles: body colour, barrel length and the scope's size; parts per level 0..3 under Model/Body.
RIFLES = [
    dict(name="Tavrin", body="#3B3F36", wood="#6B4A2E", barrel=0.62, scope=0.045),
    dict(name="Rifle 2", body="#2D2F33", wood="#2D2F33", barrel=0.66, scope=0.05),
    dict(name="Rifle 3", body="#4B4A3E", wood="#7A5A38", barrel=0.7, scope=0.05),
    dict(name="Rifle 4", body="#5E5A4E", wood="#5E5A4E", barrel=0.6, scope=0.055),
    dict(name="Rifle 5", body="#222326", wood="#40352A", barrel=0.74, scope=0.055),
    dict(name="Rifle 6", body="#3A4A3A", wood="#3A4A3A", barrel=0.72, scope=0.06),
    dict(name="Rifle 7", body="#1A1A1C", wood="#5C3C24", barrel=0.78, scope=0.06),
]

PART_TAGS = {"Scope": "TavrinScope", "Muzzle": "TavrinMuzzle", "Magazine": "TavrinMagazine", "Ammo": "TavrinAmmo"}


def part_levels(part, r):
    """Where a part sits on the body, and its four models there, one per level; level 0 shown.
    The part's node stands at the part, so that a camera framing the node frames the part."""
    out = []
    for level in range(4):
        grow = 1 + 0.12 * level
        name = "%s %d" % (part, level)
        if part == "Scope":
            pieces = [mesh("Tube", "Cylinder", "#151515", [0, 0, 0], [r["scope"] * grow, 0.13 * grow, r["scope"] * grow],
                           [90, 0, 0]),
                      mesh("Lens", "Cylinder", "#3E6E8E", [0, 0, 0.13 * grow], [r["scope"] * grow * 1.3, 0.01,
                                                                                 r["scope"] * grow * 1.3], [90, 0, 0])]
            pos = [0, 0.07, -0.02]
        elif part == "Muzzle":
            pieces = [mesh("Brake", "Cylinder", "#101010", [0, 0, 0], [0.03 * grow, 0.03 + 0.01 * level, 0.03 * grow],
                           [90, 0, 0])]
            pos = [0, 0.02, r["barrel"] + 0.03]
        elif part == "Magazine":
            pieces = [mesh("Box", "Box", "#1E1E1E", [0, 0, 0], [0.04, 0.08 + 0.025 * level, 0.08])]
            pos = [0, -0.06, 0.05]
        else:
            pieces = [mesh("Round", "Capsule", ["#B08D3A", "#9EA3A8", "#8A4A2A", "#C9B037"][level], [0, 0, 0],
                           [0.012, 0.025, 0.012], [90, 0, 0])]
            pos = [0.03, 0.02, -0.05]
        out.append({"name": name, "active": level == 0, "layer": RIFLE_LAYER,
                    "children": [dict(p, layer=RIFLE_LAYER) for p in pieces]})
    return pos, out


def layered(entry, layer):
    entry = dict(entry)
    entry["layer"] = layer
    if "children" in entry:
        entry["children"] = [layered(c, layer) for c in entry["children"]]
    return entry


def rifle(index):
    """The rifle object (the one carrying Gun in the gameplay scene) with its model tree:
    child 0 "Model" -> child 0 "Body" -> the part nodes "Scope", "Muzzle", "Magazine", "Ammo"
    (four level models each). Rifle 0's animation is on "Model" (tag gun_used2); the others
    keep theirs on the rifle object itself, tagged gun_used like the rifle."""
    r = RIFLES[index]
    body = [
        mesh("Receiver", "Box", r["body"], [0, 0, 0.05], [0.05, 0.06, 0.34]),
        mesh("Stock", "Box", r["wood"], [0, -0.03, -0.26], [0.045, 0.1, 0.3]),
        mesh("Grip", "Box", r["wood"], [0, -0.07, -0.08], [0.035, 0.1, 0.05], [15, 0, 0]),
        mesh("Barrel", "Cylinder", "#18191B", [0, 0.02, 0.2 + r["barrel"] / 2], [0.022, r["barrel"] / 2, 0.022],
             [90, 0, 0]),
        {"name": "Bolt", "position": [0.035, 0.02, -0.02],
         "children": [mesh("Handle", "Sphere", "#202020", [0, 0, 0], [0.03, 0.03, 0.03])]},
    ]
    for part, tag in PART_TAGS.items():
        pos, levels = part_levels(part, r)
        body.append({"name": part, "tag": tag, "position": pos, "children": levels})
    animation = {"type": "Animation", "clip": "Idle", "playAutomatically": True,
                 "clips": [{"name": n, "clip": n} for n in
                           ["Idle", "Bolt", "Reload", "StartGunAnimation"]]}
    model = {"name": "Model", "children": [{"name": "Body", "children": body}]}
    root = {"name": r["name"], "tag": "gun_used", "children": [model]}
    if index == 0:
        model["tag"] = "gun_used2"
        model["components"] = [animation]
    else:
        root["components"] = [animation]
    return layered(root, RIFLE_LAYER)


def shell_case():
    return {"name": "Shell Case", "layer": IGNORE_RAYCAST_LAYER,
            "comment": "The spent case the bolt throws out; the rifle pushes it and removes it after 5 s.",
            "components": [{"type": "Rigidbody", "mass": 0.02},
                           {"type": "CapsuleCollider", "radius": 0.006, "height": 0.05, "direction": 2}],
            "children": [mesh("Brass", "Capsule", "#C9A441", [0, 0, 0], [0.012, 0.025, 0.012], [90, 0, 0])]}


class Writer:
    """JSON with short lists of numbers on one line, so the files read like the design."""

    @staticmethod
    def dumps(value, indent=0):
        pad = "  " * indent
        if isinstance(value, dict):
            if not value:
                return "{}"
            items = ['%s  %s: %s' % (pad, json.dumps(k, ensure_ascii=False), Writer.dumps(v, indent + 1))
                     for k, v in value.items()]
            return "{\n" + ",\n".join(items) + "\n" + pad + "}"
        if isinstance(value, list):
            if all(not isinstance(v, (dict, list)) for v in value):
                return "[" + ", ".join(json.dumps(v, ensure_ascii=False) for v in value) + "]"
            return "[\n" + ",\n".join(pad + "  " + Writer.dumps(v, indent + 1) for v in value) + "\n" + pad + "]"
        if isinstance(value, float):
            return json.dumps(round(value, 4))
        return json.dumps(value, ensure_ascii=False)

    @staticmethod
    def write(path, value):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(Writer.dumps(value) + "\n")


def main():
    for outfit in OUTFITS:
        Writer.write(os.path.join(HERE, "people", "person_%s.json" % outfit), person(outfit))
        Writer.write(os.path.join(HERE, "people", "dead_%s.json" % outfit),
                     bomber_body() if outfit == "bomber" else dead_body(outfit))
    for outfit in WALKERS:
        Writer.write(os.path.join(HERE, "people", "person_%s_walking.json" % outfit), person(outfit, "humanoid_walker"))
    for i in range(len(RIFLES)):
        Writer.write(os.path.join(HERE, "rifles", "rifle_%d.json" % i), rifle(i))
    Writer.write(os.path.join(HERE, "shell_case.json"), shell_case())
    return 0


if __name__ == "__main__":
    sys.exit(main())
