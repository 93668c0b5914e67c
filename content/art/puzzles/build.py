#!/usr/bin/env python3
"""Writes the puzzle pictures into ../generated/sprites/ (python3 build.py; standard library only;
--check compares only, see generated_files.py): the
panels, dial faces and reset button every puzzle view shares, and the button pictures of puzzles
001, 005, 007, 008, 010, 012, 015 and 016, and the symbol tags of 011. The names are those the puzzle templates and the game code
use (kuroha_gimmick...)."""
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", ".."))

import generated_files  # noqa: E402

import puzzle_art as art  # noqa: E402
import figures  # noqa: E402


def pictures():
    out = {
        "kuroha_gimmick_panel_wood": art.panel_wood(),
        "kuroha_gimmick_panel_steel": art.panel_steel(),
        "kuroha_gimmick005_panel": art.panel_altar(),
        "kuroha_gimmick005_stone": art.stone(),
        "kuroha_gimmick008_panel": art.panel_door_release(),
        "kuroha_gimmick008_tile_touch": art.tile_touch(),
        "kuroha_gimmick_dial": art.dial(),
        "kuroha_gimmick_reset": art.reset_button(),
        "kuroha_gimmick001_bt_off": art.press_button(False),
        "kuroha_gimmick001_bt_on": art.press_button(True),
        "kuroha_gimmick007_bt_off": art.grave_switch(False),
        "kuroha_gimmick007_bt_on": art.grave_switch(True),
        "kuroha_gimmick010_bt_off": art.finger_switch(False),
        "kuroha_gimmick010_bt_on": art.finger_switch(True),
    }
    for colour in art.cues.DOOR_COLOURS:
        out[f"kuroha_gimmick008_tile_{colour}"] = art.tile_face(colour)
    for colour in art.cues.TOOLBOX_COLOURS:
        out[f"kuroha_gimmick011_cue_{colour}"] = art.cue_tag(colour)
    for colour, ring in art.DIAL_RINGS.items():
        out[f"kuroha_gimmick_dial_{colour}"] = art.dial(ring, f"a blank dial face in a {colour} ring")
    for pose in figures.JIZO_POSES:
        out[f"kuroha_gimmick012_bt_{pose}"] = figures.jizo(pose)
    for letter in figures.MASK_LETTERS:
        out[f"kuroha_gimmick015_bt_{letter}"] = figures.mask(letter)
    for name in figures.ANIMALS:
        out[f"kuroha_gimmick016_bt_{name}"] = figures.animal(name)
    return out


def files():
    return {generated_files.sprite_path(name): text for name, text in pictures().items()}


if __name__ == "__main__":
    sys.exit(generated_files.write_or_check(sys.argv, "art/puzzles/build.py", files()))
