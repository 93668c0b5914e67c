"""The graveyard's close-ups: the rows of graves with the names of the living in red (spare031), the
vines (spare032), the three graves with vases, water bowl, lamp and switch (spare036), the tree top
(spare054), and the items lying there (kuroha_item030 white chrysanthemum, kuroha_item039 votive tablet)."""
from yard_common import (CARVED, DARKER, GOLD, INK, LEAF, LEAF_LIGHT, LIGHT, NAME_RED, SAP, STONE, STONE_DARK,
                         STONE_LIGHT, STONE_MID, STONE_PALE, V, VERMILION, WOOD, circ, cut, ell, glow, path, piece,
                         rect, speckle, stroke, view_svg, warm, with_fade)
from closeup_data import box

# ---------------------------------------------------------------- spare031: the rows of graves

ROWS = (5, 4, 5, 4, 5)
RED = (2, 5, 7, 8, 10, 13, 15, 17, 19, 21, 23)  # reading order, left to right then top to bottom


def name_marks(cx, top, color, seed, edged=False):
    """A carved name: a column of three or four small kanji-like marks (not real characters)."""
    out = []
    k = seed * 2654435761 & 0xFFFFFFFF
    n = 3 + seed % 2
    for i in range(n):
        y = top + i * 15
        k = (k * 1664525 + 1013904223) & 0xFFFFFFFF
        d = f"M{cx - 6} {y + 2}h12M{cx} {y - 2}v13"
        if k & 1:
            d += f"M{cx - 5} {y + 8}l-3 4M{cx + 5} {y + 8}l3 4"
        if k & 2:
            d += f"M{cx - 6} {y + 7}h12"
        if k & 4:
            d += f"M{cx - 4} {y - 1}v6M{cx + 4} {y - 1}v6"
        out.append(d)
    marks = stroke("".join(out), color, 2.4, ' stroke-linecap="round"')
    if edged:  # painted names are edged in ink, so the paint reads on the grey stone in any colour vision
        marks = stroke("".join(out), INK, 4.4, ' stroke-linecap="round" stroke-opacity=".85"') + marks
    return marks


def grave(cx, top, red, seed):
    """A grave; a living person's name is painted red and framed in the same paint (the frame is the
    cue that does not need colour vision, as on the lit switches of gimmick007)."""
    frame = ""
    if red:
        bottom = top + 12 + (3 + seed % 2) * 15 + 1
        d = f"M{cx - 14} {top + 4}H{cx + 10}V{bottom}H{cx - 14}z"
        frame = stroke(d, INK, 4.5, ' stroke-opacity=".85"') + stroke(d, NAME_RED, 2.5)
    return (rect(cx - 34, top + 74, 68, 14, STONE_MID) + rect(cx - 26, top, 52, 76, STONE_LIGHT) +
            path(f"M{cx - 26} {top}l6-6h40l6 6z", STONE_PALE) + rect(cx + 18, top, 8, 76, STONE_MID, ' fill-opacity=".5"') +
            name_marks(cx - 2, top + 12, NAME_RED if red else CARVED, seed, edged=red) + frame)


def spare031():
    out = [rect(0, 0, V, V, "#1F1C19"), rect(0, 0, V, V, "url(#gravel)"), warm(280, 0, 360)]
    n = 0
    for r, count in enumerate(ROWS):
        top = 20 + r * 104
        out.append(rect(10, top + 82, 540, 8, "#2A2623"))
        for i in range(count):
            n += 1
            cx = 72 + i * 104 + (52 if count == 4 else 0)
            out.append(grave(cx, top, n in RED, n))
    defs, bg = with_fade("".join(out), depth=40)
    return {"spare031": view_svg("23 graves in rows of 5, 4, 5, 4, 5; the names of 2, 5, 7, 8, 10, 13, 15, 17, 19, 21, 23 "
                                 "painted red and framed in red", bg, defs)}

# ---------------------------------------------------------------- spare032: the vines

