"""The two rooms off the hall: bg_game01_03a (the ossuary) and bg_game01_04a (the storeroom).

Containers that the player opens (cabinet, altar, chest, safe, toolbox) are drawn here already open:
their closed pictures lie on top until they are solved."""

from art_common import *


def urn(cx, base, lid=True, s=1.0):
    """A white bone urn on a shelf (its base at y `base`)."""
    h, w = 54 * s, 40 * s
    body = (f"M{f(cx - w * .35)} {f(base - h)}h{f(w * .7)}q{f(w * .3)} {f(h * .15)} {f(w * .3)} {f(h * .55)}"
            f"q0 {f(h * .3)}-{f(w * .2)} {f(h * .45)}h-{f(w * .6)}q-{f(w * .2)}-{f(h * .15)}-{f(w * .2)}-{f(h * .45)}"
            f"q0-{f(h * .4)} {f(w * .3)}-{f(h * .55)}z")
    out = ell(cx, base, w * .5, 3 * s, INK, ' fill-opacity=".5"') + path(body, "#9A9284")
    out += path(f"M{f(cx + w * .1)} {f(base - h)}h{f(w * .25)}q{f(w * .3)} {f(h * .15)} {f(w * .3)} {f(h * .55)}"
                f"q0 {f(h * .3)}-{f(w * .2)} {f(h * .45)}h-{f(w * .2)}z", "#7E776B")
    if lid:
        out += ell(cx, base - h, w * .36, 4 * s, "#ABA394") + rect(cx - 3 * s, base - h - 8 * s, 6 * s, 6 * s, "#ABA394")
    else:
        out += ell(cx, base - h, w * .36, 4 * s, INK)
    return out


def tablet(cx, base, h=56):
    """A black memorial tablet with a gold-edged top."""
    return (rect(cx - 10, base - 8, 20, 8, "#1C1816") + rect(cx - 7, base - h, 14, h - 8, "#1C1816") +
            path(f"M{cx - 9} {base - h}q9-8 18 0z", "#1C1816") +
            stroke(f"M{cx} {base - h + 6}v{h - 22}", GOLD_DARK, 1.5, ' stroke-opacity=".6"'))


def carved(x, y):
    """The two characters carved into the wall under the blood stain, as gouged strokes."""
    zetsu = ("M4 4l-4 8 8-2M2 12l6 6-6 4h8M6 20v10M0 30l4-4M10 28l-4-4M16 2l-2 6h10M14 8v8h10v-8M19 8v16"
             "M14 20h10M12 24l2 6h12v-4M22 0l4 4")
    bou = ("M2 2h8M6 2v6M0 8l6 8 4-4M2 16h8M14 2v6h10M14 2h10v12M14 8h10M14 14h10M6 20v10M0 20h22M2 26h18"
           "M0 32h24")
    return (f'<g transform="translate({x} {y})" fill="none" stroke="#0B0908" stroke-width="2.6" '
            f'stroke-linecap="round" stroke-linejoin="round" stroke-opacity=".85">'
            f'<path d="{zetsu}"/><path transform="translate(36 0)" d="{bou}"/></g>')


# ---------------------------------------------------------------- bg_game01_03a: the ossuary

