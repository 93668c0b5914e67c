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
import colour_cues as cues  # noqa: E402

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
# the step, the stone's picture and its touch area (wider than the stone, 8 px apart). The template
# places the stones from the same numbers.
STONE_X = (-240, -144, -48, 48, 144, 240)
STONE_REST_Y = -176
STONE_STEP = 40
STONE_SIZE = (80, 60)
STONE_TOUCH = (88, 88)
SLOT_W = 88


def panel_altar():
    """The ossuary's altar: a black lacquered top with gold trim, the crest between two lit candles,
    and below it a granite slab cut into six channels, each marked at its rest and its five steps
    (gold notches, one more per step) so a stone's height reads like a tablet's on its stand."""
    out = [rect(0, 0, 560, 560, INK),
           # the altar's top: lacquer, gold trim, the crest between two candles
           rect(0, 0, 560, 150, "#1E1A17"), rect(0, 146, 560, 4, GOLD), rect(0, 152, 560, 2, GOLD_DARK),
           rect(20, 20, 520, 110, "#2A2320"), stroke("M20 20H540V130H20z", GOLD_DARK, 2),
           '<use href="#crest" transform="translate(280 74) scale(.8)"/>']
    for cx in (110, 450):
        out.append(glow(cx, 52, 120, 40) + rect(cx - 9, 60, 18, 56, PAPER) + rect(cx - 9, 60, 18, 56, "url(#fibre)") +
                   rect(cx - 16, 112, 32, 10, GOLD_DARK) + rect(cx - 12, 108, 24, 4, GOLD) +
                   path(f"M{cx} 34q-8 12-5 20q5 6 10 0q3-8-5-20z", LANTERN) + circ(cx, 50, 3, LIGHT) +
                   stroke(f"M{cx} 54v6", INK, 1.5))
    # the granite slab, a frieze of carved waves along its top
    out.append(rect(0, 154, 560, 406, "#4E4B47") + rect(0, 154, 560, 406, "url(#fibre)"))
    waves = "".join(f"M{x} {y}a14 14 0 0 1 28 0" for y in (182, 196) for x in range(-14 if y == 196 else 0, 574, 28))
    out.append(stroke(waves, "#3A3835", 2) + stroke(waves.replace(" 0 0 1 ", " 0 0 1 "), "#6A6762", .8,
                                                      ' stroke-opacity=".6" transform="translate(0 1.5)"') +
               rect(0, 204, 560, 3, "#3A3835"))
    rest_top = 280 - STONE_REST_Y - STONE_SIZE[1] / 2
    slot_top = 280 - (STONE_REST_Y + 5 * STONE_STEP) - STONE_SIZE[1] / 2 - 12
    slot_bottom = rest_top + STONE_SIZE[1] + 10
    for i, x in enumerate(STONE_X):
        cx = 280 + x
        left = max(0, cx - SLOT_W / 2)
        width = min(560, cx + SLOT_W / 2) - left
        out.append(rect(left, slot_top, width, slot_bottom - slot_top, "#1A1816") +
                   rect(left, slot_top, width, 6, INK, ' fill-opacity=".8"') +
                   rect(left, slot_bottom - 4, width, 4, "#5C5955"))
        for step in range(6):
            # the line a stone's foot stands on at this step: a pale notch on the left wall, and on
            # the right wall one gold dot per step, so the height can be counted
            y = 280 - (STONE_REST_Y + step * STONE_STEP) + STONE_SIZE[1] / 2
            out.append(rect(left + 2, y - 1, 10 if step else 14, 2, PAPER_EDGE, ' fill-opacity=".7"'))
            out.append("".join(circ(min(cx + SLOT_W / 2, 560) - 5, y - 5 - k * 6, 2, GOLD) for k in range(step)))
    # dust and wear on the slab's face between the channels, and its front edge
    out.append(rect(0, 540, 560, 20, "#3A3835") + rect(0, 538, 560, 2, "#6A6762"))
    out.append(edge_fades(560, 24))
    return picture(560, 560, "the ossuary altar: candles and crest above six stone channels marked at every step",
                   "".join(out))


def stone():
    """A granite block with a carved lotus and a small paper strip tied on with a cord."""
    w, h = STONE_SIZE
    body = (rect(1, 3, w - 2, h - 4, INK, ' fill-opacity=".5"') + rect(2, 2, w - 4, h - 6, "#8E8A83") +
            path(f"M2 2h{w - 4}l-6 6H8z", "#A8A49C") + rect(2, h - 10, w - 4, 6, "#6E6B66") +
            stroke(f"M{w / 2} {h / 2 + 10}q-14-2-16-14q10 0 16 8q6-8 16-8q-2 12-16 14zM{w / 2} {h / 2 + 10}"
                   f"q-4-12 0-22q4 10 0 22z", "#5A5753", 1.6) +
            rect(10, 8, w - 20, 3, VERMILION, ' fill-opacity=".9"') + rect(w / 2 - 5, 8, 10, 16, PAPER) +
            rect(w / 2 - 5, 8, 10, 16, "url(#fibre)") +
            stroke("M8 38q4 2 6 0M64 20q4 2 6-1", "#6E6B66", 1.2))
    return picture(w, h, "an altar stone that rises when tapped", body)


# ---------------------------------------------------------------- the door release (puzzle 008)

# The six panels in two rows of three (reading order is the answer order), their size and gaps.
TILE_X = (-150, 0, 150)
TILE_Y = (84, -76)
TILE = 128


