"""The spot pictures of the storeroom (bg_game01_04a), the side room behind the hall's east door."""

from art_common import *  # noqa: F401,F403
from objects_hall_common import *  # noqa: F401,F403
from objects_hall_walls import stepladder  # noqa: F401
import colour_cues


# ---------------------------------------------------------------- bg_game01_04a: the storeroom

# Kana as brush-like centre lines in a 10 x 10 box, for the chest's lid plate.
KANA = {
    "ma": "M1.6 2.2H8.4M2.2 4.6H7.8M5 0.4V7.4Q5 9.4 3 9.4Q1.2 9.4 1.2 8.2Q1.2 6.8 3.4 6.8Q6 6.8 8.6 9",
    "tsu": "M0.8 4.2Q4.6 2 7.8 3Q9.8 4 9 6.2Q8 8.8 4.2 9.4",
    "ri": "M2.6 1Q2 4.2 2.4 6.2Q2.6 6.8 3.4 5.6M6.8 0.8Q7.6 4 7.2 6.2Q6.6 8.8 3.8 9.8",
    "o": "M0.8 2.8H6M3.4 0.4V8.2Q3.4 9.6 2.2 9.4Q0.8 9 0.9 8Q1.2 6.2 4.6 5.6Q8 5.2 8.8 7Q9.2 8.6 6.6 9.6"
         "M7.6 1.4L9 2.8",
    "se": "M0.6 4H9.4M7 1.2V6.2Q7 7.2 5.8 7.2M3 1V8Q3 9.4 4.6 9.4H8.4",
    "ha": "M1.6 0.8Q0.8 5 1.8 9.2M4.4 3H9.2M7.2 0.6V7.8Q7.2 9.4 5.6 9.4Q4 9.4 4 8.2Q4 7 5.8 7Q7.8 7 9.4 8.8",
    "wa": "M3.2 0.4V9.6M0.8 3H4.4L0.8 7.6M3.2 5.2Q6.2 2.6 8.4 4.2Q9.8 5.8 8.6 7.8Q7.4 9.4 5.4 9.2",
    "ra": "M3 0.6L5.6 1.6M2.4 2.6Q1.8 4.6 2 6.6Q4.6 4 7.4 5.2Q9.6 6.6 8 8.6Q6.4 9.8 3.6 9.6",
    "i": "M1.8 1.6Q1 5.6 2.4 8Q3.4 9.2 4.4 7.4M7 2.8Q8.6 4.6 8.8 7",
}
LID_PLATE = (("ma", "tsu", "ri"), ("o", "se", "ha"), ("wa", "ra", "i"))


def kana_grid(x, y, cell, rows, width=1.0):
    """Rows of kana in cells of `cell` px from x, y, inked as stroked paths."""
    s = cell * .8 / 10
    marks = "".join(f'<path transform="translate({f(x + c * cell + cell * .1)} {f(y + r * cell + cell * .1)}) '
                    f'scale({s:g})" d="{KANA[k]}"/>' for r, row in enumerate(rows) for c, k in enumerate(row))
    return (f'<g fill="none" stroke="{INK}" stroke-width="{width / s:g}" stroke-linecap="round" '
            f'stroke-linejoin="round">{marks}</g>')


