"""The helper library of the level and scene generators: objects and components, boxes and
buildings, people and paths, user-interface widgets, the level template's skeleton.

The gameplay scene (gameplay_scene.py) and every mission's level module (mission_NN.py) build
with these; nothing here knows a particular mission.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "prefabs"))
import kits  # noqa: E402

W = kits.Writer
EYE_HEIGHT = 1.6
# The look's rest pitch (FPSController.rotationY at start, degrees about the left axis: down).
LOOK_REST_PITCH = -20

def comp(type_, **fields):
    c = {"type": type_}
    c.update(fields)
    return c


def obj(name, components=None, children=None, **extra):
    e = {"name": name}
    e.update(extra)
    if components:
        e["components"] = components
    if children:
        e["children"] = children
    return e


def box(name, color, position, scale, rotation=None, castShadows=True):
    e = kits.mesh(name, "Box", color, position, scale, rotation)
    if not castShadows:
        e["components"][0]["castShadows"] = False
    return e


def look_angles(eye, target):
    """Euler angles (pitch, yaw) that turn +Z from `eye` towards `target`."""
    dx, dy, dz = (target[i] - eye[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return [round(pitch, 3), round(yaw, 3), 0]


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return comp("RectTransform", anchorMin=list(anchor_min), anchorMax=list(anchor_max), pivot=list(pivot),
                anchoredPosition=list(pos), sizeDelta=list(size))


def at(anchor, pos, size, pivot=None):
    return rect(anchor, anchor, pos, size, pivot or anchor)


FULL = ((0, 0), (1, 1))


def ui(name, rt, components=(), children=(), active=True):
    e = {"name": name, "components": [rt] + list(components)}
    if not active:
        e["active"] = False
    if children:
        e["children"] = list(children)
    return e


def image(color, raycast=False, fill=None, sprite=None):
    c = comp("Image", color=color, raycastTarget=raycast)
    if sprite:
        c["sprite"] = sprite
    if fill is not None:
        # "type" names the component in files; a simple image would draw whole, whatever its fill.
        c.update({"imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": fill})
    return c


def text(value, size=24, color="#FFFFFF", align="MiddleCenter", **extra):
    return comp("Text", text=value, fontSize=size, color=color, alignment=align, **extra)


def label(name, rt, value, size=24, color="#FFFFFF", align="MiddleCenter", active=True):
    return ui(name, rt, [text(value, size, color, align)], active=active)


def button(name, rt, caption, target, method, argument=None, color="#2F7D4A", size=26, active=True, extra=()):
    binding = {"target": target, "method": method}
    if argument is not None:
        binding["argument"] = argument
    return ui(name, rt, [image(color, raycast=True), comp("Button", onClick=[binding])] + list(extra),
              [label("Label", rect(*FULL), caption, size)], active)


def person(name, outfit, position, yaw, role, walker=False, extra=(), pose=None, children=()):
    """A person of a level. role: "target" (tag floor, box head, counted), "criminal" (one of several
    targets: tag Criminal, box head, counted), "innocent" (tag floor1,
    sphere head), "tutorial_innocent" (innocent that fails the tutorial for a new player). `pose`
    names a held-pose controller (humanoid_<pose>) the person starts in; `children` come after
    the indicator and the skeleton (children 2, 3 …)."""
    counted = role in ("target", "criminal")
    head = dict(kits.HEAD_BOX) if counted else dict(kits.HEAD_SPHERE)
    components = [comp("BoxCollider" if counted else "SphereCollider", **head),
                  comp("DamageManager", hp=100, deadbody=["dead_" + outfit])]
    if counted:
        components.append(comp("DecreaseCounter"))
    if role == "tutorial_innocent":
        components.append(comp("FailDueToInnocentKill"))
    components += list(extra)
    tag = {"target": "floor", "criminal": "Criminal"}.get(role, "floor1")
    e = {"name": name, "prefab": "person_" + outfit, "tag": tag,
         "position": position, "rotation": [0, yaw, 0], "components": components}
    if walker:
        e["prefab"] += "_walking"
    if pose:  # the kit's person in place of the template, with the pose's controller
        held = kits.person(outfit, "humanoid_" + pose)
        del e["prefab"]
        e.update(comment=held["comment"], components=held["components"] + components, children=held["children"])
    if children:
        e["children"] = e.get("children", []) + list(children)
    return e


def path(name, rider, points, speed, active, end="stop"):
    return {"name": name, "active": active,
            "components": [comp("SplineFollower", rider=rider, followSpeed=speed, endBehaviour=end, smooth=True)],
            "children": [{"name": "Point %d" % k, "position": p} for k, p in enumerate(points)]}


def skyline():
    """The city around the level: blocks of towers on a ring 170-330 m out, in the haze's colours,
    so that the level sits in a place and the ground runs on to a horizon. No colliders and no
    shadows: they are only seen, and all of it is one batch of still scenery."""
    import random
    rng = random.Random(15)
    blocks = []
    count = 64
    for k in range(count):
        angle = 2 * math.pi * (k + rng.uniform(-0.3, 0.3)) / count
        r = rng.uniform(170, 330)
        w, d, h = rng.uniform(14, 38), rng.uniform(14, 38), rng.uniform(14, 72)
        shade = rng.uniform(0, 1)
        color = "#%02X%02X%02X" % (int(112 + 40 * shade), int(120 + 40 * shade), int(132 + 38 * shade))
        blocks.append(box("Tower %d" % k, color, [round(r * math.sin(angle), 2), round(h / 2, 2),
                                                  round(40 + r * math.cos(angle), 2)],
                          [round(w, 2), round(h, 2), round(d, 2)], [0, round(math.degrees(angle), 1), 0],
                          castShadows=False))
    return obj("Skyline", children=blocks)


def ground_and_sky():
    return [
        obj("Ground", [comp("MeshRenderer", mesh="Plane", color="#686B5E", castShadows=False),
                       comp("SphereCollider", radius=125, center=[0, -125, 0])],
            position=[0, -0.02, 40], scale=[120, 120, 120],
            comment="the ground to the horizon; a sphere so large that its top is the ground: a shot into "
                    "the street meets it"),
        skyline(),
    ]


def building(name, x, z, w, d, h, color, roof="#5A5550"):
    return obj(name, position=[x, 0, z], children=[
        box("Walls", color, [0, h / 2, 0], [w, h, d], castShadows=True),
        box("Roof", roof, [0, h + 0.1, 0], [w + 0.2, 0.2, d + 0.2]),
        box("Windows", "#2B3A4A", [0, h * 0.55, -d / 2 - 0.01 if z > 0 else d / 2 + 0.01], [w * 0.8, h * 0.5, 0.02]),
    ])


def lamp(name, x, z):
    return obj(name, position=[x, 0, z], children=[
        kits.mesh("Post", "Cylinder", "#2A2C30", [0, 2.2, 0], [0.12, 2.2, 0.12]),
        kits.mesh("Lamp", "Sphere", "#FFF2C0", [0, 4.5, 0], [0.45, 0.35, 0.45])])


def tree(name, x, z):
    return obj(name, position=[x, 0, z], children=[
        kits.mesh("Trunk", "Cylinder", "#5A4030", [0, 1.3, 0], [0.25, 1.3, 0.25]),
        kits.mesh("Crown", "Sphere", "#3F6B35", [0, 3.4, 0], [2.6, 2.4, 2.6])])


def car(name, x, z, yaw, color):
    return obj(name, position=[x, 0, z], rotation=[0, yaw, 0], children=[
        box("Body", color, [0, 0.55, 0], [1.8, 0.7, 4.2]),
        box("Cabin", "#30363D", [0, 1.15, -0.2], [1.6, 0.55, 2.2]),
    ] + [kits.mesh("Wheel %d" % k, "Cylinder", "#111111", [sx * 0.9, 0.35, sz * 1.35], [0.65, 0.12, 0.65], [0, 0, 90])
         for k, (sx, sz) in enumerate([(-1, 1), (1, 1), (-1, -1), (1, -1)])])


def vantage_building(height):
    return obj("Vantage Building", position=[0, 0, -2], children=[
        box("Walls", "#8A7F70", [0, height / 2, 0], [12, height, 8]),
        box("Roof", "#6A645C", [0, height + 0.05, 0], [12.2, 0.1, 8.2]),
        box("Parapet", "#7A7268", [0, height + 0.2, 4.0], [12.2, 0.3, 0.25]),
    ])


def street(length=120):
    parts = [box("Road", "#45474C", [0, 0.01, 40], [9, 0.02, length], castShadows=False),
             box("Left Pavement", "#9A968C", [-6, 0.08, 40], [3, 0.16, length], castShadows=False),
             box("Right Pavement", "#9A968C", [6, 0.08, 40], [3, 0.16, length], castShadows=False)]
    parts += [box("Lane Mark %d" % k, "#E9E4D0", [0, 0.03, 8 + 6 * k], [0.18, 0.02, 2.4], castShadows=False)
              for k in range(16)]
    return obj("Street", children=parts)


def level_root(name, comment, camera_start, camera_target, vantage, mission_work, children):
    # The briefing camera settles 3 m in front of its target (towards the player) and 3 m up:
    # the target marker faces away from the vantage point.
    eye = vantage[0]
    camera_target = [camera_target[0], [0, look_angles(eye, camera_target[0])[1], 0]]
    return {
        "name": name,
        "comment": comment,
        "components": [mission_work],
        "children": [
            {"name": "Briefing Camera Start", "position": camera_start},
            {"name": "Briefing Camera Target", "position": camera_target[0], "rotation": camera_target[1]},
            {"name": "Vantage Point", "position": vantage[0], "rotation": vantage[1]},
        ] + children,
    }


def vantage_towards(feet, target_point):
    """The vantage point's place and turn: the look adds its rest pitch to the rig's turn, so the
    turn is raised by that much for the view to start on `target_point`."""
    eye = [feet[0], feet[1] + EYE_HEIGHT, feet[2]]
    pitch, yaw, roll = look_angles(eye, target_point)
    return [feet, [round(pitch + LOOK_REST_PITCH, 3), yaw, roll]]


# ----------------------------------------------------------------------------------------------
# People and props that several missions use.

CHARS = "../../Characters/"
FAIL_CUBE = "Fail Cube"


def inert(name, outfit, position, yaw):
    """Someone the rifle may hit without consequence (tag floor2): an accomplice or the buyer. The
    head is a sphere, so that a head shot neither counts as a target's head nor raises the alarm."""
    return {"name": name, "prefab": "person_" + outfit, "tag": "floor2", "position": position,
            "rotation": [0, yaw, 0], "components": [comp("SphereCollider", **kits.HEAD_SPHERE)]}


