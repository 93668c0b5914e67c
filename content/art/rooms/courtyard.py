"""The courtyard, four walls of one open space under the painted-sky ceiling: bg_game02_01 (north, the
hall front), bg_game02_02 (east, the water station), bg_game02_03 (west, the graveyard) and
bg_game02_04 (south, the mountain gate).

All four share the dimmed painted sky with its seams, the grey concrete wall that rises beyond the
compound, the raked gravel, and lit stone lanterns as the only warm light."""

from art_common import *


def sky(h):
    return painted_sky(0, 0, W, h, .4) + rect(0, 0, W, h, "url(#fadeT)")


def concrete(y0, y1, x0=0, x1=W, seams=125):
    """The facility's wall beyond the temple: grey concrete in the dark, panel joints and tie holes."""
    out = [rect(x0, y0, x1 - x0, y1 - y0, CONCRETE), rect(x0, y0, x1 - x0, y1 - y0, INK, ' fill-opacity=".62"')]
    joints = "".join(f"M{x} {y0}V{y1}" for x in range(x0 + 60, x1, seams))
    joints += "".join(f"M{x0} {y}H{x1}" for y in range(y0 + 90, y1, 90))
    out.append(stroke(joints, INK, 1.5, ' stroke-opacity=".45"'))
    holes = "".join(circ(x + 30, y + 45, 1.8, INK, ' fill-opacity=".5"') + circ(x + 92, y + 45, 1.8, INK,
                    ' fill-opacity=".5"') for x in range(x0 + 60, x1 - 60, seams) for y in range(y0, y1 - 60, 90))
    out.append(holes)
    return "".join(out)


def earthen_wall(y_cap, y_base, x0=0, x1=W):
    """The compound's low earthen wall: dark tiled cap, ochre plaster with three faint lines."""
    out = [rect(x0, y_cap + 20, x1 - x0, y_base - y_cap - 20, "#4A4238"),
           rect(x0, y_cap + 20, x1 - x0, y_base - y_cap - 20, INK, ' fill-opacity=".35"')]
    lines = "".join(f"M{x0} {y}H{x1}" for y in (y_cap + 50, y_cap + 62, y_cap + 74))
    out.append(stroke(lines, PAPER, 2, ' stroke-opacity=".10"'))
    out.append(path(f"M{x0 - 10} {y_cap + 22}L{x0} {y_cap}H{x1}L{x1 + 10} {y_cap + 22}z", "#1D1815"))
    tiles = "".join(f"M{x} {y_cap + 4}v16" for x in range(x0 + 8, x1, 16))
    out.append(stroke(tiles, INK, 2, ' stroke-opacity=".6"'))
    out.append(rect(x0 - 10, y_cap + 20, x1 - x0 + 20, 3, INK))
    return "".join(out)


def ground(y0):
    return (rect(0, y0, W, H - y0, "#24201C") + rect(0, y0, W, H - y0, "url(#gravel)") +
            rect(0, y0, W, 26, INK, ' fill-opacity=".35"'))


def stone_lantern(x, base, s=1.0):
    """A lit stone lantern and its glow."""
    wy = base - 154 * s
    return use("ishidoro", x, base, s) + glow(x, wy, 190 * s, 52 * s)


def overlay(extra=""):
    return extra + fades(top=0, bottom=150, left=90, right=90)


# ---------------------------------------------------------------- bg_game02_01: the hall front

