"""bg_game01_01, the side chamber where she wakes, and every object and item picture of its spots.

Objects are drawn in room coordinates; each sprite file crops its rectangle out of the room with its
viewBox and carries the room's light (lantern glow, edge fades) masked to its own shape, so a picture
that stands in for a piece of the background (the closed drawer) joins it without a seam."""

from art_common import *

ROOM = "bg_game01_01"
LEFT_CX, RIGHT_CX = 118, 632     # the two candlestands
DISH_Y = 412                     # centre of the drip dishes
CANDLE_TOP = 285
CANDLE_BOX = (-20, CANDLE_TOP - 10, 40, 118)   # x relative to a stand's centre
SOCKET_BOX = (-17, 382, 34, 26)
FLAME_BOX = (-60, CANDLE_TOP - 2 - 112, 120, 156)   # the flame's base sits on the wick


def overlay():
    """The light of the room, laid over everything (and over each object picture)."""
    return (glow(375, 110, 330, 90) + fades(top=120, bottom=180, left=160, right=160))


# ---------------------------------------------------------------- background pieces

def ceiling_and_walls():
    out = [rect(0, 0, W, H, INK)]
    out.append(planks(0, 58, W, 502, 8))
    out.append(knot(228, 420, 3, 7) + knot(604, 330, 3, 6))
    out.append(rect(0, 0, W, 40, DARKER))
    out.append(grain(wave_h(0, W, 14, 200, 3) + wave_h(0, W, 28, 160, 2)))
    out.append(band_h(0, 40, W, 22, lines=1) + rect(0, 40, W, 2, INK) + rect(0, 60, W, 2, DARKER))
    # lintel (nageshi) across the wall
    out.append(band_h(0, 228, W, 24, lines=2, seed=1) + rect(0, 250, W, 3, INK))
    # skirting where the wall meets the floor
    out.append(rect(0, 548, W, 14, DARKER) + rect(0, 560, W, 2, INK))
    return "".join(out)


def window():
    bars = "".join(rect(x, 90, 5, 112, DARKER) for x in range(499, 690, 22))
    return (rect(466, 76, 238, 140, WOOD) + rect(466, 76, 238, 2, DARKER) + rect(466, 214, 238, 2, DARKER) +
            rect(480, 90, 210, 112, INK) +
            '<g opacity=".35">' + rect(480, 90, 210, 112, "url(#cloudsmall)") +
            stroke("M480 150H690M586 90V202", SEAM, 1, ' stroke-opacity=".9"') + "</g>" +
            bars + rect(480, 126, 210, 5, DARKER) + rect(480, 164, 210, 5, DARKER) +
            rect(480, 90, 210, 4, INK, ' fill-opacity=".6"'))


def floor():
    return floor_boards(562, H, 375, 250, spacing=74)


def lantern():
    return use("chochin", 375, 40) + use("crest", 375, 92, .24, ' opacity=".55"')


# the sutra desk (kyozukue): top face, front edge, apron with the drawer, curled legs, back panel
DESK_TOP = "M214 440H536L555 478H195z"


def desk_body(open_drawer=True):
    out = []
    out.append(ell(375, 608, 210, 12, INK, ' fill-opacity=".55"'))
    # back panel between the legs, in shadow
    out.append(rect(256, 546, 238, 60, "#1F1814"))
    # legs with curled feet
    for lx, sgn in ((234, -1), (494, 1)):
        out.append(band_v(lx, 486, 22, 112, WOOD, lines=1, seed=lx))
        cx = lx + 11 + sgn * 6
        out.append(circ(cx, 600, 9, WOOD) + circ(cx, 600, 4, DARKER))
        out.append(rect(lx, 592, 22, 6, WOOD))
    # apron
    out.append(band_h(232, 488, 286, 60, WOOD, lines=2, seed=2))
    out.append(rect(232, 546, 286, 2, DARKER))
    # top face with upturned ends, and its front edge
    out.append(path(DESK_TOP, "#443226"))
    out.append(grain(wave_h(214, 536, 452, 160, 1.5) + wave_h(206, 546, 466, 180, 1.5)))
    out.append(rect(195, 478, 360, 10, WOOD) + rect(195, 478, 360, 2, DARKER) + rect(195, 486, 360, 2, INK))
    out.append(path("M195 478q-8-2-9-16q6 4 13 5z", WOOD) + path("M555 478q8-2 9-16q-6 4-13 5z", WOOD))
    if open_drawer:
        out.append(drawer_open())
    return "".join(out)