def vine_backdrop():
    out = [rect(0, 0, V, V, "#1B1916"), rect(0, 440, V, 120, "url(#gravel)"), warm(120, 60, 300)]
    out.append(rect(180, 60, 200, 384, STONE_LIGHT) + path("M180 60l10-12h180l10 12z", STONE_PALE) +
               rect(350, 60, 30, 384, STONE_MID, ' fill-opacity=".5"'))
    out.append(rect(150, 440, 260, 64, STONE_MID) + rect(150, 440, 260, 6, STONE_PALE))
    out.append(stroke("M280 100v260", CARVED, 3, ' stroke-opacity=".6"'))
    return "".join(out)


def vines():
    out = []
    for i, (x0, y0) in enumerate(((120, 470), (170, 500), (250, 506), (330, 496), (420, 480), (440, 300), (130, 260))):
        d = f"M{x0} {y0}C{x0 + 60} {y0 - 160} {x0 - 50} {y0 - 240} {x0 + 30 + (i % 3) * 40} {60 + i * 10}"
        out.append(stroke(d, "#2C3A28", 9, ' stroke-linecap="round"'))
    leaves = []
    k = 7
    for j in range(120):
        k = (k * 1103515245 + 12345) & 0x7FFFFFFF
        x = 120 + k % 320
        y = 60 + (k >> 10) % 440
        if j > 80:  # the foot of the grave, where the flower grows, is covered densely
            x, y = 290 + k % 130, 310 + (k >> 9) % 170
        leaves.append(ell(x, y, 16, 9, LEAF_LIGHT if j % 3 else LEAF, f' transform="rotate({k % 180} {x} {y})"'))
    return "".join(out) + "".join(leaves)


def chrysanthemum(cx, cy, r, petal, heart):
    pet = "".join(ell(cx, cy - r * .6, r * .22, r * .5, petal, f' transform="rotate({a} {cx} {cy})"')
                  for a in range(0, 360, 24))
    return pet + circ(cx, cy, r * .3, heart)


def flower030():
    x, y, w, h = box("spare032", "E2")
    return (stroke(f"M{x + 50} {y + h}C{x + 46} {y + 100} {x + 40} {y + 70} {x + 38} {y + 40}M{x + 54} {y + h}"
                   f"C{x + 62} {y + 110} {x + 76} {y + 90} {x + 80} {y + 70}", "#3C4A39", 4) +
            ell(x + 30, y + 110, 16, 7, LEAF_LIGHT, f' transform="rotate(-30 {x + 30} {y + 110})"') +
            ell(x + 72, y + 118, 16, 7, LEAF_LIGHT, f' transform="rotate(30 {x + 72} {y + 118})"') +
            chrysanthemum(x + 38, y + 36, 34, "#EDE8DC", "#D8CFA0") + chrysanthemum(x + 82, y + 66, 24, "#E4DFD2", "#D8CFA0"))


def spare032():
    base = vine_backdrop()
    defs, bg = with_fade(base)
    pics = {"spare032": view_svg("A gravestone; the white chrysanthemum grows at its foot (its own picture)", bg, defs)}
    d1, covered = with_fade(base + vines())
    pics["object106a"] = cut("spare032 E1: vines gripping the gravestone, covering the flower", covered,
                             box("spare032", "E1"), d1)
    pics["item030"] = piece("spare032 E2: the white chrysanthemum", flower030(), box("spare032", "E2"))
    return pics

# ---------------------------------------------------------------- spare036: the three graves

def graves_backdrop():
    out = [rect(0, 0, V, V, "#1B1916"), rect(0, 380, V, 180, "url(#gravel)")]
    out.append(rect(0, 60, 60, 300, STONE_MID) + rect(500, 60, 60, 300, STONE_MID))  # the two family graves beside
    out.append(rect(0, 360, V, 24, "#2A2623"))
    for cx in (125, 435):  # the vase stands
        out.append(rect(cx - 42, 380, 84, 16, STONE_MID))
    out.append(rect(214, 374, 132, 14, "#2A2623"))
    out.append(warm(280, 20, 320))
    return "".join(out)


