"""The list icon of every item, all in this one file: the drawings keyed by icon name (the items
table's keyIconFileName, "item009a"), grouped by where the items are found. `icon_files` writes one
icon for each row of tables/items.tsv and stops, naming the item and this file, when a row's icon has
no drawing here. The item views (views.py) are drawn with the same shapes at full size.

An icon is 120 x 120 px, an item on a transparent ground; its name ends in a letter (the item list
matches slots by the icon name minus its last character). The shapes of things that also lie in a
room (the candle, the matchbox, the box, the stepladder) come from that room's script, so an item
looks the same in the room and in the list."""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(HERE, "..", "rooms"))

from art_common import *  # noqa: E402,F401,F403
from room01_01 import candle_lying, matchbox  # noqa: E402
from objects_courtyard import YELLOW, chrysanthemum  # noqa: E402
from objects_hall import stepladder, old_box, shadow, square_mirror, PINE, PINE_DARK, PINE_LIGHT  # noqa: E402


def icon(comment, drawing, defs=()):
    return svg_file(120, 120, "Item icon: " + comment, list(defs), drawing)


# ---------------------------------------------------------------- found in the side chamber

def lit_icon(comment, drawing):
    """The side chamber's icons carry the glow definition with them."""
    return icon(comment, drawing, ["glow"])


def side_chamber_icons():
    return {
        "item001a": lit_icon("the thick white candle.",
                         candle_lying(56, 62, .82, -38).replace(ell(2, 14, 62, 6, INK, ' fill-opacity=".45"'), "")),
        "item002a": lit_icon("the matchbox with a few matches.", matchbox(54, 60, 1.55)),
        "item003a": lit_icon("the blank white card with its empty chip slot.",
                         rect(20, 30, 80, 56, PAPER, ' rx="4"') + rect(20, 78, 80, 8, PAPER_SHADE, ' rx="4"') +
                         rect(20, 30, 80, 56, "none", f' rx="4" stroke="{PAPER_EDGE}" stroke-width="2"') +
                         rect(32, 44, 20, 16, "#6E5730", ' rx="2"') + rect(35, 47, 14, 10, "#4A3D2A", ' rx="1"') +
                         stroke("M32 72h56", PAPER_SHADE, 2)),
        "item004a": lit_icon("the IC chip coated in wax.",
                         rect(30, 32, 60, 56, "#2A2420", ' rx="3"') +
                         stroke("".join(f"M{x} 32v-12M{x} 88v12" for x in (40, 52, 64, 76)) +
                                "".join(f"M30 {y}h-10M90 {y}h10" for y in (44, 60, 76)), GOLD, 4) +
                         rect(46, 48, 28, 24, GOLD_DARK, ' rx="2"') + rect(50, 52, 20, 16, "#6E5730", ' rx="1"') +
                         path("M28 74q16 10 30 4q14-6 34 6v8q-20 10-34 4q-14-6-30 2z", "#DCD2BB") +
                         path("M60 30q10-6 22 0q-2 8-10 8q-6 0-12-8z", "#DCD2BB")),
    }


# ---------------------------------------------------------------- found in the hall and its side rooms

def old_key(body, light, bow="ring"):
    """A warded key pointing right, bow at the left: ring or trefoil bow, long shaft, toothed bit."""
    bows = {"ring": circ(28, 60, 13, "none", f' stroke="{body}" stroke-width="6"'),
            "trefoil": "".join(circ(28 + dx, 60 + dy, 8, "none", f' stroke="{body}" stroke-width="4.5"')
                               for dx, dy in ((-6, 0), (4, -8), (4, 8)))}
    return (bows[bow] + rect(40, 56, 58, 8, body, ' rx="2"') + rect(40, 56, 58, 2.5, light) +
            rect(38, 52, 6, 16, body, ' rx="2"') + path("M82 64h7v10h-7zM92 64h6v16h-6zM86 70h4v6h-4z", body))


