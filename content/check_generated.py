#!/usr/bin/env python3
"""Checks every content generator against what is committed (CTest content_generators_match).

Runs each generator of GENERATORS with --check (two at a time), and then fails for any file in a
generated folder that no generator writes (a file left behind by a removed item, a copy made by
hand, or a generator missing from the list below) and for any file two generators both write.
Exit status 0 when every generated file is what its generator gives, 1 otherwise.

    python3 content/check_generated.py
"""
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

sys.dont_write_bytecode = True
CONTENT = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, CONTENT)
import generated_files  # noqa: E402

# Every generator under content/ that writes committed files, by path under content/.
GENERATORS = [
    "art/rooms/build.py",
    "art/closeups_hall/build.py",
    "art/closeups_yard/build.py",
    "art/items/build.py",
    "art/puzzles/build.py",
    "art/shell/make_shell_art.py",
    "templates/room/make_layouts.py",
    "templates/item/make_item_views.py",
    "templates/gimmick/make_gimmick_views.py",
    "templates/spare/make_spares_hall.py",
    "templates/spare/make_spares_yard.py",
]


def run(generator):
    env = dict(os.environ, PYTHONDONTWRITEBYTECODE="1")
    done = subprocess.run([sys.executable, os.path.join(CONTENT, generator), "--check", "--claimed"],
                          capture_output=True, text=True, env=env)
    return generator, done.returncode, done.stdout.split(), done.stderr


def committed_generated_files():
    found = set()
    for folder in generated_files.GENERATED_FOLDERS:
        for root, _, names in os.walk(os.path.join(CONTENT, folder)):
            for name in names:
                found.add(os.path.relpath(os.path.join(root, name), CONTENT))
    return found


def main():
    failed = False
    owner = {}
    with ThreadPoolExecutor(max_workers=2) as pool:
        results = list(pool.map(run, GENERATORS))
    for generator, status, claimed, errors in results:
        if status != 0:
            failed = True
            sys.stderr.write(errors or f"{generator}: exit status {status}\n")
        for path in claimed:
            if path in owner:
                print(f"content/{path}: written by both {owner[path]} and {generator}", file=sys.stderr)
                failed = True
            owner[path] = generator
    for path in sorted(committed_generated_files() - set(owner)):
        print(f"content/{path}: extra file, no generator writes it (delete it, or add its generator to "
              f"content/check_generated.py)", file=sys.stderr)
        failed = True
    if not failed:
        print(f"{len(GENERATORS)} generators, {len(owner)} generated files, all up to date")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
