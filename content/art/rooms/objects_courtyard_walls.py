"""The spot pictures of the courtyard's four walls: the temple front (bg_game02_01), the water station
(bg_game02_02), the graveyard (bg_game02_03) and the mountain gate (bg_game02_04), with the stepladder
that stands or leans on three of them."""

import math
import re

from art_common import *  # noqa: F401,F403
from objects_courtyard_common import *  # noqa: F401,F403
import courtyard

GRAVE = "#57534D"       # grave stone, its shaded side and its plinths, as the background draws them
GRAVE_SHADE = "#4A4744"
GRAVE_TOP = "#5A5650"
GRAVE_LOW = "#3E3B37"
YELLOW = "#C9A34E"      # the yellow chrysanthemum, a muted old-gold yellow
STATUE = "#4E352B"      # the guardians' weathered red-brown wood
STATUE_SHADE = "#3C2822"
STATUE_LIGHT = "#5E4236"


def bolts(points, r=2, color=STEEL_LIGHT):
    return "".join(circ(x, y, r, color) for x, y in points)


# ---------------------------------------------------------------- stepladders (the hall's ladder)

def stepladder(x0, top, w, h, rungs=5):
    """An open wooden A-frame stepladder standing on its feet at y top+h (drawn as in the hall)."""
    foot = top + h
    cx = x0 + w / 2
    lt, rt = cx - w * .16, cx + w * .16
    lb, rb = x0 + 6, x0 + w - 6
    out = [shadow(cx, foot, w * .55, 5, .55)]
    out.append(path(f"M{f(lt + 6)} {f(top + 10)}L{f(lb + w * .2)} {f(foot - 4)}h9L{f(lt + 14)} {f(top + 10)}z",
                    PINE_DARK))
    out.append(path(f"M{f(rt - 6)} {f(top + 10)}L{f(rb - w * .2)} {f(foot - 4)}h-9L{f(rt - 14)} {f(top + 10)}z",
                    PINE_DARK))
    for i in range(1, rungs + 1):
        y = top + 14 + i / (rungs + 1) * (h - 24)
        xl = lt + (lb - lt) * (y - top) / h
        xr = rt + (rb - rt) * (y - top) / h
        out.append(rect(xl, y - 4, xr - xl, 9, PINE_LIGHT) + rect(xl, y + 3, xr - xl, 2, PINE_DARK))
    for xt, xb in ((lt, lb), (rt, rb)):
        out.append(path(f"M{f(xt - 6)} {f(top + 4)}L{f(xb - 7)} {f(foot)}h13L{f(xt + 6)} {f(top + 4)}z", PINE))
        out.append(path(f"M{f(xt - 6)} {f(top + 4)}L{f(xb - 7)} {f(foot)}h2L{f(xt - 4)} {f(top + 4)}z", PINE_DARK))
    out.append(rect(lt - 10, top, rt - lt + 20, 12, PINE_LIGHT, ' rx="2"') +
               rect(lt - 10, top + 10, rt - lt + 20, 2, PINE_DARK))
    out.append(stroke(f"M{f(lt + 4)} {f(top + h * .45)}L{f(rt - 4)} {f(top + h * .45)}", STEEL_DARK, 2))
    return "".join(out)


def leaning_ladder(foot, top, spread=44, rungs=8):
    """The same stepladder folded shut and leant against something: foot and top are the centres of its
    lower and upper ends; the back legs lie close behind the front rails."""
    (fx, fy), (tx, ty) = foot, top
    out = [shadow(fx, fy, spread * .8, 4, .55)]
    half = spread / 2

    def rail(dx, color, width=12):
        return path(f"M{f(tx + dx - width / 2)} {f(ty)}L{f(fx + dx * 1.12 - width / 2)} {f(fy)}h{f(width)}"
                    f"L{f(tx + dx + width / 2)} {f(ty)}z", color)
    out.append(rail(-half + 7, PINE_DARK, 9) + rail(half - 7, PINE_DARK, 9))
    for i in range(1, rungs + 1):
        t = i / (rungs + 1)
        y = ty + (fy - ty) * t
        xc = tx + (fx - tx) * t
        hw = half * (1 + .12 * t)
        out.append(rect(xc - hw, y - 4, 2 * hw, 8, PINE_LIGHT) + rect(xc - hw, y + 3, 2 * hw, 2, PINE_DARK))
    for dx in (-half, half):
        out.append(rail(dx, PINE) + path(f"M{f(tx + dx - 6)} {f(ty)}L{f(fx + dx * 1.12 - 6)} {f(fy)}h2"
                                         f"L{f(tx + dx - 4)} {f(ty)}z", PINE_DARK))
    out.append(rect(tx - half - 8, ty - 6, spread + 16, 10, PINE_LIGHT, ' rx="2"') +
               rect(tx - half - 8, ty + 2, spread + 16, 2, PINE_DARK))
    return "".join(out)


