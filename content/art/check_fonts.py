#!/usr/bin/env python3
"""Checks that the writing drawn into the game's pictures uses the game's own face.

The game draws its texts with IPA P Gothic (the proportional face; see the front end's font
library). Every SVG under content/art/ that writes text must name that face first, so a picture's
writing looks like the rest of the game and not like the fixed-width IPA Gothic or a typewriter
face that a renderer may pick. Exit status 1 names each picture and the family it asks for.

  python3 content/art/check_fonts.py
"""
import os
import re
import sys

ART = os.path.dirname(os.path.abspath(__file__))
GAME_FACE = "IPAPGothic"
FAMILY = re.compile(r"""font-family\s*[=:]\s*(?:"([^"]*)"|'([^']*)'|([^;"'>]+))""")


def first_family(value):
    return value.split(",")[0].strip().strip("'\"")


def main():
    bad = []
    for folder, _, files in os.walk(ART):
        for name in sorted(files):
            if not name.endswith(".svg"):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            families = [next(g for g in m.groups() if g is not None) for m in FAMILY.finditer(text)]
            if "<text" in text and not families:
                bad.append(f"{os.path.relpath(path, ART)}: writes text without naming a font family")
            for family in families:
                if first_family(family) != GAME_FACE:
                    bad.append(f"{os.path.relpath(path, ART)}: font-family \"{family}\" does not start with {GAME_FACE}")
                    break
    for line in bad:
        print("check_fonts.py: " + line, file=sys.stderr)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
