"""What every spot picture of the main hall and its two side rooms shares: the light each room lays
over its pictures and the picture's document, cut to its placement rectangle (`rect_of`, in placement_data).

Like the side chamber's pictures, each is drawn in room coordinates and cut to its placement rectangle by
its viewBox, so it lines up with its background pixel for pixel. Each carries its room's light (lantern
and candle glow, edge fades) masked to its own shape. A closed picture whose open state reaches past the
thing itself (the altar's risen stones, the lit sensors' glow, the scraped wall) repaints the room
behind it with the background's own shapes, so the whole rectangle is covered without a seam."""

from art_common import *  # noqa: F401,F403
from placement_data import rect_of  # noqa: F401
import hall
import colour_cues

# ---------------------------------------------------------------- light of each room

OSSUARY_WALL, OSSUARY_FLOOR = "#221E1A", "#2A2725"
PINE = "#6E5440"        # the stepladder's pale wood
PINE_LIGHT = "#7E6350"
PINE_DARK = "#584332"
BEAM_BLUE = "#9DB8CC"   # the electric beam and its spots: the cold light of the facility
# The toolbox's colours (its dials here and in the puzzle, the lanterns' tassels), from colour_cues.
COLOUR_TILES = dict(colour_cues.TOOLBOX_COLOURS)


def light_of(room):
    """The light a room's background lays over everything, repeated over each picture (the side rooms' is
    written out as their backgrounds draw it)."""
    if room == "bg_game01_02":
        return hall.overlay(glow(170, 410, 150, 40) + glow(580, 410, 150, 40))
    if room in ("bg_game01_03", "bg_game01_04", "bg_game01_05"):
        return hall.overlay()
    if room == "bg_game01_03a":
        return (glow(212, 564, 200, 34) + glow(538, 564, 200, 34) +
                circ(375, 240, 380, "url(#cold)", ' opacity=".6"') + fades(top=60, bottom=150, left=100, right=100))
    if room == "bg_game01_04a":
        return glow(190, 170, 320, 90) + fades(top=60, bottom=130, left=110, right=110)
    raise KeyError(room)


# Gradients of the beam and its light spots (cold light, the same two-stop form as the sensors' glow).
BEAM_DEFS = ('<radialGradient id="spot"><stop offset="0" stop-color="#EEF1F2" stop-opacity=".85"/>'
             '<stop offset=".35" stop-color="#9DB8CC" stop-opacity=".45"/>'
             '<stop offset="1" stop-color="#9DB8CC" stop-opacity="0"/></radialGradient>')


def object_svg(room, name, drawing, comment, defs=(), over=""):
    """A spot picture: `drawing` (room coordinates) under its room's light, cut to its placement rectangle;
    `over` is drawn above the light, in its own colours (what must keep its exact colour)."""
    x, y, w, h = rect_of(room, name)
    body = (f'<g id="o">{drawing}</g><mask id="lit" mask-type="alpha" maskUnits="userSpaceOnUse" x="{x}" y="{y}" '
            f'width="{w}" height="{h}"><use href="#o"/></mask><g mask="url(#lit)">{light_of(room)}</g>{over}')
    return svg_file(w, h, comment + f"; drawn at {x},{y} in the {room} view.", list(defs), body,
                    view=f"{x} {y} {w} {h}")


def clipped(cid, shape, inner):
    """`inner` cut to `shape` (an SVG shape element)."""
    return f'<clipPath id="{cid}">{shape}</clipPath><g clip-path="url(#{cid})">{inner}</g>'


def shadow(cx, cy, rx, ry, opacity=.55):
    return ell(cx, cy, rx, ry, INK, f' fill-opacity="{opacity:g}"')