# ---------------------------------------------------------------- bg_game02_01: the temple front

def offering_box():
    """object077: the offering box whole and shut: slatted top, a front board with gold corner fittings, iron
    straps and the crest."""
    out = [path("M284 612H466L476 628H274z", "#4A3628"),
           stroke("".join(f"M{x} 614l-3 12" for x in range(296, 466, 14)), INK, 3)]
    out.append(rect(274, 628, 202, 96, WOOD) + rect(274, 628, 202, 2, DARKER))
    out.append(rect(274, 628, 10, 96, "#2F2219") + rect(466, 628, 10, 96, "#2F2219"))
    out.append(planks(284, 630, 182, 94, 4, colors=(WOOD, WOOD2), lines=1))
    for y in (646, 700):
        out.append(rect(284, y, 182, 8, STEEL_DARK) + bolts([(x, y + 4) for x in range(298, 466, 26)], 1.6, STEEL))
    for x, sx in ((284, 1), (466, -1)):
        for y, sy in ((630, 1), (722, -1)):
            out.append(path(f"M{x} {y}h{sx * 22}v{sy * 5}h{-sx * 17}v{sy * 17}h{-sx * 5}z", GOLD_DARK))
    out.append(circ(375, 674, 17, DARKER) + use("crest", 375, 674, .32, ' opacity=".85"'))
    out.append(rect(274, 722, 202, 2, INK))
    return "".join(out)


def eave_lantern(cx, tag=False):
    """item021 / object095: a paper lantern hanging under the eaves, lit; the right one shows the dark
    shape of the tag hung inside it."""
    out = use("chochin", cx, 322)
    if tag:
        out += (rect(cx - 5, 362, 10, 38, INK, ' fill-opacity=".28"') + stroke(f"M{cx} 348v14", INK, 1,
                                                                                ' stroke-opacity=".28"'))
    return out


def lantern_own_glow(cx):
    return glow_e(cx, 389, 31, 65) + glow_e(cx, 384, 22, 30)


def temple_front():
    r = "bg_game02_01"
    return {
        "object077": object_svg(r, "object077", offering_box(), "Offering box, whole and shut, before the steps"),
        "item021": object_svg(r, "item021", eave_lantern(165), "Left eave lantern, the battery lantern, lit, "
                              "hanging from its hook", own=lantern_own_glow(165)),
        "object095": object_svg(r, "object095", eave_lantern(585, True), "Right eave lantern, lit, the shape of "
                                "a tag inside", own=lantern_own_glow(585)),
        "object075": object_svg(r, "object075", stepladder(104, 470, 130, 300), "Stepladder standing under the "
                                "left eave lantern"),
        "object076": object_svg(r, "object076", stepladder(516, 470, 130, 300), "Stepladder standing under the "
                                "right eave lantern"),
    }


# ---------------------------------------------------------------- bg_game02_02: the water station

JIZO_ROW = ((62, "right"), (126, "left"), (192, "front"), (256, "back"))


def jizo_row_front():
    """object087: the four jizo all facing front, the pedestal's front and its niche shut by a stone slab.
    Under them the room is repainted without the turned jizo, cut to their outlines."""
    shapes = "".join(courtyard.jizo(cx, 534, facing) for cx, facing in JIZO_ROW)
    shapes = re.sub(r'<path d="[^"]*" fill="none"[^>]*/>', "", shapes)
    under = clipped("turned", shapes,
                    backdrop(courtyard.bg_02_02, jizo=lambda cx, base, facing: ""))
    out = [rect(24, 532, 272, 14, "#5A5650"), rect(30, 546, 260, 76, "#4A4744"), rect(30, 546, 260, 2, "#38352F")]
    out.append(rect(122, 572, 66, 38, "#4E4B47") + rect(122, 572, 66, 2, "#38352F") + rect(122, 608, 66, 2, "#38352F") +
               rect(122, 572, 2, 38, "#38352F") + rect(186, 572, 2, 38, "#38352F"))
    out.append(stroke("M140 590h30", "#38352F", 1.5, ' stroke-opacity=".6"'))
    for cx, _ in JIZO_ROW:
        out.append(courtyard.jizo(cx, 534, "front"))
    return under, "".join(out)


