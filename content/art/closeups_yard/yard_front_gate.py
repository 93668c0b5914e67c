"""The temple front's and the mountain gate's close-ups: the offering box (spare029), the eave lanterns
(spare043, spare052), the dead branch (spare033), the guardians' hands (spare034), the gate roof
(spare050), and the items lying there (kuroha_item025 memorial tag, kuroha_item038 100-yen coin)."""
from yard_common import (BRONZE, CONCRETE, DARKER, GOLD, GOLD_DARK, INK, LIGHT, PAPER, SAP, STEEL, STEEL_DARK,
                         STEEL_LIGHT, STONE, STONE_DARK, STONE_LIGHT, STONE_MID, STONE_PALE, V, VERMILION, WOOD,
                         band_h, band_v, circ, cut, eave, ell, facade, glow, letters, path, piece, rect, speckle,
                         stroke, use, view_svg, warm, with_fade)
from closeup_data import box

# ---------------------------------------------------------------- spare029: the offering box

def box_backdrop():
    out = [facade(0), rect(0, 470, V, 90, "#2A2019"), band_h(0, 470, V, 16, WOOD)]
    out.append(rect(50, 120, 460, 384, "#2A1E17"))  # the box's carcass
    out.append(path("M50 120h460l-20 62H70z", WOOD))  # the slanted slats of the top
    out.append(stroke("".join(f"M{x} 122l{(x - 280) * -.04:.1f} 58" for x in range(74, 500, 26)), INK, 5,
                      ' stroke-opacity=".8"'))
    out.append(warm(60, 40, 300))
    return "".join(out)


def box_inside():
    out = [rect(70, 190, 420, 300, "#1A1411")]
    out.append(path("M150 470l60-12 70 10 60-14 70 12v14H150z", "#5E5138"))  # coins and a note on the bottom
    out.append(rect(240, 440, 90, 28, "#B9B38F", ' transform="rotate(-6 285 454)"'))
    out.append(keyhole_plate(turned=True))
    return "".join(out)


def keyhole_plate(turned=False):
    x, y, w, h = box("spare029", "E2")
    cx, cy = x + w / 2, y + h / 2
    out = [rect(x + 4, y + 4, w - 8, h - 8, STEEL, ' rx="6"'), rect(x + 4, y + 4, w - 8, 4, STEEL_LIGHT),
           circ(cx, cy, 36, STEEL_DARK), circ(cx, cy, 30, "#2C2A27")]
    for sx, sy in ((x + 16, y + 16), (x + w - 16, y + 16), (x + 16, y + h - 16), (x + w - 16, y + h - 16)):
        out.append(circ(sx, sy, 4, STEEL_LIGHT))
    rot = 90 if turned else 0
    slot = (f'<g transform="rotate({rot} {cx} {cy})">' + rect(cx - 4, cy - 22, 8, 44, INK) +
            "".join(circ(cx + dx, cy + dy, 3.2, "#5C5955") for dx, dy in ((-11, -14), (11, -6), (-11, 4), (11, 14))))
    if turned:
        slot += rect(cx - 3, cy - 20, 6, 40, "#9A968E") + rect(cx - 10, cy - 62, 20, 42, "#8A867E", ' rx="4"')
    return "".join(out) + slot + "</g>"


def box_front():
    x, y, w, h = box("spare029", "E1")
    out = [band_v(x, y, w, h, "#4A3526", lines=3), rect(x, y, w, 10, GOLD_DARK), rect(x, y + h - 10, w, 10, GOLD_DARK)]
    out.append(rect(x + 24, y + 36, w - 48, h - 72, "#3A2A20") + rect(x + 24, y + 36, w - 48, 2, DARKER))
    out.append(use("crest", x + w / 2, y + h / 2, .9))
    for cx in (x + 14, x + w - 14):
        out.append(circ(cx, y + 24, 5, GOLD) + circ(cx, y + h - 24, 5, GOLD))
    return "".join(out)