def drawer_open():
    """The drawer pulled out: the dark slot, the drawer's floor seen from above, its front face."""
    return (rect(305, 494, 140, 46, INK) +
            path("M312 500H438L450 540H300z", "#4A3628") +
            grain(wave_h(312, 440, 514, 120, 1) + wave_h(304, 448, 528, 140, 1)) +
            path("M312 500L300 540h-4l12-40zM438 500l12 40h4l-12-40z", DARKER) +
            rect(305, 494, 140, 6, INK, ' fill-opacity=".8"') +
            band_h(296, 540, 158, 38, WOOD, lines=1, seed=4) + rect(296, 576, 158, 2, INK) +
            drawer_pull(375, 556))


def drawer_pull(cx, cy):
    return (rect(cx - 10, cy - 3, 20, 6, GOLD_DARK) + circ(cx, cy + 6, 6, "none",
            f' stroke="{GOLD}" stroke-width="2"'))


def stand(cx):
    """A bronze candlestand: foot on the floor, shaft, drip dish, and the back of the candle socket."""
    out = [ell(cx, 662, 50, 10, INK, ' fill-opacity=".6"')]
    out.append(path(f"M{cx - 44} 660q6-22 36-30h16q30 8 36 30z", BRONZE))
    out.append(path(f"M{cx - 44} 660q6-22 36-30h4q-24 10-28 30z", "#4A3D2A"))
    out.append(rect(cx - 44, 658, 88, 4, "#2A2218"))
    out.append(rect(cx - 6, 416, 12, 216, BRONZE) + rect(cx - 6, 416, 3, 216, "#4A3D2A"))
    out.append(rect(cx - 11, 520, 22, 8, BRONZE) + rect(cx - 11, 526, 22, 2, "#2A2218"))
    out.append(ell(cx, 416, 54, 9, "#4A3D2A"))
    out.append(ell(cx, DISH_Y, 54, 11, GOLD_DARK) + ell(cx, DISH_Y + 1, 46, 8, "#6E5730"))
    out.append(ell(cx, DISH_Y, 54, 11, "none", f' stroke="{GOLD}" stroke-width="1.5" stroke-opacity=".7"'))
    # back rim and mouth of the socket cup (its front is the socket picture)
    out.append(ell(cx, 389, 14, 4, GOLD_DARK) + ell(cx, 389, 10, 2.6, INK))
    return "".join(out)


def device_base():
    """The release device bolted to the floor, as it looks with its cover gone: keypad, chain eye."""
    keys = "".join(rect(588 + c * 22, 720 + r * 14, 16, 9, STEEL_LIGHT, ' rx="1.5"')
                   for r in range(3) for c in range(3))
    return (ell(622, 772, 76, 10, INK, ' fill-opacity=".6"') +
            path("M566 700l14-12h100l-10 12z", STEEL_LIGHT) +
            rect(566, 700, 114, 70, STEEL) + rect(566, 700, 114, 2, STEEL_DARK) +
            path("M680 700l-10 12V770h10z", STEEL_DARK) +
            rect(580, 712, 80, 50, STEEL_DARK, ' rx="2"') + keys +
            circ(566, 742, 7, "none", f' stroke="{STEEL_LIGHT}" stroke-width="3"'))


def background():
    body = [ceiling_and_walls(), window(), floor(), lantern(), desk_body(True),
            stand(LEFT_CX), stand(RIGHT_CX), device_base(), overlay()]
    return svg_file(W, H, "Side chamber where she wakes: plank walls, lattice window on the painted sky, a paper "
                    "lantern over the sutra desk (drawer drawn open; the closed drawer, cover and desk top are "
                    "separate pictures), two bronze candlestands with empty drip dishes, the release device's "
                    "keypad bolted to the floor.",
                    [], "".join(body))


