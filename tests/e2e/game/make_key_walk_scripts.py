#!/usr/bin/env python3
"""Writes the walk of the side chamber and the hall played by keys alone.

From the hand-written touch walks (walk_side_chamber.txt, walk_hall.txt) this writes
walk_side_chamber_keys.txt and walk_hall_keys.txt: after the opening of a new game (Start, the
opening story skipped, the first monologues closed, all by touch) every touch becomes keyboard
play: `key tab` or `key shift-tab` until the focus ring is on what the walk touched, then
`key enter`. How many keys that takes is what the game's focus order gives, so the generator plays
the walk in the real program with the planner commands of keyboard play (plan-tap, plan-select-item,
plan-close-popups) in place of the touches and writes back the keys they played (their log lines
"key-plan LINE: ..."). Every expectation of the touch walk stays, so the key walk checks the same.

  python3 make_key_walk_scripts.py --kuroha BUILD/kuroha --content BUILD/content
  python3 make_key_walk_scripts.py --kuroha ... --content ... --check   only compare (exit 1 when a
                                                                         file differs, naming it)
"""
import argparse
import os
import re
import shlex
import subprocess
import sys
import tempfile

from generated_scripts import write_files

HERE = os.path.dirname(os.path.abspath(__file__))
WALKS = ["walk_side_chamber", "walk_hall"]
# The side chamber's opening, up to and with this line, stays a touch opening.
OPENING_END = "expect-room bg_game01_01"
PLANNED = {"tap": "plan-tap", "select-item": "plan-select-item", "close-popups": "plan-close-popups"}
PLAN_LINE = re.compile(r"key-plan (\d+): (.*)$")


def plan_script(lines, keep_opening):
    """The walk with its touches after the opening replaced by planner commands."""
    out, in_opening = [], keep_opening
    for line in lines:
        words = shlex.split(line, comments=True) if line.strip() else []
        if in_opening:
            out.append(line)
            if line.strip() == OPENING_END:
                in_opening = False
            continue
        if words and words[0] == "tap-at":
            sys.exit("make_key_walk_scripts: a tap at a point has no key form: " + line)
        if words and words[0] in PLANNED:
            out.append(" ".join([PLANNED[words[0]]] + [shlex.quote(w) for w in words[1:]]))
        elif words and words[0] == "screenshot":
            out.append(line.replace(".png", "_keys.png"))
        else:
            out.append(line)
    return out


def key_script(name, plan, played):
    head = [
        "# Written by make_key_walk_scripts.py from %s.txt: the same walk played by keys alone after the" % name,
        "# opening (Tab or Shift+Tab to what the walk touches, then Enter). Do not edit; run the generator.",
    ]
    out = []
    for number, line in enumerate(plan, start=1):
        words = line.split()
        if words and words[0].startswith("plan-"):
            # A close-popups with nothing open plays nothing, as the touch walk's does.
            out.append("# " + line[len("plan-"):])
            out.extend(played.get(number, []))
        else:
            out.append(line)
    return "\n".join(head + out) + "\n"


def run_plan(kuroha, content, data, plan_file):
    result = subprocess.run([kuroha, "--headless", "--no-draw", "--lang", "ja", "--data-dir", data, "--content", content,
                             "--script", plan_file], capture_output=True, text=True, cwd=os.path.dirname(plan_file))
    played = {}
    for line in result.stderr.splitlines():
        m = PLAN_LINE.search(line)
        if m:
            played.setdefault(int(m.group(1)), []).append(m.group(2))
    if result.returncode != 0:
        sys.exit("make_key_walk_scripts: the planning run of %s failed:\n%s" % (plan_file, result.stderr[-3000:]))
    return played


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kuroha", required=True)
    parser.add_argument("--content", required=True)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    written = {}
    with tempfile.TemporaryDirectory() as work:
        data = os.path.join(work, "data")
        for i, name in enumerate(WALKS):
            with open(os.path.join(HERE, name + ".txt"), encoding="utf-8") as f:
                lines = f.read().splitlines()
            plan = plan_script(lines, keep_opening=(i == 0))
            plan_file = os.path.join(work, name + "_plan.txt")
            with open(plan_file, "w", encoding="utf-8") as f:
                f.write("\n".join(plan) + "\n")
            played = run_plan(os.path.abspath(args.kuroha), os.path.abspath(args.content), data, plan_file)
            written[name + "_keys.txt"] = key_script(name, plan, played)
    return write_files(HERE, written, "make_key_walk_scripts.py", args.check,
                       rerun="make_key_walk_scripts.py --kuroha BUILD/kuroha --content BUILD/content")


if __name__ == "__main__":
    sys.exit(main())