def tag(cx, cy, glyphs, s=1.0):
    """A wooden name tag on a red cord, lettered in ink."""
    return (f'<g transform="translate({cx} {cy}) scale({s:g})">' +
            path("M-13 -18l5-6h16l5 6v40h-26z", "#8A6E4E") + rect(-13, -18, 26, 2, "#6E5440") +
            circ(0, -17, 2, "#3A2A20") +
            '<g transform="translate(-9 -11) scale(1.8)" fill="none" stroke="#14110F" stroke-width="1" '
            f'stroke-linecap="round" stroke-linejoin="round">{glyphs}</g></g>')


MONOOKI = ('<path d="M2 0.6L1.2 3M1 2.8H5M3 0.4V10M0.6 7L5 5.4M6.6 0.6L5.8 3M6.2 2.4H9.6V9.2Q9.6 10 8.6 9.7'
           'M7.6 3Q7.2 6.6 5.4 9M8.7 3.2Q8.3 6.8 6.8 9.8"/>'
           '<path transform="translate(0 11)" d="M1 0.5h8v2.6h-8zM3.7 0.5v2.6M6.3 0.5v2.6M1 4.4H9M5 3.4V5.4'
           'M2.8 5.6H7.2V9.2H2.8zM2.8 6.8H7.2M2.8 8H7.2M1.4 4.8V10H9.4"/>')


def digits_1000(x, y, s, color):
    """The figures 1000 as stroked centre lines, 10 x 16 per figure at scale 1."""
    d = "M5 0v16M0 3l5-3" + "".join(f"M{14 + 14 * i} 0h10v16h-10z" for i in range(3))
    return (f'<path transform="translate({x} {y}) scale({s:g})" d="{d}" fill="none" stroke="{color}" '
            f'stroke-width="{2.2 / s:g}" stroke-linejoin="round"/>')