def chrysanthemum(cx, cy, r, color, shade):
    """A chrysanthemum bloom seen from the front: a ring of round petal tips, a fuller centre."""
    petals = "".join(circ(cx + r * .78 * math.cos(a * math.pi / 6), cy + r * .78 * math.sin(a * math.pi / 6),
                          r * .34, color) for a in range(12))
    return (petals + circ(cx, cy, r * .72, color) + circ(cx, cy, r * .42, shade) +
            circ(cx - r * .12, cy - r * .12, r * .2, color))


def flower_lying(cx, cy, color, shade):
    """item029: the yellow chrysanthemum lying on its side: stem, two leaves, the bloom at the left."""
    return (shadow(cx + 2, cy + 11, 30, 3, .5) +
            stroke(f"M{cx - 14} {cy + 2}Q{cx + 6} {cy + 6} {cx + 28} {cy + 8}", FOREST, 2.4) +
            path(f"M{cx + 2} {cy + 5}q6-10 16-8q-6 8-16 8z", "#3A4A36") +
            path(f"M{cx + 12} {cy + 7}q8 4 12 10q-10 0-12-10z", FOREST) +
            chrysanthemum(cx - 16, cy, 11, color, shade))


def buns(cx=160, base=660):
    """item032: three white buns on a square of paper, one red dot on each."""
    out = [shadow(cx, base - 1, 46, 3, .5),
           path(f"M{cx - 44} {base}L{cx - 38} {base - 6}H{cx + 38}L{cx + 44} {base}z", PAPER_SHADE)]
    for dx, dy in ((-23, 0), (23, 0), (0, -4)):
        x, y = cx + dx, base - 9 + dy
        out.append(ell(x, y, 14, 8, "#DDD3BC") + ell(x, y + 3, 14, 5, PAPER_SHADE) + ell(x - 2, y - 3, 9, 3.5, PAPER) +
                   circ(x, y - 4, 1.6, VERMILION))
    return "".join(out)


RACK_ROWS = ((432, 8, 578), (472, 7, 588), (508, 6, 598))


def candle_glare():
    """object088: the electric candles of the rack lit, their glare washing out the board behind them."""
    flames, halos = [], []
    for y, n, x0 in RACK_ROWS:
        for i in range(n):
            x = x0 + i * 20 + 4
            flames.append(path(f"M{x} {y - 31}q-4 6-4 8q0 4 4 4q4 0 4-4q0-2-4-8z", LANTERN) +
                          path(f"M{x} {y - 27}q-2 3-2 4q0 2 2 2q2 0 2-2q0-1-2-4z", PAPER))
            halos.append(circ(x, y - 24, 12, "url(#glow)"))
    wash = (glow_e(645, 423, 95, 107) + glow_e(646, 392, 86, 80) + glow_e(646, 386, 76, 66) +
            glow_e(646, 384, 70, 58) + glow_e(646, 382, 64, 50) + glow_e(646, 380, 56, 42) +
            glow_e(646, 400, 58, 30) + glow_e(646, 360, 50, 30))
    return wash + "".join(halos) + "".join(flames)


def candle_cabinet():
    """object093: the candle cabinet shut: two doors, a band of six letter dials, ring pulls."""
    out = [rect(576, 536, 136, 114, WOOD), rect(576, 536, 136, 2, DARKER)]
    out.append(band_v(584, 544, 60, 100, WOOD2, lines=1, seed=1) + band_v(644, 544, 60, 100, WOOD2, lines=1, seed=2))
    out.append(rect(643, 544, 2, 100, INK))
    out.append(rect(592, 570, 104, 22, DARKER, ' rx="2"') + dial_row(596, 575, 6, 16.5, "letter", 12, 12))
    out.append(circ(636, 614, 4, "none", f' stroke="{GOLD}" stroke-width="2"') +
               circ(652, 614, 4, "none", f' stroke="{GOLD}" stroke-width="2"'))
    out.append(rect(576, 646, 136, 4, DARKER))
    return "".join(out)


def tap_lid():
    """object090: the wooden lid over the tap, a small carved map of an island country, five dial knobs."""
    out = [rect(402, 468, 60, 6, "#4A3628"), rect(404, 474, 56, 62, WOOD), rect(404, 474, 2, 62, DARKER),
           rect(458, 474, 2, 62, DARKER), rect(404, 534, 56, 2, INK)]
    out.append(grain(wave_h(404, 460, 488, 56, 1.2) + wave_h(404, 460, 520, 56, 1.2)))
    islands = ("M446 482q-4 2-6 6q3-1 6-2zM438 490q-6 4-10 10q-4 4-10 4l-2 3q8 0 14-5q6-6 9-11z"
               "M414 508q-3 1-4 4l3 1q2-2 1-5zM418 506l-2 4 3-1z")
    out.append(path(islands, DARKER) + rect(410, 478, 44, 34, "none", f' stroke="{DARKER}" stroke-width="1"'))
    out.append("".join(circ(414 + i * 9, 524, 3.2, GOLD_DARK) + circ(414 + i * 9, 523, 1.2, GOLD) for i in range(5)))
    return "".join(out)


