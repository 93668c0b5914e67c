"""What every spot picture of the courtyard (bg_game02_01 ... 02_04) and of the rooms under the graves
(bg_game03_01, bg_game03_02) shares: the light each room lays over its pictures, the picture's document,
the repaint of a courtyard background, the repeatable random source and the dial windows of the locks.

Like the side chamber's pictures, each is drawn in room coordinates and cut to its placement rectangle by
its viewBox, so it lines up with its background pixel for pixel, and carries its room's light (lantern
glow, edge fades) masked to its own shape. A closed picture whose open state shows past the thing itself
(the turned jizo, the red flowers in the vases) first repaints the room behind it: the background's own
drawing with that part left out, cut to where the open state shows."""

from art_common import *  # noqa: F401,F403
from placement_data import rect_of  # noqa: F401
import courtyard

PINE = "#6E5440"        # the stepladder's pale wood (the same ladder as in the hall)
PINE_LIGHT = "#7E6350"
PINE_DARK = "#584332"
COLD = "#9DB8CC"        # screens, sparks and the glowing letters: the facility's cold light


# ---------------------------------------------------------------- light of each room

def stone_glow(x, base, s):
    """The glow of one of courtyard's stone lanterns (as `courtyard.stone_lantern` lays it)."""
    return glow(x, base - 154 * s, 190 * s, 52 * s)


def light_of(room, lamp=True):
    """The light a room's background lays over its things, repeated over each picture; `lamp` false leaves
    out the light that the picture itself turns off or must be seen without (the grave lamp, the basement's
    lantern)."""
    if room == "bg_game02_01":
        return stone_glow(36, 836, 1.15) + stone_glow(714, 836, 1.15) + courtyard.overlay()
    if room == "bg_game02_02":
        return courtyard.overlay()
    if room == "bg_game02_03":
        return (courtyard.lamp_glow() if lamp else "") + stone_glow(236, 842, .68) + courtyard.overlay()
    if room == "bg_game02_04":
        return glow(375, 400, 220, 60) + courtyard.overlay()
    if room == "bg_game03_01":
        return (glow(375, 130, 400, 100) if lamp else "") + fades(top=40, bottom=160, left=190, right=190)
    if room == "bg_game03_02":
        return fades(top=40, bottom=130, left=110, right=110)
    raise KeyError(room)


def object_svg(room, name, drawing, comment, under="", own="", defs=(), box=None, lamp=True, lit=True):
    """A spot picture: `under` (a repaint of the room, already lit), `drawing` lit by the room's light
    masked to its shape (unless `lit` is false), then `own` (the picture's own light) on top."""
    x, y, w, h = box or rect_of(room, name)
    body = under + f'<g id="o">{drawing}</g>'
    if lit and drawing:
        body += (f'<mask id="lit" mask-type="alpha" maskUnits="userSpaceOnUse" x="{x}" y="{y}" width="{w}" '
                 f'height="{h}"><use href="#o"/></mask><g mask="url(#lit)">{light_of(room, lamp)}</g>')
    body += own
    return svg_file(w, h, comment + f"; drawn at {x},{y} in the {room} view.", list(defs), body,
                    view=f"{x} {y} {w} {h}")


def clipped(cid, shapes, inner):
    return f'<clipPath id="{cid}">{shapes}</clipPath><g clip-path="url(#{cid})">{inner}</g>'


def backdrop(fn, **patches):
    """The body of a courtyard background drawn with some of its pieces replaced (`name=function`)."""
    saved = {k: getattr(courtyard, k) for k in patches}
    try:
        for k, v in patches.items():
            setattr(courtyard, k, v)
        text = fn()
    finally:
        for k, v in saved.items():
            setattr(courtyard, k, v)
    body = text.split("</defs>\n", 1)[1] if "</defs>" in text else text.split("-->\n", 1)[1]
    return body[:body.rfind("</svg>")]


def shadow(cx, cy, rx, ry, opacity=.55):
    return ell(cx, cy, rx, ry, INK, f' fill-opacity="{opacity:g}"')


def rng(seed):
    """A small repeatable random source, so the drawings come out the same on every build."""
    state = [seed * 2654435761 % 4294967296 or 1]

    def next_value():
        state[0] = (1103515245 * state[0] + 12345) % 2147483648
        return state[0] / 2147483648
    return next_value


# Tiny glyphs for the dial windows (a start position, not any answer): 3 x 6 digits, 4 x 6 letters.
DIGIT_GLYPHS = ("M{x} {y}h3v6h-3", "M{x} {y}m1.5 0v6", "M{x} {y}h3v3h-3v3h3", "M{x} {y}v3h3m0-3v6")
LETTER_GLYPHS = ("M{x} {y}m0 6l2-6 2 6", "M{x} {y}v6h4", "M{x} {y}m4 0h-4v6h4", "M{x} {y}v6m0-3h4m0-3v6",
                 "M{x} {y}h4m-2 0v6", "M{x} {y}m0 6v-6l4 6v-6")


def dial_row(x, y, n, pitch, kind, w=10, h=12):
    """A row of n small dial windows, each showing a symbol of `kind` (digit, letter, mask, animal)."""
    out = []
    for i in range(n):
        dx = x + i * pitch
        out.append(rect(dx, y, w, h, "#1C1A18", ' rx="1.5"') +
                   rect(dx + 1, y + 1, w - 2, h - 2, PAPER_SHADE, ' rx="1"'))
        cx, cy = dx + w / 2, y + h / 2
        if kind == "digit":
            out.append(stroke(DIGIT_GLYPHS[i % len(DIGIT_GLYPHS)].format(x=f(cx - 1.5), y=f(cy - 3)), INK, 1.2))
        elif kind == "letter":
            out.append(stroke(LETTER_GLYPHS[i % len(LETTER_GLYPHS)].format(x=f(cx - 2), y=f(cy - 3)), INK, 1.2))
        elif kind == "mask":
            out.append(ell(cx, cy, 2.6, 3.4, "#6E6B66") + stroke(f"M{f(cx - 1.5)} {f(cy - 1)}h1M{f(cx + .5)} "
                                                                  f"{f(cy - 1)}h1", INK, .8))
        elif kind == "animal":
            out.append(ell(cx, cy + .5, 3, 2, INK, ' fill-opacity=".75"') + circ(cx + 2.6, cy - 1.2, 1.3, INK,
                                                                               ' fill-opacity=".75"'))
    return "".join(out)
