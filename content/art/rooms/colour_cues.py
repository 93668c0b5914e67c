"""The colours that carry meaning in the puzzles and their clues, and the symbol each one also carries,
so that no puzzle needs colour vision: the same colour name always has the same symbol, on the clue as
on the puzzle.

    white  ring        black  cross       red    triangle
    yellow diamond     green  three bars  blue   two waves

The colours are chosen to stay apart for players with protanopia, deuteranopia or tritanopia (they differ
in lightness as well as in hue); content/art/colour_vision/check_colour_cues.py checks the drawn
pictures."""

# The door release's six colours (its panels and the painting's screen), and the toolbox's four
# (its dial rings, the small dials on the box and the storeroom's lantern tassels).
DOOR_COLOURS = {"white": "#F2EFE6", "black": "#0A0908", "red": "#E8603C", "yellow": "#F0D23C",
                "green": "#175A24", "blue": "#3A78D8"}
TOOLBOX_COLOURS = {"red": "#E8603C", "green": "#175A24", "blue": "#3C7AD6", "yellow": "#EBC832"}

# The paint of the living's names (spare031's graves, gimmick007's lit switches): a light vermilion
# that stays lighter than the grey stone and apart from the carved names for every colour vision,
# edged in ink so it reads on the stone. A painted name is also framed in the paint, its second cue.
LIVING_NAME = "#F06A3A"

CUES = {"white": "ring", "black": "cross", "red": "triangle", "yellow": "diamond", "green": "bars",
        "blue": "waves"}

INK = "#14110F"
PAPER = "#E9DFC8"

# Ink on the light colours, paper on the dark ones.
LIGHT_COLOURS = ("white", "yellow")


def ink_on(colour_name):
    return INK if colour_name in LIGHT_COLOURS else PAPER


def _n(v):
    return f"{v:.2f}".rstrip("0").rstrip(".")


def symbol(cue, cx, cy, size, colour, weight=None):
    """The symbol `cue` centred at cx, cy, about size across, in colour (SVG)."""
    s = size / 2
    w = _n(weight if weight is not None else max(2.0, size * 0.16))
    if cue == "ring":
        return (f'<circle cx="{_n(cx)}" cy="{_n(cy)}" r="{_n(s * .78)}" fill="none" stroke="{colour}" '
                f'stroke-width="{w}"/>')
    if cue == "cross":
        d = s * .72
        return (f'<path d="M{_n(cx - d)} {_n(cy - d)}L{_n(cx + d)} {_n(cy + d)}M{_n(cx + d)} {_n(cy - d)}'
                f'L{_n(cx - d)} {_n(cy + d)}" fill="none" stroke="{colour}" stroke-width="{w}" '
                f'stroke-linecap="round"/>')
    if cue == "triangle":
        return (f'<path d="M{_n(cx)} {_n(cy - s * .86)}L{_n(cx + s * .9)} {_n(cy + s * .7)}H{_n(cx - s * .9)}z" '
                f'fill="{colour}"/>')
    if cue == "diamond":
        return (f'<path d="M{_n(cx)} {_n(cy - s * .92)}L{_n(cx + s * .62)} {_n(cy)}L{_n(cx)} {_n(cy + s * .92)}'
                f'L{_n(cx - s * .62)} {_n(cy)}z" fill="{colour}"/>')
    if cue == "bars":
        bw, gap, h = size * .16, size * .2, s * .84
        return "".join(f'<rect x="{_n(cx + k * (bw + gap) - bw / 2)}" y="{_n(cy - h)}" width="{_n(bw)}" '
                       f'height="{_n(2 * h)}" fill="{colour}"/>' for k in (-1, 0, 1))
    if cue == "waves":
        a, q = s * .8, s * .4
        d = "".join(f"M{_n(cx - a)} {_n(cy + dy)}q{_n(a / 2)} {_n(-q)} {_n(a)} 0t{_n(a)} 0"
                    for dy in (-s * .32, s * .38))
        return f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{w}" stroke-linecap="round"/>'
    raise ValueError(f"no symbol {cue!r}")


def cue_badge(colour_name, cx, cy, r, ground=PAPER, rim="#8C6F3A"):
    """A small paper disc with the colour's symbol in ink: the cue on the dials and the tassel tags."""
    return (f'<circle cx="{_n(cx)}" cy="{_n(cy)}" r="{_n(r)}" fill="{ground}" stroke="{rim}" stroke-width="1.5"/>' +
            symbol(CUES[colour_name], cx, cy, r * 1.25, INK))
