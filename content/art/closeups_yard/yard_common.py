"""Shared pieces of the yard close-ups (courtyard, basement, monitor room): the 560 x 560 view, cut-outs
of a scene for the close-up's object pictures, a stroked letter and digit set for clues that must
read exactly, the jizo figure in its four turns, stone and light helpers.

The palette, the house defs (glow, fibre, crest, gravel ...) and the small SVG writers come from the
room art (../rooms/art_common.py); everything here returns SVG text in close-up pixels (y down)."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "rooms"))
from art_common import *  # noqa: E402,F401,F403  (palette and writers)
import art_common as ac  # noqa: E402
import colour_cues  # noqa: E402

V = 560  # a close-up is a square of 560 x 560 design pixels in the spare dialog

STONE_LIGHT = "#7A766F"
STONE_MID = "#5E5A55"
STONE_PALE = "#8E8A83"
MOSS = "#3E4636"
LEAF = "#2F3A2E"
LEAF_LIGHT = "#3C4A39"
SAP = "#7A1A1E"
NAME_RED = colour_cues.LIVING_NAME  # the names of the living: a light vermilion, apart from the carved grey
CARVED = "#2E2B28"
WATER = "#22313B"
WATER_LIGHT = "#3F5868"


def view_svg(comment, body, defs=()):
    """A whole close-up background, 560 x 560."""
    return ac.svg_file(V, V, comment, list(defs), body)


def cut(comment, body, box, defs=()):
    """The part of a scene inside box (x, y, w, h): an object picture that lies exactly over the same
    place of the background, so it joins it without a seam and hides what it covers."""
    x, y, w, h = box
    return ac.svg_file(w, h, comment, list(defs), body, view=f"{ac.f(x)} {ac.f(y)} {ac.f(w)} {ac.f(h)}")


def piece(comment, body, box, defs=()):
    """A picture with a transparent ground (an item, a small part) drawn in view coordinates."""
    return cut(comment, body, box, defs)


def edge_fade(size=V, depth=70, opacity=.75):
    """Ink fades on all four edges of a close-up, as the rooms fade to ink."""
    defs = ('<linearGradient id="yfT" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#14110F" '
            f'stop-opacity="{opacity:g}"/><stop offset="1" stop-color="#14110F" stop-opacity="0"/></linearGradient>'
            '<linearGradient id="yfB" x1="0" y1="1" x2="0" y2="0"><stop offset="0" stop-color="#14110F" '
            f'stop-opacity="{opacity:g}"/><stop offset="1" stop-color="#14110F" stop-opacity="0"/></linearGradient>'
            '<linearGradient id="yfL" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#14110F" '
            f'stop-opacity="{opacity:g}"/><stop offset="1" stop-color="#14110F" stop-opacity="0"/></linearGradient>'
            '<linearGradient id="yfR" x1="1" y1="0" x2="0" y2="0"><stop offset="0" stop-color="#14110F" '
            f'stop-opacity="{opacity:g}"/><stop offset="1" stop-color="#14110F" stop-opacity="0"/></linearGradient>')
    d = depth
    body = (rect(0, 0, size, d, "url(#yfT)") + rect(0, size - d, size, d, "url(#yfB)") +
            rect(0, 0, d, size, "url(#yfL)") + rect(size - d, 0, d, size, "url(#yfR)"))
    return defs, body


def with_fade(body, depth=70, opacity=.75):
    """(defs, body) of a scene with the edge fades laid over it."""
    defs, fade = edge_fade(depth=depth, opacity=opacity)
    return [defs], body + fade


# ---------------------------------------------------------------- stroked letters (12 x 18 box)

GLYPHS = {
    "A": "M0 18L6 0L12 18M2.4 11h7.2",
    "C": "M11.5 3.2A6 9 0 1 0 11.5 14.8",
    "D": "M0 0v18h4.5a7.5 9 0 0 0 0-18z",
    "E": "M12 0H0v18h12M0 9h9",
    "F": "M12 0H0v18M0 9h9",
    "H": "M0 0v18M12 0v18M0 9h12",
    "I": "M6 0v18M2.5 0h7M2.5 18h7",
    "J": "M3 0h9M9 0v12.5a4.5 5.5 0 0 1-9 0",
    "K": "M0 0v18M12 0L0 11.5M4.4 7.4L12 18",
    "L": "M0 0v18h12",
    "N": "M0 18V0l12 18V0",
    "O": "M6 0A6 9 0 1 1 6 18A6 9 0 1 1 6 0z",
    "P": "M0 18V0h7a4.5 4.5 0 0 1 0 9H0",
    "R": "M0 18V0h7a4.5 4.5 0 0 1 0 9H0m7 0l5 9",
    "S": "M11.2 3.2C9.5 0 1 -.6 1 4.6C1 9.5 11 8 11 13.4C11 18.6 2.5 18.8 .6 14.6",
    "T": "M0 0h12M6 0v18",
    "U": "M0 0v12a6 6 0 0 0 12 0V0",
    "V": "M0 0l6 18 6-18",
    "Z": "M0 0h12L0 18h12",
    "1": "M2.5 3.5L7 0v18M2.5 18h9",
    "2": "M.8 4.5A5.4 4.6 0 1 1 10.4 8.6L0 18h12",
    "3": "M1 0h10L5 7.2a5.6 5.5 0 1 1-4.8 8.4",
    "4": "M9 18V0L0 12.5h12",
    "5": "M11 0H2.2L1.2 8.2a6 5.5 0 1 1-.9 7.6",
    "6": "M10 .6C5 1.4 .5 5.5 .5 11.8a5.6 5.9 0 1 0 1-3.3",
    "7": "M0 0h12L4 18",
}


def letters(text, x, y, height, color, width=3.0, gap=4.0, anchor="left"):
    """Text drawn as stroked centre lines; x, y is the top-left corner (or the top centre with
    anchor="middle"). Blanks leave one letter's room."""
    s = height / 18.0
    step = 12 + gap
    total = len(text) * step - gap
    x0 = x - total * s / 2 if anchor == "middle" else x
    ds = []
    for i, ch in enumerate(text):
        if ch == " ":
            continue
        ds.append(f'<path transform="translate({i * step:g} 0)" d="{GLYPHS[ch]}"/>')
    return (f'<g transform="translate({f(x0)} {f(y)}) scale({s:.4g})" fill="none" stroke="{color}" '
            f'stroke-width="{width / s:.3g}" stroke-linecap="round" stroke-linejoin="round" '
            f'stroke-miterlimit="2">' + "".join(ds) + "</g>")