def panel_door_release():
    """The door release: a steel housing bolted to the wall, a cable running to the shutter, a lamp
    that is lit (the device has power) and six sockets for the panels, two rows of three."""
    out = [rect(0, 0, 560, 560, STEEL_DARK), rect(10, 10, 540, 540, STEEL),
           rect(10, 10, 540, 4, STEEL_LIGHT), rect(10, 546, 540, 4, "#2E2C2A"),
           rect(36, 96, 488, 356, "#2A2826"), stroke("M36 96H524V452H36z", STEEL_LIGHT, 2),
           # the name plate (blank) and the power lamp
           rect(170, 32, 220, 42, "#2E2C2A", ' rx="4"'), rect(176, 38, 208, 30, "#3E3B37", ' rx="3"'),
           stroke("M196 53h168", STEEL_LIGHT, 2, ' stroke-opacity=".5"'),
           circ(474, 53, 16, "#2E2C2A"), glow(474, 53, 34, 14), circ(474, 53, 9, LANTERN), circ(471, 50, 3, LIGHT),
           # the cable to the shutter, along the bottom, into the wall left of the reset button
           rect(36, 478, 400, 16, "#242220", ' rx="8"'), stroke("M44 486H428", "#3E3B37", 2),
           rect(60, 472, 14, 28, STEEL_LIGHT, ' rx="2"'), rect(420, 472, 14, 28, STEEL_LIGHT, ' rx="2"'),
           circ(436, 486, 9, "#1C1B19")]
    for x in TILE_X:
        for y in TILE_Y:
            cx, cy = 280 + x, 280 - y
            out.append(rect(cx - 74, cy - 74, 148, 148, "#1C1B19", ' rx="10"') +
                       rect(cx - 70, cy - 70, 140, 140, STEEL_DARK, ' rx="8"') +
                       rect(cx - 70, cy - 70, 140, 3, "#55524D", ' rx="1.5"'))
    out.append("".join(circ(x, y, 7, STEEL_LIGHT) + circ(x - 1.5, y - 1.5, 3, "#6A6762")
                       for x in (26, 534) for y in (26, 534)))
    return picture(560, 560, "the door release: a steel housing, a lit power lamp, six panel sockets", "".join(out))


def tile_face(colour_name):
    """One panel of the door release in one of its colours: a glazed face in a steel bezel, the
    colour's own symbol (colour_cues) in its middle."""
    colour = cues.DOOR_COLOURS[colour_name]
    t = TILE
    body = (rect(0, 0, t, t, "#2A2826", ' rx="10"') + rect(4, 4, t - 8, t - 8, "#6A6762", ' rx="8"') +
            rect(10, 10, t - 20, t - 20, colour, ' rx="5"') +
            rect(10, 10, t - 20, t - 20, "none", f' rx="5" stroke="{INK}" stroke-opacity=".5" stroke-width="2"') +
            path(f"M14 14h{t - 28}l-10 10H24z", "#FFFFFF", ' fill-opacity=".16"') +
            cues.symbol(cues.CUES[colour_name], t / 2, t / 2, 60, cues.ink_on(colour_name)))
    return picture(t, t, f"door release panel, {colour_name}, with its {cues.CUES[colour_name]}", body)


def tile_touch():
    """Fully transparent: the panel's touch area and state colour (its face is the picture above)."""
    return picture(TILE, TILE, "the door release panel's touch area (drawn by its face)", "")


def cue_tag(colour_name):
    """A paper tag with a colour's symbol in ink: hung under the toolbox's dials (and on the storeroom's
    lantern tassels), so the dials can be matched without colour vision."""
    body = (circ(24, 25, 22, INK, ' fill-opacity=".45"') + circ(24, 24, 21, cues.TOOLBOX_COLOURS[colour_name]) +
            circ(24, 24, 16, PAPER) + circ(24, 24, 16, "url(#fibre)") +
            cues.symbol(cues.CUES[colour_name], 24, 24, 22, INK))
    return picture(48, 48, f"tag under the {colour_name} dial: its {cues.CUES[colour_name]}", body)


# ---------------------------------------------------------------- dial faces and the reset button

def dial(ring=BRONZE, comment="a blank dial face for one symbol"):
    """A paper disc in a metal ring; the symbol is interface text laid over its middle."""
    body = (circ(60, 60, 58, INK, ' fill-opacity=".5"') + circ(60, 58, 56, ring) + circ(60, 58, 44, DARKER) +
            circ(60, 58, 41, PAPER) + circ(60, 58, 41, "url(#fibre)") +
            "".join(rect(58, 4, 4, 8, GOLD, f' transform="rotate({a} 60 58)"') for a in range(0, 360, 30)))
    return picture(120, 120, comment, body)


# The toolbox's dials are ringed in the colours of the storeroom's lantern tassels.
DIAL_RINGS = dict(cues.TOOLBOX_COLOURS)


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
    """A small grave stone: off is grey and unlit; on has its name painted red in a painted frame and
    a lit lamp before it (the living are marked in red and framed)."""
    name = cues.LIVING_NAME if on else "#3A3835"
    frame = (stroke("M25 13h22v50h-22z", INK, 4.5, ' stroke-opacity=".85"') +
             stroke("M25 13h22v50h-22z", cues.LIVING_NAME, 2.5)) if on else ""
    # the stone in the graves' own grey (spare031), so the clue and the switches match
    body = (rect(14, 10, 44, 56, "#7A766F") + path("M14 10l22-8 22 8z", "#8E8A83") + rect(8, 66, 56, 12, STONE_DARK) +
            rect(30, 18, 12, 40, name, f' stroke="{INK}" stroke-opacity=".85" stroke-width="1.5"' if on else "") + frame +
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