def long_chest():
    """object051: the long chest shut: lid down, gold straps, a lock of four kana dials, and the paper plate
    on its face written まつり / おせは / わらい."""
    out = [path("M44 626H248L262 652H30z", "#4A3628"), grain(wave_h(46, 250, 638, 120, 1.2)),
           band_h(28, 652, 236, 16, WOOD, lines=0), rect(28, 666, 236, 2, INK),
           band_h(30, 668, 232, 88, WOOD, lines=2, seed=5), rect(30, 754, 232, 2, INK)]
    out.append(path("M58 626h6l-6 26h-6zM228 626h6l6 26h-6z", GOLD_DARK))
    out.append(stroke("M61 652v104M231 652v104", GOLD_DARK, 5))
    out.append("".join(circ(x, y, 1.8, GOLD) for x in (61, 231) for y in (676, 716, 746)))
    # the lock: a hasp over the lid edge and four dials
    out.append(rect(126, 648, 40, 30, "#2A2218", ' rx="2"') + rect(126, 648, 40, 2, GOLD_DARK))
    out.append("".join(circ(133 + i * 9, 664, 3.6, GOLD_DARK) + circ(133 + i * 9, 664, 1.6, "#3B3020")
                       for i in range(4)))
    # the plate
    out.append(rect(112, 684, 68, 66, GOLD_DARK, ' rx="2"') + rect(115, 687, 62, 60, PAPER) +
               rect(115, 687, 62, 60, "url(#fibre)") + stroke("M135.7 689v56M156.3 689v56M117 707.7h58M117 728.3h58",
                                                            PAPER_EDGE, 1))
    out.append(kana_grid(115, 687, 20.67, LID_PLATE, 1.6))
    return "".join(out)


def toolbox_shut():
    """object052: the toolbox shut, carrying handle on the lid, four coloured dials (red, green, blue,
    yellow) on its front."""
    out = [path("M536 742l10-20h150l10 20z", "#6A4636"), rect(536, 742, 170, 3, "#7A5442"),
           band_h(534, 744, 174, 10, "#5A3A2C", lines=0), rect(534, 752, 174, 2, "#2A1C16"),
           rect(536, 754, 170, 36, "#5A3A2C"), rect(536, 788, 170, 2, "#2A1C16")]
    out.append(path("M596 728v-10q0-6 6-6h38q6 0 6 6v10h-6v-8h-38v8z", STEEL_DARK))
    out.append(rect(548, 746, 12, 16, STEEL_DARK, ' rx="1.5"') + rect(682, 746, 12, 16, STEEL_DARK, ' rx="1.5"'))
    for i, col in enumerate(("red", "green", "blue", "yellow")):
        cx = 592 + i * 20
        out.append(circ(cx, 772, 8, "#2A1C16") + circ(cx, 772, 6.5, COLOUR_TILES[col]) +
                   rect(cx - .9, 766, 1.8, 5, PAPER, ' fill-opacity=".85"') +
                   colour_cues.symbol(colour_cues.CUES[col], cx, 782, 6, PAPER, 1.2))
    return "".join(out)


def paper_lantern(cx, top, tassel, dots, tag=None):
    """A lit paper lantern hung at cx from the pole: black caps, ribbed paper, black dots, coloured tassel
    (none when `tassel` is None; with the paper tag of the colour named `tag`, when given)."""
    body = f"M{cx - 22} {top + 24}c-12 8-13 66 0 78h44c13-12 12-70 0-78z"
    ribs = "".join(f"M{f(cx - w)} {f(top + y)}h{f(2 * w)}" for y, w in
                   ((34, 27), (46, 31), (58, 32), (70, 32), (82, 31), (94, 27)))
    out = [glow(cx, top + 62, 40), stroke(f"M{cx} {top}v12", DARKER, 2),
           rect(cx - 20, top + 12, 40, 12, INK, ' rx="2"'), path(body, LANTERN),
           stroke(ribs, GOLD_DARK, 1.2, ' stroke-opacity=".45"'),
           rect(cx - 20, top + 100, 40, 12, INK, ' rx="2"')]
    out.append("".join(circ(cx + dx, top + 62 + dy, 5, INK) for dx, dy in dots))
    if tassel:
        out.append(lantern_tassel(cx, top, tassel, tag))
    return "".join(out)


def lantern_tassel(cx, top, tassel, tag=None):
    """The tassel of the lantern hung at cx (with the paper tag of the colour named `tag`: its symbol, as
    on the toolbox's dials)."""
    out = stroke(f"M{cx} {top + 112}v8", tassel, 2.4) + path(f"M{cx - 6} {top + 142}h12l4 34h-20z", tassel) + \
        stroke(f"M{cx - 3} {top + 146}v28M{cx + 3} {top + 146}v28", INK, 1, ' stroke-opacity=".25"')
    if tag:
        out += (circ(cx, top + 131, 12, tassel) + circ(cx, top + 131, 9, PAPER) +
                colour_cues.symbol(colour_cues.CUES[tag], cx, top + 131, 12, INK, 1.8))
    return out


