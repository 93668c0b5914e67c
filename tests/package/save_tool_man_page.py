#!/usr/bin/env python3
"""Checks that the save tool's manual page shows every command of its usage line in SYNOPSIS and
describes each under DESCRIPTION, and names no command the tool lacks.

Usage: save_tool_man_page.py KUROHA_SAVE MANPAGE
"""
import re
import sys

from man_page_check import help_text, page_sections, run_check


def usage_commands(program):
    text = help_text(program)
    # "usage: kuroha-save show FILE | pack JSON_FILE SAVE_FILE | ... | dict-encode bool|int"
    line = text.strip().split(":", 1)[1].strip().removeprefix("kuroha-save")
    return [part.split()[0] for part in line.split(" | ") if part.split()]


def compare(program, page):
    commands = usage_commands(program)
    sections = {name: [l.replace("\\-", "-") for l in lines] for name, lines in page_sections(page).items()}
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
        problems.append(f"{program} --help shows no commands")
    return problems, f"the save tool's manual page shows and describes its {len(commands)} commands"


if __name__ == "__main__":
    sys.exit(run_check(sys.argv, __doc__, compare))
