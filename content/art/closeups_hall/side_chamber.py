"""The side chamber's close-ups: the desk top with the red grid (spare001), the fetter and its release
device (spare002), the tea shelf with the caddy and the cup stacks (spare003)."""
from common import (BRUSH_RED, DARKER, FLOOR, GOLD, GOLD_DARK, INK, LIGHT, PAPER, PAPER_SHADE, STEEL,
                    STEEL_DARK, STEEL_LIGHT, V, WOOD, WOOD2, background, child_rect, circ, cover, digit, ell,
                    path, picture, planks_h, planks_v, rect, spot_rect, stroke, view_fades)


# ---------------------------------------------------------------- spare001: the desk top

GRID = ["473", "281", "695"]


def desk_top():
    body = [planks_h(0, 0, V, V, 5, fill=WOOD, seed=1)]
    body.append(rect(0, 0, V, V, LIGHT, ' fill-opacity=".05"'))
    body.append(circ(280, 260, 300, "url(#glow)"))
    # The red numbers, brushed straight onto the wood: three rows of three.
    for r, row in enumerate(GRID):
        for c, ch in enumerate(row):
            x, y = 122 + c * 124, 96 + r * 128
            body.append(digit(ch, x + 2, y + 3, 92, INK, 13, ' stroke-opacity=".35"'))
            body.append(digit(ch, x, y, 92, BRUSH_RED, 12))
    # Faint rings of old cups and a worn edge.
    body.append(ell(470, 470, 40, 34, "none", f' stroke="{INK}" stroke-opacity=".15" stroke-width="3"'))
    body.append(rect(0, 540, V, 20, DARKER))
    return background("spare001", "the sutra desk's top, the red grid 4 7 3 / 2 8 1 / 6 9 5",
                      "".join(body) + view_fades(80))


# ---------------------------------------------------------------- spare002: the fetter and the device

DEVICE = spot_rect("spare002", "E1")  # the device's face, which the dead cover hides
KEYS_X, KEYS_Y, KEY, GAP = 215, 124, 36, 11


def floor():
    return planks_v(0, 0, V, V, 6, fill=FLOOR, seed=2) + circ(280, 200, 320, "url(#glow)")


def device_body():
    x, y, w, h = DEVICE
    return (rect(x - 14, y - 14, w + 28, h + 28, STEEL_DARK) + rect(x - 14, y - 14, w + 28, 4, STEEL_LIGHT) +
            "".join(circ(cx, cy, 4, INK) for cx in (x - 6, x + w + 6) for cy in (y - 6, y + h + 6)) +
            rect(x, y, w, h, "#2F2D2A"))


def keypad():
    out = []
    for r in range(3):
        for c in range(3):
            kx, ky = KEYS_X + c * (KEY + GAP - 2), KEYS_Y + r * (KEY + 9)
            out.append(rect(kx, ky, KEY, KEY, STEEL_LIGHT) + rect(kx, ky + KEY - 4, KEY, 4, STEEL_DARK) +
                       rect(kx + 4, ky + 4, KEY - 8, 3, "#8A8680", ' fill-opacity=".6"'))
    return "".join(out)


def lock_block(x, y, w, h):
    """The block that joins the two cuffs, with its keyhole: drawn the same on the floor (open) and
    on her ankles (shut, where the bolt lies over it)."""
    return (rect(x + 4, y + 8, w - 8, h - 12, STEEL_DARK) + rect(x + 4, y + 8, w - 8, 4, STEEL_LIGHT) +
            circ(x + w / 2, y + 30, 6, INK) + rect(x + w / 2 - 2, y + 32, 4, 12, INK))