def spare029():
    base = box_backdrop()
    defs, bg = with_fade(base + box_inside())
    pics = {"spare029": view_svg("The offering box opened: the dimple key turned in its plate, coins and a note below",
                                 bg, defs)}
    d2, plate = with_fade(base + box_inside().replace(keyhole_plate(True), keyhole_plate(False)))
    pics["object079a"] = cut("spare029 E2: the steel plate with the oddly shaped keyhole", plate,
                             box("spare029", "E2"), d2)
    d1, front = with_fade(base + box_front())
    pics["object077a"] = cut("spare029 E1: the front board of the offering box with the crest", front,
                             box("spare029", "E1"), d1)
    return pics

# ---------------------------------------------------------------- spare043 / spare052: the eave lanterns

def spare043():
    x, y, w, h = box("spare043", "E1")
    body = eave() + facade() + stroke(f"M{x + w / 2} 96V{y + 6}", INK, 3) + path(f"M{x + w / 2 - 8} {y + 8}q8-14 16 0", "none",
                                                                                    f' stroke="{STEEL_LIGHT}" stroke-width="3"')
    defs, bg = with_fade(body)
    return {"spare043": view_svg("Under the eaves, left: the hook and cord that hold the battery lantern", bg, defs)}


def tag025():
    x, y, w, h = box("spare052", "E1")
    cx = x + w / 2
    return (stroke(f"M{cx} {y}v18", "#C8BCA2", 2) + path(f"M{x + 6} {y + 26}l{w / 2 - 6}-10l{w / 2 - 6} 10v{h - 30}h{-(w - 12)}z",
                                                         "#B49A72") +
            rect(x + 12, y + 34, w - 24, h - 44, "#C8B088") +
            stroke(f"M{cx} {y + 44}v22M{cx - 6} {y + 76}h12M{cx} {y + 84}v30", "#3A2A20", 3, ' stroke-linecap="round"') +
            circ(cx, y + 24, 3, "#3A2A20"))


def spare052():
    x, y, w, h = box("spare052", "E1")
    lantern = use("chochin", 280, 96, 2.1)
    body = eave() + facade() + glow(280, 200, 240, 90) + lantern + stroke(f"M280 {96 + 132 * 2.1 - 6:.0f}V{y}", "#C8BCA2", 2)
    defs, bg = with_fade(body)
    return {"spare052": view_svg("Under the eaves, right: the lit paper lantern; a string hangs from its tassel", bg, defs),
            "item025": piece("spare052 E1: the wooden memorial tag", tag025(), box("spare052", "E1"))}

# ---------------------------------------------------------------- spare033: the dead branch

def gate_backdrop():
    out = [rect(0, 0, V, V, CONCRETE), rect(0, 0, V, V, "#14110F", ' fill-opacity=".55"')]
    out.append(stroke("M0 140H560M0 330H560M186 0V560M372 0V560", "#4A4844", 2))
    out.append(rect(0, 480, V, 80, "#221F1C") + rect(0, 480, V, 80, "url(#gravel)"))
    out.append(path("M236 560L244 440h92l8 120z", "#3A2E26"))  # the trunk's foot
    out.append(warm(520, 80, 260))
    return "".join(out)


def stump():
    return (path("M244 460L250 300q40-22 80 0l6 160z", "#3A2E26") + ell(290, 300, 40, 12, "#6A5440") +
            ell(290, 300, 30, 8, SAP) + path("M262 304q-4 40 2 90q4 8 8 0q2-50-2-88z", SAP) +
            path("M300 306q6 60 0 120q5 10 10 0q4-60-2-118z", SAP) + ell(286, 298, 10, 3, "#A8383A"))


def branch():
    return (path("M244 460L248 170q42-18 84 0l4 290z", "#3A2E26") +
            path("M250 260L60 190l-8 18 196 82z", "#4A3C30") + path("M330 230L508 168l8 16-184 82z", "#4A3C30") +
            stroke("M120 214l-30-44M170 232l-16-50M440 192l26-40M400 206l10-46", "#4A3C30", 8, ' stroke-linecap="round"') +
            stroke("M262 190v260M310 186v270", "#14110F", 2, ' stroke-opacity=".25"'))


