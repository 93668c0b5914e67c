"""Shared pieces of the hall close-ups: the 560 x 560 view, pictures cut out of it, edge fades, brush
digits and a few small parts that several close-ups use.

A close-up is drawn once in view pixels (560 x 560, y down). Its background is the whole view in
its finished state; every spot picture is drawn in the same coordinates and cut out by its viewBox,
so it sits exactly on its rectangle. A picture that covers something (a door, a lid, a cover) first
repaints the view's plain surroundings inside its rectangle, so nothing beneath shows through."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "rooms"))

from art_common import (  # noqa: E402,F401  (the close-up scripts take the palette from here)
    BRONZE, DARKER, FLOOR, GOLD, GOLD_DARK, INK, LIGHT, PAPER, PAPER_EDGE, PAPER_SHADE, RED, RED_SHADOW, STEEL,
    STEEL_DARK, STEEL_LIGHT, WOOD, WOOD2, circ, ell, f, grain, path, rect, stroke, svg_file, wave_h, wave_v)

V = 560  # the close-up view is V x V pixels

# Brush red of writing on wood and paper: the muted vermilion, one step brighter so it reads as red.
BRUSH_RED = "#A8402F"
PLASTER = "#7A6F5E"
PLASTER_DARK = "#5E5446"

FADES = (
    '<linearGradient id="vfT" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#14110F" stop-opacity=".7"/>'
    '<stop offset="1" stop-color="#14110F" stop-opacity="0"/></linearGradient>'
    '<linearGradient id="vfB" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#14110F" stop-opacity="0"/>'
    '<stop offset="1" stop-color="#14110F" stop-opacity=".7"/></linearGradient>'
    '<linearGradient id="vfL" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#14110F" stop-opacity=".6"/>'
    '<stop offset="1" stop-color="#14110F" stop-opacity="0"/></linearGradient>'
    '<linearGradient id="vfR" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#14110F" stop-opacity="0"/>'
    '<stop offset="1" stop-color="#14110F" stop-opacity=".6"/></linearGradient>'
)


def view_fades(depth=70):
    """Ink fades on all four edges of the view (the background only: pictures stay inside)."""
    return (rect(0, 0, V, depth, "url(#vfT)") + rect(0, V - depth, V, depth, "url(#vfB)") +
            rect(0, 0, depth, V, "url(#vfL)") + rect(V - depth, 0, depth, V, "url(#vfR)"))


def background(name, comment, body, defs=()):
    return svg_file(V, V, f"kuroha_{name} ({V} x {V}): {comment}", [FADES] + list(defs), body)


def picture(rect_, comment, body, defs=()):
    """A spot picture: the view's drawing cut out by the rectangle (x, y, w, h)."""
    x, y, w, h = rect_
    extra = [FADES] if "url(#vf" in body else []
    return svg_file(w, h, f"{comment} (view rectangle {x} {y} {w} {h})", extra + list(defs), body,
                    view=f"{f(x)} {f(y)} {f(w)} {f(h)}")


# ---------------------------------------------------------------- brush digits

# Centre lines of the digits in a 12 x 18 box (the house's path letters), drawn with round ends.
DIGITS = {
    "1": "M3 4l4-4v18M3 18h8",
    "2": "M0.5 4.5a5.5 4.8 0 0 1 11 0c0 5-11 8-11 13.5h11.5",
    "3": "M0.5 1.5h11l-6 6.5c4 0 6.5 2.2 6.5 5a5.5 5 0 0 1-11.5 1.5",
    "4": "M9 18V0L0 12.5h12",
    "5": "M11 0H1.5L0.5 8c1.8-1.2 3.4-1.6 5.3-1.6a5.8 5.8 0 0 1 0 11.6c-2.5 0-4.5-1-5.6-2.6",
    "6": "M10 0.8C3.5 1.5 0 6.5 0 12a6 6 0 0 0 12 0a6 5.6 0 0 0-12 0",
    "7": "M0 0.5h12L4.5 18",
    "8": "M6 8.6a4.8 4.3 0 1 1 0-8.6a4.8 4.3 0 1 1 0 8.6a5.6 4.7 0 1 1 0 9.4a5.6 4.7 0 1 1 0-9.4z",
    "9": "M2 17.2C8.5 16.5 12 11.5 12 6a6 6 0 0 0-12 0a6 5.6 0 0 0 12 0",
}


