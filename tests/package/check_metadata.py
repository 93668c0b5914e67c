#!/usr/bin/env python3
"""Checks the desktop integration files of an unpacked package: the desktop entry and the AppStream
metadata pass their validators, and the files agree with each other and with the package.

Usage: check_metadata.py ROOT APP_ID VERSION SCREENSHOT_NAME...

ROOT is the unpacked package (its files under ROOT/usr), VERSION the package's version, and the
screenshot names those the screenshot script writes. Prints one line per fault; exit 1 on any.
"""
import gzip
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

ICON_SIZES = (48, 64, 128, 256, 512)
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def validate(faults, command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        faults.append(f"{' '.join(command)} failed:\n{result.stdout}{result.stderr}")


def desktop_entry(path):
    entry = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            key, sep, value = line.rstrip("\n").partition("=")
            if sep:
                entry[key] = value
    return entry


def check_desktop(faults, root, app_id):
    path = f"{root}/usr/share/applications/{app_id}.desktop"
    if not os.path.isfile(path):
        faults.append(f"no desktop entry {path}")
        return
    validate(faults, ["desktop-file-validate", path])
    entry = desktop_entry(path)
    if entry.get("Exec") != "/usr/games/kuroha" or not os.access(f"{root}/usr/games/kuroha", os.X_OK):
        faults.append(f"the desktop entry starts {entry.get('Exec')!r}, not the packaged /usr/games/kuroha")
    if entry.get("Icon") != app_id:
        faults.append(f"the desktop entry's icon is {entry.get('Icon')!r}, not {app_id}")
    if entry.get("Categories") != "Game;AdventureGame;":
        faults.append(f"the desktop entry's categories are {entry.get('Categories')!r}")
    for key in ("Name", "Comment"):
        if not entry.get(key) or not entry.get(f"{key}[ja]"):
            faults.append(f"the desktop entry lacks {key} or {key}[ja]")


def check_icons(faults, root, app_id):
    hicolor = f"{root}/usr/share/icons/hicolor"
    if not os.path.isfile(f"{hicolor}/scalable/apps/{app_id}.svg"):
        faults.append(f"no scalable icon {hicolor}/scalable/apps/{app_id}.svg")
    for size in ICON_SIZES:
        path = f"{hicolor}/{size}x{size}/apps/{app_id}.png"
        if not os.path.isfile(path):
            faults.append(f"no {size} px icon {path}")
        elif png_size(path) != (size, size):
            faults.append(f"{path} is {png_size(path)}, not {size} x {size} pixels")


def check_metainfo(faults, root, app_id, version, screenshots):
    path = f"{root}/usr/share/metainfo/{app_id}.metainfo.xml"
    if not os.path.isfile(path):
        faults.append(f"no AppStream metadata {path}")
        return
    validate(faults, ["appstreamcli", "validate", "--no-net", path])
    component = ET.parse(path).getroot()
    if component.findtext("id") != app_id:
        faults.append(f"the metadata's id is {component.findtext('id')!r}, not {app_id}")
    if component.findtext("launchable") != f"{app_id}.desktop":
        faults.append(f"the metadata launches {component.findtext('launchable')!r}")
    for tag in ("name", "summary"):
        langs = {e.get(XML_LANG) for e in component.findall(tag)}
        if langs != {None, "ja"}:
            faults.append(f"the metadata's {tag} is not in English and Japanese: {sorted(map(str, langs))}")
    if component.find("content_rating[@type='oars-1.1']") is None:
        faults.append("the metadata has no OARS content rating")
    releases = [r.get("version") for r in component.findall("releases/release")]
    if not releases or releases[0] != version:
        faults.append(f"the metadata's newest release is {releases[:1]}, the package is version {version}")
    named = sorted(os.path.basename(i.text.strip()) for i in component.findall("screenshots/screenshot/image"))
    if named != sorted(screenshots):
        faults.append(f"the metadata names the screenshots {named}, the screenshot script writes {sorted(screenshots)}")


def check_manual_pages(faults, root, version):
    for page in ("kuroha", "kuroha-save"):
        path = f"{root}/usr/share/man/man6/{page}.6.gz"
        if not os.path.isfile(path):
            faults.append(f"no manual page {path}")
            continue
        with gzip.open(path, "rt", encoding="utf-8") as f:
            text = f.read()
        th = re.search(r'^\.TH \S+ 6 "[^"]*" "kuroha ([^"]+)"', text, re.M)
        if not th or th.group(1) != version:
            faults.append(f"{path} does not name version {version} in its .TH line")


def main():
    if len(sys.argv) < 4:
        print(next(l for l in __doc__.splitlines() if l.startswith("Usage:")), file=sys.stderr)
        return 2
    root, app_id, version, screenshots = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    faults = []
    check_desktop(faults, root, app_id)
    check_icons(faults, root, app_id)
    check_metainfo(faults, root, app_id, version, screenshots)
    check_manual_pages(faults, root, version)
    for fault in faults:
        print(fault, file=sys.stderr)
    if not faults:
        print("the desktop entry, the icons, the AppStream metadata and the manual pages are valid and agree")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