def fetter_open():
    """What stays on the floor once she is free: the cuffs swung open either side of their lock block,
    the chain to the floor ring. The block lies exactly where the bolt's picture does."""
    x, y, w, h = child_rect("spare002", "E2", "Bolt")
    cy = y + h / 2 + 4
    return (circ(470, 470, 22, "none", f' stroke="{STEEL}" stroke-width="9"') + circ(470, 470, 6, INK) +
            stroke(f"M452 462q-30-30-60-40q-30-8-80-4", STEEL, 8, ' stroke-dasharray="16 6"') +
            path(f"M{x + 4} {cy - 16}h-60a40 40 0 0 0-40 40h16a24 24 0 0 1 24-24h60z", STEEL) +
            path(f"M{x + w - 4} {cy - 16}h60a40 40 0 0 1 40 40h-16a24 24 0 0 0-24-24h-60z", STEEL) +
            lock_block(x, y, w, h))


def spare002_bg():
    body = floor() + device_body() + keypad()
    body += circ(383, 71, 9, "#6FBF73") + circ(383, 71, 16, "#6FBF73", ' fill-opacity=".25"')
    body += rect(180, 62, 150, 10, INK) + fetter_open()
    return background("spare002", "floor planks, the release device's keypad lit, the opened fetter by its ring",
                      body + view_fades(60))


def cover_011():
    """The dead cover over the device: a steel plate with the card slot and the unlit lamp's socket."""
    x, y, w, h = DEVICE
    body = (rect(x, y, w, h, STEEL) + rect(x, y, w, 3, STEEL_LIGHT) + rect(x, y + h - 4, w, 4, STEEL_DARK) +
            rect(x + 30, y + 22, 150, 10, INK) + rect(x + 26, y + 18, 158, 2, STEEL_DARK) +
            circ(383, 71, 11, STEEL_DARK) + circ(383, 71, 9, "#2E3A2F") + circ(380, 68, 3, "#5A6A5B") +
            "".join(circ(cx, cy, 3, STEEL_DARK) for cx in (x + 10, x + w - 10) for cy in (y + 10, y + h - 10)) +
            path(f"M{x + 40} {y + 60}h{w - 80}v{h - 90}h-{w - 80}z", STEEL_DARK, ' fill-opacity=".35"'))
    return picture(DEVICE, "kuroha_object011a: the release device's dead cover, card slot", body)


def lamp_lit():
    """The lamp lighting up as the card key wakes the device: shown only by the key event's fade."""
    r = child_rect("spare002", "E1", "Lamp")
    body = circ(383, 71, 24, "#9BE39E", ' fill-opacity=".3"') + circ(383, 71, 11, "#9BE39E") + circ(380, 68, 4, "#FFFFFF")
    return picture(r, "kuroha_spare002_lamp: the device's lamp flaring up as it wakes", body)


def fetter_closed():
    x, y, w, h = spot_rect("spare002", "E2")
    body = [planks_v(0, 0, V, V, 6, fill=FLOOR, seed=2), circ(280, 200, 320, "url(#glow)")]
    body.append(ell(280, 510, 220, 26, INK, ' fill-opacity=".35"'))
    # Her two feet from above, in dark socks, toes towards the viewer.
    for cx in (210, 350):
        body.append(path(f"M{cx - 40} {y}h80l6 120q6 60-8 90q-30 26-76 0q-14-30-8-90z", "#24201D"))
        body.append(path(f"M{cx - 36} {y}h10l-2 190q-8-6-12-20z", INK, ' fill-opacity=".3"'))
    # The cuffs round both ankles, joined by the bolt block.
    for cx in (210, 350):
        body.append(rect(cx - 52, 392, 104, 46, STEEL) + rect(cx - 52, 392, 104, 4, STEEL_LIGHT) +
                    rect(cx - 52, 434, 104, 4, STEEL_DARK) + circ(cx - 40, 415, 4, INK) + circ(cx + 40, 415, 4, INK))
    bx, by, bw, bh = child_rect("spare002", "E2", "Bolt")
    body.append(lock_block(bx, by, bw, bh))
    body.append(stroke("M402 420q40 4 56 44", STEEL, 8, ' stroke-dasharray="16 6"'))
    body.append(circ(470, 470, 22, "none", f' stroke="{STEEL}" stroke-width="9"') + circ(470, 470, 6, INK))
    return cover((x, y, w, h), "kuroha_object010a: both feet in the steel fetter, chained to the floor ring",
                 "".join(body), 60)