def walking_target(name, outfit, position, yaw):
    """A target whose animator starts in the walk state (the kit's person with the walker controller)."""
    e = kits.person(outfit, "humanoid_walker")
    e.update({"name": name, "tag": "floor", "position": position, "rotation": [0, yaw, 0],
              "comment": "Outfit " + outfit + ", walking from the start; a target: box head, counted."})
    e["components"] += [comp("BoxCollider", **kits.HEAD_BOX),
                        comp("DamageManager", hp=100, deadbody=["dead_" + outfit]),
                        comp("DecreaseCounter"), comp("LevelFailOnCubeTouch")]
    return e


def fail_cube(position, size):
    """The escape point: a trigger named "Fail Cube", out of the rifle's ray, with a kinematic body
    so that a rider moved along a path meets it."""
    return {"name": FAIL_CUBE, "layer": kits.IGNORE_RAYCAST_LAYER, "position": position,
            "components": [comp("BoxCollider", isTrigger=True, size=size),
                           comp("Rigidbody", isKinematic=True, useGravity=False)]}


def van(name, x, z, yaw, color):
    return obj(name, position=[x, 0, z], rotation=[0, yaw, 0], children=[
        box("Body", color, [0, 1.25, -0.4], [2.0, 1.9, 4.2]),
        box("Bonnet", color, [0, 0.8, 2.2], [2.0, 1.0, 1.2]),
        box("Windscreen", "#30363D", [0, 1.65, 1.66], [1.8, 0.7, 0.05]),
    ] + [kits.mesh("Wheel %d" % k, "Cylinder", "#111111", [sx * 1.0, 0.38, sz], [0.7, 0.12, 0.7], [0, 0, 90])
         for k, (sx, sz) in enumerate([(-1, 1.7), (1, 1.7), (-1, -1.6), (1, -1.6)])])