def hall_icons():
    ladder = stepladder(26, 8, 68, 104, rungs=4).replace(shadow(60, 112, 68 * .46, 5, .55), "")
    return {
        "item005a": icon("the card key: the white card with the IC chip set in its slot.",
                         rect(20, 30, 80, 56, PAPER, ' rx="4"') + rect(20, 78, 80, 8, PAPER_SHADE, ' rx="4"') +
                         rect(20, 30, 80, 56, "none", f' rx="4" stroke="{PAPER_EDGE}" stroke-width="2"') +
                         rect(32, 44, 20, 16, "#6E5730", ' rx="2"') + rect(34, 46, 16, 12, GOLD, ' rx="1.5"') +
                         stroke("M34 52h16M42 46v12M38 46v4M46 54v4", GOLD_DARK, 1.2) +
                         stroke("M32 72h56", PAPER_SHADE, 2) + circ(86, 42, 3, "#6E5730")),
        "item006a": icon("a small brass key.",
                         '<g transform="translate(60 60) rotate(-30) scale(.9) translate(-62 -60)">' +
                         old_key(GOLD, "#D2B36A") + "</g>"),
        "item007a": icon("the brass key on a wooden tag lettered 物置 (storeroom).",
                         '<g transform="translate(66 74) rotate(-24) scale(.8) translate(-62 -60)">' +
                         old_key(GOLD, "#D2B36A") + "</g>" +
                         stroke("M36 78q-8-14-2-28", VERMILION, 2) + tag(34, 42, MONOOKI, 1.25)),
        "item008a": icon("a sturdy square beam of timber.",
                         '<g transform="translate(60 60) rotate(-35)">' +
                         rect(-52, -10, 104, 10, "#6A4E3A") + rect(-52, 0, 104, 12, "#4E3A2C") +
                         grain("M-48 -5H48M-48 6H48", .18, 1.2) + knot(14, 5, 4, 1.6) +
                         path("M52 -10l6 5v17l-6-0z", "#7E6350") + "</g>"),
        "item009a": icon("the old wooden box with its brass keyhole plate.", old_box(60, 84, 1.6)
                         .replace(shadow(0, 0, 34, 3, .6), "")),
        "item010a": icon("the small steel key of the safe.",
                         '<g transform="translate(60 60) rotate(-30) scale(1.1) translate(-52 -60)">' +
                         rect(14, 48, 26, 24, STEEL_LIGHT, ' rx="6"') + rect(21, 55, 12, 10, "none",
                         f' rx="3" stroke="{STEEL_DARK}" stroke-width="3"') + rect(40, 56, 50, 8, STEEL_LIGHT) +
                         rect(40, 56, 50, 2, "#8A8780") + path("M74 64h16v12h-4v-6h-4v8h-4v-8h-4z", STEEL_LIGHT) +
                         "</g>"),
        "item011a": icon("a Phillips screwdriver.",
                         '<g transform="translate(60 60) rotate(-40)">' +
                         rect(-50, -9, 44, 18, VERMILION, ' rx="6"') + rect(-50, -9, 44, 5, "#A85446", ' rx="3"') +
                         stroke("M-42 -9v18M-32 -9v18M-22 -9v18", "#6C2A20", 2) +
                         rect(-8, -5, 6, 10, STEEL_DARK, ' rx="1"') + rect(-2, -3, 46, 6, "#8A8780") +
                         rect(-2, -3, 46, 2, "#B5B2AB") + path("M44 -3l8 3-8 3z", "#8A8780") +
                         stroke("M46 -2l4 2-4 2", STEEL_DARK, 1) + "</g>"),
        "item012a": icon("the ossuary's old key, dark brass, that lay under the bell.",
                         '<g transform="translate(60 60) rotate(-30) translate(-62 -60)">' +
                         old_key(GOLD_DARK, GOLD, "trefoil") + "</g>"),
        "item013a": icon("a rusty drawer handle.",
                         circ(30, 66, 10, "#4A3426") + circ(90, 66, 10, "#4A3426") + circ(30, 66, 3, INK) +
                         circ(90, 66, 3, INK) +
                         stroke("M30 64Q30 34 60 34Q90 34 90 64", "#6A4A34", 8, ' stroke-linecap="round"') +
                         stroke("M36 50Q44 38 60 38", "#8E5A3A", 2.4, ' stroke-linecap="round"') +
                         circ(52, 36, 2, "#8E3B2E", ' fill-opacity=".7"') + circ(84, 50, 2.4, "#8E3B2E",
                                                                                ' fill-opacity=".6"')),
        "item014a": icon("an oddly light brick with a tiny keyhole.",
                         path("M16 48l18-14h70l-18 14z", "#553A32") + rect(16, 48, 70, 34, "#47302A") +
                         path("M86 48l18-14v34l-18 14z", "#35241E") + rect(16, 48, 70, 2, "#5E423A") +
                         circ(34, 60, 1.6, "#2A1C16") + circ(70, 72, 1.4, "#2A1C16") +
                         rect(46, 58, 10, 14, GOLD_DARK, ' rx="2"') + circ(51, 63, 1.8, INK) +
                         path("M50 64h2l1 5h-4z", INK)),
        "item015a": icon("a tiny key carved from bone.",
                         '<g transform="translate(60 60) rotate(-30) scale(1.15) translate(-54 -60)">' +
                         path("M16 60q0-14 12-14q12 0 12 14q0 14-12 14q-12 0-12-14zM23 60q0 5 5 5q5 0 5-5q0-5-5-5"
                              "q-5 0-5 5z", "#A89C84", ' fill-rule="evenodd" transform="translate(1.5 2)"') +
                         path("M40 56q24-2 52 0v9q-10 1-10 1v9h-6v-9h-6v6h-5v-6H40z", "#A89C84",
                              ' transform="translate(1.5 2)"') +
                         path("M16 60q0-14 12-14q12 0 12 14q0 14-12 14q-12 0-12-14zM23 60q0 5 5 5q5 0 5-5q0-5-5-5"
                              "q-5 0-5 5z", "#D3C8B0", ' fill-rule="evenodd"') +
                         path("M40 56q24-2 52 0v9q-10 1-10 1v9h-6v-9h-6v6h-5v-6H40z", "#D3C8B0") +
                         path("M40 56q24-2 52 0v3q-28-1-52 0z", "#EEE7D8") +
                         stroke("M46 61h10M62 60h12M24 50q4-3 8 0", "#A89C84", 1.2) + "</g>"),
        "item016a": icon("a thin, sharp metal scraper.",
                         '<g transform="translate(60 60) rotate(-35)">' +
                         rect(-52, -7, 40, 14, "#5A4232", ' rx="5"') + rect(-52, -7, 40, 4, "#6E5440", ' rx="3"') +
                         rect(-12, -4, 10, 8, STEEL_DARK) +
                         path("M-2 -5L40 -16Q50 -16 50 -8V8Q50 16 40 16L-2 5z", "#9A978F") +
                         path("M-2 -5L40 -16Q50 -16 50 -8V-4L-2 0z", "#B8B5AE") +
                         stroke("M50 -8V8", CLOUD, 1.6) + "</g>"),
        "item017a": icon("an infrared remote control.",
                         '<g transform="translate(60 60) rotate(-18)">' +
                         rect(-20, -48, 40, 96, "#1F1D1B", ' rx="10"') + rect(-20, -48, 40, 8, "#2E2B28", ' rx="6"') +
                         rect(-8, -46, 16, 5, "#3E151B", ' rx="2"') +
                         circ(0, -26, 8, "#3A3835") + circ(0, -26, 3.4, "#2A2827") +
                         "".join(rect(-13 + c * 10, -8 + r * 12, 7, 7, STEEL, ' rx="1.5"')
                                 for r in range(4) for c in range(3)) + "</g>"),
        "item018a": icon("the round bronze mirror.",
                         stroke("M60 18q-8-10-4-14M60 18q8-10 4-14", VERMILION, 2) +
                         circ(60, 64, 42, GOLD_DARK) + circ(60, 64, 36, "#8C9396") +
                         path("M32 50L50 30L88 74L72 92z", "#B8BEC0", ' fill-opacity=".5"') +
                         circ(60, 64, 36, "none", f' stroke="{BRONZE}" stroke-width="2"') +
                         circ(60, 22, 5, GOLD_DARK)),
        "item019a": icon("the square mirror taken off the wall.", square_mirror(60, 60, 1.35)),
        "item020a": icon("a very heavy battery.",
                         rect(22, 42, 76, 58, "#2A2827", ' rx="3"') + path("M22 42l8-10h60l8 10z", "#3A3835") +
                         rect(22, 58, 76, 16, PAPER, ' fill-opacity=".8"') + rect(22, 58, 76, 2, PAPER_EDGE) +
                         stroke("M30 66h26M62 66h8", "#4F6C82", 3) +
                         rect(34, 24, 12, 10, "#6E6B66", ' rx="2"') + rect(74, 24, 12, 10, "#6E6B66", ' rx="2"') +
                         rect(34, 22, 12, 4, VERMILION, ' rx="2"') + rect(74, 22, 12, 4, INK, ' rx="2"') +
                         stroke("M36 86h6M39 83v6M78 86h6", "#6E6B66", 2)),
        "item024a": icon("a 1,000-yen note.",
                         '<g transform="translate(60 60) rotate(-8)">' +
                         rect(-52, -26, 104, 52, "#D4D2C2", ' rx="2"') +
                         rect(-48, -22, 96, 44, "none", ' stroke="#4F6C82" stroke-opacity=".55" stroke-width="1.5"') +
                         ell(-24, 0, 14, 17, "#C2C3B4") + ell(-24, 0, 14, 17, "none",
                         ' stroke="#4F6C82" stroke-opacity=".45" stroke-width="1.2"') +
                         digits_1000(2, -16, .7, "#4F6C82") +
                         stroke("M2 8h40M2 14h28", "#4F6C82", 1.6, ' stroke-opacity=".45"') +
                         circ(30, 12, 6, VERMILION, ' fill-opacity=".5"') + "</g>"),
        "item036a": icon("the wooden stepladder.", ladder),
        "item037a": icon("the back door's steel key, found inside the Buddha's brow.",
                         '<g transform="translate(60 60) rotate(-30)">' +
                         path("M-50 -14q0-6 6-6h16q6 0 6 6v28q0 6-6 6h-16q-6 0-6-6z", "#2A2827") +
                         circ(-42, 0, 4, "#14110F") +
                         rect(-22, -6, 8, 12, STEEL, ' rx="1"') +
                         path("M-14 -6H44l6 6-6 4H40l-3 4-3-4-3 4-3-4-3 4-3-4-3 4-3-4H-14z", "#A9ADB0") +
                         stroke("M-12 -1H40", "#6E6B66", 1.4) + "</g>"),
    }


