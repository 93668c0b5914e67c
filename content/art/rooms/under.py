"""Under the graves: bg_game03_01 (the basement) and bg_game03_02 (the monitor room).

The basement is drawn as it looks with the battery lantern hung on the hook: almost all ink, one warm
pool of light, the rest only a faint outline. Before that, two darkness pictures cover it whole."""

from art_common import *


def concrete_box(wall=(60, 80, 690, 610), tone=".72"):
    """A bare concrete room: ceiling, back wall, side walls in perspective, floor."""
    x0, y0, x1, y1 = wall
    out = [rect(0, 0, W, H, INK)]
    shade = f' fill-opacity="{tone}"'
    out.append(rect(x0, y0, x1 - x0, y1 - y0, CONCRETE) + rect(x0, y0, x1 - x0, y1 - y0, INK, shade))
    out.append(path(f"M0 0H{W}L{x1} {y0}H{x0}z", "#4A4845") + path(f"M0 0H{W}L{x1} {y0}H{x0}z", INK, ' fill-opacity=".75"'))
    out.append(path(f"M0 0L{x0} {y0}V{y1}L0 {y1 + 90}z", "#55524D") +
               path(f"M0 0L{x0} {y0}V{y1}L0 {y1 + 90}z", INK, ' fill-opacity=".7"'))
    out.append(path(f"M{W} 0L{x1} {y0}V{y1}L{W} {y1 + 90}z", "#55524D") +
               path(f"M{W} 0L{x1} {y0}V{y1}L{W} {y1 + 90}z", INK, ' fill-opacity=".7"'))
    out.append(path(f"M0 {y1 + 90}L{x0} {y1}H{x1}L{W} {y1 + 90}V{H}H0z", "#3E3C39") +
               path(f"M0 {y1 + 90}L{x0} {y1}H{x1}L{W} {y1 + 90}V{H}H0z", INK, ' fill-opacity=".6"'))
    joints = "".join(f"M{x} {y0}V{y1}" for x in range(x0 + 126, x1, 126)) + f"M{x0} {(y0 + y1) // 2}H{x1}"
    out.append(stroke(joints, INK, 1.5, ' stroke-opacity=".5"'))
    return "".join(out)


# ---------------------------------------------------------------- bg_game03_01: the basement

def bg_03_01():
    out = [concrete_box(tone=".8")]
    # pipes along the ceiling, a stain on the floor
    out.append(stroke("M0 40L300 64H750M0 56L300 78", "#2A2725", 6))
    out.append(ell(420, 770, 160, 30, INK, ' fill-opacity=".35"'))
    # the open locker on the left
    out.append(rect(46, 336, 128, 318, STEEL_DARK) + rect(56, 346, 108, 300, "#121110") +
               rect(60, 420, 100, 4, STEEL_DARK) + rect(56, 346, 6, 300, STEEL))
    # the chained door, open: a corridor lit cold from the monitors beyond; the light stays in the doorway,
    # which the shut door's picture covers whole
    out.append(rect(284, 254, 182, 354, "#0B0D0F") + rect(300, 270, 150, 338, "#182028") +
               ell(375, 431, 91, 177, "url(#cold)") +
               rect(276, 246, 198, 8, STEEL_DARK) + rect(276, 254, 8, 354, STEEL_DARK) + rect(466, 254, 8, 354, STEEL_DARK))
    out.append(stroke("M300 600l30-8 22 10 26-6", STEEL_LIGHT, 3, ' stroke-opacity=".5"'))
    # the open steel cabinet on the right
    out.append(rect(576, 426, 138, 210, STEEL_DARK) + rect(586, 436, 118, 190, "#121110") +
               rect(590, 500, 110, 4, STEEL_DARK) + rect(590, 560, 110, 4, STEEL_DARK) +
               rect(698, 436, 6, 190, STEEL))
    # under the rats: a heap under a tarp
    out.append(path("M190 760Q220 680 300 676Q380 660 470 690Q540 700 556 760z", "#1E1D1B") +
               stroke("M240 712Q330 690 420 700", INK, 2, ' stroke-opacity=".6"'))
    # the battery lantern hung on the hook (the hook itself is a separate picture)
    # its cord's ring sits in the bottom of the hook's curve (375,66; the hook is drawn over it), the cord
    # catching the lantern's light down to the lantern's cap, so the lantern hangs from the hook itself
    out.append(use("chochin", 375, 70, .9) + glow(375, 130, 400, 100))
    out.append(circ(375, 65, 4.5, "none", ' stroke="#8C6F3A" stroke-width="2"') +
               stroke("M375 69.5V86", "#8C6F3A", 2.2) + stroke("M374.2 71V85", "#B08D4A", .8, ' stroke-opacity=".8"'))
    body = "".join(out) + fades(top=40, bottom=160, left=190, right=190)
    return svg_file(W, H, "Basement, as lit by the battery lantern on the hook: bare concrete, pipes, the locker and "
                    "cabinet open and empty, the chained door open onto a corridor in cold screen light, a heap "
                    "under a tarp where the rats swarm. Hook, rats, closed doors and the darkness are separate "
                    "pictures.", [], body)


# ---------------------------------------------------------------- bg_game03_02: the monitor room