def parking_lines(z0, z1, xs):
    return [box("Bay Line %d" % k, "#E9E4D0", [x, 0.025, (z0 + z1) / 2], [0.12, 0.01, z1 - z0], castShadows=False)
            for k, x in enumerate(xs)]


# ----------------------------------------------------------------------------------------------
# Mission 03.


# ----------------------------------------------------------------------------------------------
# Props of the street missions: none has a collider, so a shot at them goes on to what is behind.

def blood(name="Blood"):
    """A wound shown when someone is shot in a reaction: hidden until then."""
    return dict(kits.mesh(name, "Sphere", "#8E0E0E", [0, 1.25, 0.14], [0.22, 0.22, 0.05]), active=False)


def rope(name="Rope"):
    """Tied wrists behind the back, at the hips."""
    return kits.mesh(name, "Box", "#8A6A3A", [0, 0.9, -0.16], [0.22, 0.06, 0.06])


def bench(name, x, z, yaw, y=0.16):
    return obj(name, position=[x, y, z], rotation=[0, yaw, 0], children=[
        box("Seat", "#6B4A2E", [0, 0.45, 0], [1.8, 0.08, 0.5]),
        box("Back", "#6B4A2E", [0, 0.8, -0.22], [1.8, 0.5, 0.06]),
        box("Legs", "#2A2A2A", [0, 0.2, 0], [1.6, 0.4, 0.3])])


