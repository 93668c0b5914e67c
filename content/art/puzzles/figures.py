"""The picture dials' pictures: the jizo in four poses (puzzle 012), the seven masks (015) and the
fourteen animals (016). Each sits on its own small paper or stone tile, so the dials read as
buttons; the shapes are big and flat so a player tells them apart at a glance. The six animals of the
votive tablet (item039) are the tablet's own silhouettes, imported from ../items/clues.py, so the
dial shows exactly the shape the clue shows."""

from puzzle_art import *  # noqa: F401,F403
import clues  # the votive tablet's animals  # noqa: E402

# ---------------------------------------------------------------- jizo (120 x 200)

JIZO_STONE = "#77736C"
JIZO_SHADE = "#5E5B55"


def jizo(facing):
    """A stone jizo with its red bib and staff. front: the bib hangs in the middle, the staff on the
    right; back: no bib, the knot of its strings and the smooth back of the head; left/right: the
    figure in profile, the nose and bib pushed to that side, the staff in front of it."""
    out = [rect(0, 0, 120, 200, "#2E2A26"), rect(4, 4, 112, 192, "#3A3632"),
           ell(60, 184, 44, 8, INK, ' fill-opacity=".5"'), rect(24, 172, 72, 14, JIZO_SHADE)]
    body = "M32 172q-4-60 8-84q20-14 40 0q12 24 8 84z"
    out.append(path(body, JIZO_STONE))
    if facing == "front":
        out += [circ(60, 60, 24, JIZO_STONE), stroke("M50 60q4 3 8 0M62 60q4 3 8 0", INK, 2),
                path("M40 88q20 30 40 0z", VERMILION), stroke("M92 40V184", BRONZE, 4),
                circ(92, 38, 8, "none", f' stroke="{BRONZE}" stroke-width="3"'), path("M46 120q14 14 28 0v18H46z", JIZO_SHADE)]
    elif facing == "back":
        out += [circ(60, 60, 24, JIZO_STONE), path("M40 60a20 20 0 0 1 40 0", JIZO_SHADE, ' fill-opacity=".5"'),
                stroke("M42 88q18 8 36 0", VERMILION, 3), path("M56 90l4 4 4-4-4-4z", VERMILION),
                stroke("M58 93l-6 16M62 93l6 16", VERMILION, 3), stroke("M60 110V170", JIZO_SHADE, 2)]
    else:
        sign = -1 if facing == "left" else 1
        cx = 60 + sign * 6
        nose = f"M{60 + sign * 24} 52l{sign * 12} 9-{sign * 12} 5z"
        bib = f"M{60 + sign * 2} 86q{sign * 24} 6 {sign * 26} 26q-{sign * 18} 4-{sign * 26}-10z"
        staff_x = 60 + sign * 38
        out += [circ(cx, 60, 24, JIZO_STONE), path(nose, JIZO_STONE), stroke(f"M{60 + sign * 18} 58h{sign * 6}", INK, 2),
                ell(60 - sign * 10, 62, 5, 8, JIZO_SHADE), path(bib, VERMILION),
                stroke(f"M{staff_x} 40V184", BRONZE, 4),
                circ(staff_x, 38, 8, "none", f' stroke="{BRONZE}" stroke-width="3"'),
                path(f"M{60 + sign * 10} 110q{sign * 18} 4 {sign * 26} 0v10q-{sign * 14} 6-{sign * 26} 0z", JIZO_SHADE)]
    return picture(120, 200, f"jizo dial, facing {facing}", "".join(out))


JIZO_POSES = ("front", "left", "back", "right")

# ---------------------------------------------------------------- masks (100 x 120)

MASK_IVORY = "#E6DAC0"


def mask_tile(inner, comment):
    body = (rect(0, 0, 100, 120, DARKER) + rect(3, 3, 94, 114, WOOD) + stroke("M3 3H97V117H3z", GOLD_DARK, 1.5) + inner)
    return picture(100, 120, "mask dial: " + comment, body)


def eyes(y, color=INK, w=8, h=3, dx=14):
    return ell(50 - dx, y, w, h, color) + ell(50 + dx, y, w, h, color)


