#!/usr/bin/env python3
"""Writes the room-view SVGs into ../generated/sprites/ and the placement notes into
../generated/notes/placement.md (python3 build.py; --check compares only, see generated_files.py)."""
import os
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", ".."))

import generated_files  # noqa: E402
import room01_01  # noqa: E402
import hall  # noqa: E402
import subrooms  # noqa: E402
import courtyard  # noqa: E402
import under  # noqa: E402
import placement_md  # noqa: E402
import objects_hall  # noqa: E402
import objects_courtyard  # noqa: E402


def files():
    """Every picture of the rooms and the placement notes, by path under content/."""
    out = {}

    def write(name, text):
        path = generated_files.sprite_path(name)
        if path in out:
            raise SystemExit(f"build.py: kuroha_{name} is drawn twice")
        out[path] = text

    write(room01_01.ROOM, room01_01.background())
    for name, (box, drawing, comment) in room01_01.pictures().items():
        write(name, room01_01.object_svg(name, box, drawing, comment))
    write("flame01", room01_01.flame_sprite())
    write("bg_game01_02", hall.bg_01_02())
    write("bg_game01_03", hall.bg_01_03())
    write("bg_game01_04", hall.bg_01_04())
    write("bg_game01_05", hall.bg_01_05())
    write("bg_game01_03a", subrooms.ossuary_bg())
    write("bg_game01_04a", subrooms.storeroom_bg())
    write("bg_game02_01", courtyard.bg_02_01())
    write("bg_game02_02", courtyard.bg_02_02())
    write("bg_game02_03", courtyard.bg_02_03())
    write("bg_game02_04", courtyard.bg_02_04())
    write("bg_game03_01", under.bg_03_01())
    write("bg_game03_02", under.bg_03_02())
    objects_hall.write_all(write)
    objects_courtyard.write_all(write)
    out[os.path.join(generated_files.GENERATED_NOTES, "placement.md")] = placement_md.text()
    return out


if __name__ == "__main__":
    sys.exit(generated_files.write_or_check(sys.argv, "art/rooms/build.py", files()))