def digit(ch, x, y, size, color, width=None, extra=""):
    """The digit ch with the top left of its box at x, y and a box height of size px."""
    s = size / 18
    w = width if width is not None else 3
    return (f'<path d="{DIGITS[ch]}" transform="translate({f(x)} {f(y)}) scale({s:.4g})" fill="none" '
            f'stroke="{color}" stroke-width="{w / s:.3g}" stroke-linecap="round" stroke-linejoin="round"{extra}/>')


# ---------------------------------------------------------------- small shared parts

def planks_v(x, y, w, h, n, fill=WOOD, edge=DARKER, seed=0):
    """n vertical planks side by side with their 2 px edges and wavy grain."""
    out = [rect(x, y, w, h, fill)]
    pw = w / n
    for i in range(n):
        px = x + i * pw
        if i:
            out.append(rect(px - 1, y, 2, h, edge))
        for k in (0.3, 0.7):
            out.append(grain(wave_v(px + pw * k + ((i + seed) % 3) * 2, y, y + h, period=150, amp=3)))
    return "".join(out)


def planks_h(x, y, w, h, n, fill=WOOD, edge=DARKER, seed=0):
    out = [rect(x, y, w, h, fill)]
    ph = h / n
    for i in range(n):
        py = y + i * ph
        if i:
            out.append(rect(x, py - 1, w, 2, edge))
        for k in (0.35, 0.7):
            out.append(grain(wave_h(x, x + w, py + ph * k + ((i + seed) % 3), period=180, amp=2)))
    return "".join(out)


def screw_head(cx, cy, r=9, turned=0):
    """A round brass screw head with its cross slot."""
    return (circ(cx, cy, r + 2, DARKER) + circ(cx, cy, r, GOLD_DARK) + circ(cx - r * .3, cy - r * .3, r * .45, GOLD,
                                                                              ' fill-opacity=".55"') +
            f'<path d="M{f(cx - r * .65)} {f(cy)}h{f(r * 1.3)}M{f(cx)} {f(cy - r * .65)}v{f(r * 1.3)}" '
            f'stroke="{INK}" stroke-width="2.2" transform="rotate({turned} {f(cx)} {f(cy)})"/>')


def keyhole_plate(cx, cy, w=46, h=64, metal=GOLD_DARK, light=GOLD):
    """A lock plate with its keyhole, centred on cx, cy."""
    x, y = cx - w / 2, cy - h / 2
    return (rect(x - 2, y - 2, w + 4, h + 4, DARKER) + rect(x, y, w, h, metal) + rect(x + 3, y + 3, w - 6, 3, light,
                                                                                      ' fill-opacity=".6"') +
            circ(x + 6, y + 6, 2, INK) + circ(x + w - 6, y + 6, 2, INK) + circ(x + 6, y + h - 6, 2, INK) +
            circ(x + w - 6, y + h - 6, 2, INK) + circ(cx, cy - 6, 6, INK) + path(
                f"M{f(cx - 3)} {f(cy - 4)}h6l3 16h-12z", INK))


def cover(rect_, comment, body, fade_depth, defs=()):
    """A picture that hides what lies under it: its own drawing with the view's edge fades over it,
    the same fades the background has, so it joins the background without a seam."""
    return picture(rect_, comment, body + view_fades(fade_depth), defs)


def spot_rect(spare, sid):
    """The picture rectangle of a spot of placement_hall."""
    from placement_hall import SPARES
    for spot in SPARES[spare]["spots"]:
        if spot[0] == sid:
            return spot[2]
    raise KeyError(f"{spare} {sid}")


def child_rect(spare, sid, name):
    from placement_hall import SPARES
    for spot in SPARES[spare]["spots"]:
        if spot[0] == sid:
            for child, _, r, _ in spot[4]:
                if child == name:
                    return r
    raise KeyError(f"{spare} {sid}/{name}")