# ---------------------------------------------------------------- objects

def desk_cover():
    """object009: the red desk cover (kyozukue-kake) draped over top and front."""
    out = []
    out.append(path("M208 432H542L562 476Q566 540 570 604Q560 612 548 606Q470 614 375 610Q280 614 202 606"
                    "Q190 612 180 604Q184 540 188 476z", RED))
    out.append(path("M208 432H542L562 476H188z", RED_LIGHT))
    out.append(rect(188, 474, 374, 4, RED_SHADOW))
    folds = []
    for x in (214, 262, 318, 432, 488, 536):
        folds.append(f"M{x} 480Q{x + (6 if x > 375 else -6)} 540 {x + (10 if x > 375 else -10)} 604")
    out.append(stroke("".join(folds), RED_SHADOW, 2))
    lights = "".join(f"M{x} 482Q{x + (5 if x > 375 else -5)} 540 {x + (8 if x > 375 else -8)} 602"
                     for x in (238, 290, 460, 512))
    out.append(stroke(lights, RED_LIGHT, 3, ' stroke-opacity=".8"'))
    # gold hem and border
    out.append(stroke("M184 588Q280 598 375 594Q470 598 566 588", GOLD, 3))
    out.append(stroke("M186 596Q280 606 375 602Q470 606 568 596", GOLD_DARK, 2))
    out.append(stroke("M216 438H534L550 470H200z", GOLD, 1.5, ' stroke-opacity=".7"'))
    out.append(use("crest", 375, 536, .42, ' opacity=".9"'))
    return "".join(out)


def desk_top():
    """object002: the desk's top face, written on in red: the grid 4 7 3 / 2 8 1 / 6 9 5."""
    digits = {1: "M5 0v16", 2: "M0 1h10v7H0v8h10", 3: "M0 1h10v15H0M1 8h9", 4: "M0 0v8h10M9 0v16",
              5: "M10 1H0v7h10v8H0", 6: "M10 1H0v15h10V8H0", 7: "M0 1h10L4 16", 8: "M0 1h10v15H0zM0 8h10",
              9: "M10 8H0V1h10v15H1"}
    grid = ((4, 7, 3), (2, 8, 1), (6, 9, 5))
    marks = []
    for r, row in enumerate(grid):
        for c, dgt in enumerate(row):
            marks.append(f'<path transform="translate({314 + c * 48 + r * -3} {r * 12}) scale(1 .55)" '
                         f'd="{digits[dgt]}"/>')
    out = [path(DESK_TOP, "#443226"),
           grain(wave_h(214, 536, 452, 160, 1.5) + wave_h(206, 546, 466, 180, 1.5)),
           rect(195, 478, 360, 10, WOOD) + rect(195, 478, 360, 2, DARKER) + rect(195, 486, 360, 2, INK),
           path("M195 478q-8-2-9-16q6 4 13 5z", WOOD) + path("M555 478q8-2 9-16q-6 4-13 5z", WOOD),
           f'<g transform="translate(0 442)" fill="none" stroke="{VERMILION}" stroke-width="2.4" '
           f'stroke-linecap="round" stroke-linejoin="round" stroke-opacity=".9">' + "".join(marks) + "</g>",
           stroke("M302 443l-6 32M442 443l7 32M300 452.5h146M298 464.5h150", VERMILION, 1.2, ' stroke-opacity=".55"')]
    return "".join(out)


def drawer_closed():
    """object001: the apron around the drawer with the drawer shut, and the dark back panel below."""
    return (rect(296, 546, 158, 34, "#1F1814") +
            '<clipPath id="apron"><rect x="296" y="488" width="158" height="58"/></clipPath>' +
            '<g clip-path="url(#apron)">' + band_h(232, 488, 286, 60, WOOD, lines=2, seed=2) + "</g>" +
            rect(296, 546, 158, 2, DARKER) +
            rect(305, 496, 140, 42, WOOD) + rect(305, 496, 140, 2, DARKER) + rect(305, 536, 140, 2, DARKER) +
            rect(305, 496, 2, 42, DARKER) + rect(443, 496, 2, 42, DARKER) +
            grain(wave_h(305, 445, 516, 140, 1.5)) + drawer_pull(375, 512))