def bg_02_01():
    out = [rect(0, 0, W, H, INK), sky(200)]
    roof = "M150 60H600L772 248Q792 262 804 246V316H-54V246Q-42 262 -22 248Z"
    out.append(f'<clipPath id="roof"><path d="{roof}"/></clipPath>' + path(roof, "#1D1815"))
    tiles = "".join(f"M{x} 40V320" for x in range(-40, 800, 16))
    out.append(f'<g clip-path="url(#roof)">' + stroke(tiles, INK, 2, ' stroke-opacity=".55"') +
               "</g>")
    out.append(rect(140, 40, 470, 22, "#1D1815") + stroke("M140 40H610", GOLD, 3))
    out.append(stroke("M-54 300Q375 322 804 300", GOLD, 3))
    # rafters, beam, curtain band with crests
    out.append(rect(0, 306, W, 22, DARKER) + "".join(rect(x, 310, 10, 10, WOOD) for x in range(6, W, 24)))
    out.append(band_h(0, 326, W, 26, lines=1) + rect(0, 350, W, 2, INK))
    out.append(curtain_band(352, crests=(70, 265, 375, 485, 680)))
    out.append(stroke("M165 322v10M585 322v10", DARKER, 3))
    # facade: shoji bays at the sides, the open entrance in the middle with the hall's light
    for x0, x1, op in ((0, 40, .08), (66, 230, .14), (500, 664, .14), (690, W, .08)):
        out.append(rect(x0, 398, x1 - x0, 204, PAPER, f' fill-opacity="{op}"'))
        lat = "".join(f"M{x} 398v204" for x in range(x0 + 27, x1, 27))
        lat += "".join(f"M{x0} {y}H{x1}" for y in range(424, 602, 26))
        out.append(stroke(lat, DARKER, 3))
    out.append(rect(256, 398, 244, 204, "#1A1411"))
    out.append(glow_e(375, 520, 150, 100) + rect(300, 430, 150, 172, "#2A1E17", ' fill-opacity=".6"'))
    out.append(path("M320 600V500Q320 440 375 440Q430 440 430 500V600z", "#3B3020", ' fill-opacity=".5"'))
    for x in (40, 230, 474, 664):
        out.append(band_v(x, 396, 26, 216, lines=1, seed=x))
    # veranda, steps, underfloor
    out.append(band_h(0, 602, W, 20, lines=1) + rect(0, 620, W, 2, INK))
    out.append(rect(0, 622, W, 50, "#0F0D0C") + "".join(rect(x, 622, 14, 50, "#1D1815") for x in (44, 234, 502, 692)))
    for i, (y, dx) in enumerate(((622, 0), (640, 10), (658, 20), (676, 30))):
        out.append(band_h(250 - dx, y, 250 + 2 * dx, 18, lines=0) + rect(250 - dx, y + 16, 250 + 2 * dx, 2, INK))
    out.append(ground(672))
    out.append(path("M230 694H520L610 844H140z", "#2E2A26"))
    out.append(stroke("M222 716H528M206 746H544M186 784H564M164 822H586", INK, 2, ' stroke-opacity=".6"'))
    # the offering box, its front taken off: the inner panel and its keyhole
    out.append(ell(375, 730, 120, 10, INK, ' fill-opacity=".6"'))
    out.append(path("M284 612H466L476 628H274z", "#4A3628") +
               stroke("".join(f"M{x} 614l-3 12" for x in range(296, 466, 14)), INK, 3))
    out.append(rect(274, 628, 202, 96, WOOD) + rect(274, 628, 202, 2, DARKER))
    out.append(rect(290, 640, 170, 74, "#1F1814") + rect(350, 656, 50, 42, STEEL_DARK) +
               path("M372 668h6l2 6-2 2 2 10h-10l2-10-2-2z", INK))
    out.append(rect(274, 628, 10, 96, "#2F2219") + rect(466, 628, 10, 96, "#2F2219"))
    out.append(stone_lantern(36, 836, 1.15) + stone_lantern(714, 836, 1.15))
    body = "".join(out) + overlay()
    return svg_file(W, H, "Courtyard, north: the hall front under the painted sky, curtain band with crests, the "
                    "entrance open onto the hall's light, steps, the offering box drawn with its front off (the "
                    "closed box, the eave lanterns and the ladders are separate pictures), two stone lanterns.",
                    [], body)


# ---------------------------------------------------------------- bg_game02_02: the water station

def jizo(cx, base, facing):
    """A small stone jizo, closed eyes, red bib; facing 'front', 'left', 'right' or 'back'."""
    out = [ell(cx, base, 30, 5, INK, ' fill-opacity=".5"')]
    narrow = facing in ("left", "right")
    bw = 44 if not narrow else 34
    out.append(path(f"M{cx - bw / 2} {base}q-2-50 {bw / 2 - 4}-72h8q{bw / 2 - 2} 22 {bw / 2 - 4} 72z", "#5A5650"))
    out.append(circ(cx, base - 86, 19, "#5A5650"))
    out.append(path(f"M{cx + 6} {base - 100}a19 19 0 0 1 0 30z", "#4A4744"))
    if facing == "front":
        out.append(path(f"M{cx - 20} {base - 70}h40l-6 30h-28z", VERMILION))
        out.append(stroke(f"M{cx - 8} {base - 88}q4 3 6 0M{cx + 2} {base - 88}q4 3 6 0", "#3A3832", 1.5))
    elif facing in ("left", "right"):
        d = -1 if facing == "left" else 1
        out.append(path(f"M{cx + d * 2} {base - 70}h{d * 16}l{d * 2} 26h{-d * 18}z", VERMILION))
        out.append(stroke(f"M{cx + d * 10} {base - 88}q{d * 4} 3 {d * 7} 0", "#3A3832", 1.5))
        out.append(circ(cx + d * 17, base - 84, 4, "#5A5650"))
    else:
        out.append(rect(cx - 16, base - 72, 32, 4, VERMILION) + path(f"M{cx - 4} {base - 70}l4 10 4-10z",
                                                                      VERMILION))
    return "".join(out)