# ---------------------------------------------------------------- stone and light

def stone_blocks(x, y, w, h, bw=80, bh=44, fill=STONE, joint=STONE_DARK, seed=0):
    """A wall of dressed stone blocks in running bond."""
    out = [rect(x, y, w, h, fill)]
    ds = []
    row = 0
    yy = y
    while yy < y + h:
        ds.append(f"M{f(x)} {f(yy)}h{f(w)}")
        off = (bw / 2) * ((row + seed) % 2)
        xx = x - off
        while xx < x + w:
            if xx > x:
                ds.append(f"M{f(xx)} {f(yy)}v{f(min(bh, y + h - yy))}")
            xx += bw
        yy += bh
        row += 1
    out.append(stroke("".join(ds), joint, 2))
    return "".join(out)


def speckle(x, y, w, h, color="#14110F", opacity=.18, step=23, seed=1):
    """Small flecks of weathering on stone, on a fixed pseudo-random grid."""
    ds = []
    k = seed * 7919
    for j in range(int(h // step) + 1):
        for i in range(int(w // step) + 1):
            k = (k * 1103515245 + 12345) & 0x7FFFFFFF
            if k % 3:
                continue
            px = x + i * step + (k >> 8) % step
            py = y + j * step + (k >> 16) % step
            if px < x + w and py < y + h:
                ds.append(f"M{f(px)} {f(py)}h2")
    return stroke("".join(ds), color, 2, f' stroke-opacity="{opacity:g}"')


def warm(cx, cy, r):
    return glow(cx, cy, r, r * .35)


# ---------------------------------------------------------------- the jizo in four turns

def jizo(cx, base, s=1.0, facing="front", tone=STONE_LIGHT, shade=STONE_MID, bib=VERMILION, relief=False):
    """A jizo of about 110 x 190 (at s = 1) standing on base, centre x cx. facing is the way the
    figure looks as the player sees it: "front", "back", "left" or "right". Closed eyes only; the
    turn reads from the bib, the hands and the head's profile. relief=True draws it as a carving
    (flatter tone, a dark outline of its niche)."""
    g = []
    body = "M-46 0C-50-60-40-112 0-116C40-112 50-60 46 0z"
    g.append(path(body, tone))
    if facing == "front":
        g.append(path("M-46 0C-50-60-40-112 0-116C-20-100-24-50-22 0z", shade, ' fill-opacity=".35"'))
        g.append(circ(0, -138, 30, tone))
        g.append(stroke("M-15-140q6 5 12 0M3-140q6 5 12 0", CARVED, 2.4, ' stroke-linecap="round"'))
        g.append(path("M-30-112h60l-10 40h-40z", bib))
        g.append(ell(0, -66, 13, 17, shade))
        g.append(stroke("M0-82v30", tone, 2))
    elif facing == "back":
        g.append(path("M0-116C20-100 24-50 22 0H46C50-60 40-112 0-116z", shade, ' fill-opacity=".35"'))
        g.append(circ(0, -138, 30, tone))
        g.append(path("M-24-126a30 30 0 0 0 48 0v6a30 30 0 0 1-48 0z", shade, ' fill-opacity=".5"'))
        g.append(stroke("M-28-112q28 10 56 0", bib, 5, ' stroke-linecap="round"'))
        g.append(path("M-9-106l9-6 9 6-9 14z", bib))
        g.append(stroke("M0-96v90", shade, 2, ' stroke-opacity=".7"'))
    else:
        d = 1 if facing == "right" else -1
        g.append(path(f"M{-46 * d} 0C{-50 * d}-60 {-40 * d}-112 0-116C{-10 * d}-90 {-30 * d}-40 {-30 * d} 0z",
                      shade, ' fill-opacity=".35"'))
        g.append(circ(0, -138, 30, tone))
        g.append(path(f"M{22 * d}-150q{18 * d} 6 {16 * d} 18q-{2 * d} 6-{14 * d} 4z", tone))  # brow and nose in profile
        g.append(stroke(f"M{12 * d}-142q{6 * d} 4 {12 * d} 0", CARVED, 2.4, ' stroke-linecap="round"'))
        g.append(path(f"M{-14 * d}-112h{40 * d}l{24 * d} 40h{-36 * d}z", bib))  # the bib hangs forward
        g.append(ell(40 * d, -60, 13, 16, shade))  # hands held out in front
        g.append(ell(44 * d, -60, 8, 11, tone))
        g.append(ell(-20 * d, -136, 6, 9, shade, ' fill-opacity=".7"'))  # the ear, behind the face
    if relief:
        g.append(path(body, "none", f' stroke="{CARVED}" stroke-width="3" stroke-opacity=".6"'))
    t = f"translate({f(cx)} {f(base)})" + (f" scale({s:g})" if s != 1 else "")
    return f'<g transform="{t}">' + "".join(g) + "</g>"


GLYPHS["0"] = "M6 0A6 9 0 1 1 6 18A6 9 0 1 1 6 0z"


def eave(y=0, h=96):
    """The underside of the hall's eaves across the top of a close-up: rafters and the gold trim."""
    out = [rect(0, y, V, h, "#1E1814")]
    for i in range(-2, 12):
        out.append(path(f"M{i * 56} {y}l40 0l30 {h}h-40z", WOOD))
    out.append(rect(0, y + h - 14, V, 14, DARKER) + rect(0, y + h - 4, V, 3, GOLD, ' fill-opacity=".7"'))
    return "".join(out)


def facade(y0=96):
    """The hall's front wall under the eaves: dark posts and lattice panels."""
    out = [rect(0, y0, V, V - y0, "#241C16")]
    for x in range(0, V, 140):
        out.append(band_v(x, y0, 26, V - y0, WOOD))
        lat = "".join(f"M{x + 26} {yy}h114" for yy in range(y0 + 30, V, 34))
        lat += "".join(f"M{xx} {y0}V{V}" for xx in range(x + 48, x + 140, 28))
        out.append(stroke(lat, "#33271E", 3))
    return "".join(out)
