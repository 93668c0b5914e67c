"""The main hall's close-ups: the storeroom and ossuary doors (spare006, spare014), the Buddha's
pedestal (spare013), the painting over its screen (spare020), the two mirror brackets (spare022,
spare023) and the Buddha's face (spare051)."""
import math

from common import (BRONZE, DARKER, GOLD, GOLD_DARK, INK, PAPER, RED, RED_SHADOW, STEEL,
                    STEEL_DARK, STEEL_LIGHT, V, WOOD, WOOD2, background, circ, cover, ell, f, keyhole_plate, path,
                    picture, planks_v, rect, spot_rect, stroke, view_fades)
from placement_hall import BEAMS, EYE_H, EYE_W, MIRROR_CENTRE
import colour_cues as cues

# ---------------------------------------------------------------- the doors (spare006, spare014)


def hall_wall():
    """The hall's plank wall with the lintel and the sill around a doorway."""
    return (planks_v(0, 0, V, V, 7, fill=WOOD2, seed=4) + rect(0, 0, V, 24, DARKER) + rect(0, 548, V, 12, DARKER) +
            circ(280, 120, 340, "url(#glow)"))


def doorway(x, y, w, h, inside):
    return rect(x - 14, y - 14, w + 28, h + 14, WOOD) + rect(x - 14, y - 14, w + 28, 4, "#4A3828") + \
        rect(x, y, w, h, INK) + inside


def storeroom_inside(x, y, w, h):
    """Darkness beyond the storeroom door: the rim of the big bell and a shelf edge catch a little light."""
    return (path(f"M{x + 40} {y + h - 150}q80-120 160 0v30h-160z", "#221A14") +
            rect(x + 40, y + h - 124, 160, 6, "#2E241B") + rect(x + w - 70, y + 110, 70, 8, "#221A14") +
            rect(x, y + h - 40, w, 40, "#1A1410"))


def ossuary_inside(x, y, w, h):
    """The ossuary beyond its door: rows of urns on shelves, pale in the dark."""
    out = [rect(x, y, w, h, "#1E1814")]
    for r in range(4):
        sy = y + 110 + r * 100
        out.append(rect(x, sy, w, 8, "#2E241B"))
        for k in range(5):
            cx = x + 34 + k * 66
            out.append(ell(cx, sy - 22, 18, 22, "#6E675C", ' fill-opacity=".55"') +
                       rect(cx - 12, sy - 50, 24, 8, "#6E675C", ' fill-opacity=".55"'))
    return "".join(out)


def door_storeroom():
    x, y, w, h = spot_rect("spare006", "E1")
    body = [planks_v(x, y, w, h, 6, fill="#3E2D22", seed=5)]
    for by in (y + 60, y + 250, y + 440):  # three cross battens with their nails
        body.append(rect(x, by, w, 26, "#33251C") + rect(x, by + 24, w, 2, INK))
        body.append("".join(circ(x + k, by + 13, 3, STEEL) for k in (18, w / 2, w - 18)))
    body.append(rect(x, y, w, h, "url(#fadeDoor)"))
    body.append(keyhole_plate(380, 300, 52, 72, STEEL, STEEL_LIGHT) + rect(338, 292, 20, 14, STEEL_LIGHT))
    defs = ['<linearGradient id="fadeDoor" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#F2D08A" '
            'stop-opacity=".10"/><stop offset="1" stop-color="#14110F" stop-opacity=".35"/></linearGradient>']
    return cover((x, y, w, h), "kuroha_object044a: the storeroom door shut, its iron lock plate", "".join(body), 60,
                 defs)


def door_ossuary():
    x, y, w, h = spot_rect("spare014", "E1")
    body = []
    half = w / 2
    for k in range(2):
        lx = x + k * half
        body.append(planks_v(lx, y, half, h, 3, fill="#3A2A20", seed=6 + k))
        for py in (y + 8, y + 180, y + 350):
            body.append(rect(lx + 10, py, half - 20, 150, "#2E2219") + rect(lx + 10, py, half - 20, 3, "#4A3828"))
        for hy in (y + 40, y + h - 60):  # brass hinge straps
            sx = lx if k == 0 else lx + half - 80
            body.append(rect(sx, hy, 80, 18, GOLD_DARK) + rect(sx, hy, 80, 3, GOLD) +
                        "".join(circ(sx + 14 + i * 26, hy + 9, 3, INK) for i in range(3)))
    body.append(rect(x + half - 2, y, 4, h, INK))
    body.append(keyhole_plate(280, 300, 56, 76))
    return cover((x, y, w, h), "kuroha_object023a: the ossuary's double door shut, brass lock plate", "".join(body), 60)