def bg_02_02():
    out = [rect(0, 0, W, H, INK), sky(110), concrete(70, 300)]
    out.append(rect(0, 70, W, 40, INK, ' fill-opacity=".4"'))
    out.append(earthen_wall(290, 470))
    out.append(ground(470))
    out.append(stone_lantern(16, 516, .85) + stone_lantern(738, 552, .85))
    # the jizo pedestal, its niche open, the four jizo turned right, left, front, back
    out.append(ell(160, 624, 150, 10, INK, ' fill-opacity=".6"'))
    out.append(rect(24, 532, 272, 14, "#5A5650") + rect(30, 546, 260, 76, "#4A4744") + rect(30, 546, 260, 2, "#38352F"))
    out.append(rect(122, 572, 66, 38, "#0B0908") + rect(122, 572, 66, 4, INK))
    for cx, facing in ((62, "right"), (126, "left"), (192, "front"), (256, "back")):
        out.append(jizo(cx, 534, facing))
    out.append(ell(160, 682, 56, 6, INK, ' fill-opacity=".5"') + rect(108, 660, 104, 20, "#4A4744") +
               rect(108, 660, 104, 3, "#5A5650"))
    # the water station pavilion: roof, posts, the tap uncovered, the basin full of water
    out.append(path("M286 300L330 232H530L574 300z", "#1D1815") + rect(280, 298, 300, 8, "#1D1815") +
               stroke("M286 301Q430 312 574 301", GOLD_DARK, 2) +
               stroke("".join(f"M{x} 236l-{(x - 430) * -.28:.0f} 62" for x in range(340, 530, 14)), INK, 2,
                      ' stroke-opacity=".5"'))
    out.append(band_h(300, 306, 260, 14, lines=0))
    out.append(band_v(316, 318, 14, 332, lines=1) + band_v(530, 318, 14, 332, lines=1, seed=3))
    out.append(band_h(330, 440, 200, 12, lines=0))
    out.append(rect(424, 452, 12, 44, STEEL) + rect(416, 494, 28, 10, STEEL) + rect(427, 504, 6, 14, STEEL_DARK) +
               rect(410, 478, 40, 6, STEEL_LIGHT, ' rx="3"'))
    out.append(ell(430, 654, 116, 8, INK, ' fill-opacity=".6"'))
    out.append(path("M334 566H526L518 650H342z", "#57524C") + rect(334, 562, 192, 8, "#6A655E"))
    out.append(path("M346 570H514L508 590H352z", "#1E2A33") +
               stroke("M370 578h30M430 582h40", "#4F6C82", 1.5, ' stroke-opacity=".8"'))
    # the candle rack, power off: the eye chart board behind, unlit electric candles
    out.append(rect(586, 332, 120, 100, PAPER, ' fill-opacity=".5"') + rect(586, 332, 120, 100, "url(#fibre)"))
    chart = []
    for r, (n, sz) in enumerate(((1, 14), (2, 10), (3, 8), (4, 6), (5, 4), (6, 3))):
        y = 342 + r * 14
        x0 = 646 - n * (sz + 4) / 2
        for i in range(n):
            chart.append(rect(x0 + i * (sz + 4), y, sz, min(sz, 10), INK, ' fill-opacity=".7"'))
    out.append("".join(chart))
    out.append(rect(570, 432, 160, 10, WOOD) + rect(580, 472, 140, 8, WOOD) + rect(590, 508, 120, 8, WOOD))
    for y, n, x0 in ((432, 8, 578), (472, 7, 588), (508, 6, 598)):
        for i in range(n):
            out.append(rect(x0 + i * 20, y - 16, 8, 16, PAPER_SHADE) + rect(x0 + i * 20 + 3, y - 20, 2, 4, "#6E6B66"))
    out.append(band_v(574, 432, 8, 104, lines=0) + band_v(718, 432, 8, 104, lines=0))
    # the candle cabinet, doors open
    out.append(ell(644, 654, 76, 6, INK, ' fill-opacity=".6"'))
    out.append(rect(576, 536, 136, 114, WOOD) + rect(588, 546, 112, 94, "#0F0D0C") +
               rect(588, 546, 6, 94, "#2F2219") + rect(694, 546, 6, 94, "#2F2219"))
    out.append(camera(150, 304))
    body = "".join(out) + overlay()
    return svg_file(W, H, "Courtyard, east: the earthen wall before the concrete, the jizo pedestal with its niche open "
                    "and the four jizo turned right, left, front, back (the row facing front is a separate "
                    "picture), the water pavilion with the tap uncovered and the basin full, the candle rack with "
                    "the power off and its eye chart, the candle cabinet open; two stone lanterns.", [], body)