def central_grave(moved):
    x, y, w, h = box("spare036", "E8")
    if not moved:
        return (rect(x + 4, y + 290, w - 8, h - 290, STONE_MID) + rect(x + 4, y + 290, w - 8, 6, STONE_PALE) +
                rect(x + 34, y + 20, w - 68, 270, STONE_LIGHT) + path(f"M{x + 34} {y + 20}l8-10h{w - 84}l8 10z", STONE_PALE) +
                rect(x + w - 52, y + 20, 18, 270, STONE_MID, ' fill-opacity=".5"') +
                stroke(f"M{x + w / 2} {y + 50}v200", CARVED, 3, ' stroke-opacity=".6"'))
    steps = "".join(f"M{x + 40 + i * 4} {y + 250 + i * 20}h{w - 80 - i * 8}" for i in range(4))
    return (rect(x + 4, y + 230, w - 8, h - 230, "#0B0908") + stroke(steps, "#2A2623", 3) +
            rect(x + 4, y + 230, w - 8, 6, STONE_MID) +
            rect(x + 30, y + 4, w - 60, 196, STONE_LIGHT) + path(f"M{x + 30} {y + 200}h{w - 60}l-6 12h{-(w - 72)}z", STONE_DARK) +
            rect(x + w - 48, y + 4, 18, 196, STONE_MID, ' fill-opacity=".5"'))


def vase(spot):
    x, y, w, h = box("spare036", spot)
    cx = x + w / 2
    return path(f"M{cx - 24} {y + h - 86}h48l-4 80h-40z", STONE_LIGHT) + ell(cx, y + h - 86, 24, 6, STONE_DARK)


def bouquet(spot, petal, heart):
    x, y, w, h = box("spare036", spot)
    cx = x + w / 2
    stems = stroke(f"M{cx} {y + h - 88}L{cx - 14} {y + 46}M{cx} {y + h - 88}L{cx + 14} {y + 38}M{cx} {y + h - 88}"
                   f"L{cx} {y + 80}", "#3C4A39", 3)
    # The blooms keep 8 px inside the spot, so the vase's cover hides them whole.
    return (stems + chrysanthemum(cx - 14, y + 40, 22, petal, heart) + chrysanthemum(cx + 14, y + 32, 21, petal, heart) +
            chrysanthemum(cx, y + 76, 20, petal, heart))


RED_BLOOM = ("#8E2A2A", "#5E1A1E")


def water_bowl(full):
    x, y, w, h = box("spare036", "E3")
    out = path(f"M{x + 6} {y + 18}h{w - 12}l-14 {h - 24}h{-(w - 40)}z", STONE_LIGHT) + ell(x + w / 2, y + 18, w / 2 - 6, 12,
                                                                                       STONE_DARK)
    if full:
        out += ell(x + w / 2, y + 19, w / 2 - 12, 8, SAP) + ell(x + w / 2 - 14, y + 17, 14, 3, "#A8383A")
    return out


def grave_lamp(lit):
    x, y, w, h = box("spare036", "E7")
    cx = x + w / 2
    out = (rect(cx - 8, y + 80, 16, h - 80, STONE_MID) + path(f"M{cx - 34} {y + 30}l34-24 34 24z", STONE_MID) +
           rect(cx - 22, y + 32, 44, 46, STONE_MID) + rect(cx - 12, y + 42, 24, 26, "#F2D08A" if lit else "#1A1714"))
    if lit:
        out += circ(cx, y + 55, 34, "url(#glow)") + circ(cx, y + 55, 14, "url(#glow)")
    return out


def switch():
    x, y, w, h = box("spare036", "E4")
    cx = x + w / 2
    return (rect(cx - 26, y + 30, 52, h - 30, STONE_MID) + rect(cx - 30, y + 22, 60, 12, STONE_PALE) +
            circ(cx, y + 60, 14, STONE_DARK) + circ(cx, y + 58, 11, STONE_LIGHT))