def basin_dry():
    """object089: the stone basin empty: a dry floor with a few dead leaves."""
    return (path("M334 566H526L518 650H342z", "#57524C") + rect(334, 562, 192, 8, "#6A655E") +
            path("M346 570H514L508 590H352z", "#2A2724") + path("M346 570H514l-1 4H347z", INK, ' fill-opacity=".5"') +
            ell(390, 582, 6, 2.5, "#4A3A28") + ell(452, 580, 5, 2, "#4A3A28", ' transform="rotate(20 452 580)"') +
            ell(480, 584, 4, 2, "#3E3022"))


def old_well():
    """object094: the old well: a round stone curb open onto darkness, a wooden frame with a pulley."""
    out = [shadow(300, 828, 104, 8, .6)]
    out.append(band_v(220, 676, 12, 130, lines=1, seed=3) + band_v(368, 676, 12, 130, lines=1, seed=4))
    out.append(band_h(208, 672, 184, 12, lines=1) + rect(208, 682, 184, 2, INK))
    out.append(rect(294, 684, 12, 6, STEEL_DARK) + circ(300, 696, 9, "#2A2420") +
               circ(300, 696, 9, "none", f' stroke="{STEEL}" stroke-width="2"') + circ(300, 696, 2, STEEL))
    out.append(path("M214 746V806Q300 834 386 806V746z", "#4A4744") + path("M350 746V816Q372 812 386 806V746z",
                                                                          "#3E3B37"))
    joints = "M214 772Q300 792 386 772M214 796Q300 818 386 796"
    joints += "".join(f"M{x} {748 + (x % 3) * 2}v24" for x in (246, 300, 352))
    joints += "".join(f"M{x} {778 + (x % 2) * 2}v18" for x in (226, 272, 326, 374))
    out.append(stroke(joints, "#2E2B28", 2))
    out.append(ell(300, 746, 86, 20, "#5A5650") + ell(300, 746, 70, 13, "#0B0908") +
               path("M230 746a70 13 0 0 1 140 0a70 9 0 0 0-140 0z", INK))
    out.append(stroke("M300 705V740", "#6E5A48", 1.6))
    return "".join(out)


def water_station():
    r = "bg_game02_02"
    under, jizo = jizo_row_front()
    return {
        "object087": object_svg(r, "object087", jizo, "Four jizo all facing front on their pedestal, the niche "
                                "below shut by a stone slab", under=under),
        "item029": object_svg(r, "item029", flower_lying(160, 590, YELLOW, GOLD_DARK), "Yellow chrysanthemum "
                              "lying in the pedestal's niche"),
        "item032": object_svg(r, "item032", buns(), "Offered buns on a square of paper, on the flat stone"),
        "object088": object_svg(r, "object088", "", "Glare of the lit electric candles over the rack and its "
                                "board", own=candle_glare()),
        "object093": object_svg(r, "object093", candle_cabinet(), "Candle cabinet, shut, six letter dials"),
        "object090": object_svg(r, "object090", tap_lid(), "Wooden lid over the tap: a carved island map, five "
                                "dials"),
        "object089": object_svg(r, "object089", basin_dry(), "The stone basin, dry"),
        "object094": object_svg(r, "object094", old_well(), "The old well: stone curb, wooden frame and pulley"),
    }


# ---------------------------------------------------------------- bg_game02_03: the graveyard

VASES = {"left": 288, "right": 462}
VASE_BASE = 650


def vase(cx, flowers=""):
    """A stone flower vase by the central grave (the background's vase), with what stands in it."""
    return flowers + rect(cx - 10, VASE_BASE - 40, 20, 40, "#4A4744") + rect(cx - 12, VASE_BASE - 44, 24, 6, "#5A5650")


def vase_flowers(cx, color, shade):
    return (stroke(f"M{cx - 4} 606l-6-26M{cx} 606v-30M{cx + 4} 606l7-24", FOREST, 2) +
            path(f"M{cx - 6} 594q-8-2-10-8q8 0 10 8zM{cx + 5} 590q8-4 12-2q-4 6-12 2z", "#3A4A36") +
            chrysanthemum(cx - 10, 576, 8, color, shade) + chrysanthemum(cx + 11, 580, 7.5, color, shade) +
            chrysanthemum(cx, 568, 8.5, color, shade))


