#!/usr/bin/env python3
"""Writes the held-pose controllers of the people: humanoid_<state>.json, the humanoid controller
with <state> as the state a person starts in and keeps until a parameter moves them on (a hostage
kneels, a gunman aims, a praying man prays from the level's first frame).

The state's own way back to Idle (when its bool is cleared) is left out: nobody set the bool.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "prefabs"))
import kits  # noqa: E402

# Controller name suffix: the state it starts in.
HELD = {"victim": "victim", "pray": "pray", "aim": "aim", "nervous": "Nervous", "talk": "Talking",
        "rifle_run": "Rifle Run",
        "phone": "Phone Talking"}


def held(base, state):
    c = json.loads(json.dumps(base))
    c["defaultState"] = state
    c["transitions"] = [t for t in c["transitions"] if not (t["from"] == state and t["to"] == "Idle")]
    return c


def main():
    with open(os.path.join(HERE, "humanoid.json"), encoding="utf-8") as f:
        base = json.load(f)
    for suffix, state in HELD.items():
        kits.Writer.write(os.path.join(HERE, "humanoid_%s.json" % suffix), held(base, state))
    return 0


if __name__ == "__main__":
    sys.exit(main())
