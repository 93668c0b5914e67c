#!/usr/bin/env python3
"""Writes the yard close-ups' pictures into ../sprites/ (python3 build.py; standard library only):
every background kuroha_spareNNN, the object pictures kuroha_objectNNNa cut to their spots, the door
parts, the monitor's stills and the items that lie in these close-ups. README.md lists them."""
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
OUT = os.path.join(HERE, "..", "sprites")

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


def main():
    pictures = all_pictures()
    for name, text in pictures.items():
        with open(os.path.join(OUT, f"kuroha_{name}.svg"), "w", encoding="utf-8") as f:
            f.write(text)
    print(f"wrote {len(pictures)} pictures to {os.path.normpath(OUT)}")


if __name__ == "__main__":
    main()
