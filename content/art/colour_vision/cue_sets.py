"""The sets of colours that carry meaning in a puzzle or its clue, where the drawn pictures show each
colour (a sprite and a pixel in it, inside a flat area of that colour) and its second cue (the cue's
name from colour_cues, and for a cue drawn in a picture of its own the box it is drawn in).

The places are computed from the same numbers the art scripts draw with, so a moved picture moves its
sample with it."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, "..")
for sub in ("rooms", "puzzles", "closeups_hall", "closeups_yard"):
    sys.path.insert(0, os.path.join(ART, sub))

import colour_cues  # noqa: E402
from colour_cues import CUES  # noqa: E402
import puzzle_art  # noqa: E402
import hall_views  # noqa: E402
import objects_hall  # noqa: E402
import placement_data  # noqa: E402
import yard_graves  # noqa: E402


def door_release():
    """gimmick008's panels (one face picture per colour) and the painting's screen (spare020)."""
    t = puzzle_art.TILE
    corner = (18, t - 18)  # inside the glazed face, clear of the symbol in its middle
    tiles = {"name": "gimmick008 panels",
             "colours": {c: (f"kuroha_gimmick008_tile_{c}",) + corner for c in colour_cues.DOOR_COLOURS},
             "cues": {c: CUES[c] for c in colour_cues.DOOR_COLOURS},
             "drawn_cues": {c: (f"kuroha_gimmick008_tile_{c}", (t // 2 - 34, t // 2 - 34, 68, 68))
                            for c in colour_cues.DOOR_COLOURS}}
    screen = {"name": "spare020 screen", "clue_of": "gimmick008 panels", "colours": {}, "cues": {}}
    for i, c in enumerate(hall_views.ORDER):
        cx, cy = hall_views.square_centre(i)
        edge = hall_views.SQUARE / 2 - 6
        screen["colours"][c] = ("kuroha_spare020", int(cx - edge), int(cy + edge))
        screen["cues"][c] = CUES[c]
    # the same screen seen from the room (bg_game01_05, the painting's place): small squares
    room = {"name": "bg_game01_05 screen", "clue_of": "gimmick008 panels", "colours": {}, "cues": {}}
    for i, c in enumerate(hall_views.ORDER):
        x, y = 70 + 22 + (i % 3) * 34, 420 + 48 + (i // 3) * 40  # as hall.lcd_painting_place() lays them
        room["colours"][c] = ("kuroha_bg_game01_05", x + 4, y + 4)
        room["cues"][c] = CUES[c]
    return [tiles, screen, room]


def toolbox():
    """gimmick011's dial rings and tags, the storeroom's lantern tassels and their tags."""
    a = math.radians(15)  # between two of the ring's gold ticks
    ring = (round(60 + 50 * math.sin(a)), round(58 - 50 * math.cos(a)))
    dials = {"name": "gimmick011 dials",
             "colours": {c: (f"kuroha_gimmick_dial_{c}",) + ring for c in colour_cues.TOOLBOX_COLOURS},
             "cues": {c: CUES[c] for c in colour_cues.TOOLBOX_COLOURS},
             "drawn_cues": {c: (f"kuroha_gimmick011_cue_{c}", (13, 13, 22, 22)) for c in colour_cues.TOOLBOX_COLOURS}}
    ox, oy = next(spot[3][:2] for spot in placement_data.ROOMS["bg_game01_04a"]["spots"] if spot[2] == "object053")
    tassels = {"name": "storeroom lantern tassels", "clue_of": "gimmick011 dials", "colours": {}, "cues": {},
               "drawn_cues": {}}
    for i, (c, _) in enumerate(objects_hall.LANTERNS_04A):
        cx, top = 70 + i * 80, 74  # as four_lanterns() hangs them
        tassels["colours"][c] = ("kuroha_object053", cx - ox, top + 166 - oy)
        tassels["cues"][c] = CUES[c]
        tassels["drawn_cues"][c] = ("kuroha_object053", (cx - ox - 6, top + 125 - oy, 12, 12))
    return [dials, tassels]


def graves():
    """spare031's names: the living painted red (and framed), the others carved grey, on grey stone;
    and gimmick007's switches, lit (red name, framed) and dark."""
    def name_at(n):
        r, i = next((r, i) for r, i, k in _grave_places() if k == n)
        top = 20 + r * 104
        cx = 72 + i * 104 + (52 if yard_graves.ROWS[r] == 4 else 0)
        return cx - 2, top + 16, cx, top
    living = yard_graves.RED[0]
    dead = next(n for n in range(1, 24) if n not in yard_graves.RED)
    lx, ly, lcx, ltop = name_at(living)
    dx, dy, dcx, dtop = name_at(dead)
    clue = {"name": "spare031 names", "clue_of": "gimmick007 switches",
            # the names are 2.4 px strokes: their middle pixel
            "colours": {"living": ("kuroha_spare031", lx, ly, 0), "dead": ("kuroha_spare031", dx, dy, 0),
                        "stone": ("kuroha_spare031", dcx + 12, dtop + 40)},
            "cues": {"living": "painted frame", "dead": "no frame", "stone": "the ground"},
            "drawn_cues": {"living": ("kuroha_spare031", (lcx - 16, ltop + 2, 28, 76)),
                           "dead": ("kuroha_spare031", (dcx - 16, dtop + 2, 28, 76))}}
    switches = {"name": "gimmick007 switches",
                "colours": {"living": ("kuroha_gimmick007_bt_on", 36, 40), "dead": ("kuroha_gimmick007_bt_off", 36, 40),
                            "stone": ("kuroha_gimmick007_bt_off", 20, 40)},
                "cues": {"living": "painted frame", "dead": "no frame", "stone": "the ground"},
                "drawn_cues": {"living": ("kuroha_gimmick007_bt_on", (22, 10, 28, 56)),
                               "dead": ("kuroha_gimmick007_bt_off", (22, 10, 28, 56))}}
    return [switches, clue]


def _grave_places():
    n = 0
    for r, count in enumerate(yard_graves.ROWS):
        for i in range(count):
            n += 1
            yield r, i, n


def sets():
    return door_release() + toolbox() + graves()