def candle(cx):
    """object006: a thick white candle standing in the socket, unlit."""
    x0 = cx - 18
    return (rect(x0, CANDLE_TOP, 36, 106, PAPER) + rect(cx + 6, CANDLE_TOP, 12, 106, PAPER_SHADE) +
            rect(x0, CANDLE_TOP, 2, 106, PAPER_EDGE) +
            ell(cx, CANDLE_TOP, 18, 4.5, "#F3ECDD") +
            path(f"M{x0} {CANDLE_TOP}q0 10 3 14q3 4 3-6q2 14 5 16q3 1 3-12z", PAPER) +
            path(f"M{cx + 8} {CANDLE_TOP + 2}q1 12 4 13q2 0 2-9z", PAPER_SHADE) +
            stroke(f"M{cx} {CANDLE_TOP - 1}v-7", INK, 2.2))


def socket(cx):
    """object005: the front of the bronze socket cup that holds the candle."""
    return (path(f"M{cx - 14} 389h28l-4 16h-20z", GOLD_DARK) + rect(cx + 4, 389, 8, 16, "#6E5730") +
            ell(cx, 389, 14, 4, "none", f' stroke="{GOLD}" stroke-width="1.5"') +
            rect(cx - 11, 398, 22, 2, "#6E5730"))


def flame_sprite():
    """kuroha_flame01: a small candle flame with its glow, for the sockets' Flame child (120 x 150)."""
    body = (glow(60, 96, 58, 22) +
            path("M60 70q-9 16-9 28q0 13 9 14q9-1 9-14q0-12-9-28z", LANTERN) +
            path("M60 84q-5 10-5 16q0 8 5 9q5-1 5-9q0-6-5-16z", LIGHT) +
            path("M60 98q-2 5-2 8q0 4 2 4q2 0 2-4q0-3-2-8z", PAPER))
    return svg_file(120, 156, "Candle flame with its glow; the flame's base is at 60,112.", ["glow"], body)


def dish_front(cx, thing):
    """object007 / object008: the front of a drip dish after the candle burnt away in a breath: a pool of
    wax and what the candle held."""
    wax = (ell(cx, DISH_Y + 2, 42, 7, "#BFB196") + ell(cx - 8, DISH_Y + 1, 26, 4, "#CFC3A6") +
           path(f"M{cx + 34} {DISH_Y + 7}q3 4 1 8q-3-2-3-7z", "#BFB196"))
    rim = (path(f"M{cx - 54} {DISH_Y}a54 11 0 0 0 108 0h-4a50 9 0 0 1 -100 0z", GOLD_DARK) +
           path(f"M{cx - 54} {DISH_Y}a54 11 0 0 0 108 0", "none", f' stroke="{GOLD}" stroke-width="1.5" '
                'stroke-opacity=".7"'))
    clip = f'<clipPath id="front{cx}"><rect x="{cx - 60}" y="{DISH_Y - 7}" width="120" height="30"/></clipPath>'
    return clip + f'<g clip-path="url(#front{cx})">' + wax + thing + rim + "</g>"


def card_lying(cx, cy, s=1.0):
    """The blank card lying flat, seen from above at a low angle."""
    return (f'<g transform="translate({cx} {cy}) scale({s:g})">' +
            path("M-24 -5L20 -7L26 4L-19 7z", "#F3ECDD") + path("M-19 7L26 4v2.5L-19 9.5z", PAPER_EDGE) +
            path("M-24 -5L20 -7l.6 1.2L-23.2 -3.6z", PAPER_SHADE) +
            path("M-5 -3.5l10-.6 1.6 4-10 .6z", "#6E5730") + "</g>")