# ---------------------------------------------------------------- found in the courtyard and below

SILVER = "#B4B8B8"
SILVER_DARK = "#8A8E90"
SILVER_LIGHT = "#D2D5D3"


def g(tr, inner):
    return f'<g transform="{tr}">{inner}</g>'


def icon_lantern():
    return glow(60, 60, 52, 26) + use("chochin", 60, 8, .78)


def icon_dimple_key():
    dimples = "".join(circ(x, -2.5 if k % 2 else 2.5, 2.6, STEEL_DARK) for k, x in enumerate((-4, 8, 20, 32)))
    return g("translate(60 60) rotate(-35)",
             rect(-50, -16, 34, 32, STEEL_LIGHT, ' rx="9"') + circ(-38, 0, 6, "none", f' stroke="{STEEL_DARK}" '
                                                                   'stroke-width="3"') +
             rect(-50, 12, 34, 4, STEEL_DARK, ' rx="2"') + rect(-18, -8, 6, 16, STEEL) +
             path("M-12-7H42L50 0L42 7H-12z", "#6A6762") + path("M-12 3H46L42 7H-12z", STEEL) + dimples)


def icon_beads():
    out = []
    n = 26
    for k in range(n):
        a = 2 * math.pi * k / n + .35
        x, y = 60 + 40 * math.cos(a), 50 + 32 * math.sin(a)
        if abs(a - math.pi / 2 - .35) < .4 or abs(a - math.pi / 2 - .35 - 2 * math.pi) < .4:
            continue
        out.append(circ(x, y, 5, WOOD) + circ(x - 1.5, y - 1.5, 1.6, "#5A4434"))
    out.append(stroke("M58 86v14M62 86v16M60 86v18", VERMILION, 2) + rect(55, 84, 10, 6, VERMILION, ' rx="2"'))
    out.append(circ(44, 80, 10, INK) + circ(40, 76, 3, "#3A3835"))
    out.append(circ(76, 80, 10, PAPER) + path("M66 80a10 10 0 0 0 20 0a10 7 0 0 1-20 0z", PAPER_SHADE) +
               circ(72, 76, 3, "#F3ECDD"))
    return "".join(out)


