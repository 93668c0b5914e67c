#!/usr/bin/env python3
"""Checks that the save tool's manual page shows every command of its usage line in SYNOPSIS and
describes each under DESCRIPTION, and names no command the tool lacks.

Usage: save_tool_man_page.py KUROHA_SAVE MANPAGE
"""
import re
import subprocess
import sys


def usage_commands(program):
    text = subprocess.run([program, "--help"], check=True, capture_output=True, text=True).stdout
    # "usage: kuroha-save show FILE | pack JSON_FILE SAVE_FILE | ... | dict-encode bool|int"
    line = text.strip().split(":", 1)[1].strip().removeprefix("kuroha-save")
    return [part.split()[0] for part in line.split(" | ") if part.split()]


def page_sections(path):
    sections, name = {}, None
    with open(path, encoding="utf-8") as page:
        for raw in page:
            line = raw.rstrip("\n").replace("\\-", "-")
            if line.startswith(".SH"):
                name = line.split(None, 1)[1]
                sections[name] = []
            elif name:
                sections[name].append(line)
    return sections


def main():
    if len(sys.argv) != 3:
        print(next(l for l in __doc__.splitlines() if l.startswith("Usage:")), file=sys.stderr)
        return 2
    commands = usage_commands(sys.argv[1])
    sections = page_sections(sys.argv[2])
    synopsis = [m.group(1) for l in sections.get("SYNOPSIS", []) if (m := re.match(r"^\.B kuroha-save (\S+)", l))]
    described = [re.sub(r"^\.B[IR]? ", "", l).split()[0].strip('"') for l, prev in
                 zip(sections.get("DESCRIPTION", [])[1:], sections.get("DESCRIPTION", [])) if prev == ".TP"]
    problems = []
    for command in commands:
        if command not in synopsis:
            problems.append(f"the save tool's manual page lacks {command} in SYNOPSIS")
        if command not in described:
            problems.append(f"the save tool's manual page does not describe {command}")
    for command in set(synopsis) | set(described):
        if command not in commands:
            problems.append(f"the save tool's manual page names {command}, which its usage does not")
    if not commands:
        problems.append(f"{sys.argv[1]} --help shows no commands")
    for problem in problems:
        print(problem, file=sys.stderr)
    if not problems:
        print(f"the save tool's manual page shows and describes its {len(commands)} commands")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
