#!/usr/bin/env python3
"""Writes the gameplay scene (content/scenes/my_levels.json) and the level templates of this folder.

The scene is gameplay_scene.py's; each level template is a module of its own, mission_NN.py for
the mission it belongs to (and stand_in.py for the missions not made yet), naming its FILE and
building it with level(); the helpers of both are level_kit.py's. A mission's texts and other
values are its record in ../missions. Run content/build_all.py after changing a mission.
"""
import glob
import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

# What the menu's generator (../scenes/build_menu.py) takes from here.
from level_kit import FULL, W, at, comp, image, label, obj, rect, text, ui  # noqa: E402,F401
from gameplay_scene import MISSIONS, PORTRAIT, PORTRAIT_TEXTURE, scene, target_line  # noqa: E402,F401


def level_modules():
    """The level modules, in file order: every mission's, then the stand-in."""
    names = sorted(os.path.splitext(os.path.basename(p))[0] for p in glob.glob(os.path.join(HERE, "mission_*.py")))
    return [importlib.import_module(n) for n in names + ["stand_in"]]


def main():
    W.write(os.path.join(HERE, "..", "scenes", "my_levels.json"), scene())
    W.write(os.path.join(HERE, "..", "textures", PORTRAIT + ".json"), PORTRAIT_TEXTURE)
    for module in level_modules():
        W.write(os.path.join(HERE, module.FILE + ".json"), module.level())
    return 0


if __name__ == "__main__":
    sys.exit(main())