def mask_face(letter):
    """The mask itself (no tile) in the dial's 100 x 120 box, its face centred at 50, 62, and what it
    shows: the dials and the monitor's stills (spare041) draw the same mask in the same colours."""
    face_oval = ell(50, 62, 30, 40, MASK_IVORY)
    if letter == "g":   # old man: white brows, long white beard, wrinkles
        inner = (face_oval + stroke("M30 42q8-6 14 0M56 42q8-6 14 0", "#FFFFFF", 4) + eyes(52, INK, 6, 2) +
                 stroke("M32 34q18-6 36 0M34 70q6 4 10 0M56 70q6 4 10 0", "#9A8E76", 1.5) +
                 path("M34 82q16 40 32 0q-16 8-32 0z", "#F4F1EA") + path("M44 80q6 4 12 0", INK))
        return inner, "g, the old man (white brows, long beard)"
    if letter == "a":   # woman: black hair parted, brow dots high, small red lips
        inner = (face_oval + path("M20 50q0-32 30-32t30 32q-6-22-30-24-24 2-30 24z", INK) +
                 ell(38, 38, 3, 2, INK) + ell(62, 38, 3, 2, INK) + eyes(56, INK, 7, 2) + ell(50, 84, 5, 3, "#B0302A"))
        return inner, "a, the young woman (black hair, red lips)"
    if letter == "b":   # horned demon: red face, two horns, fangs
        inner = (path("M26 30l-8-22 16 14zM74 30l8-22-16 14z", PAPER) + ell(50, 64, 32, 40, "#A8362B") +
                 path("M30 48l14 6-14 4zM70 48l-14 6 14 4z", "#F2D08A") + path("M30 86q20-16 40 0q-20 14-40 0z", INK) +
                 path("M34 84l4 10 3-8zM66 84l-4 10-3-8z", "#FFFFFF"))
        return inner, "b, the horned demon (red, horns, fangs)"
    if letter == "c":   # fox: white pointed face, tall ears, red marks
        inner = (path("M22 40l4-32 18 22zM78 40l-4-32-18 22z", "#F4F1EA") + path("M26 14l14 16M74 14L60 30", "#B0302A") +
                 path("M20 36q30-14 60 0l-30 76z", "#F4F1EA") + stroke("M30 50l14 6M70 50l-14 6", INK, 3) +
                 stroke("M34 44l8-8M66 44l-8-8", "#B0302A", 2.5) + circ(50, 100, 3.5, INK))
        return inner, "c, the fox (white, tall ears, red marks)"
    if letter == "d":   # long nose: red face, a long nose sticking out
        inner = (ell(50, 62, 28, 38, "#A8362B") + stroke("M30 44l12 4M70 44l-12 4", INK, 4) + eyes(54, "#F2D08A", 5, 2) +
                 path("M46 56l46 14-4 6-44-6z", "#8E2A22") + path("M38 88q12 8 24 0", "none", f' stroke="{INK}" stroke-width="3"'))
        return inner, "d, the long nose (red, a nose sticking far out)"
    if letter == "e":   # twisted mouth: one eye big, one small, the lips pushed to one side
        inner = (face_oval + ell(36, 52, 8, 5, INK) + ell(64, 52, 4, 2.5, INK) + stroke("M28 42q8-4 14 0M58 44q6-2 12 0", INK, 2) +
                 ell(68, 84, 7, 6, "#B0302A") + circ(68, 84, 2.5, INK) + stroke("M40 82q12-6 22 0", "#9A8E76", 1.5))
        return inner, "e, the twisted mouth (lips pushed to one side)"
    # f, round cheeks: a wide round face, big pink cheeks, small eyes and mouth
    inner = (circ(50, 64, 38, MASK_IVORY) + circ(28, 76, 11, "#E2A9A0") + circ(72, 76, 11, "#E2A9A0") +
             path("M20 42q30-34 60 0q-30-16-60 0z", INK) + eyes(58, INK, 5, 1.5, 12) + ell(50, 88, 4, 2.5, "#B0302A"))
    return inner, "f, the round cheeks (a wide round face, pink cheeks)"


def mask(letter):
    return mask_tile(*mask_face(letter))


MASK_LETTERS = ("g", "a", "b", "c", "d", "e", "f")

# ---------------------------------------------------------------- animals (120 x 120)

PAPER_TILE = PAPER


def cat(x, y):
    return (ell(x - 3, y + 3, 9, 5, INK) + circ(x + 8, y - 4, 5, INK) + path(f"M{x + 4} {y - 7}l1-6 3 4zM{x + 12} {y - 7}l-1-6-3 4z", INK) +
            stroke(f"M{x - 12} {y + 2}q-6-4-3-12", INK, 2, ' stroke-linecap="round"') +
            stroke(f"M{x - 9} {y + 6}v5M{x + 3} {y + 6}v5", INK, 2))


def bat(x, y):
    return (ell(x, y, 3, 5, INK) + path(f"M{x - 2} {y - 3}q-8-6-16-2q3 3 2 7q4-2 6 1q2-3 6-1q0-3 2-5z", INK) +
            path(f"M{x + 2} {y - 3}q8-6 16-2q-3 3-2 7q-4-2-6 1q-2-3-6-1q0-3-2-5z", INK) +
            path(f"M{x - 2} {y - 5}l-1-4 2 2zM{x + 2} {y - 5}l1-4-2 2z", INK))


