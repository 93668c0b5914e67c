"""The spot pictures of the basement (bg_game03_01), under the central grave: the darkness with its
glowing letters, the lantern's hook, the rats, the locker, the chained door and the steel cabinet."""

import math

from art_common import *  # noqa: F401,F403
from objects_courtyard_common import *  # noqa: F401,F403

RAT = "#2E2A27"
RAT_LIGHT = "#45403B"


# ---------------------------------------------------------------- bg_game03_01: the basement

def hook():
    """object121: the iron hook under the ceiling, the lantern's cord hangs from the bottom of its curve at
    375,70; its edge catches a little light so it shows in the dark."""
    return (rect(363, 18, 24, 6, "#2A2725") + rect(367, 24, 4, 38, "#2A2725") +
            stroke("M369 60v2a6 6 0 0 0 12 0v-6", "#2A2725", 4, ' stroke-linecap="round"') +
            stroke("M364 19h22M370.5 26v34M370.5 62a4.5 4.5 0 0 0 9 0", "#6A6762", 1.2, ' stroke-opacity=".85"'))


LETTERS = {"D": "M0 0h5a7 9 0 0 1 0 18H0z", "A": "M0 18L6 0l6 18M2.5 11h7",
           "R": "M0 18V0h7a4.5 4.5 0 0 1 0 9H0m7 0l5 9", "K": "M0 0v18M12 0L1 11M4 8l8 10"}


def darkness(letters):
    """object142 / object120: the dark over one half of the basement, letters glowing on the walls."""
    out = []
    for ch, x, y in letters:
        out.append(circ(x + 18, y + 27, 56, "url(#cold)"))
        out.append(f'<path transform="translate({x} {y}) scale(3)" d="{LETTERS[ch]}" fill="none" stroke="{COLD}" '
                   f'stroke-width="1.5" stroke-linecap="round" stroke-linejoin="round" stroke-opacity=".8"/>')
    return "".join(out)


def rats(cx, cy, seed, n=17):
    """object123 / object124: a swarm of rats heaped together: humped backs catching a little light, ears,
    pointed snouts, long tails, a few eye glints."""
    rand = rng(seed)
    placed = sorted(((cx + (rand() - .5) * 160, cy + (rand() - .5) * 64, 1 if rand() < .5 else -1,
                      (rand() - .5) * 36, .85 + rand() * .3) for _ in range(n)), key=lambda r: r[1])
    out = []
    for x, y, d, a, k in placed:
        out.append(f'<g transform="translate({f(x)} {f(y)}) rotate({f(a)}) scale({f(d * k)} {f(k)})">' +
                   stroke("M-15 6q-10 8-24 2", RAT, 2, ' stroke-linecap="round"') +
                   path("M-17 7Q-19-5-5-8Q7-10 14-3L23 3Q15 7 8 8z", RAT) +
                   stroke("M-14-1Q-5-7 7-6", RAT_LIGHT, 2, ' stroke-linecap="round"') +
                   circ(9, -5, 3, RAT_LIGHT) + circ(23, 3, 1.2, "#1A1715") + "</g>")
        if rand() < .3:
            out.append(circ(x + d * 16 * k, y - 2 * k, 1, COLD, ' fill-opacity=".55"'))
    return "".join(out)


def locker():
    """object126: the steel locker, shut: vents at the top, handle, keyhole."""
    return (rect(46, 336, 128, 318, STEEL_DARK) + rect(52, 342, 116, 306, STEEL) + rect(52, 342, 116, 2, STEEL_LIGHT) +
            stroke("".join(f"M70 {y}h80" for y in range(360, 400, 8)), STEEL_DARK, 3) +
            rect(146, 470, 8, 40, STEEL_DARK, ' rx="2"') + circ(150, 524, 3, INK) +
            rect(70, 420, 40, 18, STEEL_LIGHT) + rect(72, 422, 36, 14, "#6E6B66"))