def vase_under(cx, cid):
    """The room repainted where the red flowers stand in the background, with the flowers left out."""
    return clipped(cid, rect(cx - 22, 556, 44, 54, "none"),
                   backdrop(courtyard.bg_02_03, flower_stand=lambda x, base: ""))


def central_grave():
    """object105: the central grave in place over the stairwell: its plinth whole, two bases with the crest,
    the tall stone."""
    out = [rect(278, 620, 194, 30, "#4A4744"), rect(278, 620, 194, 3, "#5A5650"),
           rect(278, 650, 194, 30, "#3E3B37"), rect(278, 650, 194, 3, "#4A4744")]
    out.append(shadow(375, 620, 68, 4, .5))
    out.append(rect(310, 598, 130, 22, GRAVE_SHADE) + rect(310, 598, 130, 3, GRAVE_TOP) + rect(428, 598, 12, 22,
                                                                                                GRAVE_LOW))
    out.append(rect(318, 580, 114, 18, GRAVE) + rect(318, 580, 114, 3, "#625E57") + rect(420, 580, 12, 18,
                                                                                          GRAVE_SHADE))
    out.append(use("crest", 375, 609, .16, ' opacity=".4"'))
    out.append(courtyard.gravestone(324, 446, 102, 134, plinth=False))
    return "".join(out)


def lamp_dark():
    """object104: the stone lamp beside the central grave, its window dark."""
    return (rect(498, 560, 16, 36, "#4A4744") + rect(492, 536, 28, 26, "#57534D") + rect(498, 542, 16, 14, "#24211E") +
            rect(505, 542, 2, 14, "#3E3B37") + path("M488 536l18-14 18 14z", "#57534D"))


def lamp_under():
    """The room repainted over the dark lamp's whole rectangle with the lamp's light left out, so none of the
    lit lamp's glow shows around the dark one."""
    x, y, w, h = rect_of("bg_game02_03", "object104")
    return clipped("lampbox", rect(x, y, w, h, "none"),
                   backdrop(courtyard.bg_02_03, lamp_glow=lambda: "", camera=lambda cx, cy: ""))


def vines():
    """object106: vines gripping the left family grave: dark stems wound over stone and plinth, leaves
    clustered along them."""
    rand = rng(106)
    stems, leaves = [], []
    starts = ((58, 680), (76, 680), (98, 680), (124, 680), (150, 680), (178, 680), (204, 680), (228, 678),
              (244, 674), (70, 652), (210, 650))     # rooted on the plinth, clear of the caretaker box
    for k, (x, y) in enumerate(starts):
        d = f"M{x} {y}"
        for _ in range(6 + k % 3):
            ny = max(452, y - 24 - rand() * 30)
            lo, hi = (62, 230) if ny > 626 else (84, 208)
            nx = min(hi, max(lo, x + (rand() - .5) * 64))
            qx = x + (rand() - .5) * 50
            d += f"Q{f(qx)} {f((y + ny) / 2)} {f(nx)} {f(ny)}"
            leaves += [((x + 2 * qx + nx) / 4, (3 * y + ny) / 4 - 4), (nx, ny)]
            x, y = nx, ny
        stems.append(d)
    out = [stroke("".join(stems), "#1A2118", 5, ' stroke-linecap="round"'),
           stroke("".join(stems), "#2A3526", 2, ' stroke-linecap="round"')]
    shades = ("#222B20", FOREST, "#283224", "#34432F")
    for i, (x, y) in enumerate(leaves):
        for j in range(2 if y > 560 else 1):
            lx, ly = x + (rand() - .5) * 18, min(672, max(448, y + (rand() - .5) * 14))
            sc = .9 + rand() * .6
            out.append(f'<path transform="translate({f(lx)} {f(ly)}) rotate({f(rand() * 360)}) scale({f(sc)})" '
                       f'd="M0 0q5-7 12 0q-6 7-12 0z" fill="{shades[(i + j) % 4]}"/>')
    return "".join(out)


def caretaker_box():
    """object119: the caretaker's box with its lid shut and a hasp."""
    return (path("M34 704L44 684H144L154 704z", "#57534D") + path("M44 684H144l1 2H43z", "#625E57") +
            rect(32, 700, 124, 7, "#5A5650") + rect(32, 705, 124, 2, "#38352F") +
            rect(34, 707, 120, 55, "#4A4744") + rect(80, 720, 28, 8, "#38352F") +
            rect(89, 700, 10, 16, STEEL) + circ(94, 712, 2, STEEL_DARK))