def spare033():
    base = gate_backdrop()
    defs, bg = with_fade(base)
    pics = {"spare033": view_svg("Beside the gate: the concrete wall and the foot of the trunk", bg, defs)}
    d2, s2 = with_fade(base + stump())
    pics["object117a"] = cut("spare033 E2: the cut stump bleeding blood-red sap", s2, box("spare033", "E2"), d2)
    d1, s1 = with_fade(base + branch())
    pics["object111a"] = cut("spare033 E1: the dead branch jutting out of the trunk", s1, box("spare033", "E1"), d1)
    return pics

# ---------------------------------------------------------------- spare034: the guardians' hands

# Fingers of the two hands left to right, as the panel's ten switches: True where a finger is raised.
RAISED = tuple(i + 1 in (2, 3, 6, 7, 9, 10) for i in range(10))


def hand(x0, raised, thumb_at):
    """One stone hand, back to the player: a row of five fingers above the knuckles."""
    out = [rect(x0, 330, 220, 150, STONE_MID, ' rx="40"'), rect(x0 + 30, 460, 160, 100, STONE_MID)]
    for i in range(5):
        fx = x0 + 12 + i * 42
        thumb = i == thumb_at
        top = 170 if raised[i] else 300
        if thumb:
            top += 40
        tone = STONE_LIGHT if raised[i] else STONE
        out.append(rect(fx, top, 34, 350 - top, tone, ' rx="16"'))
        if not raised[i]:
            out.append(ell(fx + 17, top + 12, 15, 10, STONE_DARK, ' fill-opacity=".6"'))  # the bent finger's knuckle
        else:
            out.append(stroke(f"M{fx + 6} {top + 60}h22M{fx + 6} {top + 110}h22", STONE_DARK, 2, ' stroke-opacity=".7"'))
    out.append(stroke(f"M{x0 + 20} 352q90 -10 180 0", STONE_DARK, 3, ' stroke-opacity=".6"'))
    return "".join(out)


def spare034():
    body = [rect(0, 0, V, V, "#1F1C19"), speckle(0, 0, V, V, seed=2), warm(280, 100, 320)]
    body.append(hand(30, RAISED[:5], 4))
    body.append(hand(310, RAISED[5:], 0))
    defs, bg = with_fade("".join(body), depth=50)
    return {"spare034": view_svg("The guardians' raised hands, read like the panel: fingers 2, 3 and 6, 7, 9, 10 raised",
                                 bg, defs)}

# ---------------------------------------------------------------- spare050: the gate roof

OLD_COINS = ((90, 140), (180, 420), (430, 110), (470, 380), (140, 290), (250, 200), (390, 250), (300, 470), (80, 470))


def roof_tiles():
    out = [rect(0, 0, V, V, "#26231F")]
    for i in range(-1, 12):
        x = i * 52
        out.append(rect(x, 0, 34, V, "#3A3733") + rect(x + 4, 0, 8, V, "#4A4743", ' fill-opacity=".7"'))
    out.append(stroke("".join(f"M0 {y}H560" for y in range(40, V, 80)), "#1A1816", 4))
    for cx, cy in OLD_COINS:
        out.append(circ(cx, cy, 17, "#4E5A44") + circ(cx, cy, 14, "#5E6A50") + rect(cx - 4, cy - 4, 8, 8, "#26231F"))
    out.append(stroke("M0 60L560 20", "#2A2724", 5) + glow(540, 40, 200))
    return "".join(out)


def coin038():
    x, y, w, h = box("spare050", "E1")
    cx, cy = x + w / 2, y + h / 2
    petals = "".join(ell(cx, cy - 20, 4, 7, "#8F9498", f' transform="rotate({a} {cx} {cy - 12})"') for a in range(0, 360, 72))
    return (circ(cx, cy, 33, "#8F9498") + circ(cx, cy, 31, "#C9CDD0") + circ(cx, cy, 26, "#B8BCC0") + petals +
            letters("100", cx, cy - 2, 16, "#6F7478", width=2.6, gap=3, anchor="middle"))


def spare050():
    defs, bg = with_fade(roof_tiles())
    return {"spare050": view_svg("The gate roof: old tarnished coins tossed onto the tiles", bg, defs),
            "item038": piece("spare050 E1: the 100-yen coin", coin038(), box("spare050", "E1"))}


def pictures():
    out = {}
    for fn in (spare029, spare043, spare052, spare033, spare034, spare050):
        out.update(fn())
    return out