def bolt():
    """The bolt through the lock block that keeps the cuffs shut: a steel shackle over the block."""
    x, y, w, h = child_rect("spare002", "E2", "Bolt")
    body = (path(f"M{x + 12} {y + 14}v-6a16 12 0 0 1 32 0v6h-7v-6a9 6 0 0 0-18 0v6z", STEEL_LIGHT) +
            rect(x + 8, y + 12, w - 16, 8, STEEL_LIGHT) + rect(x + 8, y + 18, w - 16, 2, INK, ' fill-opacity=".5"'))
    return picture((x, y, w, h), "kuroha_spare002_bolt: the shackle of the bolt that keeps the cuffs shut", body)


# ---------------------------------------------------------------- spare003: the tea shelf

CUPS = [3, 1, 2, 2, 3]
CADDY = spot_rect("spare003", "E1")


def shelf_back():
    out = [planks_v(0, 0, V, V, 5, fill=WOOD2, seed=3), circ(280, 180, 330, "url(#glow)")]
    out.append(rect(0, 0, 26, V, DARKER) + rect(V - 26, 0, 26, V, DARKER))
    for y in (262, 498):  # the two shelf boards
        out.append(rect(0, y, V, 20, WOOD) + rect(0, y, V, 2, "#4A3828") + rect(0, y + 18, V, 2, DARKER))
        out.append(rect(0, y + 20, V, 14, INK, ' fill-opacity=".35"'))
    return "".join(out)


def cup_stacks():
    out = []
    for i, n in enumerate(CUPS):
        cx = 76 + i * 102
        for k in range(n):
            yb = 498 - k * 34
            out.append(path(f"M{cx - 34} {yb - 32}h68l-8 32h-52z", PAPER) +
                       path(f"M{cx - 34} {yb - 32}h68l-1.5 6h-65z", PAPER_SHADE) +
                       rect(cx - 28, yb - 18, 56, 4, "#6E7F8C", ' fill-opacity=".8"') +
                       path(f"M{cx - 26} {yb}h52v-2h-52z", INK, ' fill-opacity=".3"'))
    return "".join(out)


def caddy_open():
    x, y, w, h = CADDY
    return (rect(x + 18, y + 40, w - 36, h - 40, "#4A3426") + rect(x + 18, y + 40, w - 36, 16, INK) +
            rect(x + 24, y + 56, w - 48, h - 62, "#2A1E17") + rect(x + 18, y + 40, 3, h - 40, DARKER))


def spare003_bg():
    body = shelf_back() + caddy_open() + cup_stacks()
    return background("spare003", "the tea shelf: the tea caddy open and empty, five stacks of cups 3 1 2 2 3",
                      body + view_fades(60))


def caddy_closed():
    x, y, w, h = CADDY
    body = [shelf_back()]
    body.append(rect(x + 18, y + 40, w - 36, h - 40, "#4A3426") + rect(x + 18, y + 40, 3, h - 40, DARKER) +
                rect(x + 12, y + 28, w - 24, 20, "#5A4030") + rect(x + 12, y + 28, w - 24, 3, "#6A4E3A"))
    # Five number dials in a row on the caddy's front.
    for i in range(5):
        cx = x + 40 + i * 25
        body.append(rect(cx - 10, y + 86, 20, 40, GOLD_DARK) + rect(cx - 8, y + 96, 16, 20, PAPER_SHADE) +
                    rect(cx - 8, y + 104, 16, 2, INK, ' fill-opacity=".5"'))
    body.append(rect(x + 26, y + 80, w - 52, 2, GOLD, ' fill-opacity=".6"'))
    return cover(CADDY, "kuroha_object004a: the tea caddy shut, five number dials", "".join(body), 60)


def pictures():
    return {
        "spare001": desk_top(),
        "spare002": spare002_bg(),
        "object011a": cover_011(),
        "spare002_lamp": lamp_lit(),
        "object010a": fetter_closed(),
        "spare002_bolt": bolt(),
        "spare003": spare003_bg(),
        "object004a": caddy_closed(),
    }

