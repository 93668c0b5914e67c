#!/usr/bin/env python3
"""Writes the hall close-ups' SVGs into ../generated/sprites/ (python3 build.py; standard library only).
python3 build.py --out DIR writes them elsewhere, for a look before replacing them; --check only
compares the pictures on disk with what the scripts draw, as the content tests do (generated_files.py)."""
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", ".."))

import generated_files  # noqa: E402

import hall_views  # noqa: E402
import side_chamber  # noqa: E402
import side_rooms  # noqa: E402

MODULES = [side_chamber, hall_views, side_rooms]


def files():
    out = {}
    for module in MODULES:
        for name, text in module.pictures().items():
            out[generated_files.sprite_path(name)] = text
    return out


if __name__ == "__main__":
    sys.exit(generated_files.write_or_check(sys.argv, "art/closeups_hall/build.py", files()))