# tassel colour and the black dots (offsets from the lantern's middle) of the four lanterns, left to right
LANTERNS_04A = (("blue", ((0, -14), (0, 0), (0, 14))),
                ("red", ((-8, -6), (8, 6))),
                ("yellow", ((0, -8), (0, 8))),
                ("green", ((-8, -8), (8, -8), (-8, 8), (8, 8))))


def four_lanterns():
    """object053: four paper lanterns hanging from the pole; their tassels and black dots differ."""
    return "".join(paper_lantern(70 + i * 80, 74, None, dots) for i, (_, dots) in enumerate(LANTERNS_04A))


def four_tassels():
    """The four lanterns' tassels and tags, drawn above the room's light so they keep the toolbox's colours."""
    return "".join(lantern_tassel(70 + i * 80, 74, COLOUR_TILES[col], tag=col)
                   for i, (col, _) in enumerate(LANTERNS_04A))


def safe_shut():
    """object054: the small safe on the crate, door shut, keyhole and lever."""
    return (rect(646, 484, 92, 96, STEEL) + rect(646, 484, 92, 2, STEEL_LIGHT) + rect(646, 578, 92, 2, STEEL_DARK) +
            rect(654, 492, 76, 80, "#55524D", ' rx="2"') + rect(654, 492, 76, 2, STEEL_LIGHT) +
            rect(654, 570, 76, 2, STEEL_DARK) + rect(650, 500, 5, 14, STEEL_DARK) + rect(650, 550, 5, 14, STEEL_DARK) +
            circ(712, 518, 7, STEEL_DARK) + circ(712, 517, 2.2, INK) + path("M711 518h2l1 6h-4z", INK) +
            rect(702, 540, 22, 6, STEEL_DARK, ' rx="3"') + circ(704, 543, 4, STEEL_DARK) +
            rect(668, 500, 24, 8, "#6A665F", ' rx="1"'))


BELL = "#403A2E"
BELL_LIGHT = "#4E4738"
BELL_SHADE = "#2E2A23"


def great_bell():
    """object057: the temple's great bell set down on its low platform: dragon loop, banded body with rows of
    bosses, two lotus striking seats."""
    out = [shadow(365, 642, 96, 6, .7)]
    body = "M292 388Q288 500 284 612Q282 632 278 640Q365 654 452 640Q448 632 446 612Q442 500 438 388Q365 372 292 388z"
    out.append(path(body, BELL))
    out.append(path("M400 384Q432 386 438 388Q442 500 446 612Q448 632 452 640Q432 644 412 646Q420 520 400 384z",
                    BELL_SHADE))
    out.append(path("M300 392Q306 500 304 640Q292 640 278 640Q282 632 284 612Q288 500 292 388z", BELL_LIGHT,
                    ' fill-opacity=".7"'))
    out.append(path("M278 640Q365 654 452 640Q452 646 448 648Q365 652 282 648Q278 646 278 640z", BELL_SHADE))
    # crown and the dragon loop
    out.append(path("M292 388Q300 366 365 362Q430 366 438 388Q365 374 292 388z", BELL_LIGHT))
    out.append(path("M341 366q0-30 24-30q24 0 24 30h-10q0-20-14-20q-14 0-14 20z", BELL_SHADE))
    out.append(rect(352, 356, 26, 8, BELL_SHADE) + circ(365, 338, 4, BELL_LIGHT))
    # raised bands
    bands = "M289 404Q365 392 441 404M287 500Q365 490 443 500M285 566Q365 556 445 566M284 614Q365 604 446 614"
    out.append(stroke(bands, BELL_LIGHT, 3) + stroke(bands.replace("404", "407").replace("392", "395"), BELL_SHADE,
                                                       1.2))
    out.append(stroke("M365 404V500M330 404V500M400 404V500", BELL_LIGHT, 2.4))
    # bosses in the upper panels
    out.append("".join(circ(x, y, 3.2, BELL_LIGHT) + circ(x + .8, y + .8, 1.4, BELL_SHADE)
                       for x0 in (302, 374) for x in (x0 + 6, x0 + 18) for y in range(418, 496, 14)))
    # lotus striking seats
    for cx in (322, 408):
        ring = ((1, 0), (-1, 0), (0, 1), (0, -1), (.7, .7), (-.7, .7), (.7, -.7), (-.7, -.7))
        out.append(circ(cx, 586, 12, BELL_LIGHT) + circ(cx, 586, 7, BELL_SHADE) +
                   "".join(circ(cx + 10 * dx, 586 + 10 * dy, 2.2, BELL_SHADE) for dx, dy in ring))
    return "".join(out)


