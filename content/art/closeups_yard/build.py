#!/usr/bin/env python3
"""Writes the yard close-ups' pictures into ../generated/sprites/ (python3 build.py; standard library
only; --check compares only, see generated_files.py): every background kuroha_spareNNN, the object
pictures kuroha_objectNNNa cut to their spots, the door parts, the monitor's stills and the items that
lie in these close-ups. README.md lists them."""
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", ".."))

import generated_files  # noqa: E402
import yard_front_gate  # noqa: E402
import yard_graves  # noqa: E402
import yard_under  # noqa: E402
import yard_water  # noqa: E402


def all_pictures():
    out = {}
    for module in (yard_water, yard_front_gate, yard_graves, yard_under):
        for name, text in module.pictures().items():
            if name in out:
                raise SystemExit(f"{name} is drawn twice")
            out[name] = text
    return out


def files():
    return {generated_files.sprite_path(name): text for name, text in all_pictures().items()}


if __name__ == "__main__":
    sys.exit(generated_files.write_or_check(sys.argv, "art/closeups_yard/build.py", files()))