def cafe_table(name, x, z, y=0.16, umbrella=None):
    parts = [kits.mesh("Top", "Cylinder", "#E8E4DA", [0, 0.74, 0], [0.8, 0.03, 0.8]),
             kits.mesh("Stem", "Cylinder", "#333333", [0, 0.37, 0], [0.06, 0.37, 0.06])]
    parts += [box("Chair %d" % k, "#3A5A40", [dx, 0.45, dz], [0.45, 0.06, 0.45]) for k, (dx, dz) in
              enumerate([(-0.75, 0), (0.75, 0)])]
    if umbrella:
        parts += [kits.mesh("Umbrella Pole", "Cylinder", "#DDDDDD", [0, 1.3, 0], [0.04, 1.3, 0.04]),
                  kits.mesh("Umbrella", "Cylinder", umbrella, [0, 2.5, 0], [2.4, 0.08, 2.4])]
    return obj(name, position=[x, y, z], children=parts)


def shop_front(name, x, z, w, h, color, awning, facing=180, sign="#F2EBD8"):
    """A shop at street level: walls, a window, a door, a sign board and an awning facing `facing`."""
    return obj(name, position=[x, 0, z], rotation=[0, facing, 0], children=[
        box("Walls", color, [0, h / 2, 0], [w, h, 8]),
        box("Shop Window", "#2E4455", [-w * 0.15, 1.6, 4.01], [w * 0.55, 2.0, 0.04]),
        box("Door", "#3A2A1E", [w * 0.32, 1.25, 4.01], [1.2, 2.5, 0.04]),
        box("Sign Board", sign, [0, 3.5, 4.05], [w * 0.8, 0.7, 0.08]),
        box("Awning", awning, [0, 3.0, 4.7], [w * 0.9, 0.08, 1.4], rotation=[12, 0, 0]),
        box("Upper Windows", "#2B3A4A", [0, h * 0.7, 4.01], [w * 0.8, h * 0.3, 0.02])])