def icon_memorial_tag():
    strokes = ("M-8-20v10M-8-4v8M-8 10v6M2-24v6M2-12v14M2 8v10M12-22v8M12-8v10")
    return g("translate(60 62) rotate(-8)",
             path("M-22-40L0-50L22-40V48H-22z", PAPER) + path("M-22-40L0-50L22-40V48H-22z", "url(#fibre)") +
             path("M12-44L22-40V48H12z", PAPER_SHADE, ' fill-opacity=".7"') +
             circ(0, -38, 3, "#9A9284") + stroke("M0-38q-6-10-2-18", VERMILION, 2) +
             stroke(strokes, INK, 2.4, ' stroke-linecap="round" stroke-opacity=".85"') +
             circ(12, 22, 2.5, VERMILION))


def icon_sickle():
    blade = "M-4-30C18-50 50-40 52-14C40-32 18-34 2-20z"
    return g("translate(52 64) rotate(10) scale(.9)",
             path(blade, STEEL_LIGHT) + path("M-4-30C18-50 50-40 52-14C44-36 20-42 -2-26z", "#8A8680") +
             rect(-8, -30, 10, 12, STEEL_DARK, ' rx="2"') +
             path("M-8-22L-30 44h10L2-20z", PINE) + path("M-8-22L-30 44h3L-5-21z", PINE_DARK) +
             stroke("M-20 10l8 3M-24 24l8 3", PINE_DARK, 2))