def chip_lying(cx, cy, s=1.0):
    """The IC chip, half sunk in wax."""
    pins = "".join(f"M{x} -4v-2M{x} 4v2" for x in (-5, -1, 3))
    return (f'<g transform="translate({cx} {cy}) scale({s:g})">' +
            path("M-9 -4L8 -5L10 4L-8 5z", "#2A2420") +
            stroke(pins, GOLD, 1.4) + path("M-4 -1.5h6v3h-6z", GOLD_DARK) +
            path("M-10 3q6 4 22 0v3q-12 3-22 0z", "#DCD2BB") + "</g>")


def cushion():
    """object012: a deep red zabuton on the floor, plump, with a centre tuft and corner tassels."""
    top = "M54 692Q142 676 234 688Q250 736 252 778Q142 796 32 786Q34 736 54 692z"
    return (ell(142, 796, 124, 12, INK, ' fill-opacity=".55"') +
            path("M32 786Q142 796 252 778Q254 790 250 794Q142 810 30 800Q28 792 32 786z", RED_SHADOW) +
            path(top, RED) +
            ell(144, 734, 84, 30, RED_LIGHT, ' fill-opacity=".7"') +
            path("M54 692Q142 676 234 688l2 8Q142 686 52 702z", RED_LIGHT) +
            stroke("M44 730Q48 712 56 698M240 700Q246 724 248 760", RED_SHADOW, 2, ' stroke-opacity=".6"') +
            stroke("M138 726l12 14M150 726l-12 14", GOLD, 2.4) +
            "".join(path(f"M{x} {y}l-4 8h8z", GOLD_DARK) + circ(x, y, 3, GOLD_DARK)
                    for x, y in ((54, 692), (234, 688), (252, 778), (32, 786))))


def candle_lying(cx=140, cy=727, s=1.0, rot=-8):
    """item001: the thick white candle lying on its side."""
    return (f'<g transform="translate({cx} {cy}) rotate({rot}) scale({s:g})">' +
            ell(2, 14, 62, 6, INK, ' fill-opacity=".45"') +
            rect(-58, -13, 112, 26, PAPER, ' rx="3"') + rect(-58, 4, 112, 9, PAPER_SHADE, ' rx="3"') +
            rect(-58, -13, 112, 2, PAPER_EDGE) +
            ell(54, 0, 5, 13, "#F3ECDD") + ell(54, 0, 5, 13, "none", f' stroke="{PAPER_EDGE}" stroke-width="1.2"') +
            stroke("M58 0h8", INK, 2.4) + "</g>")


def matchbox(cx=375, cy=516, s=1.0):
    """item002: a small matchbox, its tray half out, a few matches left."""
    return (f'<g transform="translate({cx} {cy}) scale({s:g})">' +
            ell(0, 11, 30, 4, INK, ' fill-opacity=".4"') +
            path("M-26 -9H12L22 10H-20z", "#B9A27A") + path("M-20 10H22v3H-20z", "#8C6F3A") +
            path("M-18 -6H6l3 6H-16z", VERMILION) + circ(-5, -3, 2.6, PAPER) +
            path("M12 -9L30 -9L36 8L22 10z", "#6B5638") +
            stroke("M17 -6l12 -1M19 -2l13 -1M21 2l13 -1", "#D9C9A6", 1.6) +
            circ(29, -7, 1.8, VERMILION) + circ(32, -3, 1.8, VERMILION) + circ(34, 1, 1.8, VERMILION) + "</g>")