def bus_stop(name, x, z, yaw, y=0.16):
    return obj(name, position=[x, y, z], rotation=[0, yaw, 0], children=[
        box("Roof", "#2F5F8F", [0, 2.5, 0], [3.2, 0.1, 1.4]),
        box("Back Panel", "#BFD6E6", [0, 1.3, -0.65], [3.1, 2.2, 0.04]),
        kits.mesh("Post", "Cylinder", "#555555", [-1.5, 1.25, 0.6], [0.06, 1.25, 0.06]),
        kits.mesh("Post 2", "Cylinder", "#555555", [1.5, 1.25, 0.6], [0.06, 1.25, 0.06]),
        box("Seat", "#777777", [0, 0.5, -0.4], [2.6, 0.06, 0.4]),
        box("Sign", "#F2C12E", [2.0, 2.4, 0.6], [0.5, 0.5, 0.05])])


def kiosk(name, x, z, yaw, y=0.16, color="#2F6F4F"):
    return obj(name, position=[x, y, z], rotation=[0, yaw, 0], children=[
        box("Booth", color, [0, 1.2, 0], [2.2, 2.4, 1.6]),
        box("Counter", "#D8D0B8", [0, 1.0, 0.85], [2.0, 0.08, 0.3]),
        box("Papers", "#F2EFE6", [0, 1.06, 0.85], [1.6, 0.04, 0.25]),
        box("Roof", "#1F3F2F", [0, 2.45, 0.2], [2.5, 0.1, 2.2])])


def people_with_flights(crowd, speed):
    """Innocents standing about, each with a flight path (shut) named after them."""
    people = [person(n, o, p, yaw, "innocent") for n, o, p, yaw, _ in crowd]
    paths = [path(n + " Flight", CHARS + n, [p] + route, speed, False) for n, _, p, _, route in crowd]
    return people, paths


def limousine(name, position, yaw, color="#111114"):
    """A stretch limousine. Child 0 is its getaway (headlights on, exhaust), hidden until it leaves."""
    return obj(name, position=position, rotation=[0, yaw, 0], children=[
        obj("Getaway", active=False, children=[
            kits.mesh("Headlight", "Sphere", "#FFF6C8", [-0.6, 0.65, 3.92], [0.28, 0.18, 0.08]),
            kits.mesh("Headlight 2", "Sphere", "#FFF6C8", [0.6, 0.65, 3.92], [0.28, 0.18, 0.08]),
            kits.mesh("Exhaust", "Sphere", "#B8B8B8", [0.5, 0.3, -4.2], [0.5, 0.4, 0.7])]),
        box("Body", color, [0, 0.6, 0], [1.9, 0.75, 7.8]),
        box("Cabin", "#22252B", [0, 1.25, -0.3], [1.75, 0.6, 5.2]),
        box("Chrome Strip", "#C8C8C8", [0, 0.75, 0], [1.92, 0.05, 7.0]),
    ] + [kits.mesh("Wheel %d" % k, "Cylinder", "#0A0A0A", [sx * 0.95, 0.36, sz], [0.7, 0.12, 0.7], [0, 0, 90])
         for k, (sx, sz) in enumerate([(-1, 2.7), (1, 2.7), (-1, -2.7), (1, -2.7)])])


def pram(name, x, z, yaw, y=0.16):
    return obj(name, position=[x, y, z], rotation=[0, yaw, 0], children=[
        box("Basket", "#2F4F7F", [0, 0.75, 0], [0.55, 0.4, 0.9]),
        box("Hood", "#24406A", [0, 1.0, -0.3], [0.55, 0.3, 0.3]),
        kits.mesh("Handle", "Cylinder", "#333333", [0, 1.05, 0.55], [0.04, 0.3, 0.04], [0, 0, 90])] +
        [kits.mesh("Wheel %d" % k, "Cylinder", "#111111", [sx * 0.28, 0.18, sz * 0.35], [0.36, 0.04, 0.36],
                   [0, 0, 90]) for k, (sx, sz) in enumerate([(-1, 1), (1, 1), (-1, -1), (1, -1)])])