def cup(fill_top):
    return (shadow(60, 98, 30, 4, .35) +
            path("M32 38H88L82 92Q60 100 38 92z", PINE) + path("M70 38H88L82 92Q76 95 66 96z", PINE_DARK) +
            grain(wave_v(46, 42, 92, 50, 2) + wave_v(58, 42, 94, 52, 2)) +
            stroke("M34 52Q60 58 86 52M36 78Q60 84 84 78", PINE_DARK, 2) +
            ell(60, 38, 28, 8, PINE_LIGHT) + ell(60, 38, 24, 6, fill_top))


def icon_cup():
    return cup("#3E2E22")


def icon_sap_cup():
    return (cup(RED) + ell(56, 37, 12, 2.5, RED_LIGHT) +
            path("M80 40q3 10 1 20q-2 4-4 0q-1-10 0-19z", RED))


def icon_flower(color, shade):
    return (stroke("M60 64Q58 88 66 108", FOREST, 3.5) +
            path("M62 84q-18-8-26 0q14 8 26 0zM63 94q16-10 26-4q-12 10-26 4z", "#3A4A36") +
            chrysanthemum(60, 44, 30, color, shade))


def icon_memo():
    pics = [
        stroke("M-36-8v-18h12v18M-40-6h20", INK, 2),                                   # grave
        circ(2, -22, 5, INK) + path("M-8-6q2-12 10-12q8 0 10 12z", INK),               # Buddha
        stroke("M22-24h20M26-24v18M38-24v18M20-28h24", INK, 2),                        # gate
        circ(-30, 8, 4, INK) + path("M-35 24q1-12 5-12q4 0 5 12z", INK),               # jizo
        ell(2, 16, 7, 9, INK) + rect(-2, 5, 8, 3, INK),                                # urn
        path("M26 26q0-16 6-18q6 2 6 18z", INK) + rect(31, 4, 2, 4, INK),              # bell
    ]
    return g("translate(60 60) rotate(-6)",
             rect(-48, -40, 96, 80, PAPER) + rect(-48, -40, 96, 80, "url(#fibre)") +
             rect(-48, 34, 96, 6, PAPER_SHADE) + stroke("M-16-40v74M16-40v74M-48 0h96", PAPER_EDGE, 1) +
             "".join(pics) + rect(-6, -44, 12, 8, "#9A9284", ' fill-opacity=".8"'))


def icon_buns():
    out = [path("M10 86L22 72H98L110 86z", PAPER_SHADE), path("M10 86H110v4H10z", PAPER_EDGE)]
    for x, y in ((36, 70), (84, 70), (60, 56)):
        out.append(ell(x, y, 24, 15, "#DDD3BC") + ell(x, y + 5, 24, 10, PAPER_SHADE) + ell(x - 4, y - 5, 15, 6, PAPER) +
                   circ(x, y - 7, 2.6, VERMILION))
    return "".join(out)


def icon_rat_poison():
    rat = "M-14 4Q-15-5-4-7Q6-8 11-2L18 3Q12 6 6 6z"
    return g("translate(60 62) rotate(-6)",
             path("M-30-40H30V46H-30z", PAPER_SHADE) + path("M14-40H30V46H14z", PAPER_EDGE, ' fill-opacity=".6"') +
             path("M-30-40L-24-48H24L30-40z", PAPER) + rect(-30, -24, 60, 14, VERMILION) +
             rect(-30, 20, 60, 6, VERMILION) +
             g("translate(0 4) scale(1.3)", path(rat, INK) + stroke("M-12 3q-8 5-16 1", INK, 1.5)) +
             stroke("M-18-8L18 16M18-8L-18 16", VERMILION, 3, ' stroke-linecap="round"'))


def icon_locker_key():
    return g("translate(70 46) rotate(-30)",
             circ(-30, 0, 16, STEEL_LIGHT) + circ(-30, 0, 6, "none", f' stroke="{STEEL_DARK}" stroke-width="3"') +
             rect(-16, -5, 50, 10, STEEL_LIGHT) + rect(-16, 2, 50, 3, STEEL) +
             path("M22 5h6v8h-6zM10 5h6v6h-6z", STEEL_LIGHT) +
             circ(-46, 0, 7, "none", f' stroke="{GOLD_DARK}" stroke-width="3"') +
             g("rotate(30 -52 0)", rect(-66, 6, 26, 34, "#C8B48A", ' rx="3"') + stroke("M-56 18h6v14", INK, 2.4)))