def bear(x, y):
    return (ell(x - 2, y, 12, 7, INK) + circ(x + 11, y - 4, 5.5, INK) + circ(x + 9, y - 10, 2, INK) +
            path(f"M{x + 15} {y - 4}l3 1-3 2z", INK) +
            stroke(f"M{x - 10} {y + 5}v6M{x - 4} {y + 6}v5M{x + 4} {y + 6}v5M{x + 8} {y + 5}v6", INK, 3))


def crocodile(x, y):
    return (path(f"M{x - 16} {y}q6-4 14-3h12l8 1q2 1 0 2l-8 1h-12q-8 1-14-1z", INK) +
            path(f"M{x + 10} {y - 2}l2-2 2 2 2-2 2 2", "none", f' stroke="{INK}" stroke-width="1.2"') +
            stroke(f"M{x - 8} {y + 2}l-2 4M{x} {y + 2}l-1 4M{x + 6} {y + 2}l1 4", INK, 1.6) +
            path(f"M{x - 8} {y - 3}l2-2 2 2 2-2 2 2 2-2 2 2", "none", f' stroke="{INK}" stroke-width="1"'))


def dog(x, y):
    return (ell(x - 3, y + 1, 9, 4.5, INK) + path(f"M{x + 4} {y - 2}l3-6 6 0 4 3-4 2-4 0z", INK) +
            path(f"M{x + 8} {y - 8}l-1 6 3-1z", INK) + stroke(f"M{x - 12} {y - 1}l-3-6", INK, 2, ' stroke-linecap="round"') +
            stroke(f"M{x - 9} {y + 4}v7M{x - 6} {y + 4}v7M{x + 1} {y + 4}v7M{x + 4} {y + 4}v7", INK, 1.8))


def lizard(x, y):
    return (ell(x, y, 7, 2.6, INK) + ell(x + 9, y - 1, 3.5, 2, INK) +
            stroke(f"M{x - 7} {y}q-6 2-8 6q-1 3-5 3", INK, 1.8, ' stroke-linecap="round"') +
            stroke(f"M{x - 4} {y}l-3-5M{x - 4} {y}l-3 5M{x + 4} {y}l3-5M{x + 4} {y}l3 5", INK, 1.4))


def mammoth(x, y):
    return (path(f"M{x - 14} {y + 4}q-2-14 12-16q14-1 16 12v4z", INK) + circ(x + 12, y - 4, 5, INK) +
            stroke(f"M{x + 16} {y - 2}q4 8 0 14", INK, 2.4, ' stroke-linecap="round"') +
            stroke(f"M{x + 14} {y + 1}q8 2 10-5", PAPER, 1.6, ' stroke-linecap="round"') +
            stroke(f"M{x - 11} {y + 3}v8M{x - 5} {y + 4}v7M{x + 4} {y + 4}v7M{x + 9} {y + 3}v8", INK, 3.2))


def rabbit(x, y):
    return (ell(x - 2, y + 3, 8, 5.5, INK) + circ(x + 6, y - 3, 4, INK) +
            path(f"M{x + 4} {y - 6}q-2-10 1-12q2 4 1 12zM{x + 7} {y - 6}q1-10 5-11q0 5-3 11z", INK) +
            circ(x - 10, y + 2, 2.4, INK) + ell(x + 2, y + 8, 4, 1.6, INK))


ANIMALS = ("cat", "bat", "bear", "bird", "crocodile", "deer", "dog", "fish", "horse", "lizard", "mammoth",
           "monkey", "rabbit", "snake")
DRAW = {"cat": cat, "bat": bat, "bear": bear, "bird": clues.bird, "crocodile": crocodile, "deer": clues.deer,
        "dog": dog, "fish": clues.fish, "horse": clues.horse, "lizard": lizard, "mammoth": mammoth,
        "monkey": clues.monkey, "rabbit": rabbit, "snake": clues.snake}


def animal(name):
    """The animal's ink silhouette on a paper tile; drawn in a 40-unit space, three times enlarged."""
    inner = g("translate(60 62) scale(2.6) translate(-20 -20)", DRAW[name](20, 20))
    body = (rect(0, 0, 120, 120, DARKER) + rect(4, 4, 112, 112, PAPER_TILE) + rect(4, 4, 112, 112, "url(#fibre)") +
            stroke("M8 8H112V112H8z", PAPER_EDGE, 1.5) + inner)
    return picture(120, 120, f"animal dial: {name}", body)