def sport_bike(name, position, yaw, rider, color="#C41E1E"):
    """A sport bike standing at the kerb with its rider astride. The rotation tween (off until the
    bike falls) tips it onto its side; the sphere round it, out of the rifle's ray, lets it meet an
    escape point."""
    body = [box("Frame", "#222222", [0, 0.55, 0], [0.25, 0.3, 1.4]),
            box("Tank", color, [0, 0.85, 0.25], [0.34, 0.26, 0.6]),
            box("Seat", "#111111", [0, 0.86, -0.35], [0.3, 0.08, 0.6]),
            box("Fairing", color, [0, 0.9, 0.78], [0.36, 0.4, 0.25], rotation=[-25, 0, 0]),
            box("Handlebar", "#333333", [0, 1.05, 0.62], [0.7, 0.04, 0.04]),
            kits.mesh("Front Wheel", "Cylinder", "#0A0A0A", [0, 0.32, 0.72], [0.64, 0.1, 0.64], [0, 0, 90]),
            kits.mesh("Rear Wheel", "Cylinder", "#0A0A0A", [0, 0.32, -0.72], [0.64, 0.12, 0.64], [0, 0, 90])]
    return obj(name, position=position, rotation=[0, yaw, 0], layer=kits.IGNORE_RAYCAST_LAYER, components=[
        comp("SphereCollider", radius=0.9, center=[0, 0.6, 0], isTrigger=True),
        comp("TweenRotation", enabled=False, duration=0.7, **{"from": [0, yaw, 0], "to": [0, yaw, 78]}),
        comp("LevelFailOnCubeTouch")], children=body + [rider])


def food_truck(name, x, z, yaw, color="#E8E0C0", y=0.0):
    """A food truck with its serving hatch open on its left side."""
    return obj(name, position=[x, y, z], rotation=[0, yaw, 0], children=[
        box("Body", color, [0, 1.5, 0], [2.2, 2.4, 5.5]),
        box("Cab", "#C8402F", [0, 1.1, 3.3], [2.2, 1.6, 1.4]),
        box("Hatch", "#2A2A2A", [-1.11, 1.8, -0.3], [0.02, 0.9, 2.6]),
        box("Awning", "#C8402F", [-1.6, 2.45, -0.3], [1.0, 0.06, 2.8], rotation=[0, 0, -12]),
        box("Counter", "#B0B0B0", [-1.3, 1.3, -0.3], [0.4, 0.05, 2.6]),
        box("Menu Board", "#2A2A2A", [0, 2.9, -0.3], [0.1, 0.7, 2.0])] +
        [kits.mesh("Wheel %d" % k, "Cylinder", "#111111", [sx * 1.05, 0.4, sz], [0.75, 0.14, 0.75], [0, 0, 90])
         for k, (sx, sz) in enumerate([(-1, 2.5), (1, 2.5), (-1, -1.8), (1, -1.8)])])


def fence(name, x0, z0, x1, z1, height=1.6, color="#8A6A4A"):
    """A garden fence from (x0, z0) to (x1, z1): boards, posts and a rail."""
    length = math.hypot(x1 - x0, z1 - z0)
    yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
    posts = [box("Post %d" % k, "#5A4030", [0, height / 2, -length / 2 + k * length / 4], [0.12, height, 0.12])
             for k in range(5)]
    return obj(name, position=[(x0 + x1) / 2, 0, (z0 + z1) / 2], rotation=[0, round(yaw, 3), 0], children=[
        box("Boards", color, [0, height / 2, 0], [0.05, height, length]),
        box("Rail", "#5A4030", [0.05, height * 0.8, 0], [0.05, 0.08, length])] + posts)
