"""Shared pieces of the puzzle pictures: the panels the buttons sit on, the dial faces that carry the
interface text, the reset button, and the button pictures of the switch and press-order puzzles.

Everything is drawn with the room scripts' palette and helpers (../rooms/art_common.py, imported).
Writing (digits, kana, kanji, letters, labels) is never drawn: the puzzle templates lay interface
text over the blank dial faces and panels, like the item views do."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "rooms"))
sys.path.insert(0, os.path.join(HERE, "..", "items"))

from art_common import *  # noqa: E402,F401,F403

PANEL = 560  # pixels across a puzzle view


def picture(width, height, comment, body, view=None, defs=()):
    return svg_file(width, height, "Puzzle: " + comment, list(defs), body, view=view)


def g(tr, inner):
    return f'<g transform="{tr}">{inner}</g>'


def edge_fades(size, depth):
    """Ink fades along the top and bottom edges of a square picture."""
    return rect(0, 0, size, depth, "url(#fadeT)") + rect(0, size - depth, size, depth, "url(#fadeB)")


# ---------------------------------------------------------------- panels (560 x 560)

def panel_wood():
    """Dark wood boards in a gold-trimmed frame: the lid of a chest, box or cabinet."""
    body = (rect(0, 0, 560, 560, DARKER) + planks(16, 16, 528, 528, 6) +
            stroke("M18 18H542V542H18z", GOLD, 4) + stroke("M30 30H530V530H30z", GOLD_DARK, 1.5) +
            "".join(circ(x, y, 6, GOLD) + circ(x, y, 2.5, GOLD_DARK) for x in (40, 520) for y in (40, 520)) +
            edge_fades(560, 30))
    return picture(560, 560, "the wooden lid the dials and switches sit on", body)


def panel_steel():
    """A grey steel plate with rivets and a dark inner field: the release devices."""
    body = (rect(0, 0, 560, 560, STEEL_DARK) + rect(12, 12, 536, 536, STEEL) +
            rect(40, 40, 480, 480, STEEL_DARK) + stroke("M40 40H520V520H40z", STEEL_LIGHT, 2) +
            "".join(circ(x, y, 7, STEEL_LIGHT) + circ(x - 1.5, y - 1.5, 3, "#6A6762") for x in (26, 534) for y in (26, 534)) +
            "".join(circ(x, 26, 4, STEEL_LIGHT) + circ(x, 534, 4, STEEL_LIGHT) for x in (140, 280, 420)))
    return picture(560, 560, "the steel plate of a release device", body)


# The six altar stones: their columns (view x of the centre, from the middle), the resting centre,
# the step, and the stone's size. The template places the stones from the same numbers.
STONE_X = (-200, -120, -40, 40, 120, 200)
STONE_REST_Y = -170
STONE_STEP = 40
STONE_SIZE = (70, 56)


def panel_altar():
    """The altar: six tall slots in grey stone, each with six notches (rest and five steps) so the
    height of a stone can be read like the tablets on their stand."""
    out = [rect(0, 0, 560, 560, STONE_DARK), rect(14, 14, 532, 532, STONE)]
    for x in STONE_X:
        cx = 280 + x
        top = 280 - (STONE_REST_Y + 5 * STONE_STEP) - STONE_SIZE[1] / 2 - 8
        bottom = 280 - STONE_REST_Y + STONE_SIZE[1] / 2 + 8
        out.append(rect(cx - 38, top, 76, bottom - top, INK, ' fill-opacity=".6"'))
        for step in range(6):
            y = 280 - (STONE_REST_Y + step * STONE_STEP)
            out.append(rect(cx - 38, y - 1.5, 7 if step else 4, 3, PAPER_EDGE))
            out.append(rect(cx + 38 - (7 if step else 4), y - 1.5, 7 if step else 4, 3, PAPER_EDGE))
    out.append(edge_fades(560, 24))
    return picture(560, 560, "the altar's six stone slots with five marked steps each", "".join(out))


def stone():
    body = (rect(2, 2, 66, 52, STONE_DARK) + rect(4, 4, 62, 46, "#5A5753") + path("M4 4h62l-6 6H10z", "#6A6762") +
            stroke("M14 20q10-4 20 0t22 2M12 36q14 4 28 0", STONE_DARK, 1.2))
    return picture(70, 56, "an altar stone that rises when tapped", body)


# ---------------------------------------------------------------- dial faces and the reset button

def dial(ring=BRONZE, comment="a blank dial face for one symbol"):
    """A paper disc in a metal ring; the symbol is interface text laid over its middle."""
    body = (circ(60, 60, 58, INK, ' fill-opacity=".5"') + circ(60, 58, 56, ring) + circ(60, 58, 44, DARKER) +
            circ(60, 58, 41, PAPER) + circ(60, 58, 41, "url(#fibre)") +
            "".join(rect(58, 4, 4, 8, GOLD, f' transform="rotate({a} 60 58)"') for a in range(0, 360, 30)))
    return picture(120, 120, comment, body)


DIAL_RINGS = {"red": "#A8362B", "green": "#3F7A2E", "blue": "#2F5E9E", "yellow": "#C9A52A"}


def reset_button():
    """Paper disc with an ink arrow turning back on itself: start the puzzle again."""
    body = (circ(44, 44, 42, INK, ' fill-opacity=".5"') + circ(44, 43, 40, PAPER) + circ(44, 43, 40, "url(#fibre)") +
            circ(44, 43, 40, "none", f' stroke="{GOLD_DARK}" stroke-width="3"') +
            stroke("M62 43a18 18 0 1 1-6-13.4", INK, 6, ' stroke-linecap="round"') +
            path("M50 18l16 4-10 13z", INK))
    return picture(88, 88, "the reset button: a turning arrow", body)


# ---------------------------------------------------------------- press buttons (puzzle 001)

def press_button(on):
    """A round steel push button: dark when off, lit amber from inside when pressed."""
    face = LANTERN if on else "#2E2C2A"
    body = (circ(60, 62, 54, INK, ' fill-opacity=".6"') + circ(60, 60, 52, STEEL_LIGHT) + circ(60, 60, 44, STEEL_DARK) +
            circ(60, 60, 38, face) +
            (circ(60, 60, 38, "url(#glow)") + circ(52, 50, 10, LIGHT, ' fill-opacity=".7"') if on else
             path("M32 52a30 30 0 0 1 40-20", "none", f' stroke="#4A4744" stroke-width="3"')))
    return picture(120, 120, "release device button, " + ("lit (pressed)" if on else "dark (not pressed)"), body)


# ---------------------------------------------------------------- grave switches (puzzle 007)

def grave_switch(on):
    """A small grave stone: off is grey and unlit; on has its name painted red and a lit lamp
    before it (the living are marked in red)."""
    name = VERMILION if on else "#3A3835"
    body = (rect(14, 10, 44, 56, "#5A5753") + path("M14 10l22-8 22 8z", "#6A6762") + rect(8, 66, 56, 12, STONE_DARK) +
            rect(30, 18, 12, 40, name) +
            (circ(36, 70, 16, "url(#glow)") + path("M33 62h6l-1 8h-4z", LANTERN) + circ(36, 60, 3, LIGHT)
             if on else path("M33 62h6l-1 8h-4z", "#2E2C2A")))
    return picture(72, 84, "grave switch, " + ("on: red name, lamp lit" if on else "off: grey, lamp dark"), body)


# ---------------------------------------------------------------- finger switches (puzzle 010)

def finger_switch(on):
    """A wooden finger on a hinge: off it is folded down to a knuckle, on it stands up straight."""
    wood = "#8A6A4C"
    if on:
        body = (path("M12 146V30q0-24 13-24t13 24v116z", wood) + stroke("M14 100h22M14 62h22", "#5E4634", 2) +
                path("M17 14q8-6 16 0v10H17z", "#B39070") + rect(8, 140, 34, 10, DARKER))
    else:
        body = (path("M12 146V112q0-14 13-14t13 14v34z", wood) + stroke("M14 126h22", "#5E4634", 2) +
                rect(8, 140, 34, 10, DARKER))
    return picture(50, 150, "finger switch, " + ("on: raised straight" if on else "off: folded down"), body)