def chain_links(p0, p1, n):
    out = []
    for i in range(n + 1):
        t = i / n
        x, y = p0[0] + (p1[0] - p0[0]) * t, p0[1] + (p1[1] - p0[1]) * t
        ang = math.degrees(math.atan2(p1[1] - p0[1], p1[0] - p0[0]))
        tr = f' transform="rotate({f(ang)} {f(x)} {f(y)})"'
        if i % 2 == 0:
            out.append(ell(x, y, 10, 5.5, "none", f' stroke="{STEEL_LIGHT}" stroke-width="3.5"{tr}'))
        else:
            out.append(rect(x - 10, y - 2.5, 20, 5, STEEL_LIGHT, f' rx="2.5"{tr}'))
    return "".join(out)


def chained_door():
    """object125: the steel door shut in its frame, bound crosswise in chains with a padlock."""
    out = [rect(284, 254, 182, 354, STEEL), rect(284, 254, 182, 2, STEEL_LIGHT),
           rect(300, 272, 150, 140, "#55524D"), rect(300, 440, 150, 150, "#55524D"),
           rect(300, 272, 150, 2, STEEL_DARK), rect(300, 440, 150, 2, STEEL_DARK),
           rect(440, 418, 14, 20, STEEL_DARK, ' rx="2"')]
    out.append(rect(236, 300, 12, 20, STEEL_DARK) + rect(462, 300, 12, 20, STEEL_DARK) +
               rect(236, 540, 12, 20, STEEL_DARK) + rect(462, 540, 12, 20, STEEL_DARK))
    out.append(chain_links((242, 310), (468, 550), 15) + chain_links((468, 310), (242, 550), 15))
    out.append(path("M363 418a12 12 0 0 1 24 0v6h-5v-6a7 7 0 0 0-14 0v6h-5z", STEEL_LIGHT) +
               rect(358, 424, 34, 30, "#6A5A3A", ' rx="3"') + rect(358, 424, 34, 3, GOLD_DARK) +
               circ(375, 436, 3, INK) + rect(374, 437, 2, 8, INK))
    return "".join(out)


def steel_cabinet():
    """object127: the steel cabinet shut, two doors and a lock of four letter dials."""
    return (rect(576, 426, 138, 210, STEEL_DARK) + rect(582, 432, 126, 198, STEEL) +
            rect(582, 432, 126, 2, STEEL_LIGHT) +
            rect(644, 432, 2, 198, STEEL_DARK) + rect(612, 500, 66, 24, "#2A2725", ' rx="2"') +
            dial_row(616, 505, 4, 15, "letter", 12, 14) + rect(634, 540, 6, 22, STEEL_DARK, ' rx="2"') +
            rect(650, 540, 6, 22, STEEL_DARK, ' rx="2"'))


def basement():
    r = "bg_game03_01"
    return {
        "object121": object_svg(r, "object121", hook(), "Iron hook under the ceiling", lamp=False),
        "object142": object_svg(r, "object142", rect(0, 0, 375, H, INK), "Darkness over the left half of the "
                                "basement, glowing letters D A",
                                own=darkness((("D", 88, 330), ("A", 250, 360))), lit=False),
        "object120": object_svg(r, "object120", rect(375, 0, 375, H, INK), "Darkness over the right half of the "
                                "basement, glowing letters R K",
                                own=darkness((("R", 452, 360), ("K", 614, 330))), lit=False),
        "object123": object_svg(r, "object123", rats(270, 700, 123), "Rats swarming, the left heap"),
        "object124": object_svg(r, "object124", rats(470, 708, 124), "Rats swarming, the right heap"),
        "object126": object_svg(r, "object126", locker(), "Steel locker, shut"),
        "object125": object_svg(r, "object125", chained_door(), "The steel door, shut, bound in chains with a "
                                "padlock"),
        "object127": object_svg(r, "object127", steel_cabinet(), "Steel cabinet, shut, four letter dials"),
    }
