#!/usr/bin/env python3
"""Writes the hall close-ups' SVGs into ../sprites/ (python3 build.py; standard library only).
python3 build.py --out DIR writes them elsewhere, for a look before replacing them."""
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import hall_views  # noqa: E402
import side_chamber  # noqa: E402
import side_rooms  # noqa: E402

MODULES = [side_chamber, hall_views, side_rooms]


def main():
    out = os.path.join(HERE, "..", "sprites")
    if "--out" in sys.argv[1:-1]:
        out = sys.argv[sys.argv.index("--out") + 1]
        os.makedirs(out, exist_ok=True)
    count = 0
    for module in MODULES:
        for name, text in module.pictures().items():
            with open(os.path.join(out, f"kuroha_{name}.svg"), "w", encoding="utf-8") as f:
                f.write(text)
            count += 1
    print(f"wrote {count} pictures to {os.path.normpath(out)}")


if __name__ == "__main__":
    main()
