"""The three clue pictures: the memorial tag (item025), the sketch memo (item031) and the votive tablet
(item039). Each repeats its icon's layout at full size with the details the clue needs. The memo and
the tablet are read left to right, top row first; small arrows between the pictures say so."""

from item_art import *  # noqa: F401,F403

PINE = "#6E5440"        # the tablet's pale wood, as the icon draws it
PINE_DARK = "#584332"
PINE_LIGHT = "#7E6350"
SKETCH = ' stroke-linecap="round" stroke-linejoin="round"'


def arrows(cells, color, width=1.2):
    """Small arrows from each cell to the next (cells are the centres in reading order, two rows of
    three): right-pointing between neighbours in a row, and a line back along the gap from the end of
    the first row to the start of the second."""
    out = []
    for (x0, y0), (x1, y1) in zip(cells, cells[1:]):
        if y0 == y1:
            mx = (x0 + x1) / 2
            out.append(stroke(f"M{f(mx - 3)} {f(y0)}h6m-2.5-2.5l2.5 2.5-2.5 2.5", color, width, SKETCH))
        else:
            gap = (y0 + y1) / 2
            out.append(stroke(f"M{f(x0 + 8)} {f(gap - 3)}q0 3-4 3H{f(x1 + 4)}q-4 0-4 3v1", color, width,
                              SKETCH + ' stroke-dasharray="2 1.6"'))
            out.append(stroke(f"M{f(x1 - 2.2)} {f(gap + 2)}l2.2 2.4 2.2-2.4", color, width, SKETCH))
    return "".join(out)


# ---------------------------------------------------------------- item025: the memorial tag

TAG_COLUMNS = ("白は左", "黄は右", "水鉢に紅")   # right to left, as the tag is written


def memorial_tag():
    """A tall paper tag hung by a red cord: its three columns of writing are the view's own text,
    laid over the blank middle (`TAG_TEXT` below), so only the paper, the cord and the seal are drawn."""
    tag = "M34 20L60 10L86 20V110H34z"
    return g("translate(0 0)",  # upright: the view's text columns stand upright over it
             path(tag, PAPER) + path(tag, "url(#fibre)") +
             path("M78 17L86 20V110H78z", PAPER_SHADE, ' fill-opacity=".6"') +
             stroke("M40 26h40M40 104h40", PAPER_EDGE, .6) +
             circ(60, 18, 2.6, "#9A9284") + circ(60, 18, 1.2, DARKER) +
             stroke("M60 18q-8-10-3-18M60 18q6-9 12-12", VERMILION, 1.6, ' stroke-linecap="round"') +
             rect(70, 92, 8, 8, VERMILION, ' fill-opacity=".85"') +
             stroke("M72 94h4M72 96.5h4M74 94v4.5", PAPER, .6, ' stroke-opacity=".7"'))


# The writing on the tag: one text column each, right to left, in picture units (x, y, w, h).
TAG_TEXT = [
    ("Column1", TAG_COLUMNS[0], (63, 30, 12, 58)),
    ("Column2", TAG_COLUMNS[1], (52, 30, 12, 58)),
    ("Column3", TAG_COLUMNS[2], (41, 30, 12, 58)),
]


# ---------------------------------------------------------------- item031: the sketch memo

def sketch_graves(x, y):
    out = []
    for dx, h in ((-8, 14), (0, 18), (8, 12)):
        out.append(stroke(f"M{f(x + dx - 3)} {f(y + 8)}v-{h}q3-3 6 0v{h}", INK, 1.1, SKETCH))
    out.append(stroke(f"M{f(x - 14)} {f(y + 8.5)}h28M{f(x - 1.5)} {f(y - 5)}h3", INK, 1.1, SKETCH))
    return "".join(out)


def sketch_buddha(x, y):
    return (circ(x, y - 6, 9, "none", f' stroke="{INK}" stroke-width=".8" stroke-dasharray="1.5 1.2"') +
            circ(x, y - 7, 3.6, INK) + circ(x, y - 11, 1.4, INK) +
            path(f"M{f(x - 9)} {f(y + 6)}q1-10 9-10q8 0 9 10z", INK) +
            stroke(f"M{f(x - 12)} {f(y + 8)}q3 3 6 0q3 3 6 0q3 3 6 0q3 3 6 0", INK, 1, SKETCH))