def ossuary_key(cx=372, cy=637, s=.85, rot=-4):
    """item012: the ossuary's old iron-and-brass key lying flat."""
    return (f'<g transform="translate({cx} {cy}) rotate({rot}) scale({s:g})">' +
            ell(2, 5, 26, 3, INK, ' fill-opacity=".45"') +
            circ(-17, 0, 7, "none", f' stroke="{GOLD_DARK}" stroke-width="3.4"') +
            rect(-10, -1.8, 32, 3.6, GOLD_DARK) + rect(-10, -1.8, 32, 1.2, GOLD) +
            path("M14 1.8h4v5h-4zM20 1.8h3v7h-3z", GOLD_DARK) + "</g>")


def ladder_lying():
    """item036: the folded stepladder lying flat on the floor: two rails, the steps between them, the top cap
    at the left end."""
    def y_at(x, y0):
        return y0 - (x - 70) * .025
    out = [shadow(270, 818, 200, 9, .6)]
    for x in (112, 182, 252, 322, 392, 452):
        ya, yb = y_at(x, 790), y_at(x, 814)
        out.append(path(f"M{x} {f(ya)}h14l2 {f(yb - ya)}h-14z", PINE_LIGHT) +
                   path(f"M{x + 2} {f(yb)}h14v3h-14z", PINE_DARK))
    for y0 in (784, 810):
        out.append(path(f"M70 {y0}L474 {f(y_at(474, y0))}v7L70 {y0 + 7}z", PINE) +
                   path(f"M70 {y0 + 7}L474 {f(y_at(474, y0) + 7)}v3L70 {y0 + 10}z", PINE_DARK))
    out.append(rect(62, 780, 18, 42, PINE_LIGHT, ' rx="2"') + rect(62, 818, 18, 4, PINE_DARK))
    return "".join(out)


def storeroom():
    r = "bg_game01_04a"
    return {
        "item036": object_svg(r, "item036", ladder_lying(), "Folded wooden stepladder lying on the floor"),
        "object057": object_svg(r, "object057", great_bell(), "The great bell set down on its low platform"),
        "item012": object_svg(r, "item012", ossuary_key(), "Old key lying on the bell's platform"),
        "object051": object_svg(r, "object051", long_chest(), "Long chest, shut, lock of four kana dials, paper "
                                "plate on its face"),
        "object052": object_svg(r, "object052", toolbox_shut(), "Toolbox, shut, four coloured dials"),
        "object053": object_svg(r, "object053", four_lanterns(), "Four lit paper lanterns hanging from the pole, "
                                "tassels blue, red, yellow, green with 3, 2, 2, 4 black dots; each tassel's paper tag "
                                "carries its colour's symbol", over=four_tassels()),
        "object054": object_svg(r, "object054", safe_shut(), "Small safe on the crate, shut"),
        "object059": object_svg(r, "object059", stepladder(500, 132, 130, 558, rungs=6), "Wooden stepladder "
                                "standing under the high shelf"),
    }
