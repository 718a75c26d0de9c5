#!/usr/bin/env python3
"""Writes the bullet camera's round (bullet_cam.json) and the tracer (tracer_round.json).

The round's children are reached by index: 0 the body (mesh and audio; its children 0 and 1 are
the tip and the jacket), 1 the trail, 2 the camera that rides behind it, 3 the impact (hidden
until arrival), 4 the rifles left at the firing point (child i = rifle i, each with its flash).
Its trigger is smaller than the arrival distance (0.5) so that the mission's reaction starts
before the strike. Both rounds sit on the "Ignore Raycast" layer so that no later shot meets them.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
IGNORE_RAYCAST_LAYER = 2
ALL_BUT_RIFLE_VIEW = 2147483391  # every layer but 8, which only the rifle-view camera draws
RIFLES = 7
# Per rifle: stock colour, barrel length and the muzzle's distance ahead of the holder.
RIFLE_LOOKS = [("#6B4A2E", 0.55), ("#2E2F33", 0.6), ("#3B3F36", 0.7), ("#4A3A28", 0.62),
               ("#1F2226", 0.66), ("#56503F", 0.58), ("#2A2C30", 0.75)]


def mesh(name, shape, color, position, scale, rotation=None, children=None, active=True):
    entry = {"name": name, "position": position, "scale": scale,
             "components": [{"type": "MeshRenderer", "mesh": shape, "color": color}]}
    if rotation:
        entry["rotation"] = rotation
    if children:
        entry["children"] = children
    if not active:
        entry["active"] = False
    return entry


def rifle(i):
    stock, barrel = RIFLE_LOOKS[i]
    return {"name": "Rifle %d" % i, "active": False, "children": [
        mesh("Receiver", "Box", "#34373B", [0, -0.08, -0.55], [0.07, 0.09, 0.45]),
        mesh("Stock", "Box", stock, [0, -0.11, -0.98], [0.06, 0.14, 0.4]),
        mesh("Barrel", "Cylinder", "#18191B", [0, -0.06, -0.33 + barrel / 2 - 0.3], [0.03, barrel / 2, 0.03],
             rotation=[90, 0, 0]),
        mesh("Scope", "Cylinder", "#111214", [0, 0.0, -0.55], [0.05, 0.17, 0.05], rotation=[90, 0, 0]),
        mesh("Flash", "Sphere", "#FFC247", [0, -0.06, 0.02], [0.14, 0.14, 0.22], active=False),
    ]}


def bullet_cam():
    body = mesh("Body", "Capsule", "#B08D57", [0, 0, 0], [0.06, 0.11, 0.06], rotation=[90, 0, 0], children=[
        mesh("Tip", "Sphere", "#C9A86A", [0, 0.75, 0], [0.8, 0.4, 0.8]),
        mesh("Jacket", "Cylinder", "#8C6B3C", [0, -0.35, 0], [1.08, 0.4, 1.08]),
    ], active=False)
    body["components"].append({"type": "AudioSource", "playOnAwake": False, "spatialBlend": 0})
    trail = mesh("Trail", "Box", "#D9DDE2", [0, 0, -0.6], [0.012, 0.012, 0.9])
    camera = {"name": "Bullet Camera", "position": [-0.5, 0.08, -2.0], "components": [
        {"type": "Camera", "fieldOfView": 35, "nearClipPlane": 0.03, "farClipPlane": 1500, "depth": 3,
         "cullingMask": ALL_BUT_RIFLE_VIEW},
        # Far clips per mission index: past the longest vantage-to-target distance of each.
        {"type": "SettingFOVforBulletCam", "Bullet": "/", "FOVForLevels": [1500] * 37},
    ]}
    impact = {"name": "Impact", "active": False, "position": [0, 0, 0.25], "children": [
        mesh("Spray", "Sphere", "#8E0E0E", [0, 0, 0], [0.18, 0.18, 0.12]),
        mesh("Spray Left", "Sphere", "#A3171A", [-0.12, 0.05, 0.06], [0.08, 0.08, 0.08]),
        mesh("Spray Right", "Sphere", "#6F0A0A", [0.1, -0.04, 0.08], [0.07, 0.07, 0.07]),
        mesh("Spray Up", "Sphere", "#B01C1C", [0.02, 0.12, 0.04], [0.06, 0.06, 0.06]),
    ]}
    rifles = {"name": "Rifles At Muzzle", "children": [rifle(i) for i in range(RIFLES)]}
    return {
        "name": "BulletCam",
        "tag": "Bullet",
        "layer": IGNORE_RAYCAST_LAYER,
        "components": [
            {"type": "bullet_follow_action",
             "GunToBeShownOnFire": "Rifles At Muzzle",
             "BulletToBeShown": "Body",
             "BulletCamera": "Bullet Camera",
             "MuzzleTobeShownOnFire": ["Rifles At Muzzle/Rifle %d/Flash" % i for i in range(RIFLES)]},
            {"type": "AudioSource", "enabled": False, "playOnAwake": True, "loop": True, "volume": 0.6},
            {"type": "SphereCollider", "isTrigger": True, "radius": 0.2},
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        ],
        "children": [body, trail, camera, impact, rifles],
    }


def tracer_round():
    # The tracer leaves from the view's own centre, so the player sees it from straight behind:
    # anything at its origin would fill the scope. A thin streak a few metres out, a little right
    # of and below the line of sight (clear of the crosshair), reads as a tracer closing on the
    # aim point.
    return {
        "name": "Tracer Round",
        "tag": "Bullet",
        "layer": IGNORE_RAYCAST_LAYER,
        "components": [
            {"type": "MoveBullet"},
            {"type": "BoxCollider", "isTrigger": True, "size": [0.05, 0.05, 0.2]},
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        ],
        "children": [
            mesh("Streak", "Box", "#FFF1B8", [0.014, -0.03, 3.2], [0.014, 0.014, 1.6]),
        ],
    }


def write(name, tree):
    with open(os.path.join(HERE, name), "w") as f:
        json.dump(tree, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    write("bullet_cam.json", bullet_cam())
    write("tracer_round.json", tracer_round())
