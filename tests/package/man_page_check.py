"""What the manual page checks share: a program's --help text, a page read into its sections, and
the run of a check (its usage line, each difference printed on a line of its own, exit 1 when there
is any).

Used by man_page_options.py (the game's options) and save_tool_man_page.py (the save tool's
commands).
"""
import subprocess
import sys


def help_text(program):
    return subprocess.run([program, "--help"], check=True, capture_output=True, text=True).stdout


def page_sections(path):
    """The page's lines by section (.SH NAME), as written; a name that stands twice gathers both."""
    sections, name = {}, None
    with open(path, encoding="utf-8") as page:
        for raw in page:
            line = raw.rstrip("\n")
            if line.startswith(".SH"):
                words = line.split(None, 1)
                name = words[1] if len(words) > 1 else ""
                sections.setdefault(name, [])
            elif name is not None:
                sections[name].append(line)
    return sections


def run_check(argv, doc, check):
    """check(PROGRAM, MANPAGE) answers the differences and the line printed when there are none."""
    if len(argv) != 3:
        print(next(l for l in doc.splitlines() if l.startswith("Usage:")), file=sys.stderr)
        return 2
    problems, agreed = check(argv[1], argv[2])
    for problem in problems:
        print(problem, file=sys.stderr)
    if not problems:
        print(agreed)
    return 1 if problems else 0
