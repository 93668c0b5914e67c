"""The close-ups of the hall's two side rooms. Ossuary: the drawer without a handle (spare015), the
blood stain over the carved 絶 望 (spare017), the mirror on four screws (spare018), the partition
over the tablets on their stand (spare019). Storeroom: the high shelf with the safe key and the
talisman (spare049)."""
from common import (BRONZE, BRUSH_RED, DARKER, GOLD, GOLD_DARK, INK, PAPER, PAPER_EDGE, PAPER_SHADE, PLASTER,
                    PLASTER_DARK, STEEL, STEEL_DARK, STEEL_LIGHT, V, WOOD, WOOD2, background, circ, cover, digit,
                    ell, path, picture, planks_h, planks_v, rect, screw_head, spot_rect, stroke, view_fades)
from glyphs_carved import BOU, EM, ZETSU

# ---------------------------------------------------------------- spare015: the drawer

DRAWER = (140, 246, 280, 96)  # the middle drawer's front when shut


def chest_front():
    """The chest of drawers round the middle drawer: the drawer above and below, the carcass."""
    out = [rect(0, 0, V, V, "#1E1712"), rect(60, 40, 440, 500, WOOD)]
    for y in (70, 360):
        out.append(rect(90, y, 380, 120, WOOD2) + rect(90, y, 380, 3, "#4A3828") + rect(90, y + 117, 380, 3, DARKER))
        out.append(path(f"M250 {y + 52}q30-16 60 0", "none", f' stroke="{GOLD_DARK}" stroke-width="6"'))
    out.append(rect(130, 236, 300, 116, INK))  # the drawer's opening
    out.append(circ(280, 150, 330, "url(#glow)"))
    return "".join(out)


def drawer_open():
    """The drawer pulled out towards the viewer: its sides, its empty bottom, its front lower down."""
    return (path("M130 236h300l6 120h-312z", "#4A3426") + path("M146 250h268l6 96h-280z", "#2E2219") +
            rect(124, 356, 312, 32, WOOD2) + rect(124, 356, 312, 3, "#4A3828") +
            path("M250 372q30-12 60 0", "none", f' stroke="{GOLD_DARK}" stroke-width="6"'))


def spare015_bg():
    return background("spare015", "the chest of drawers, the middle drawer pulled out and empty",
                      chest_front() + drawer_open() + view_fades(60))


def drawer_shut(handle):
    x, y, w, h = DRAWER
    body = chest_front() + rect(x - 10, y - 10, w + 20, h + 20, INK) + rect(x, y, w, h, WOOD2) + \
        rect(x, y, w, 3, "#4A3828") + rect(x, y + h - 3, w, 3, DARKER)
    if handle:
        body += (path("M244 298q36-26 72 0", "none", f' stroke="{GOLD_DARK}" stroke-width="8"') +
                 circ(244, 298, 6, GOLD) + circ(316, 298, 6, GOLD))
    else:
        body += circ(244, 298, 4, INK) + circ(316, 298, 4, INK)
    name = "object030a" if handle else "object033a"
    what = "with the rusty handle fitted" if handle else "without its handle, two empty holes"
    return cover(spot_rect("spare015", "E1"), f"kuroha_{name}: the middle drawer shut, {what}", body, 60)


def screwdriver():
    x, y, w, h = spot_rect("spare015", "E3")
    cy = y + h / 2
    body = (path(f"M{x + 4} {cy - 12}h70q10 0 12 12q-2 12-12 12h-70q-4-12 0-24z", "#8E3B2E") +
            rect(x + 10, cy - 12, 4, 24, "#6E2E24") + rect(x + 86, cy - 4, 90, 8, STEEL_LIGHT) +
            path(f"M{x + 176} {cy - 4}l18 4-18 4z", STEEL))
    return picture((x, y, w, h), "kuroha_item011: the Phillips screwdriver in the drawer", body)


# ---------------------------------------------------------------- spare017: the blood stain

def ossuary_wall():
    return (rect(0, 0, V, V, "#3E372E") + rect(0, 0, V, V, PLASTER_DARK, ' fill-opacity=".5"') +
            planks_v(0, 0, 40, V, 1, fill=WOOD) + planks_v(520, 0, 40, V, 1, fill=WOOD) +
            rect(0, 500, V, 60, WOOD) + rect(0, 500, V, 3, "#4A3828") + circ(280, 220, 320, "url(#glow)"))