def sketch_gate(x, y):
    return (path(f"M{f(x - 15)} {f(y - 6)}q7-2 9-8h12q2 6 9 8z", INK) +
            stroke(f"M{f(x - 10)} {f(y - 5)}v14M{f(x + 10)} {f(y - 5)}v14M{f(x - 10)} {f(y - 2)}h20", INK, 1.3, SKETCH) +
            stroke(f"M{f(x - 5)} {f(y - 1)}v10M{f(x)} {f(y - 1)}v10M{f(x + 5)} {f(y - 1)}v10", INK, .7, SKETCH) +
            stroke(f"M{f(x - 14)} {f(y + 9)}h28", INK, 1.1, SKETCH))


def sketch_jizo(x, y):
    return (circ(x, y - 6, 4, INK) + path(f"M{f(x - 6)} {f(y + 9)}q-1-12 6-12q7 0 6 12z", INK) +
            path(f"M{f(x - 4.5)} {f(y - 2)}h9l-4.5 5z", VERMILION) +
            stroke(f"M{f(x - 10)} {f(y + 9.5)}h20", INK, 1.1, SKETCH))


def sketch_ossuary(x, y):
    """The ossuary: an urn with its lid on a shelf."""
    return (path(f"M{f(x - 5)} {f(y - 5)}q-5 4-5 9q0 5 5 6h10q5-1 5-6q0-5-5-9z", INK) +
            rect(x - 4, y - 8, 8, 3, INK, ' rx="1"') + circ(x, y - 9.5, 1.3, INK) +
            stroke(f"M{f(x - 13)} {f(y + 7)}h26M{f(x - 13)} {f(y + 9.5)}h26", INK, 1, SKETCH))


def sketch_bell(x, y):
    return (stroke(f"M{f(x - 11)} {f(y - 11)}h22M{f(x)} {f(y - 11)}v3", INK, 1.2, SKETCH) +
            path(f"M{f(x - 5)} {f(y - 8)}h10q1 8 3 15h-16q2-7 3-15z", INK) +
            stroke(f"M{f(x - 6)} {f(y - 1)}h12M{f(x - 7)} {f(y + 3)}h14", PAPER, .6) +
            circ(x, y + 9, 1.3, INK))


MEMO_CELLS = [(30, 44), (60, 44), (90, 44), (30, 82), (60, 82), (90, 82)]
MEMO_ORDER = (sketch_graves, sketch_buddha, sketch_gate, sketch_jizo, sketch_ossuary, sketch_bell)


def sketch_memo():
    sheet = "M14 22H106V104H14z"
    return (g("rotate(-2 60 62)",
              path("M16 24H108V106H16z", INK, ' fill-opacity=".4"') + path(sheet, PAPER) + path(sheet, "url(#fibre)") +
              path("M14 98H106V104H14z", PAPER_SHADE, ' fill-opacity=".6"') +
              stroke("M45 28v70M75 28v70M18 63h84", PAPER_EDGE, .5, ' stroke-dasharray="1.5 1.5"') +
              "".join(draw(x, y) for draw, (x, y) in zip(MEMO_ORDER, MEMO_CELLS)) +
              arrows(MEMO_CELLS, VERMILION, 1) +
              rect(52, 17, 16, 8, "#9A9284", ' fill-opacity=".8"')))


# ---------------------------------------------------------------- item039: the votive tablet

def fish(x, y):
    return (path(f"M{f(x - 9)} {f(y)}q8-8 20-1q-12 8-20 1z", INK) +
            path(f"M{f(x - 8)} {f(y)}l-6-5v10z", INK) + path(f"M{f(x)} {f(y - 4)}q3-4 6-2l-2 3z", INK) +
            circ(x + 7, y - 1, 1, PINE_LIGHT))


def deer(x, y):
    return (ell(x - 2, y, 9, 4, INK) + path(f"M{f(x + 4)} {f(y - 3)}l4-9h3l-2 10z", INK) +
            path(f"M{f(x + 8)} {f(y - 13)}q4-1 7 2l-1 1.5q-3-1-6 .5z", INK) +
            stroke(f"M{f(x + 9)} {f(y - 13)}l-2-6m1 3-3-1m5 3 2-6m-1 3 3-1", INK, .9, SKETCH) +
            stroke(f"M{f(x - 9)} {f(y + 2)}v9M{f(x - 6)} {f(y + 3)}v8M{f(x + 3)} {f(y + 3)}v8M{f(x + 5.5)} {f(y + 2)}v9",
                   INK, 1.2, SKETCH) + path(f"M{f(x - 11)} {f(y - 2)}l-2-3 3 1z", INK))