# ---------------------------------------------------------------- bg_game02_03: the graveyard

def gravestone(x, y, w, h, plinth=True):
    out = []
    if plinth:
        out.append(rect(x - 24, y + h, w + 48, 26, "#4A4744") + rect(x - 24, y + h, w + 48, 3, "#5A5650") +
                   rect(x - 36, y + h + 26, w + 72, 30, "#3E3B37") + rect(x - 36, y + h + 26, w + 72, 3, "#4A4744"))
    out.append(rect(x, y, w, h, "#57534D") + rect(x + w - 12, y, 12, h, "#4A4744") +
               path(f"M{x - 4} {y}h{w + 8}l-6-10h{-(w - 4)}z", "#625E57"))
    out.append(stroke(f"M{x + w / 2 - 6} {y + 20}v{h - 44}", "#3E3B37", 3, ' stroke-opacity=".8"'))
    return "".join(out)


def flower_stand(cx, base):
    """A stone vase by the grave, holding chrysanthemums turned blood red."""
    return (rect(cx - 10, base - 40, 20, 40, "#4A4744") + rect(cx - 12, base - 44, 24, 6, "#5A5650") +
            stroke(f"M{cx - 4} {base - 44}l-6-26M{cx} {base - 44}v-32M{cx + 4} {base - 44}l7-24", "#2F3A2E", 2) +
            circ(cx - 10, base - 72, 7, "#6A2228") + circ(cx, base - 80, 8, "#7A2A2E") + circ(cx + 11, base - 70, 7,
                                                                                           "#6A2228"))


def lamp_glow():
    """The grave lamp's light, kept inside the 48 x 84 rectangle of the dark lamp's picture (482,516) so that
    picture hides all of it: a spill down the post and a heart on the window."""
    return glow_e(506, 558, 22, 40) + glow(506, 549, 22)


def bg_02_03():
    out = [rect(0, 0, W, H, INK), sky(120), concrete(80, 330)]
    out.append(rect(0, 80, W, 40, INK, ' fill-opacity=".4"'))
    # terraces where the rows of graves stand (the rows are a separate picture)
    out.append(rect(0, 326, W, 130, "#1E1B18") + stroke("M0 362H750M0 398H750M0 434H750", "#2E2A26", 3))
    out.append(ground(446))
    # the tall tree on the right
    out.append(path("M648 700C652 520 656 300 660 120H694C690 300 694 520 704 700z", "#1E1A16"))
    out.append(path("M660 300l-40-30M664 220l-50-16M690 260l40-26M692 180l36-20", "none",
                    ' stroke="#1E1A16" stroke-width="8" stroke-linecap="round"'))
    out.append(path("M560 170C560 80 620 20 676 20C730 20 770 70 760 160C740 210 600 220 560 170z", FOREST) +
               path("M560 170C580 200 700 214 760 160C740 210 600 230 560 170z", "#222A21"))
    # left family grave, central grave moved off its opening, right family grave
    out.append(gravestone(96, 456, 100, 170))
    out.append(gravestone(520, 470, 88, 156))
    out.append(rect(276, 620, 198, 30, "#4A4744") + rect(276, 620, 198, 3, "#5A5650") +
               rect(264, 650, 222, 30, "#3E3B37") + rect(264, 650, 222, 3, "#4A4744"))
    out.append(path("M312 620H438L450 680H300z", "#0B0908"))
    out.append(stroke("M316 636H434M312 652H438M308 668H442", "#2A2622", 3))
    out.append(path("M318 616H432L424 600H326z", "#2C2A27"))
    out.append(flower_stand(288, 650) + flower_stand(462, 650))
    # the lamp beside the central grave, lit
    out.append(rect(498, 560, 16, 36, "#4A4744") + rect(492, 536, 28, 26, "#57534D") + rect(498, 542, 16, 14, LANTERN) +
               path("M488 536l18-14 18 14z", "#57534D") + lamp_glow())
    out.append(stone_lantern(236, 842, .68))
    # the caretaker box on its post, lid up
    out.append(rect(88, 760, 12, 50, "#2F2219") + ell(94, 810, 40, 5, INK, ' fill-opacity=".6"'))
    out.append(path("M34 704L44 684H144L154 704z", "#0F0D0C") + path("M34 704L44 684h4l-8 20z", "#3E3B37") +
               path("M154 704L144 684h-4l8 20z", "#3E3B37") + rect(34, 704, 120, 58, "#4A4744") +
               rect(34, 704, 120, 3, "#5A5650") + rect(80, 720, 28, 8, "#38352F"))
    out.append(camera(340, 128))
    body = "".join(out) + overlay()
    return svg_file(W, H, "Courtyard, west: the graveyard under the painted sky, terraces for the rows of graves, a "
                    "tall tree with a dark streak down its bark, the left and right family graves, the central "
                    "grave drawn moved off its stairwell with blood-red flowers in its vases and its lamp lit (the "
                    "stone, the vases' other states, the dark lamp, the vines and the rows are separate pictures), "
                    "the caretaker box open.", [], body)


