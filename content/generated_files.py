"""Writing a content generator's files, or checking that the committed ones are still what it gives.

Every generator under content/ builds its whole output in memory, as a dict from a path relative to
content/ to the file's text, and hands it to `write_or_check`:

    python3 GENERATOR              writes every file that changed
    python3 GENERATOR --check      writes nothing; exits 1 naming each file that differs from what the
                                   generator gives (its first differing line) or is missing
    python3 GENERATOR --out DIR    writes the files flat into DIR instead, for a look before replacing
    python3 GENERATOR --check --claimed
                                   also prints the paths it writes, one a line (check_generated.py
                                   uses this to find files in a generated folder that no generator
                                   writes)

Generated files live in folders of their own (GENERATED_FOLDERS), apart from the hand-made ones, so
a file there is edited through its generator, never by hand.
"""
import os
import sys

CONTENT = os.path.dirname(os.path.abspath(__file__))

# Hand-made package sprites, and the generated ones: a sprite is looked for in both.
SPRITES = os.path.join("art", "sprites")
GENERATED_SPRITES = os.path.join("art", "generated", "sprites")
GENERATED_BUILTIN = os.path.join("art", "generated", "builtin")
GENERATED_NOTES = os.path.join("art", "generated", "notes")
GENERATED_TEMPLATES = os.path.join("templates", "generated")
GENERATED_FOLDERS = (os.path.join("art", "generated"), GENERATED_TEMPLATES)


def sprite_svg(name):
    """The SVG of the package sprite `name` (with or without the kuroha_ prefix), hand-made or
    generated; None when there is none."""
    file = (name if name.startswith("kuroha_") else "kuroha_" + name) + ".svg"
    for folder in (SPRITES, GENERATED_SPRITES):
        path = os.path.join(CONTENT, folder, file)
        if os.path.exists(path):
            return path
    return None


def sprite_path(name):
    """Where a generator writes the package sprite `name` (without the kuroha_ prefix or with it)."""
    file = (name if name.startswith("kuroha_") else "kuroha_" + name) + ".svg"
    return os.path.join(GENERATED_SPRITES, file)


def lines_of(text):
    """The lines of a text, each with its line feed (only LF ends a line; a CR stays in its line)."""
    parts = text.split("\n")
    return [part + "\n" for part in parts[:-1]] + ([parts[-1]] if parts[-1] else [])


def first_difference(old, new):
    """The first line (numbered from 1) where two texts differ, with both lines as they can be shown:
    without their line feed, written out (repr) when only their line ends differ, "(end of file)"
    past the last line."""
    old_lines, new_lines = lines_of(old), lines_of(new)
    for number in range(max(len(old_lines), len(new_lines))):
        a = old_lines[number] if number < len(old_lines) else None
        b = new_lines[number] if number < len(new_lines) else None
        if a == b:
            continue
        shown = [line.rstrip("\r\n") if line is not None else None for line in (a, b)]
        if shown[0] == shown[1]:
            shown = [repr(a), repr(b)]
        column = 0
        if None not in shown:
            while column < min(map(len, shown)) and shown[0][column] == shown[1][column]:
                column += 1
        return number + 1, *["(end of file)" if line is None else shorten(line, column) for line in shown]
    return None


def shorten(line, column, width=100):
    """At most `width` characters of a line, keeping the place where it differs (`column`) in view."""
    if len(line) <= width:
        return line
    start = max(0, min(column - width // 2, len(line) - width))
    return ("..." if start else "") + line[start:start + width] + ("..." if start + width < len(line) else "")


def stale_files(files, root=CONTENT):
    """One message per file of `files` (relative path -> text) that differs from what is on disk under
    `root` or is missing there, in path order."""
    messages = []
    for rel in sorted(files):
        path = os.path.join(root, rel)
        if not os.path.exists(path):
            messages.append(f"{rel}: missing (the generator writes it)")
            continue
        with open(path, encoding="utf-8", newline="") as f:
            old = f.read()
        if old != files[rel]:
            number, committed, generated = first_difference(old, files[rel])
            messages.append(f"{rel}:{number}: differs from what the generator gives\n"
                            f"  committed: {committed}\n  generated: {generated}")
    return messages


def write_files(files, root=CONTENT, flat=False):
    """Writes every file whose text changed; returns how many were written."""
    written = 0
    for rel, text in sorted(files.items()):
        path = os.path.join(root, os.path.basename(rel) if flat else rel)
        if os.path.exists(path):
            with open(path, encoding="utf-8", newline="") as f:
                if f.read() == text:
                    continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write(text)
        written += 1
    return written


def write_or_check(argv, tool, files):
    """The generator's command line over its files (relative path -> text); returns the exit status."""
    args = argv[1:]
    usage = f"usage: {tool} [--check [--claimed] | --out DIR]"
    for rel in files:
        if not any(rel.startswith(folder + os.sep) for folder in GENERATED_FOLDERS):
            print(f"{tool}: {rel} is not in a generated folder ({', '.join(GENERATED_FOLDERS)})", file=sys.stderr)
            return 2
    if args in (["--check"], ["--check", "--claimed"]):
        messages = stale_files(files)
        for message in messages:
            print(f"{tool}: content/{message}", file=sys.stderr)
        if messages:
            print(f"{tool}: {len(messages)} file(s) are not what the generator gives: edit the generator's "
                  f"sources, not its output, and run python3 content/{tool}", file=sys.stderr)
        if "--claimed" in args:
            print("\n".join(sorted(files)))
        return 1 if messages else 0
    if len(args) == 2 and args[0] == "--out":
        count = write_files(files, args[1], flat=True)
        print(f"{tool}: wrote {count} of {len(files)} files in {args[1]}")
        return 0
    if args:
        print(usage, file=sys.stderr)
        return 2
    count = write_files(files)
    print(f"{tool}: wrote {count} of {len(files)} files ({len(files) - count} unchanged)")
    return 0