def grave_rows():
    """object109: rows of small graves on the three terraces; a few names are painted red."""
    out = []
    rand = rng(109)
    rows = ((362, 16, 14, 22, 34), (398, 14, 16, 26, 40), (434, 12, 18, 30, 46))
    red = {(0, 3), (0, 8), (0, 12), (1, 1), (1, 5), (1, 10), (2, 2), (2, 7)}
    for r, (base, n, w, h, pitch) in enumerate(rows):
        x0 = 14 + (r % 2) * pitch / 2
        for i in range(n):
            x = x0 + i * pitch + (rand() - .5) * 4
            if x + w > 556:
                break
            hh = h + (rand() - .5) * 6
            if rand() < .35:
                out.append(rect(x + w + 3, base - hh - 14, 4, hh + 14, "#3A3026") +
                           path(f"M{f(x + w + 3)} {f(base - hh - 14)}l2-4 2 4z", "#3A3026"))
            out.append(rect(x - 4, base - 5, w + 8, 5, "#3E3B37") + rect(x, base - 5 - hh, w, hh, "#4E4A45") +
                       rect(x + w - 4, base - 5 - hh, 4, hh, "#423F3B") +
                       path(f"M{f(x - 2)} {f(base - 5 - hh)}h{w + 4}l-3-4h{-(w - 2)}z", "#56524C"))
            mark = VERMILION if (r, i) in red else "#38352F"
            out.append(rect(x + w / 2 - 2, base - hh, 3, hh - 10, mark, ' fill-opacity=".9"'))
    return "".join(out)


def graveyard():
    r = "bg_game02_03"
    out = {
        "object105": object_svg(r, "object105", central_grave(), "The central grave in place: tall stone, two "
                                "bases with the crest, its plinth whole over the stairwell"),
        "object104": object_svg(r, "object104", lamp_dark(), "The stone lamp beside the central grave, dark",
                                under=lamp_under(), lamp=False),
        "object106": object_svg(r, "object106", vines(), "Vines gripping the left family grave"),
        "object119": object_svg(r, "object119", caretaker_box(), "Caretaker's box on its post, lid shut"),
        "object109": object_svg(r, "object109", grave_rows(), "Rows of small graves on the terraces, some names "
                                "painted red"),
        "object098": object_svg(r, "object098", leaning_ladder((594, 694), (654, 240)), "Stepladder folded and "
                                "leant against the tall tree"),
    }
    for side, empty, full, color, shade, word in (("left", "object100", "object102", PAPER, PAPER_SHADE, "white"),
                                                  ("right", "object101", "object103", YELLOW, GOLD_DARK, "yellow")):
        cx = VASES[side]
        under = vase_under(cx, f"vase{side}")
        out[empty] = object_svg(r, empty, vase(cx), f"The {side} flower vase, empty", under=under)
        out[full] = object_svg(r, full, vase(cx, vase_flowers(cx, color, shade)), f"The {side} flower vase with "
                               f"the {word} chrysanthemum", under=under)
    return out


# ---------------------------------------------------------------- bg_game02_04: the mountain gate

def gate_doors():
    """object110: the gate's two leaves shut: planks, iron bands with studs, ring pulls; the paper lantern
    under the roof hangs in front of them, as in the background."""
    out = []
    for x0 in (276, 375):
        out.append(planks(x0, 336, 99, 368, 3, colors=("#3E2D22", "#3A2A20"), lines=2))
        for y in (372, 516, 660):
            out.append(rect(x0, y, 99, 12, STEEL_DARK) + rect(x0, y, 99, 2, STEEL) +
                       bolts([(x0 + 12 + k * 25, y + 6) for k in range(4)], 2.4, STEEL))
    out.append(rect(373, 336, 4, 368, INK))
    ring = f' stroke="{GOLD_DARK}" stroke-width="3"'
    out.append(rect(360, 572, 30, 10, STEEL_DARK) + circ(362, 596, 10, "none", ring) + circ(388, 596, 10, "none", ring))
    out.append(rect(276, 700, 198, 4, INK, ' fill-opacity=".7"'))
    out.append(use("chochin", 375, 336, .8))
    return "".join(out)