def spare036():
    base = graves_backdrop()
    opened = (base + central_grave(True) + vase("E1") + vase("E2") + bouquet("E5", *RED_BLOOM) + bouquet("E6", *RED_BLOOM) +
              water_bowl(True) + grave_lamp(True))
    defs, bg = with_fade(opened)
    pics = {"spare036": view_svg("Three graves, every step done: red flowers, red sap in the bowl, the lamp lit, the "
                                 "central grave moved off its stairwell", bg, defs)}
    parts = {
        "object105a": ("E8", "the central grave in place", base + central_grave(False)),
        "object104a": ("E7", "the grave lamp, dark", base + grave_lamp(False)),
        "object102a": ("E5", "white chrysanthemums in the left vase", base + vase("E1") + bouquet("E5", "#EDE8DC", "#D8CFA0")),
        "object103a": ("E6", "yellow chrysanthemums in the right vase", base + vase("E2") + bouquet("E6", "#D8B040", "#9A7A2A")),
        "object100a": ("E1", "the left vase, empty", base + vase("E1")),
        "object101a": ("E2", "the right vase, empty", base + vase("E2")),
        "object108a": ("E3", "the water bowl, empty", base + water_bowl(False)),
    }
    for name, (spot, what, scene) in parts.items():
        d, s = with_fade(scene)
        pics[name] = cut(f"spare036 {spot}: {what}", s, box("spare036", spot), d)
    pics["object107a"] = piece("spare036 E4: the stone switch on its post", switch(), box("spare036", "E4"))
    return pics

# ---------------------------------------------------------------- spare054: up in the tree

def spare054():
    out = [rect(0, 0, V, V, "#161A15")]
    out.append(stroke("M0 470C160 430 300 420 560 300M80 560C120 400 200 300 300 220M300 220C360 180 420 120 560 100"
                      "M300 220L340 250", "#2A221C", 16, ' stroke-linecap="round"'))
    out.append(stroke("M282 232q-2 14 0 30", "#8E3B2E", 2))  # the cord the tablet hangs by
    k = 3
    for j in range(70):
        k = (k * 1103515245 + 12345) & 0x7FFFFFFF
        x, y = k % 560, (k >> 10) % 560
        if 200 < x < 360 and 240 < y < 390:
            continue
        out.append(ell(x, y, 34, 16, LEAF if j % 2 else LEAF_LIGHT, f' transform="rotate({k % 180} {x} {y})"'))
    out.append(glow(60, 500, 240))
    defs, bg = with_fade("".join(out), depth=50)
    return {"spare054": view_svg("Up in the tree: dark leaves, a red cord tied to a twig", bg, defs),
            "item039": piece("spare054 E1: the votive tablet with six small animal silhouettes", tablet039(),
                             box("spare054", "E1"))}


ANIMALS = {  # tiny silhouettes in a 30 x 20 cell: fish, deer, horse, monkey, snake, bird
    "fish": "M3 10q9-8 18 0q-9 8-18 0zM21 10l7-5v10z",
    "deer": "M6 9h14l2-4 2 1-2 4v8h-2v-5H9v5H7zM22 5l-2-4M24 5l3-3",
    "horse": "M5 9h15l4-5 3 2-3 4v8h-2v-5H8v5H6zM5 9l-3 5",
    "monkey": "M10 6a4 4 0 1 1 0.1 0zM7 10h8l2 9h-3l-1-5-2 5H8zM17 14q6 0 5-8",
    "snake": "M2 14q5-8 10 0t10 0l6-4v4l-6 3q-5 5-10-1t-10 1z",
    "bird": "M4 12q6-8 14-4l8-4-4 7q-2 6-10 5zM12 11l-6 6",
}


def tablet039():
    x, y, w, h = box("spare054", "E1")
    out = [path(f"M{x + 8} {y + 30}L{x + w / 2} {y + 4}L{x + w - 8} {y + 30}V{y + h - 4}H{x + 8}z", "#B49A72"),
           path(f"M{x + 8} {y + 30}L{x + w / 2} {y + 4}L{x + w - 8} {y + 30}h-8L{x + w / 2} {y + 12}L{x + 16} {y + 30}z",
                "#6A5440"), circ(x + w / 2, y + 20, 3, INK)]
    for i, name in enumerate(ANIMALS):
        cx = x + 18 + (i % 3) * 34
        cy = y + 40 + (i // 3) * 30
        out.append(f'<path transform="translate({cx} {cy})" d="{ANIMALS[name]}" fill="{INK}"/>')
    return "".join(out)


def pictures():
    out = {}
    for fn in (spare031, spare032, spare036, spare054):
        out.update(fn())
    return out
