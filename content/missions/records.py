"""The mission records (mission_NN.json, NN the 1-based mission number) for the generators.

The records are the source of every per-mission value: the generators read the level, the
briefing texts and the look limits of each mission from here, and the game reads the rest.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def file_of(index, folder=HERE):
    return os.path.join(folder, "mission_%02d.json" % (index + 1))


def load(folder=HERE):
    """Every record, by mission index: mission_01, mission_02 … up to the first gap."""
    records = []
    while os.path.exists(file_of(len(records), folder)):
        with open(file_of(len(records), folder), encoding="utf-8") as f:
            records.append(json.load(f))
    return records