def legs_and_fetter():
    """object010: her legs stretched out, both ankles locked in one steel fetter, chained to the device."""
    out = [ell(386, 806, 130, 26, INK, ' fill-opacity=".5"')]
    cloth, cloth_edge = "#322B26", "#241F1B"
    sock, sock_edge = "#7A7264", "#5F584D"
    out.append(path("M290 844L330 752H384V844z", cloth) + path("M388 844V752H440L482 844z", cloth))
    out.append(rect(384, 752, 4, 92, cloth_edge))
    out.append(stroke("M322 800l-14 44M452 800l14 44", cloth_edge, 2))
    foot = ("M-17 0C-19-18-23-36-22-52C-21-68-8-76 3-73C15-70 21-58 19-42C18-26 16-10 17 0z")
    toe = "M-14-60q8-6 20-4M-9-68q6-3 12-1"
    for x, rot, flip in ((356, -9, 1), (414, 9, -1)):
        out.append(f'<g transform="translate({x} 752) rotate({rot}) scale({flip} 1)">' +
                   path(foot, sock) + path("M19-42C18-26 16-10 17 0h-8C10-14 12-30 12-46C12-58 8-66 3-73C15-70 "
                                           "21-58 19-42z", sock_edge) +
                   stroke(toe, sock_edge, 1.4, ' stroke-opacity=".8"') + "</g>")
    # trouser hems over the ankles
    out.append(path("M326 758q30-8 60 0v10q-30-6-62 0z", cloth) + path("M388 758q30-8 60 0l2 10q-32-6-62 0z", cloth))
    # the fetter: two cuffs and the lock block between them
    out.append(rect(328, 738, 58, 24, STEEL, ' rx="5"') + rect(386, 738, 56, 24, STEEL, ' rx="5"'))
    out.append(rect(328, 738, 58, 4, STEEL_LIGHT, ' rx="2"') + rect(386, 738, 56, 4, STEEL_LIGHT, ' rx="2"'))
    out.append(rect(370, 732, 32, 36, STEEL_DARK, ' rx="3"') + rect(383, 744, 6, 10, INK, ' rx="2"'))
    out.append("".join(circ(x, 750, 2, STEEL_DARK) for x in (336, 360, 414, 434)))
    # chain from the block to the device's eye: links face-on and edge-on in turn
    links = []
    pts = [(406, 762), (428, 771), (451, 777), (474, 780), (497, 780), (520, 776), (541, 767), (558, 752)]
    for i, (x, y) in enumerate(pts):
        if i % 2 == 0:
            links.append(ell(x, y, 12, 6.5, "none", f' stroke="{STEEL_LIGHT}" stroke-width="4.5"'))
        else:
            links.append(rect(x - 13, y - 3, 26, 6, STEEL_LIGHT, ' rx="3"'))
    out.append("".join(links))
    return "".join(out)


def device_cover():
    """object011: the release device's dead steel cover, with its card slot and a dark lamp."""
    return (path("M566 700l14-12h100l-10 12z", STEEL_LIGHT) +
            rect(566, 700, 114, 70, STEEL) + rect(566, 700, 114, 2, STEEL_DARK) +
            path("M680 700l-10 12V770h10z", STEEL_DARK) +
            rect(578, 710, 84, 52, "#55524D", ' rx="3"') +
            rect(592, 728, 56, 5, INK, ' rx="2"') + rect(592, 733, 56, 2, STEEL_LIGHT) +
            circ(650, 748, 4, STEEL_DARK) + circ(650, 748, 2, "#2A2725") +
            "".join(circ(x, y, 2, STEEL_DARK) for x, y in ((582, 714), (658, 714), (582, 758), (658, 758))))


