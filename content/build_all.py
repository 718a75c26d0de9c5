#!/usr/bin/env python3
"""Rebuilds every generated file of the content folder: the prefabs, the bullets, the level
templates and the gameplay scene, and the menu scenes.

    build_all.py           rebuild in place
    build_all.py --check   rebuild a copy and list the files that differ from the folder's own
                           (exit status 1 when any does); CI runs this

The pictures of textures/ need the built game to render them (make_pictures.py) and are not
rebuilt here.
"""
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

# In order: the people use the pose controllers, the levels use the prefabs, the menu uses the levels' tables.
GENERATORS = ["anim/build_poses.py", "prefabs/kits.py", "prefabs/bullets/build_bullets.py", "levels/build_levels.py",
              "scenes/build_menu.py"]


def build(folder):
    for script in GENERATORS:
        subprocess.run([sys.executable, "-B", os.path.join(folder, script)], check=True, cwd=folder)


def differences(ours, made):
    """Files of either folder that are not the same in the other, relative to the folder."""
    out = []
    for root, dirs, files in os.walk(made):
        dirs[:] = [d for d in dirs if d != "__pycache__"]
        for name in files:
            rel = os.path.relpath(os.path.join(root, name), made)
            mine = os.path.join(ours, rel)
            if not os.path.exists(mine):
                out.append(rel + " (made by the generators, not in the folder)")
            elif not filecmp.cmp(mine, os.path.join(made, rel), shallow=False):
                out.append(rel)
    return sorted(out)


def main(argv):
    if argv == []:
        build(HERE)
        return 0
    if argv != ["--check"]:
        sys.exit(__doc__)
    with tempfile.TemporaryDirectory() as tmp:
        made = os.path.join(tmp, "content")
        shutil.copytree(HERE, made, ignore=shutil.ignore_patterns("__pycache__"))
        build(made)
        changed = differences(HERE, made)
    for rel in changed:
        print("content/%s is not what the generators make; run content/build_all.py" % rel)
    return 1 if changed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
