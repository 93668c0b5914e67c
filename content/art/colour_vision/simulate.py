#!/usr/bin/env python3
"""Shows a screenshot as players with a colour-vision deficiency see it (standard library only):

    python3 simulate.py SHOT.png [OUT_DIR]

writes OUT_DIR/SHOT_protanopia.png, SHOT_deuteranopia.png and SHOT_tritanopia.png (Machado et al.
2009 at full severity, applied in linear RGB; OUT_DIR defaults to the screenshot's folder), and with
--strip one picture of the original and the three side by side (SHOT_cvd.png)."""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cvd  # noqa: E402


def strip(images):
    width = sum(i.width for i in images) + 8 * (len(images) - 1)
    height = max(i.height for i in images)
    rows = []
    for y in range(height):
        row = []
        for n, image in enumerate(images):
            if n:
                row.extend([(20, 17, 15, 255)] * 8)
            row.extend(image.rows[y] if y < image.height else [(0, 0, 0, 0)] * image.width)
        rows.append(row)
    return cvd.Image(width, height, rows)


def main(argv):
    args = [a for a in argv if not a.startswith("--")]
    if not args or len(args) > 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    shot = args[0]
    out_dir = args[1] if len(args) == 2 else os.path.dirname(shot) or "."
    os.makedirs(out_dir, exist_ok=True)
    stem = os.path.splitext(os.path.basename(shot))[0]
    image = cvd.read_png(shot)
    seen = []
    for kind in cvd.KINDS:
        simulated = cvd.simulate_image(image, kind)
        cvd.write_png(os.path.join(out_dir, f"{stem}_{kind}.png"), simulated)
        seen.append(simulated)
    if "--strip" in argv:
        cvd.write_png(os.path.join(out_dir, f"{stem}_cvd.png"), strip([image] + seen))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