def ossuary_bg():
    out = [rect(0, 0, W, H, INK), rect(0, 40, W, 560, "#221E1A"), rect(0, 40, W, 560, PAPER, ' fill-opacity=".05"')]
    out.append(stroke("M0 470q120-6 240 2t240-4t270 6M0 520q150 8 300-2t450 4", INK, 1.5, ' stroke-opacity=".2"'))
    out.append(rect(0, 0, W, 40, DARKER) + "".join(band_v(x, 0, 30, 40, lines=0) for x in (60, 250, 440, 630)))
    out.append(band_h(0, 38, W, 14, lines=0) + rect(0, 50, W, 2, INK))
    # shelving across the back wall
    out.append(rect(24, 56, 702, 336, "#161310"))
    for y in (150, 262, 374):
        out.append(band_h(24, y, 702, 10, lines=0) + rect(24, y + 8, 702, 2, INK))
    for x in (24, 250, 476, 702):
        out.append(band_v(x, 56, 24, 336, lines=1, seed=x))
    # top row: urns left, the right bay left free for the tablets' picture
    for cx in (80, 140, 200):
        out.append(urn(cx, 150, s=.9))
    for cx in (300, 360, 420):
        out.append(urn(cx, 150, s=.9))
    # middle row: the urn of E1 stands open at 330 (its lid is a separate picture)
    for cx in (80, 140, 200, 420, 540, 600, 660):
        out.append(urn(cx, 262))
    out.append(urn(330, 262, lid=False))
    # bottom row: urns and small tablets
    for cx in (90, 190, 530, 640):
        out.append(urn(cx, 374, s=.95))
    for cx in (300, 340, 380, 420):
        out.append(tablet(cx, 374, 60))
    # chest of drawers, its second drawer with the rusty handle in place
    out.append(ell(135, 602, 104, 8, INK, ' fill-opacity=".6"'))
    out.append(rect(40, 410, 190, 190, WOOD) + rect(40, 410, 190, 2, DARKER))
    for i, y in enumerate((420, 468, 516, 562)):
        out.append(rect(50, y, 170, 44 if i < 3 else 30, WOOD2) + rect(50, y, 170, 2, DARKER))
        hx = 135
        col = "#6A4A34" if i == 1 else GOLD_DARK
        out.append(rect(hx - 12, y + (16 if i < 3 else 10), 24, 6, col, ' rx="2"'))
    # the wall: where the square mirror was screwed, the carved words under the stain, the brick patch
    out.append(rect(294, 432, 68, 68, PAPER, ' fill-opacity=".06"') +
               "".join(circ(x, y, 2, INK) for x, y in ((300, 438), (356, 438), (300, 494), (356, 494))))
    out.append(rect(404, 436, 108, 96, INK, ' fill-opacity=".15"') + carved(418, 466))
    bricks = []
    for r in range(7):
        y = 400 + r * 20
        off = 0 if r % 2 == 0 else 28
        for c in range(-1, 6):
            x = 560 + off + c * 56
            bricks.append(f"M{max(x, 560)} {y}H{min(x + 54, 724)}")
    out.append(rect(560, 400, 164, 140, "#3E2A22"))
    out.append(stroke("".join(f"M560 {400 + r * 20}H724" for r in range(1, 7)), "#221915", 2))
    vert = "".join(f"M{560 + (0 if r % 2 == 0 else 28) + c * 56} {400 + r * 20}v20"
                   for r in range(7) for c in range(0, 4) if 560 + (0 if r % 2 == 0 else 28) + c * 56 < 724)
    out.append(stroke(vert, "#221915", 2))
    out.append(rect(608, 454, 56, 22, INK) + rect(608, 454, 56, 4, "#0B0908"))
    # stone floor
    out.append(floor_boards(600, H, 375, 300, fill="#2A2725", spacing=110, color="#1E1C1A", grains=0))
    out.append(stroke("M0 660H750M0 740H750", "#1E1C1A", 2))
    # the altar, its little door under the top standing open, its six stones risen
    out.append(ell(375, 760, 150, 10, INK, ' fill-opacity=".6"'))
    out.append(rect(254, 630, 242, 126, "#2C2825") + rect(254, 630, 242, 2, "#1E1C1A"))
    out.append(rect(244, 610, 262, 22, "#3A3632") + rect(244, 630, 262, 2, "#1E1C1A"))
    out.append(rect(340, 652, 70, 78, "#0B0908") + path("M340 652l-22 8v78l22-8z", "#3A3632"))
    for i, hgt in enumerate((2, 4, 1, 0, 5, 3)):
        x = 262 + i * 40
        hh = 8 + hgt * 7
        out.append(rect(x, 610 - hh, 30, hh, "#57524C") + rect(x, 610 - hh, 30, 3, "#6A655E"))
    for x in (212, 538):
        out.append(ell(x, 742, 22, 5, INK, ' fill-opacity=".6"') + path(f"M{x - 18} 742q4-12 14-14h8q10 2 14 14z", BRONZE) +
                   rect(x - 4, 606, 8, 124, BRONZE) + ell(x, 606, 18, 4, GOLD_DARK) +
                   rect(x - 6, 574, 12, 30, PAPER_SHADE) + path(f"M{x} 556q-6 9 0 16q6-7 0-16z", LANTERN))
    # the shrine cabinet (zushi) on its stand, doors open, empty
    out.append(ell(642, 742, 74, 8, INK, ' fill-opacity=".6"'))
    out.append(rect(588, 700, 108, 40, "#1C1715") + rect(596, 740, 10, 0, INK))
    out.append(path("M596 560h92l8-14h-108z", "#1C1715") + rect(596, 560, 92, 140, "#14110F"))
    out.append(rect(604, 568, 76, 124, "#3B3020") + rect(604, 568, 76, 124, "none",
               f' stroke="{GOLD_DARK}" stroke-width="2"'))
    out.append(rect(596, 560, 6, 140, "#1C1715") + rect(682, 560, 6, 140, "#1C1715"))
    out.append(rect(626, 660, 32, 8, "#2A2218"))
    out.append(camera(700, 24))
    out.append(glow(212, 564, 200, 34) + glow(538, 564, 200, 34) +
               circ(375, 240, 380, "url(#cold)", ' opacity=".6"') + fades(top=60, bottom=150, left=100, right=100))
    return svg_file(W, H, "Ossuary: shelves of bone urns (the urn at 330 stands open; its lid is a separate picture) "
                    "and tablets, a chest of drawers with the handle in place, the wall where the mirror was, "
                    "the carved words under the stain, a brick patch with one brick missing, the altar with its "
                    "door open and six stones risen, the shrine cabinet open and empty; two altar candles.",
                    [], "".join(out))