def carved(glyph, x, y, size):
    s = size / EM
    t = f"translate({x} {y}) scale({s:.5f})"
    return (f'<path d="{glyph}" transform="translate({x + 3} {y + 3}) scale({s:.5f})" fill="#C9BCA4" '
            f'fill-opacity=".55"/>' + f'<path d="{glyph}" transform="{t}" fill="{INK}" fill-opacity=".85"/>')


def spare017_bg():
    body = ossuary_wall() + carved(ZETSU, 118, 196, 160) + carved(BOU, 282, 196, 160)
    return background("spare017", "the ossuary wall with 絶 望 carved deep into it", body + view_fades(60))


def stain():
    x, y, w, h = spot_rect("spare017", "E1")
    body = (ossuary_wall() +
            path("M120 190q40-70 150-60q120-20 170 40q40 60 10 130q20 70-60 100q-80 40-170 10q-90 10-110-60"
                 "q-40-80 10-160z", "#2A1210") +
            path("M150 220q60-60 150-50q90 0 110 60q10 70-30 110q-70 40-150 20q-60-10-80-60q-20-40 0-80z", "#1A0A09") +
            path("M200 410q-6 30 4 50q8-24-4-50zM360 400q-4 20 6 36q6-20-6-36z", "#2A1210"))
    return cover((x, y, w, h), "kuroha_object034a: the dried, blackened blood stain over the carving", body, 60)


# ---------------------------------------------------------------- spare018: the mirror on four screws

MIRROR = spot_rect("spare018", "E5")


def spare018_bg():
    x, y, w, h = MIRROR
    body = ossuary_wall() + rect(x + 6, y + 6, w - 12, h - 12, PLASTER, ' fill-opacity=".3"')
    for cx, cy in ((176, 156), (384, 156), (176, 364), (384, 364)):
        body += circ(cx, cy, 4, INK)  # the screw holes left in the wall
    return background("spare018", "the ossuary wall where the mirror hung: a paler square, four screw holes",
                      body + view_fades(60))


def square_mirror():
    x, y, w, h = MIRROR
    defs = ['<linearGradient id="glass" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#B8C2C6"/>'
            '<stop offset=".5" stop-color="#7E8A90"/><stop offset="1" stop-color="#58636A"/></linearGradient>']
    body = (rect(x, y, w, h, BRONZE) + rect(x + 2, y + 2, w - 4, 3, GOLD_DARK) + rect(x + 40, y + 40, w - 80, h - 80,
                                                                                     "url(#glass)") +
            path(f"M{x + 60} {y + 120}l60-60h30l-90 90z", "#FFFFFF", ' fill-opacity=".25"') +
            rect(x + 36, y + 36, w - 72, 4, INK, ' fill-opacity=".4"'))
    return picture(MIRROR, "kuroha_item019b: the square bronze-framed mirror on the wall, close up", body, defs)


def screw():
    x, y, w, h = spot_rect("spare018", "E1")
    body = screw_head(x + w / 2, y + h / 2, 12, 20)
    return picture((x, y, w, h), "kuroha_object016a: a small brass screw holding the mirror", body)


# ---------------------------------------------------------------- spare019: the tablets on their stand

HEIGHTS = [2, 4, 1, 0, 5, 3]
STEP = 44
BASE_Y = 452
COL_W, COL_GAP, COL_X = 46, 8, 122


def spare019_bg():
    body = [ossuary_wall(), rect(96, 86, 368, 388, INK), rect(104, 94, 352, 372, "#1A1410"),
            circ(280, 300, 220, "url(#glow)")]
    # The stand's two sides, notched at each of its five steps.
    for sx in (106, 444):
        body.append(rect(sx, BASE_Y - 5 * STEP - 6, 10, 5 * STEP + 6, WOOD))
        for k in range(1, 6):
            body.append(rect(sx, BASE_Y - k * STEP - 2, 10, 3, GOLD_DARK))
    body.append(rect(104, BASE_Y, 352, 12, WOOD))
    for i, n in enumerate(HEIGHTS):
        x = COL_X + i * (COL_W + COL_GAP)
        for k in range(n):  # one plinth block per step
            by = BASE_Y - (k + 1) * STEP
            body.append(rect(x, by, COL_W, STEP - 2, "#4A3828") + rect(x, by, COL_W, 3, "#5E4733") +
                        rect(x, by + STEP - 4, COL_W, 2, DARKER))
        # the tablet stands on its plinths; with none (height 0) it stands on the stand's base itself
        top = BASE_Y - n * STEP
        body.append(path(f"M{x + 10} {top}v-70q0-14 14-20q14 6 14 20v70z", INK) +
                    path(f"M{x + 13} {top - 4}v-64q0-10 11-15q11 5 11 15v64z", "#1E1A18") +
                    rect(x + 18, top - 60, 12, 2, GOLD, ' fill-opacity=".8"') +
                    rect(x + 23, top - 52, 2, 40, GOLD, ' fill-opacity=".5"'))
    return background("spare019", "the niche behind the partition: six tablets on a 5-step stand, heights 2 4 1 0 5 3 (the fourth on the base)",
                      "".join(body) + view_fades(60))