def feed(x, y, w, h, kind):
    """One monitor: a dim feed of a place in the temple, in screen blues."""
    fg, out = "#4F6C82", [rect(x, y, w, h, "#1A232B")]
    cx, by = x + w / 2, y + h - 8
    if kind == "buddha":
        out.append(circ(cx, by - 38, 9, fg) + path(f"M{cx - 24} {by}q4-26 24-30q20 4 24 30z", fg))
    elif kind == "bell":
        out.append(path(f"M{cx - 16} {by}q0-40 16-44q16 4 16 44z", fg))
    elif kind == "jizo":
        for i in range(4):
            xx = x + 16 + i * (w - 32) / 3
            out.append(circ(xx, by - 24, 5, fg) + rect(xx - 6, by - 19, 12, 19, fg))
    elif kind == "graves":
        for i in range(5):
            out.append(rect(x + 10 + i * (w - 20) / 5, by - 26 + (i % 2) * 6, 12, 26 - (i % 2) * 6, fg))
    elif kind == "gate":
        out.append(path(f"M{x + 10} {by - 34}H{x + w - 10}l-8-8H{x + 18}z", fg) +
                   rect(x + 20, by - 34, 6, 34, fg) + rect(x + w - 26, by - 34, 6, 34, fg))
    elif kind == "well":
        out.append(ell(cx, by - 8, 24, 8, fg) + rect(cx - 24, by - 24, 4, 18, fg) + rect(cx + 20, by - 24, 4, 18, fg) +
                   rect(cx - 24, by - 26, 48, 4, fg))
    elif kind == "urns":
        for i in range(5):
            out.append(ell(x + 16 + i * (w - 32) / 4, by - 10, 6, 9, fg))
        out.append(rect(x + 6, by, w - 12, 2, fg))
    elif kind == "room":
        out.append(rect(cx - 26, by - 20, 52, 8, fg) + rect(cx - 20, by - 12, 40, 12, fg) +
                   rect(x + 12, by - 40, 4, 40, fg) + rect(x + w - 16, by - 40, 4, 40, fg))
    elif kind == "static":
        out.append(stroke("".join(f"M{x + 4} {y + 6 + i * 7}h{w - 8}" for i in range(int(h / 7) - 1)), fg, 1.5,
                          ' stroke-opacity=".6"'))
    out.append(rect(x, y, w, h, "url(#cold)"))
    return "".join(out)


def bg_03_02():
    out = [concrete_box(wall=(40, 50, 710, 620), tone=".66")]
    # the monitor wall
    out.append(rect(140, 64, 470, 280, "#0E0F10"))
    kinds = ("buddha", "bell", "jizo", "graves", "gate", "well", "urns", "room", "static", "buddha", "static", "gate")
    for i, k in enumerate(kinds):
        x = 150 + (i % 4) * 115
        y = 74 + (i // 4) * 88
        out.append(rect(x - 3, y - 3, 111, 80, "#222222") + feed(x, y, 105, 74, k))
    out.append(circ(375, 200, 330, "url(#cold)"))
    # the desk: its drawer unit drawn open, the right half bare for the coin console
    out.append(ell(380, 566, 240, 10, INK, ' fill-opacity=".6"'))
    out.append(rect(150, 410, 460, 14, "#3A3835") + rect(150, 410, 460, 2, STEEL_LIGHT))
    out.append(rect(166, 424, 250, 136, "#2E2C2A") + rect(176, 436, 230, 40, "#0E0D0C") +
               rect(172, 476, 238, 30, "#3A3835") + rect(266, 486, 50, 6, STEEL_DARK))
    out.append(rect(590, 424, 12, 136, "#2E2C2A"))
    # the filing drawer at the left, pulled open and empty
    out.append(ell(92, 604, 74, 7, INK, ' fill-opacity=".6"'))
    out.append(rect(34, 424, 116, 178, STEEL_DARK) + rect(44, 432, 96, 50, "#0E0D0C") +
               rect(40, 482, 104, 36, STEEL) + rect(76, 494, 32, 6, STEEL_DARK) +
               rect(44, 530, 96, 60, STEEL) + rect(76, 554, 32, 6, STEEL_DARK))
    # the wall above: a plain plate where the camera map hangs
    out.append(rect(36, 160, 96, 132, "#1C1B1A"))
    # the medicine cabinet, open, bottles on its shelves
    out.append(rect(624, 168, 104, 144, "#2E2C2A") + rect(632, 176, 88, 128, "#0E0D0C") +
               rect(632, 236, 88, 3, STEEL_DARK))
    for i in range(4):
        out.append(rect(640 + i * 20, 212, 10, 22, "#5A6A72") + rect(640 + i * 20, 272, 10, 28, "#6E6B66"))
    # the back door, open onto darkness
    out.append(rect(616, 362, 122, 262, "#060606") + rect(608, 354, 138, 8, STEEL_DARK) +
               rect(608, 362, 8, 262, STEEL_DARK) + rect(738, 362, 8, 262, STEEL_DARK))
    body = "".join(out) + fades(top=40, bottom=130, left=110, right=110)
    return svg_file(W, H, "Monitor room: a wall of twelve screens showing the temple (Buddha, bell, jizo, graves, gate, "
                    "well, urns, her own chamber, static), the desk with its drawer open and its right half bare for "
                    "the coin console, the filing drawer and the medicine cabinet open, the back door open onto "
                    "darkness, the plain plate where the camera map hangs. Cold screen light only.", [], body)