def spare006_bg():
    x, y, w, h = spot_rect("spare006", "E1")
    body = hall_wall() + doorway(x, y, w, h, storeroom_inside(x, y, w, h))
    return background("spare006", "the storeroom doorway open onto darkness, the bell's rim", body + view_fades(60))


def spare014_bg():
    x, y, w, h = spot_rect("spare014", "E1")
    body = hall_wall() + doorway(x, y, w, h, ossuary_inside(x, y, w, h))
    return background("spare014", "the ossuary doorway open onto shelves of urns", body + view_fades(60))


# ---------------------------------------------------------------- spare013: the pedestal

HOLLOW = (200, 220, 160, 132)
VERMILION_T = "#8E3B2E"  # the battery's plus terminal, the painter's seal


def spare013_bg():
    body = [rect(0, 0, V, V, "#2A1416")]
    body.append(rect(0, 0, V, 70, "#1E0F10") + rect(0, 70, V, 10, GOLD_DARK) + rect(0, 72, V, 2, GOLD))
    body.append(rect(0, 470, V, 12, GOLD_DARK) + rect(0, 482, V, 78, "#1E0F10"))
    body.append(rect(30, 110, 500, 330, RED_SHADOW) + rect(40, 120, 480, 310, RED))
    for cx in (110, 450):  # gilded lotus petals left and right
        body.append(path(f"M{cx} 190q-50 60 0 120q50-60 0-120z", GOLD_DARK) + path(f"M{cx} 210q-28 40 0 80q28-40 0-80z",
                                                                                  GOLD, ' fill-opacity=".5"'))
    x, y, w, h = HOLLOW
    body.append(rect(x - 6, y - 6, w + 12, h + 12, GOLD_DARK) + rect(x, y, w, h, INK) +
                rect(x, y, w, 14, "#000", ' fill-opacity=".5"'))
    body.append(rect(x + 24, y + h - 16, 22, 10, GOLD) + rect(x + w - 46, y + h - 16, 22, 10, GOLD))  # contacts
    body.append(circ(280, 200, 330, "url(#glow)"))
    return background("spare013", "the lacquered pedestal with its square hollow and two contacts",
                      "".join(body) + view_fades(70))


def battery():
    x, y, w, h = spot_rect("spare013", "E1")
    body = (rect(x, y + 10, w, h - 10, "#2C2E30") + rect(x, y + 10, w, 4, "#4A4D50") +
            rect(x + 18, y, 26, 12, STEEL_LIGHT) + rect(x + w - 44, y, 26, 12, VERMILION_T) +
            rect(x + 10, y + 44, w - 20, 22, "#B08D4A", ' fill-opacity=".8"') +
            rect(x + 14, y + 52, w - 28, 6, INK, ' fill-opacity=".5"'))
    return picture((x, y, w, h), "kuroha_object018a: the battery set in the hollow", body)


# ---------------------------------------------------------------- spare020: the painting and its screen

FRAME = (70, 30, 420, 500)
SCREEN = spot_rect("spare020", "E1")
# The door release's order, shown on the screen as its panels sit: two rows of three, each colour with
# its own symbol (the same colours and symbols as the panels).
ORDER = ("green", "red", "blue", "yellow", "white", "black")
SQUARE, SQUARE_GAP = 84, 18