# ---------------------------------------------------------------- bg_game01_04a: the storeroom

def storeroom_bg():
    out = [rect(0, 0, W, H, INK), planks(0, 40, W, 562, 9)]
    out.append(knot(140, 420, 3, 7) + knot(520, 300, 3, 6) + knot(690, 500, 3, 6))
    out.append(rect(0, 0, W, 40, DARKER) + "".join(band_v(x, 0, 26, 40, lines=0) for x in range(20, W, 120)))
    out.append(band_h(0, 38, W, 16, lines=1) + rect(0, 52, W, 2, INK))
    out.append(band_h(0, 300, W, 18, lines=1) + rect(0, 316, W, 2, INK))
    out.append(rect(0, 590, W, 12, DARKER) + rect(0, 600, W, 2, INK))
    out.append(floor_boards(602, H, 375, 320, fill="#2E241C", spacing=80))
    out.append(rect(0, 602, W, 242, "#6E6B66", ' fill-opacity=".05"'))
    # pole for the four lanterns
    out.append(rect(20, 66, 340, 8, "#4A3D2A", ' rx="4"') + stroke("M40 54v14M340 54v14", DARKER, 3))
    # high shelf with boxes and cloth
    out.append(rect(470, 118, 270, 10, WOOD) + rect(470, 118, 270, 2, DARKER) + rect(470, 126, 270, 2, INK))
    out.append(path("M490 128l20 30h6l-20-30zM716 128l-20 30h-6l20-30z", WOOD))
    out.append(rect(484, 76, 64, 42, "#4A3628") + rect(484, 76, 64, 2, DARKER) +
               rect(560, 92, 90, 26, "#2F3A2E") + path("M560 92q45-10 90 0z", "#3A4638") +
               rect(664, 84, 56, 34, "#4A3628") + rect(664, 84, 56, 2, DARKER))
    # the bell's low platform
    out.append(ell(365, 690, 150, 10, INK, ' fill-opacity=".6"'))
    out.append(path("M250 626H480L496 652H234z", "#4A3628") + rect(234, 652, 262, 30, WOOD) +
               rect(234, 652, 262, 2, DARKER) + grain(wave_h(234, 496, 667, 130, 1.5)))
    # the long chest (nagamochi), lid standing open against the wall
    out.append(ell(146, 760, 130, 9, INK, ' fill-opacity=".6"'))
    out.append(path("M44 626H248L262 656H30z", "#0B0908") + path("M44 626h6l-12 30h-8z", WOOD) +
               path("M248 626h-6l12 30h8z", WOOD) + rect(44, 626, 204, 3, WOOD))
    out.append(band_h(30, 656, 232, 100, WOOD, lines=2, seed=5) + rect(30, 754, 232, 2, INK) +
               stroke("M60 658v96M232 658v96", GOLD_DARK, 3) + rect(134, 680, 24, 18, GOLD_DARK))
    # the crate with the small safe standing open on it
    out.append(band_h(628, 580, 122, 120, "#4A3628", lines=2) + stroke("M628 640H750", DARKER, 2) +
               ell(690, 702, 66, 6, INK, ' fill-opacity=".6"'))
    out.append(rect(646, 484, 92, 96, STEEL) + rect(646, 484, 92, 2, STEEL_LIGHT) + rect(656, 494, 72, 76, "#1A1817") +
               rect(664, 540, 56, 2, STEEL_DARK) + rect(728, 494, 6, 76, STEEL_DARK))
    # the toolbox, lid up
    out.append(ell(615, 792, 96, 7, INK, ' fill-opacity=".6"'))
    out.append(path("M536 742l10-20h150l10 20z", "#1A1412") + rect(536, 742, 170, 48, "#5A3A2C") +
               rect(536, 742, 170, 3, "#6A4636") + rect(606, 764, 30, 8, STEEL_DARK) +
               stroke("M566 736l20-10M600 738l30-12M650 736l24-8", STEEL_DARK, 4))
    out.append(camera(440, 26))
    out.append(glow(190, 170, 320, 90) + fades(top=60, bottom=130, left=110, right=110))
    return svg_file(W, H, "Storeroom: bare plank walls, a pole for the four lanterns, a high shelf with boxes, the "
                    "bell's low platform, the long chest, small safe and toolbox drawn open (their closed pictures "
                    "lie on top).", [], "".join(out))
