#!/usr/bin/env python3
"""Checks that no puzzle needs colour vision (standard library only):

    python3 check_colour_cues.py SPRITE_PNG_DIR [--report]

SPRITE_PNG_DIR holds the rasterised package sprites (the build's content-staging/sprites). For every
set of colours that carries meaning in a puzzle or its clue, the colours are read from the drawn
pictures and seen with normal vision and with protanopia, deuteranopia and tritanopia (Machado et al.
2009, full severity, in linear RGB). The check fails, naming the set, the two colours, the vision and
the CIEDE2000 difference, when

- two colours of a set come closer than MIN_APART;
- a clue's colour is not its puzzle's colour (farther than MAX_AGREE with normal vision);
- the second cues of a set are not all different, a clue's cue is not its puzzle's, or a cue that is
  drawn in a picture of its own is missing from it (no mark in its box) or looks like another's.

--report prints every difference, also when all pass."""
import itertools
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "rooms"))

import cvd  # noqa: E402
import cue_sets  # noqa: E402
from colour_cues import CUES  # noqa: E402

MIN_APART = 10.0   # CIEDE2000: below this two colours are easily taken for each other
MAX_AGREE = 10.0   # the clue's colour and its puzzle's, with normal vision
VISIONS = ("normal",) + cvd.KINDS


class Pictures:
    def __init__(self, folder):
        self.folder, self.cache = folder, {}

    def get(self, sprite):
        if sprite not in self.cache:
            path = os.path.join(self.folder, sprite + ".png")
            if not os.path.exists(path):
                raise SystemExit(f"check_colour_cues: {path}: no such picture (build the content first)")
            self.cache[sprite] = cvd.read_png(path)
        return self.cache[sprite]

    def colour(self, sprite, x, y, radius=1):
        """The mean colour of the pixels round x, y (3 x 3; radius 0 for the one pixel, in a thin
        stroke), alpha composed on black, as the dialog's dark ground."""
        image = self.get(sprite)
        total = [0.0, 0.0, 0.0]
        span = range(-radius, radius + 1)
        for dy in span:
            for dx in span:
                r, g, b, a = image.at(min(image.width - 1, max(0, x + dx)), min(image.height - 1, max(0, y + dy)))
                for i, c in enumerate((r, g, b)):
                    total[i] += c * a / 255
        return tuple(round(c / len(span) ** 2) for c in total)

    def mark(self, sprite, box):
        """The set of pixels of box (x, y, w, h) that stand out from the box's own ground: a symbol."""
        image = self.get(sprite)
        x0, y0, w, h = box
        pixels = [(x, y, image.at(x, y)) for y in range(y0, y0 + h) for x in range(x0, x0 + w)]
        counts = {}
        for _, _, px in pixels:
            key = tuple(c // 16 for c in px[:3])
            counts[key] = counts.get(key, 0) + 1
        ground = max(counts, key=counts.get)
        ground = tuple(c * 16 + 8 for c in ground)
        return frozenset((x - x0, y - y0) for x, y, px in pixels
                         if px[3] > 128 and sum(abs(a - b) for a, b in zip(px[:3], ground)) > 120)


def shape_distance(a, b):
    """The share of the two marks' pixels that only one of them has (0 the same shape, 1 nothing shared)."""
    union = a | b
    return len(a ^ b) / len(union) if union else 0.0


def check(folder, report=False):
    pictures = Pictures(folder)
    faults, lines = [], []
    sets = cue_sets.sets()
    for s in sets:
        colours = {meaning: pictures.colour(*where) for meaning, where in s["colours"].items()}
        s["seen"] = colours
        for vision in VISIONS:
            for (m1, c1), (m2, c2) in itertools.combinations(colours.items(), 2):
                d = cvd.delta_e2000(cvd.simulate(c1, vision), cvd.simulate(c2, vision))
                lines.append(f"{s['name']}: {m1} / {m2}, {vision}: dE2000 {d:.1f}")
                if d < MIN_APART:
                    faults.append(f"{s['name']}: {m1} and {m2} are {d:.1f} apart with {vision} "
                                  f"(at least {MIN_APART:g} needed)")
        cues = s.get("cues", {})
        missing = [m for m in colours if m not in cues]
        if missing:
            faults.append(f"{s['name']}: no second cue for {', '.join(missing)}")
        for (m1, c1), (m2, c2) in itertools.combinations(cues.items(), 2):
            if c1 == c2:
                faults.append(f"{s['name']}: {m1} and {m2} carry the same cue {c1!r}")
        marks = {}
        for meaning, (sprite, box) in s.get("drawn_cues", {}).items():
            mark = pictures.mark(sprite, box)
            if len(mark) < 12:
                faults.append(f"{s['name']}: the cue of {meaning} is not drawn in {sprite} {box}")
            marks[meaning] = mark
        for (m1, a), (m2, b) in itertools.combinations(marks.items(), 2):
            d = shape_distance(a, b)
            lines.append(f"{s['name']}: cue shapes {m1} / {m2}: {d:.2f} of their pixels differ")
            if d < 0.3:
                faults.append(f"{s['name']}: the cues of {m1} and {m2} look alike ({d:.2f} of their pixels differ)")
    by_name = {s["name"]: s for s in sets}
    for s in sets:
        puzzle = by_name.get(s.get("clue_of"))
        if not puzzle:
            continue
        for meaning, colour in s["seen"].items():
            if meaning not in puzzle["seen"]:
                continue  # the clue's own ground
            d = cvd.delta_e2000(colour, puzzle["seen"][meaning])
            lines.append(f"{s['name']}: {meaning} against {puzzle['name']}: dE2000 {d:.1f}")
            if d > MAX_AGREE:
                faults.append(f"{s['name']}: its {meaning} is {d:.1f} from {puzzle['name']}'s "
                              f"(at most {MAX_AGREE:g} for the same colour)")
            if s.get("cues", {}).get(meaning) != puzzle.get("cues", {}).get(meaning):
                faults.append(f"{s['name']}: its cue for {meaning} is not {puzzle['name']}'s")
    if report:
        print("\n".join(lines))
    for fault in faults:
        print("check_colour_cues: " + fault, file=sys.stderr)
    return not faults


def main(argv):
    args = [a for a in argv if not a.startswith("--")]
    if len(args) != 1:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    return 0 if check(args[0], "--report" in argv) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