def guardian(cx, raise_dir, fingers):
    """A guardian statue in its bay: rock base, wide stance, flared waist cloth, bare chest, head with a
    topknot and closed eyes, one hand raised palm out with some fingers up (`fingers`, 1 = up, from the
    viewer's left), the other arm down with a fist."""
    s = raise_dir
    out = [path(f"M{cx - 68} 700L{cx - 62} 666Q{cx - 40} 652 {cx - 18} 660Q{cx + 6} 650 {cx + 28} 658Q{cx + 50} "
                f"654 {cx + 66} 666L{cx + 70} 700z", "#3E3B37"),
           path(f"M{cx - 62} 666Q{cx - 40} 652 {cx - 18} 660Q{cx + 6} 650 {cx + 28} 658Q{cx + 50} 654 {cx + 66} "
                f"666l-2 4Q{cx + 50} 660 {cx + 28} 663Q{cx + 6} 656 {cx - 18} 665Q{cx - 40} 658 {cx - 60} 670z",
                "#4A4744")]
    # legs and feet
    out.append(path(f"M{cx - 32} 584L{cx - 52} 656h24L{cx - 10} 590z", STATUE) +
               path(f"M{cx + 32} 584L{cx + 52} 656h-24L{cx + 10} 590z", STATUE_SHADE))
    out.append(ell(cx - 44, 658, 18, 6, STATUE) + ell(cx + 44, 658, 18, 6, STATUE_SHADE))
    # waist cloth
    out.append(path(f"M{cx - 36} 514H{cx + 36}L{cx + 56} 598Q{cx} 612 {cx - 56} 598z", STATUE_SHADE))
    out.append(stroke(f"M{cx - 20} 522L{cx - 30} 600M{cx} 524V606M{cx + 20} 522L{cx + 30} 600", INK, 2,
                      ' stroke-opacity=".35"'))
    out.append(rect(cx - 38, 508, 76, 12, STATUE_LIGHT, ' rx="4"'))
    # torso
    out.append(path(f"M{cx - 42} 440Q{cx - 50} 478 {cx - 34} 512H{cx + 34}Q{cx + 50} 478 {cx + 42} 440"
                    f"Q{cx} 426 {cx - 42} 440z", STATUE))
    out.append(stroke(f"M{cx - 24} 462Q{cx - 12} 470 {cx} 462Q{cx + 12} 470 {cx + 24} 462M{cx} 474V500",
                      STATUE_SHADE, 2))
    # the lowered arm with its fist
    lx = cx - s * 42
    out.append(path(f"M{lx} 444Q{lx - s * 16} 470 {lx - s * 12} 530h{s * 16}Q{lx + s * 4} 480 {lx + s * 8} 452z",
                    STATUE_SHADE) + circ(lx - s * 4, 536, 11, STATUE))
    # the raised arm: upper arm out, forearm up, the open hand
    rx = cx + s * 42
    out.append(path(f"M{rx - s * 6} 446L{rx + s * 22} 428L{rx + s * 20} 384h{-s * 14}L{rx + s * 6} 420"
                    f"L{rx - s * 8} 460z", STATUE))
    hx, hy = rx + s * 13, 370
    out.append(rect(hx - 12, hy - 4, 24, 18, STATUE_LIGHT, ' rx="5"'))
    for i, up in enumerate(fingers):
        fx = hx - 10 + i * 5
        hgt = 18 if up else 5
        out.append(rect(fx - 1.8, hy - hgt, 3.6, hgt + 2, STATUE_LIGHT, ' rx="1.8"'))
    # neck, head, topknot, closed eyes
    out.append(rect(cx - 9, 420, 18, 16, STATUE_SHADE))
    out.append(circ(cx, 404, 20, STATUE) + path(f"M{cx + 6} 386a20 20 0 0 1 0 36z", STATUE_SHADE))
    out.append(circ(cx, 380, 8, STATUE_SHADE) + rect(cx - 14, 388, 28, 4, STATUE_SHADE, ' rx="2"'))
    out.append(stroke(f"M{cx - 11} 404q4 3 8 0M{cx + 3} 404q4 3 8 0M{cx - 12} 398l7 2M{cx + 12} 398l-7 2",
                      INK, 1.5, ' stroke-opacity=".7"'))
    return "".join(out)


def guardians():
    """object096: the two guardian statues in the side bays; the left raises two fingers, the right four."""
    return guardian(178, -1, (0, 1, 1, 0, 0)) + guardian(572, 1, (1, 1, 0, 1, 1))


def panel_box():
    """object118: the steel panel box on the post, shut."""
    return (rect(14, 428, 56, 80, STEEL) + rect(14, 428, 56, 2, STEEL_LIGHT) + rect(18, 432, 48, 72, "#55524D") +
            rect(18, 432, 48, 2, STEEL_DARK) + rect(18, 432, 2, 72, STEEL_DARK) +
            rect(14, 440, 6, 10, STEEL_DARK) + rect(14, 486, 6, 10, STEEL_DARK) +
            rect(58, 456, 5, 18, STEEL_DARK, ' rx="2"') +
            path("M38 448l-6 12h6l-4 12 10-15h-6l4-9z", PAPER, ' fill-opacity=".35"'))