def icon_bolt_cutter():
    return g("translate(60 60) rotate(40)",
             path("M-6-50l-4 20h8zM6-50l4 20h-8z", STEEL_LIGHT) + rect(-10, -32, 20, 16, STEEL, ' rx="4"') +
             circ(0, -24, 3, STEEL_DARK) + path("M-6-18L-16 50h7L-1-18zM6-18L16 50h-7L1-18z", STEEL_LIGHT) +
             path("M-12 22L-17 54h9L-5 22zM12 22L17 54h-9L5 22z", VERMILION))


def icon_coin():
    one = "M-19-10l5-3v26"
    zero = "M-2-13a6 13 0 1 0 .1 0zM14-13a6 13 0 1 0 .1 0z"
    petals = "".join(ell(60 + 34 * math.cos(a * 1.2566 - 1.57), 60 + 34 * math.sin(a * 1.2566 - 1.57), 4, 2.5,
                         SILVER_DARK, f' fill-opacity=".5" transform="rotate({f(a * 72)} '
                         f'{f(60 + 34 * math.cos(a * 1.2566 - 1.57))} {f(60 + 34 * math.sin(a * 1.2566 - 1.57))})"')
                     for a in range(5))
    return (circ(62, 62, 46, SILVER_DARK) + circ(60, 60, 46, SILVER) +
            circ(60, 60, 40, "none", f' stroke="{SILVER_LIGHT}" stroke-width="2"') + petals +
            g("translate(60 60)", stroke(one + zero, SILVER_DARK, 4, ' stroke-linecap="round"')))


def icon_ema():
    animals = [
        ell(-26, -6, 8, 4, INK) + path("M-18-6l6-5v10z", INK),                                   # fish
        ell(0, -4, 8, 4, INK) + stroke("M6-6l3-10M9-16l-3-3M9-16l4-2M-5 0v6M5 0v6", INK, 1.6),  # deer
        ell(26, -4, 9, 4, INK) + path("M32-6l5-9 3 2-4 9z", INK) + stroke("M20 0v6M31 0v6", INK, 1.6),  # horse
        circ(-26, 22, 5, INK) + circ(-21, 16, 3, INK) + stroke("M-31 22q-6-4-4-10", INK, 1.6),  # monkey
        stroke("M-8 22q4-6 8 0t8 0", INK, 2.4, ' stroke-linecap="round"'),                       # snake
        stroke("M18 20l8 4 8-4", INK, 2.4, ' stroke-linejoin="round" stroke-linecap="round"'),   # bird
    ]
    return g("translate(60 60)",
             path("M-46-24L0-46L46-24V44H-46z", PINE) + path("M-46-24L0-46L46-24v6L0-40l-46 22z", PINE_DARK) +
             grain(wave_h(-46, 46, 10, 46, 1.5) + wave_h(-46, 46, 34, 46, 1.5)) +
             stroke("M0-34q-6-16 4-20", VERMILION, 2) + circ(0, -34, 2.5, DARKER) + "".join(animals))


def icon_silver_key():
    return g("translate(60 60) rotate(-40)",
             circ(-34, 0, 16, SILVER) + circ(-34, 0, 8, "none", f' stroke="{SILVER_DARK}" stroke-width="3"') +
             circ(-50, 0, 6, SILVER) + circ(-34, -15, 6, SILVER) + circ(-34, 15, 6, SILVER) +
             rect(-20, -4, 58, 8, SILVER) + rect(-20, 1, 58, 3, SILVER_DARK) + rect(-16, -6, 6, 12, SILVER_LIGHT) +
             path("M26 4h12v14h-4v-6h-4v6h-4z", SILVER))