def partition():
    x, y, w, h = spot_rect("spare019", "E1")
    body = (ossuary_wall() + rect(x, y, w, h, INK) + planks_h(x + 6, y + 6, w - 12, h - 12, 5, fill=WOOD2, seed=7) +
            rect(x + w - 70, y + h - 60, 34, 20, "#1E2328") + rect(x + w - 66, y + h - 56, 26, 12, "#2E3A44") +
            circ(280, 200, 320, "url(#glow)"))
    return cover((x, y, w, h), "kuroha_object040a: the wooden partition before the niche, a small receiver", body, 60)


# ---------------------------------------------------------------- spare049: the high shelf

TALISMAN = (190, 40, 180, 300)
CELLS = {(2, 1): "1", (2, 3): "2", (3, 2): "3", (3, 3): "4"}


def spare049_bg():
    x, y, w, h = TALISMAN
    body = [rect(0, 0, V, V, "#3A342C"), rect(0, 0, V, V, PLASTER_DARK, ' fill-opacity=".6"'),
            circ(280, 300, 320, "url(#glow)")]
    body.append(rect(x + 5, y + 6, w, h, INK, ' fill-opacity=".35"') + rect(x, y, w, h, PAPER) +
                rect(x, y, w, h, "url(#fibre)") + rect(x, y, w, 8, PAPER_SHADE))
    body.append(circ(x + w / 2, y + 14, 5, STEEL))  # the pin
    # Brushed marks at the top and bottom of the talisman, and the 3 x 3 grid between them.
    body.append(stroke("M250 70q30-8 60 0M262 86h36M280 60v40", INK, 5, ' stroke-linecap="round"'))
    gx, gy, cs = 205, 118, 50
    for k in range(4):
        body.append(rect(gx, gy + k * cs - 1.5, 3 * cs, 3, INK) + rect(gx + k * cs - 1.5, gy, 3, 3 * cs, INK))
    for (r, c), ch in CELLS.items():
        body.append(digit(ch, gx + (c - 1) * cs + 17, gy + (r - 1) * cs + 10, 30, BRUSH_RED, 4.5))
    body.append(stroke("M240 300q40 10 80 0M256 316l48 0", INK, 5, ' stroke-linecap="round"') +
                circ(318, 304, 9, BRUSH_RED, ' fill-opacity=".8"'))
    # The shelf board with its dust, seen from just above.
    body.append(rect(0, 360, V, 60, WOOD) + rect(0, 360, V, 3, "#4A3828") + rect(0, 420, V, 26, WOOD2) +
                rect(0, 444, V, 116, "#14110F"))
    body.append(ell(120, 392, 60, 10, PAPER_EDGE, ' fill-opacity=".12"') + ell(470, 400, 50, 8, PAPER_EDGE,
                                                                                ' fill-opacity=".12"'))
    return background("spare049", "the high shelf below a talisman: a 3 x 3 grid with 1 2 3 4 in four cells",
                      "".join(body) + view_fades(60))


def safe_key():
    x, y, w, h = spot_rect("spare049", "E1")
    cy = y + h / 2
    body = (ell(x + w / 2, y + h - 6, w / 2 - 4, 5, INK, ' fill-opacity=".3"') +
            circ(x + 16, cy, 13, "none", f' stroke="{STEEL_LIGHT}" stroke-width="6"') +
            rect(x + 28, cy - 3, 60, 6, STEEL_LIGHT) + rect(x + 70, cy + 3, 6, 9, STEEL_LIGHT) +
            rect(x + 80, cy + 3, 6, 12, STEEL_LIGHT) + circ(x + 16, cy, 4, STEEL_DARK))
    return picture((x, y, w, h), "kuroha_item010: the small safe key lying on the shelf", body)


def pictures():
    return {
        "spare015": spare015_bg(), "object033a": drawer_shut(False), "object030a": drawer_shut(True),
        "item011": screwdriver(),
        "spare017": spare017_bg(), "object034a": stain(),
        "spare018": spare018_bg(), "item019b": square_mirror(), "object016a": screw(),
        "spare019": spare019_bg(), "object040a": partition(),
        "spare049": spare049_bg(), "item010": safe_key(),
    }