def square_centre(i):
    x, y, w, h = SCREEN
    x0 = x + (w - (3 * SQUARE + 2 * SQUARE_GAP)) / 2
    y0 = y + (h - (2 * SQUARE + SQUARE_GAP)) / 2
    return x0 + (i % 3) * (SQUARE + SQUARE_GAP) + SQUARE / 2, y0 + (i // 3) * (SQUARE + SQUARE_GAP) + SQUARE / 2


def frame_wall():
    x, y, w, h = FRAME
    return (planks_v(0, 0, V, V, 7, fill=WOOD2, seed=8) + circ(280, 200, 340, "url(#glow)") +
            rect(x + 8, y + 10, w, h, INK, ' fill-opacity=".4"') + rect(x, y, w, h, GOLD_DARK) +
            rect(x + 6, y + 6, w - 12, h - 12, GOLD) + rect(x + 14, y + 14, w - 28, h - 28, GOLD_DARK))


def spare020_bg():
    x, y, w, h = SCREEN
    body = [frame_wall(), rect(x, y, w, h, "#10161B"), rect(x, y, w, h, "url(#cold)")]
    for i, name in enumerate(ORDER):
        cx, cy = square_centre(i)
        half = SQUARE / 2
        body.append(rect(cx - half - 3, cy - half - 3, SQUARE + 6, SQUARE + 6, "#5E6E7A") +
                    rect(cx - half, cy - half, SQUARE, SQUARE, cues.DOOR_COLOURS[name]) +
                    cues.symbol(cues.CUES[name], cx, cy, 40, cues.ink_on(name)))
    body.append(rect(x + 150, y + h - 18, 68, 6, "#2E3A44"))  # the receiver in the frame's corner
    return background("spare020", "the painting's frame round a screen: squares green, red, blue / yellow, white, black, "
                      "each with its symbol", "".join(body) + view_fades(60))


def painting():
    x, y, w, h = SCREEN
    body = (rect(x, y, w, h, "#6B5E48") + rect(x, y, w, h, "url(#glow)") + circ(340, 150, 44, "#B9A98A") +
            path("M110 300q90-30 150-24t200-40", "none", f' stroke="{INK}" stroke-width="9"') +
            path("M200 290q-20-30-6-60l14 4q-4 30 10 56z", INK) +
            path("M250 270q-30-70 30-100q40 10 36 54q-10 40-40 50z", INK) + path("M300 172l22-6-16 16z", INK) +
            path("M160 296l-20 30M380 250l14 26M420 242l20-14", "none", f' stroke="{INK}" stroke-width="5"') +
            path(f"M{x} {y + h - 70}q120-30 368 0v70h-368z", "#5A4E3C") + rect(x + w - 40, y + h - 46, 20, 24,
                                                                                 VERMILION_T, ' fill-opacity=".8"'))
    return cover(SCREEN, "kuroha_object073a: the old painting, a crow on a branch under the moon", body, 60)


def eye():
    w, h = EYE_W, EYE_H
    body = (path(f"M2 {h / 2}Q{w / 2} -{h / 3} {w - 2} {h / 2}Q{w / 2} {h + h / 3} 2 {h / 2}z", "#D9D4C6") +
            circ(w / 2, h / 2, h / 2 - 2, "#3B2A22") + circ(w / 2, h / 2, h / 5, INK) +
            circ(w / 2 + 4, h / 2 - 4, 2.5, "#FFFFFF") +
            path(f"M2 {h / 2}Q{w / 2} -{h / 3} {w - 2} {h / 2}", "none", f' stroke="{INK}" stroke-width="3"'))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<!-- kuroha_spare020_eye: one staring eye, flashed on the screen -->\n%s</svg>\n' % (w, h, w, h, body))


# ---------------------------------------------------------------- spare022 / spare023: the brackets

def pillar_bg(spare, comment):
    body = [rect(0, 0, V, V, "#1A1411"), circ(280, 200, 320, "url(#glow)")]
    body.append(planks_v(196, 0, 168, V, 2, fill=WOOD, seed=9) + rect(196, 0, 8, V, DARKER) + rect(356, 0, 8, V,
                                                                                                  DARKER))
    body.append(rect(0, 500, V, 60, "#14110F"))
    return background(spare, comment, "".join(body) + view_fades(70))


def bracket(spare, name):
    x, y, w, h = spot_rect(spare, "E1")
    cx = x + w / 2
    body = (rect(x, y, w, 14, STEEL_LIGHT) + rect(x, y + 12, w, 2, INK) +
            path(f"M{cx - 30} {y + 14}h60l-10 {h - 40}h-40z", STEEL) +
            path(f"M{cx - 30} {y + 14}h8l-8 {h - 40}z", STEEL_DARK) + rect(cx - 24, y + h - 28, 48, 28, STEEL) +
            rect(cx - 24, y + h - 28, 48, 3, STEEL_LIGHT) + circ(cx - 40, y + 7, 4, INK) + circ(cx + 40, y + 7, 4, INK) +
            circ(cx, MIRROR_CENTRE[1], 8, INK) + circ(cx, MIRROR_CENTRE[1], 4, STEEL_LIGHT))
    return picture((x, y, w, h), f"kuroha_{name}: the empty mirror bracket on the pillar", body)


BEAM_DEFS = ['<filter id="soft" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="3"/>'
             '</filter>']


def beam(a, b):
    d = f"M{f(a[0])} {f(a[1])}L{f(b[0])} {f(b[1])}"
    return (stroke(d, "#CFE3F0", 14, ' stroke-opacity=".25" filter="url(#soft)"') + stroke(d, "#E8F2F8", 3,
                                                                                         ' stroke-opacity=".9"'))


def beam_picture(spare, name, end, comment):
    c = MIRROR_CENTRE
    body = beam(BEAMS[spare]["from"], c) + (beam(c, end) if end else "") + circ(c[0], c[1], 16, "#E8F2F8",
                                                                              ' fill-opacity=".35"')
    return picture((0, 0, V, V), f"kuroha_{name}: {comment}", body, BEAM_DEFS)


def mirror_angle(spare, position):
    """The mirror's face turned so that it sends the beam from its source towards the position's end:
    its normal halves the angle between the way back to the source and the way out."""
    c = MIRROR_CENTRE
    src, end = BEAMS[spare]["from"], BEAMS[spare]["to"][position]
    a1 = math.atan2(src[1] - c[1], src[0] - c[0])
    a2 = math.atan2(end[1] - c[1], end[0] - c[0])
    normal = math.atan2(math.sin(a1) + math.sin(a2), math.cos(a1) + math.cos(a2))
    return math.degrees(normal) + 90  # the mirror's face lies across its normal


def mirror(spare, name, position, round_):
    cx, cy = MIRROR_CENTRE
    turn = mirror_angle(spare, position)
    if round_:
        face = (ell(0, 0, 62, 14, BRONZE) + ell(0, -2, 56, 10, "#9BA6AB") + ell(-14, -4, 22, 4, "#E8F2F8",
                                                                               ' fill-opacity=".6"'))
    else:
        face = (rect(-62, -12, 124, 24, BRONZE) + rect(-56, -8, 112, 14, "#9BA6AB") + rect(-48, -6, 40, 4, "#E8F2F8",
                                                                                          ' fill-opacity=".6"'))
    body = (f'<g transform="translate({cx} {cy}) rotate({turn:.1f})">{face}</g>' + circ(cx, cy, 7, INK) +
            circ(cx, cy, 3, GOLD))
    kind = "round" if round_ else "square"
    return picture(spot_rect(spare, "E6"), f"kuroha_{name}: the {kind} mirror on the bracket, angle {position}", body)


def bracket_pictures(spare, bracket_name, beam_names, mirror_names, round_):
    out = {spare: pillar_bg(spare, "a pillar of the hall in the dark, where a mirror bracket is screwed")}
    out[bracket_name] = bracket(spare, bracket_name)
    first, rest = beam_names[0], beam_names[1:]
    out[first] = beam_picture(spare, first, None, "the light beam ending on the empty bracket")
    for name, position in zip(rest, "ABC"):
        out[name] = beam_picture(spare, name, BEAMS[spare]["to"][position],
                                 f"the beam turned by the mirror at angle {position}")
    for name, position in zip(mirror_names, "ABC"):
        out[name] = mirror(spare, name, position, round_)
    return out


# ---------------------------------------------------------------- spare051: the Buddha's face

def face_base():
    body = [rect(0, 0, V, V, "#1A1411")]
    body.append(ell(280, 330, 230, 290, GOLD_DARK) + ell(270, 310, 200, 260, GOLD, ' fill-opacity=".55"'))
    for r in range(3):  # the curls of the hair
        for k in range(9):
            cx = 120 + k * 40 + (r % 2) * 20
            body.append(circ(cx, 20 + r * 30, 17, "#3A2E1F") + circ(cx - 4, 16 + r * 30, 6, "#5A4A32"))
    body.append(path("M40 210q40-10 60 40v180q-30 20-50-10z", GOLD_DARK) +
                path("M520 210q-40-10-60 40v180q30 20 50-10z", GOLD_DARK))  # the long ears
    body.append(stroke("M150 232q55-28 110 0M300 232q55-28 110 0", "#5A4A32", 5))  # brows
    body.append(path("M270 300q-14 70-30 96q40 14 80 0q-16-26-30-96z", GOLD_DARK))  # nose
    body.append(path("M220 460q60 24 120 0q-60 12-120 0z", "#5A4A32"))  # mouth
    return "".join(body)


def spare051_bg():
    body = [face_base()]
    # Eyes with the two beads set: black on the left, white on the right.
    for (cx, colour) in ((204, INK), (356, PAPER)):
        body.append(path(f"M{cx - 56} 284q56-36 112 0q-56 34-112 0z", "#2A2016") + circ(cx, 284, 20, colour) +
                    circ(cx - 6, 278, 5, "#FFFFFF", ' fill-opacity=".5"'))
    body.append(circ(280, 160, 34, "#3A2E1F") + circ(280, 160, 28, INK))  # the brow hollow, open
    body.append(circ(280, 220, 300, "url(#glow)"))
    return background("spare051", "the Buddha's gilded face, beads in both eyes, the brow hollow open",
                      "".join(body) + view_fades(60))


def socket(sid, name, side):
    x, y, w, h = spot_rect("spare051", sid)
    cx = x + w / 2
    body = (face_base() + path(f"M{cx - 56} 284q56-36 112 0q-56 34-112 0z", "#0E0A08") +
            path(f"M{cx - 46} 282q46-24 92 0q-46 20-92 0z", "#000000") + circ(280, 220, 300, "url(#glow)"))
    return cover((x, y, w, h), f"kuroha_{name}: the {side} eye socket, gouged out and empty", body, 60)


def jewel():
    x, y, w, h = spot_rect("spare051", "E3")
    body = (face_base() + circ(280, 160, 34, "#8C6F3A") + circ(280, 160, 28, "#C9B27A") +
            circ(270, 150, 10, "#F2E6C2", ' fill-opacity=".8"') + circ(280, 220, 300, "url(#glow)"))
    return cover((x, y, w, h), "kuroha_object021a: the jewel in the brow, shut", body, 60)


def back_door_key():
    x, y, w, h = spot_rect("spare051", "E4")
    cx, cy = x + w / 2, y + h / 2
    body = (circ(cx - 12, cy - 10, 11, "none", f' stroke="{GOLD}" stroke-width="5"') +
            stroke(f"M{cx - 4} {cy - 2}l20 20m-6-6l6-6m-12 0l5-5", GOLD, 5, ' stroke-linecap="round"'))
    return picture((x, y, w, h), "kuroha_item037: the back door key, lying in the brow hollow", body)


def pictures():
    out = {
        "spare006": spare006_bg(), "object044a": door_storeroom(),
        "spare014": spare014_bg(), "object023a": door_ossuary(),
        "spare013": spare013_bg(), "object018a": battery(),
        "spare020": spare020_bg(), "object073a": painting(), "spare020_eye": eye(),
        "spare051": spare051_bg(), "object019a": socket("E1", "object019a", "left"),
        "object020a": socket("E2", "object020a", "right"), "object021a": jewel(), "item037": back_door_key(),
    }
    out.update(bracket_pictures("spare022", "object032a", ["object141a", "object045a", "object046a", "object047a"],
                                ["object048a", "object049a", "object050a"], round_=False))
    out.update(bracket_pictures("spare023", "object031a", ["object140a", "object024a", "object025a", "object026a"],
                                ["object027a", "object028a", "object029a"], round_=True))
    return out