def icon_ampoule():
    return g("translate(60 62) rotate(35)",
             path("M-12-14Q-14 40 0 46Q14 40 12-14Q8-22 4-24V-40Q4-46 0-46Q-4-46-4-40V-24Q-8-22-12-14z", "#B7C2C6",
                  ' fill-opacity=".55"') +
             path("M-11 6Q-12 40 0 45Q12 40 11 6z", LANTERN, ' fill-opacity=".55"') +
             rect(-12, -8, 24, 12, PAPER, ' fill-opacity=".9"') + rect(-12, -3, 24, 2, VERMILION) +
             stroke("M-6-16Q-8 10-4 34", CLOUD, 2.4, ' stroke-opacity=".8" stroke-linecap="round"') +
             rect(-5, -32, 10, 3, VERMILION))


def icon_bead(black):
    if black:
        return (circ(60, 62, 38, INK) + path("M28 50a38 38 0 0 1 50-26a34 34 0 0 0-46 30z", "#3A3835") +
                circ(46, 44, 7, "#4E4B47") + ell(60, 24, 8, 3, "#0B0908"))
    return (circ(60, 62, 38, PAPER) + path("M98 62a38 38 0 0 1-72 16a34 34 0 0 0 66-22z", PAPER_SHADE) +
            circ(46, 44, 7, "#F6F1E6") + ell(60, 24, 8, 3, PAPER_EDGE))


def courtyard_icons():
    return {
        "item021a": icon("the battery lantern, a paper lantern lit from inside.", icon_lantern(), ["glow"]),
        "item022a": icon("the dimple key, dimples along its flat blade.", icon_dimple_key()),
        "item023a": icon("the prayer beads with one large black and one large white bead.", icon_beads()),
        "item025a": icon("the memorial tag: a paper tag written in ink, a red cord.", icon_memorial_tag()),
        "item026a": icon("the sickle.", icon_sickle()),
        "item027a": icon("the wooden cup.", icon_cup()),
        "item028a": icon("the wooden cup full of blood-red sap.", icon_sap_cup()),
        "item029a": icon("the yellow chrysanthemum.", icon_flower(YELLOW, GOLD_DARK)),
        "item030a": icon("the white chrysanthemum.", icon_flower(PAPER, PAPER_SHADE)),
        "item031a": icon("the sketch memo: six little sketches of places on a sheet.", icon_memo()),
        "item032a": icon("the offered buns on a square of paper.", icon_buns()),
        "item033a": icon("the rat poison, a paper box with a crossed-out rat.", icon_rat_poison()),
        "item034a": icon("the locker key with its number tag.", icon_locker_key()),
        "item035a": icon("the bolt cutter.", icon_bolt_cutter()),
        "item038a": icon("the 100-yen coin.", icon_coin()),
        "item039a": icon("the votive tablet with six animal silhouettes.", icon_ema()),
        "item040a": icon("the small silver key.", icon_silver_key()),
        "item041a": icon("the smelling salts, a glass ampoule.", icon_ampoule()),
        "item042a": icon("the large black bead.", icon_bead(True)),
        "item043a": icon("the large white bead.", icon_bead(False)),
    }


# ---------------------------------------------------------------- the items table

ITEMS_TABLE = os.path.join(CONTENT, "tables", "items.tsv")


def table_items(path=ITEMS_TABLE):
    """(keyId, keyIconFileName) of every row of the items table, in table order."""
    with open(path, encoding="utf-8", newline="") as f:
        return [tuple(line.split("\t")[:2]) for line in f.read().split("\n") if line]


_DRAWN = None


def drawn_icons():
    """Every icon drawing of this file, by icon name."""
    global _DRAWN
    if _DRAWN is None:
        _DRAWN = {}
        for group in (side_chamber_icons, hall_icons, courtyard_icons):
            _DRAWN.update(group())
    return _DRAWN


def icon_svg(item, icon_name):
    """The icon `icon_name` of the item `item`, or a stop that says where to draw it."""
    drawn = drawn_icons()
    if icon_name not in drawn:
        raise SystemExit(f"{item}: the items table names the list icon \"{icon_name}\", which has no drawing: "
                         f"add \"{icon_name}\" to one of the icon groups in content/art/items/icons.py")
    return drawn[icon_name]


def icon_files(items=None):
    """The list icons of the items table's rows, by sprite name (kuroha_item009a)."""
    return {"kuroha_" + name: icon_svg(item, name) for item, name in (items or table_items())}
