#!/usr/bin/env python3
"""Checks that a manual page lists exactly the options that the program's --help shows, each with
the same value word (--data-dir DIR, --lang ja|en, ...).

Usage: man_page_options.py PROGRAM MANPAGE

--help: an option is a line that starts with two blanks and "--"; its value word is what follows
up to two blanks. The manual page: an option is the first line after a .TP in its OPTIONS section,
a font macro (.B, .BI, .BR, ...) whose words, joined as roff joins them, read "--name VALUE".
Prints one line per difference and exits 1 when there is any.
"""
import re
import shlex
import sys

from man_page_check import help_text, page_sections, run_check


def help_options(program):
    options = {}
    for line in help_text(program).splitlines():
        match = re.match(r"^  (--[a-z][a-z0-9-]*)(?: (\S+))?(?:  |$)", line)
        if match:
            options[match.group(1)] = match.group(2) or ""
    return options


def roff_plain(text):
    """The text of roff words without escapes: \\- is a hyphen, font changes vanish."""
    text = re.sub(r"\\f(\[[^]]*\]|.)", "", text)
    text = text.replace("\\-", "-").replace("\\(em", "-").replace("\\&", "").replace("\\ ", " ")
    return text


def macro_text(line):
    """A font macro line as it prints: .B/.I take their words joined by blanks, the alternating
    macros (.BI, .BR, .IR, ...) join their arguments without one."""
    name, _, rest = line.partition(" ")
    words = shlex.split(rest, posix=True) if rest.strip() else []
    joiner = " " if name in (".B", ".I") else ""
    return roff_plain(joiner.join(words))


def man_options(path):
    """The options of the OPTIONS section, and the items there that name none."""
    options = {}
    strays = []
    after_tp = False
    for line in page_sections(path).get("OPTIONS", []):
        if line.startswith(".TP"):
            after_tp = True
            continue
        if after_tp:
            after_tp = False
            if re.match(r"^\.(B|I|BI|BR|IB|RB|IR|RI)\b", line):
                text = macro_text(line).strip()
                match = re.match(r"^(--[a-z][a-z0-9-]*)(?: (\S+))?$", text)
                if match:
                    options[match.group(1)] = match.group(2) or ""
                    continue
            strays.append(line)
    return options, strays


def compare(program, page):
    shown = help_options(program)
    listed, strays = man_options(page)
    if not shown:
        return [f"{program} --help shows no options"], ""
    problems = []
    for option, value in shown.items():
        if option not in listed:
            problems.append(f"the manual page lacks {option}" + (f" {value}" if value else ""))
        elif listed[option] != value:
            problems.append(f"{option}: --help shows the value {value or '(none)'}, "
                            f"the manual page {listed[option] or '(none)'}")
    for option in listed:
        if option not in shown:
            problems.append(f"the manual page lists {option}, which --help does not show")
    for line in strays:
        problems.append(f"an item of the manual page's OPTIONS names no option: {line}")
    return problems, f"the manual page lists the {len(shown)} options of --help, each with its value word"


if __name__ == "__main__":
    sys.exit(run_check(sys.argv, __doc__, compare))