def tea_shelf():
    """object003: the hanging tea shelf: a lidded caddy and a tea bowl above, five stacks of cups below
    (3, 1, 2, 2, 3)."""
    out = []
    out.append(stroke("M70 60V94M240 60V94", DARKER, 2.5))
    out.append(rect(44, 92, 222, 8, WOOD) + rect(44, 92, 222, 2, DARKER))
    out.append(rect(44, 100, 222, 118, "#241A14"))
    out.append(band_v(44, 100, 8, 118, WOOD, lines=0) + band_v(258, 100, 8, 118, WOOD, lines=0))
    out.append(rect(44, 150, 222, 8, WOOD) + rect(44, 150, 222, 2, DARKER) + rect(44, 158, 222, 2, INK))
    out.append(rect(40, 208, 230, 10, WOOD) + rect(40, 208, 230, 2, DARKER) + rect(40, 216, 230, 2, INK))
    # caddy: black lacquer with a gold band and five small dial marks
    out.append(rect(88, 114, 46, 36, "#1C1816", ' rx="4"') + rect(86, 110, 50, 8, "#26201C", ' rx="3"') +
               rect(88, 126, 46, 4, GOLD_DARK) +
               "".join(circ(95 + i * 8, 140, 2.2, GOLD) for i in range(5)))
    # tea bowl
    out.append(path("M168 134h44q-2 16-22 16q-20 0-22-16z", "#5E4A3A") + rect(168, 132, 44, 4, "#6E5A48", ' rx="2"'))
    # cup stacks
    for i, n in enumerate((3, 1, 2, 2, 3)):
        x = 68 + i * 38
        for k in range(n):
            y = 208 - (k + 1) * 10
            out.append(path(f"M{x} {y}h26l-3 10h-20z", PAPER) + rect(x, y, 26, 2, PAPER_SHADE) +
                       rect(x + 4, y + 5, 18, 1.5, VERMILION, ' fill-opacity=".6"'))
    return "".join(out)


def at(cx, box):
    """A box given relative to a stand's centre, placed at that stand."""
    return (cx + box[0], box[1], box[2], box[3])


# Every object and item picture of the room: sprite name -> (x, y, w, h, drawing, description, lit)
def pictures():
    return {
        "object009": ((176, 428, 398, 192), desk_cover(), "Red desk cover over the whole sutra desk"),
        "object002": ((180, 436, 390, 54), desk_top(), "Desk top written on in red"),
        "object001": ((296, 488, 158, 92), drawer_closed(), "The desk's drawer, shut"),
        "item002": ((344, 501, 74, 34), matchbox(), "Matchbox in the open drawer"),
        "object012": ((14, 676, 256, 136), cushion(), "Red floor cushion"),
        "item001": ((72, 700, 140, 56), candle_lying(), "Thick white candle lying on the floor"),
        "object006": (at(LEFT_CX, CANDLE_BOX), candle(LEFT_CX), "Thick white candle, unlit"),
        "object005": (at(LEFT_CX, SOCKET_BOX), socket(LEFT_CX), "Front of the bronze candle socket"),
        "object007": ((LEFT_CX - 56, DISH_Y - 7, 112, 26), dish_front(LEFT_CX, card_lying(LEFT_CX - 4, DISH_Y + 3)),
                      "Left drip dish: melted wax with the blank card in it"),
        "object008": ((RIGHT_CX - 56, DISH_Y - 7, 112, 26),
                      dish_front(RIGHT_CX, chip_lying(RIGHT_CX + 6, DISH_Y + 3)),
                      "Right drip dish: melted wax with the IC chip in it"),
        "object010": ((250, 664, 330, 180), legs_and_fetter(), "Her legs, both ankles in the steel fetter, "
                      "chained to the release device"),
        "object011": ((564, 686, 118, 86), device_cover(), "Dead steel cover of the release device"),
        "object003": ((38, 58, 234, 162), tea_shelf(), "Hanging tea shelf with the caddy and cup stacks"),
        "item003": ((LEFT_CX - 30, DISH_Y - 6, 58, 22), card_lying(LEFT_CX - 4, DISH_Y + 3),
                    "Blank card lying as in the left dish"),
        "item004": ((RIGHT_CX - 8, DISH_Y - 6, 30, 20), chip_lying(RIGHT_CX + 6, DISH_Y + 3),
                    "IC chip lying as in the right dish"),
    }


def object_svg(name, box, drawing, comment, lit=True):
    x, y, w, h = box
    defs = []
    body = f'<g id="o">{drawing}</g>'
    if lit:
        mask = (f'<mask id="lit" mask-type="alpha" maskUnits="userSpaceOnUse" x="{x}" y="{y}" width="{w}" '
                f'height="{h}"><use href="#o"/></mask>')
        body += mask + f'<g mask="url(#lit)">{overlay()}</g>'
    return svg_file(w, h, comment + f"; drawn at {x},{y} in the {ROOM} view.", defs, body,
                    view=f"{x} {y} {w} {h}")
