"""Writing generated scripts beside their generator, or checking that they are still what it gives.

Shared by make_walk_scripts.py, make_screen_catalogue.py and make_key_walk_scripts.py: run with no
argument (write_or_check) or without --check (write_files) a generator writes every file that
changed; with --check it writes nothing and exits 1 naming each stale file.
"""
import os
import sys


def write_or_check(argv, usage, folder, files, tool):
    check = argv[1:] == ["--check"]
    if argv[1:] and not check:
        print(usage, file=sys.stderr)
        return 2
    return write_files(folder, files, tool, check)


def write_files(folder, files, tool, check, rerun=None):
    """Writes (or with check only compares) each file of files (name: text) in folder; rerun is the
    command that writes them again, named in the message of a stale file (tool when None)."""
    stale = []
    for name, text in files.items():
        path = os.path.join(folder, name)
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old == text:
            continue
        if check:
            stale.append(name)
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    for name in stale:
        print(f"{tool}: {name} is not what its sources give; run {rerun or tool}", file=sys.stderr)
    return 1 if stale else 0