# ---------------------------------------------------------------- bg_game02_04: the mountain gate

def bg_02_04():
    out = [rect(0, 0, W, H, INK), sky(70), concrete(44, 660)]
    out.append(rect(0, 44, W, 60, INK, ' fill-opacity=".4"'))
    out.append(ground(650))
    # the tree at the left edge, with the stub where the dead branch was
    out.append(path("M-10 700C0 500 4 300 0 0H30C36 300 34 500 40 700z", "#1E1A16"))
    out.append(path("M26 236l18-6 2 12-18 6z", "#2A2420"))
    # gate roof with its wire
    roof = "M150 118H600L706 262Q716 270 724 262V306H26V262Q34 270 44 262Z"
    out.append(f'<clipPath id="groof"><path d="{roof}"/></clipPath>' + path(roof, "#1D1815"))
    out.append(f'<g clip-path="url(#groof)">' + stroke("".join(f"M{x} 100V310" for x in range(20, 740, 14)), INK, 2,
               ' stroke-opacity=".55"') + "</g>")
    out.append(rect(140, 104, 470, 18, "#1D1815") + stroke("M140 104H610", GOLD, 2.5) +
               stroke("M26 300Q375 318 724 300", GOLD, 2.5))
    out.append(stroke("M130 116Q380 108 640 116L652 240", "#2A2725", 2.5))
    out.append("".join(rect(x - 3, 108, 6, 8, STEEL_LIGHT) for x in (200, 320, 440, 560)))
    out.append(rect(628, 246, 20, 24, STEEL_DARK) + circ(638, 258, 6, "#2A2725"))
    out.append(band_h(40, 306, 670, 30, lines=1) + rect(40, 334, 670, 2, INK))
    # side bays where the guardians stand, the door opening between the inner pillars
    out.append(rect(106, 336, 144, 366, "#110F0D") + rect(500, 336, 144, 366, "#110F0D"))
    out.append(stroke("".join(f"M{x} 336v30" for x in list(range(118, 250, 22)) + list(range(512, 644, 22))) +
                      "M106 366H250M500 366H644", DARKER, 3))
    out.append(rect(276, 336, 198, 368, "#0B0A09"))
    for x in (80, 250, 474, 644):
        out.append(band_v(x, 336, 26, 374, lines=1, seed=x))
    out.append(rect(60, 700, 630, 20, "#3E3B37") + rect(60, 700, 630, 3, "#4A4744"))
    # post on the left with the open panel box and the open switch box
    out.append(rect(38, 420, 12, 300, STEEL_DARK))
    out.append(rect(14, 428, 56, 80, STEEL) + rect(20, 434, 44, 68, "#1A1817") +
               "".join(rect(24 + (i % 2) * 20, 440 + (i // 2) * 12, 14, 6, STEEL_DARK) for i in range(10)))
    out.append(rect(14, 578, 56, 60, STEEL) + rect(20, 584, 44, 48, "#1A1817"))
    # lantern under the gate roof
    out.append(use("chochin", 375, 336, .8) + glow(375, 400, 220, 60))
    out.append(camera(718, 64))
    body = "".join(out) + overlay()
    return svg_file(W, H, "Courtyard, south: the mountain gate before the high concrete wall, its roof with a wire "
                    "along the ridge and a dark lamp at its end, the side bays for the guardians, the door opening "
                    "(the gate doors, statues, sparks, live lamp, branch and ladder are separate pictures), the tree "
                    "at the left with the stub of the cut branch, a post with the panel box and switch box open, a "
                    "paper lantern under the roof.", [], body)