def hatch():
    """object112: the metal hatch bolted over the switch box."""
    return (rect(14, 578, 56, 60, STEEL) + rect(14, 578, 56, 2, STEEL_LIGHT) + rect(18, 582, 48, 52, "#55524D") +
            bolts(((22, 586), (62, 586), (22, 630), (62, 630)), 2.2, STEEL_DARK) +
            stroke("M26 600h32M26 606h32M26 612h32", STEEL_DARK, 2) + rect(36, 620, 12, 6, STEEL_DARK, ' rx="2"'))


def switch():
    """object116: the big lever switch inside the open switch box."""
    return (rect(28, 592, 28, 34, STEEL_LIGHT, ' rx="2"') + rect(28, 592, 28, 2, "#6A6762") +
            rect(34, 598, 16, 22, "#2A2725", ' rx="1"') + rect(39, 590, 6, 18, STEEL) +
            rect(35, 586, 14, 7, VERMILION, ' rx="3"') + bolts(((31, 596), (53, 596), (31, 622), (53, 622)), 1.4,
                                                                STEEL_DARK))


def sparks():
    """object113: sparks jumping from the roof wire, a cold flash with bits falling."""
    x, y = 488, 113
    rays = "".join(f"M{x} {y}l{f(22 * math.cos(a))} {f(22 * math.sin(a))}" for a in
                   (0.3, 1.1, 1.9, 2.6, 3.5, 4.4, 5.2, 5.9))
    bolt = "M470 112l8 4-4 6 10-2 2 8 4-9 8 3-4-7 10-3"
    falls = "".join(circ(x + dx, y + dy, 1.6, CLOUD) for dx, dy in ((-26, 30), (-14, 44), (8, 38), (22, 58),
                                                                    (34, 26), (-36, 52), (16, 70)))
    grad = ('<radialGradient id="flash" fx=".5" fy=".2"><stop offset="0" stop-color="#9DB8CC" stop-opacity=".5"/>'
            '<stop offset="1" stop-color="#9DB8CC" stop-opacity="0"/></radialGradient>')
    return grad, (ell(490, 145, 58, 44, "url(#flash)") + circ(x, y, 16, "url(#cold)") +
                  stroke(rays, COLD, 1.6, ' stroke-linecap="round"') +
                  stroke(bolt, CLOUD, 2, ' stroke-linejoin="round"') +
                  circ(x, y, 4, CLOUD) + falls)


def live_lamp():
    """object114: the lamp at the roof's end lit to show the wire is live."""
    return (rect(628, 246, 20, 24, STEEL_DARK) + circ(638, 258, 6, LANTERN) + circ(637, 257, 2.6, LIGHT))


def dead_branch():
    """object111: the dead branch from the tree at the left edge, reaching over the roof's end: a thick
    grey limb tapering out, cracked bark, bare twigs."""
    limb = "M28 228Q70 222 112 210Q160 198 214 200L216 206Q164 208 118 222Q78 238 30 250z"
    top = "M28 228Q70 222 112 210Q160 198 214 200l.5 2Q162 202 114 214Q72 226 29 234z"
    twigs = ("M84 222q-6-10-16-16M100 216q2-10 10-18M140 206q8-10 20-12M150 207q8 4 12 12M178 202q8-6 18-6"
             "M120 220q6 8 6 16M60 236q-4 8-2 14")
    return (path(limb, "#2E2823") + path(top, "#4A4038") + stroke(twigs, "#2E2823", 3.2, ' stroke-linecap="round"') +
            stroke("M60 236q20-6 40-8M130 214q20-4 40-6", INK, 1.2, ' stroke-opacity=".45"'))


def mountain_gate():
    r = "bg_game02_04"
    grad, spark = sparks()
    return {
        "object110": object_svg(r, "object110", gate_doors(), "The gate's two leaves, shut, the paper lantern "
                                "hanging in front"),
        "object096": object_svg(r, "object096", guardians(), "The two guardian statues in the side bays, each "
                                "with a hand raised"),
        "object118": object_svg(r, "object118", panel_box(), "Steel panel box on the post, shut"),
        "object112": object_svg(r, "object112", hatch(), "Metal hatch bolted over the switch box"),
        "object116": object_svg(r, "object116", switch(), "Lever switch inside the switch box"),
        "object113": object_svg(r, "object113", "", "Sparks on the roof wire", own=spark, defs=[grad]),
        "object114": object_svg(r, "object114", live_lamp(), "The live lamp at the roof's end, lit",
                                own=circ(638, 258, 18, "url(#glow)") + circ(638, 258, 8, "url(#glow)")),
        "object111": object_svg(r, "object111", dead_branch(), "Dead branch reaching over the roof's end"),
        "object115": object_svg(r, "object115", leaning_ladder((688, 694), (696, 282)), "Stepladder folded and "
                                "leant on the roof's right end"),
    }
