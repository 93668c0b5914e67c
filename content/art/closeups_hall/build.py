#!/usr/bin/env python3
"""Writes the hall close-ups' SVGs into ../sprites/ (python3 build.py; standard library only).
python3 build.py --out DIR writes them elsewhere, for a look before replacing them; --check only
compares the pictures on disk with what the scripts draw, as the content tests do."""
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
    """Writes the pictures; with --check writes nothing and fails when a picture on disk differs."""
    out = os.path.join(HERE, "..", "sprites")
    if "--out" in sys.argv[1:-1]:
        out = sys.argv[sys.argv.index("--out") + 1]
        os.makedirs(out, exist_ok=True)
    check = "--check" in sys.argv[1:]
    count, stale = 0, []
    for module in MODULES:
        for name, text in module.pictures().items():
            target = os.path.join(out, f"kuroha_{name}.svg")
            count += 1
            if check:
                if not os.path.exists(target) or open(target, encoding="utf-8").read() != text:
                    stale.append(name)
                continue
            with open(target, "w", encoding="utf-8") as f:
                f.write(text)
    if stale:
        raise SystemExit("closeups_hall: not what the scripts draw: " + ", ".join(stale) +
                         " (run python3 content/art/closeups_hall/build.py)")
    print(f"{'checked' if check else 'wrote'} {count} pictures in {os.path.normpath(out)}")


if __name__ == "__main__":
    main()