def horse(x, y):
    return (ell(x - 2, y, 10, 4.5, INK) + path(f"M{f(x + 4)} {f(y - 3)}l4-10 4 1-3 12z", INK) +
            path(f"M{f(x + 8)} {f(y - 13)}l3 1 6 6-2 2-6-4z", INK) +
            stroke(f"M{f(x + 7)} {f(y - 12)}l-2 4m1-1-2 3", INK, .9, SKETCH) +
            stroke(f"M{f(x - 10)} {f(y + 2)}l-1 10M{f(x - 7)} {f(y + 3)}v10M{f(x + 3)} {f(y + 3)}v10M{f(x + 6)} {f(y + 2)}l1 10",
                   INK, 1.2, SKETCH) +
            path(f"M{f(x - 11)} {f(y - 2)}q-6 2-5 11q1-6 4-8z", INK))


def monkey(x, y):
    return (circ(x + 4, y - 7, 4, INK) + circ(x + 1.2, y - 8, 1.6, INK) +
            path(f"M{f(x + 6.5)} {f(y - 7)}q3 1 2 3l-2 .5z", INK) +
            path(f"M{f(x - 5)} {f(y + 8)}q-2-10 5-14q6 1 6 6q0 6-4 8z", INK) +
            stroke(f"M{f(x + 5)} {f(y - 2)}q5 3 3 8", INK, 1.6, SKETCH) +
            ell(x + 2, y + 8, 6, 2.2, INK) +
            stroke(f"M{f(x - 4)} {f(y + 6)}q-9 1-9-7q0-4 3-4", INK, 1.3, SKETCH))


def snake(x, y):
    return (stroke(f"M{f(x - 13)} {f(y + 6)}q4-9 9-3t9-2 7-5", INK, 2.6, SKETCH) +
            ell(x + 12.5, y - 4.5, 3, 2, INK, f' transform="rotate(-25 {f(x + 12.5)} {f(y - 4.5)})"') +
            stroke(f"M{f(x + 15)} {f(y - 6)}l3-1.5m-3 1.5 3 .5", VERMILION, .6, SKETCH))


def bird(x, y):
    return (ell(x, y, 8, 2.6, INK) + circ(x + 8, y - 1.2, 2.6, INK) + path(f"M{f(x + 10)} {f(y - 2.4)}l4 1.2-4 1z", INK) +
            path(f"M{f(x - 7)} {f(y - 1)}l-7-4 1 4-1 4 7-3z", INK) +
            path(f"M{f(x - 4)} {f(y - 1)}l-5-12 4 0 7 11z", INK) + path(f"M{f(x)} {f(y + 1)}l2 8 3-1-1-7z", INK))


EMA_CELLS = [(32, 58), (60, 58), (88, 58), (32, 90), (60, 90), (88, 90)]
EMA_ORDER = (fish, deer, horse, monkey, snake, bird)


def votive_tablet():
    board = "M12 42L60 14L108 42V108H12z"
    return (path("M14 44L62 16L110 44V110H14z", INK, ' fill-opacity=".4"') + path(board, PINE) +
            path("M12 42L60 14L108 42v6L60 20L12 48z", PINE_DARK) +
            grain(wave_h(12, 108, 74, 48, 1.2) + wave_h(12, 108, 100, 48, 1.2), .12, .6) +
            stroke("M12 108H108M12 42V108M108 42V108", PINE_DARK, 1.2) +
            stroke("M60 28q-7-16 3-26", VERMILION, 1.6, ' stroke-linecap="round"') + circ(60, 28, 2.2, DARKER) +
            "".join(g(f"translate({x} {y}) scale(.82) translate({-x} {-y})", draw(x, y)) for draw, (x, y) in zip(EMA_ORDER, EMA_CELLS)) +
            arrows(EMA_CELLS, VERMILION, 1))
