"""The water station's close-ups: the tap (spare025), the basin (spare026), the old well (spare028),
the board behind the candle rack (spare030) and the four jizo (spare035)."""
from yard_common import (BRONZE, CARVED, DARKER, GOLD, GOLD_DARK, INK, LEAF, LIGHT, PAPER, STEEL_DARK, STONE,
                         STONE_DARK, STONE_LIGHT, STONE_MID, STONE_PALE, V, VERMILION, WATER, WATER_LIGHT, WOOD,
                         band_v, circ, cut, ell, glow, jizo, letters, path, piece, rect, speckle, stone_blocks,
                         stroke, view_svg, warm, with_fade)
from closeup_data import box

# ---------------------------------------------------------------- spare025: the tap

def tap_backdrop():
    out = [stone_blocks(0, 0, V, V, bw=96, bh=52, fill="#3F3C38", joint="#2C2926"), speckle(0, 0, V, V)]
    out.append(band_v(0, 0, 44, V, WOOD) + band_v(516, 0, 44, V, WOOD))
    out.append(rect(40, 430, 480, 130, STONE_DARK) + rect(40, 430, 480, 6, STONE))  # the trough's rim
    out.append(rect(264, 0, 32, 214, BRONZE) + rect(264, 0, 4, 214, GOLD_DARK, ' fill-opacity=".6"'))  # pipe
    out.append(path("M264 214h32v26q0 14-14 14h-4q-14 0-14-14z", BRONZE))  # elbow down to the spout
    out.append(rect(270, 252, 20, 16, "#4A3D2A"))  # spout mouth
    out.append(path("M236 334h88l-8 40h-72z", STONE) + ell(280, 336, 44, 8, STONE_DARK))  # the catch bowl
    out.append(warm(500, 60, 260))
    return "".join(out)


def tap_handle(turned):
    """The cross handle on the pipe; turned, it stands at 45 degrees and water runs."""
    rot = 45 if turned else 0
    h = (f'<g transform="rotate({rot} 280 190)">' + rect(216, 184, 128, 12, "#6A5638") +
         rect(274, 126, 12, 128, "#6A5638") + "</g>" + circ(280, 190, 14, GOLD) + circ(280, 190, 5, GOLD_DARK))
    if turned:
        h += rect(274, 266, 12, 70, "#7FA3B8", ' fill-opacity=".75"') + rect(278, 266, 3, 70, "#D8E6EE", ' fill-opacity=".7"')
        h += ell(280, 336, 30, 5, "#9DB8CC", ' fill-opacity=".6"')
    return h


JAPAN = ["M70 8L80 4L92 10L88 18L80 22L74 28L70 22L66 16Z",
         "M72 32L78 36L76 48L70 58L62 64L52 68L42 70L32 72L24 77L19 72L28 66L38 62L48 58L58 52L64 44L66 36Z",
         "M30 79L40 76L45 80L37 85L28 84Z",
         "M13 77L22 80L23 90L17 97L10 91L9 81Z",
         "M4 99l2 1-1 2-2-1z"]


def lid():
    x, y, w, h = box("spare025", "E1")
    out = [rect(x, y, w, h, WOOD), rect(x, y, w, 3, DARKER), rect(x, y + h - 3, w, 3, DARKER)]
    out.append(stroke(f"M{x} {y + 70}q130-3 260 0M{x} {y + 230}q130 3 260 0", INK, 1.5, ' stroke-opacity=".12"'))
    for cx, cy in ((x + 10, y + 10), (x + w - 10, y + 10), (x + 10, y + h - 10), (x + w - 10, y + h - 10)):
        out.append(circ(cx, cy, 5, GOLD_DARK))
    # The carved map: a recessed panel with the islands standing out of it.
    out.append(rect(x + 22, y + 22, w - 44, 196, "#2F2219") + rect(x + 22, y + 22, w - 44, 3, INK))
    islands = "".join(f'<path d="{d}"/>' for d in JAPAN)
    out.append(f'<g transform="translate({x + 50} {y + 26}) scale(1.9)" fill="#6A5140" stroke="#8A6E52" '
               f'stroke-width=".8">{islands}</g>')
    # Five letter dials in a brass strip.
    out.append(rect(x + 16, y + 238, w - 32, 62, GOLD_DARK) + rect(x + 20, y + 242, w - 40, 54, "#2A1E17"))
    for i in range(5):
        cx = x + 46 + i * 42
        out.append(circ(cx, y + 269, 18, BRONZE) + circ(cx, y + 269, 14, "#E0D4B8") +
                   stroke(f"M{cx} {y + 256}v8", INK, 2.5))
    return "".join(out)


def spare025():
    base = tap_backdrop()
    defs, bg = with_fade(base + tap_handle(True))
    pics = {"spare025": view_svg("The tap of the water station: handle turned, water running into the catch bowl",
                                 bg, defs)}
    d2, closed = with_fade(base + tap_handle(False))
    pics["object091a"] = cut("spare025 E2: the tap handle shut, the spout dry", closed, box("spare025", "E2"), d2)
    d1, covered = with_fade(base + lid())
    pics["object090a"] = cut("spare025 E1: the lid with the carved island map and five letter dials", covered,
                             box("spare025", "E1"), d1)
    return pics

# ---------------------------------------------------------------- spare026: the basin

def basin_backdrop():
    out = [rect(0, 0, V, V, "#26221F"), rect(0, 0, V, V, "url(#gravel)")]
    out.append(rect(56, 128, 448, 332, STONE, ' rx="18"') + rect(56, 440, 448, 20, STONE_DARK, ' rx="8"'))
    out.append(speckle(56, 128, 448, 332, seed=3))
    out.append(rect(96, 176, 368, 236, STONE_DARK, ' rx="14"'))
    out.append(warm(280, 40, 300))
    return "".join(out)


def basin_water():
    return (rect(104, 184, 352, 220, WATER, ' rx="10"') +
            stroke("M140 230q40-6 80 0M300 360q50-6 100 0M150 330q30-4 60 0M340 220q36-5 72 0", WATER_LIGHT, 2))


def basin_dry():
    out = [rect(104, 184, 352, 220, "#2E2A26", ' rx="10"'), speckle(104, 184, 352, 220, seed=5, opacity=.3)]
    out.append(stroke("M110 380q170 12 340 0", "#4A4540", 3, ' stroke-opacity=".6"'))  # an old water line
    for lx, ly, r in ((170, 250, 20), (360, 300, -30), (250, 370, 60)):
        out.append(path(f"M{lx} {ly}q10-10 22-2q-8 10-22 2z", "#5A4630", f' transform="rotate({r} {lx} {ly})"'))
    return "".join(out)


def cup027():
    x, y, w, h = box("spare026", "E2")
    cx = x + w / 2
    return (ell(cx, y + 50, 46, 12, "#9DB8CC", ' fill-opacity=".35"') +
            path(f"M{cx - 28} {y + 14}h56l-5 38q-23 8-46 0z", "#8A6A46") +
            ell(cx, y + 14, 28, 8, "#A8855A") + ell(cx, y + 14, 22, 5, "#5E4530") +
            stroke(f"M{cx - 18} {y + 26}v20M{cx + 10} {y + 24}v22", INK, 1.5, ' stroke-opacity=".15"'))


def spare026():
    base = basin_backdrop()
    defs, bg = with_fade(base + basin_water())
    pics = {"spare026": view_svg("The deep stone basin, full of water", bg, defs)}
    d1, dry = with_fade(base + basin_dry())
    pics["object092a"] = cut("spare026 E1: the basin dry, hiding the water and the cup", dry, box("spare026", "E1"), d1)
    pics["item027"] = piece("spare026 E2: the wooden cup floating on the water", cup027(), box("spare026", "E2"))
    return pics

# ---------------------------------------------------------------- spare028: the old well

WELL_TURNS = ("right", "left", "front", "back")


def well_scene():
    out = [stone_blocks(0, 0, V, V, bw=70, bh=40, fill="#3A3632", joint="#242120", seed=1), speckle(0, 0, V, V, seed=9)]
    for i, facing in enumerate(WELL_TURNS):
        cx = 100 + i * 120
        out.append(rect(cx - 52, 150, 104, 250, "#2A2724", ' rx="46"'))  # the niche
        out.append(jizo(cx, 392, .88, facing, tone="#8A857C", shade="#5E5A55", relief=True))
    out.append(warm(280, 40, 340))
    out.append(rect(0, 470, V, 90, "url(#yfB)"))
    return "".join(out)


def well_dark():
    return (rect(0, 0, V, V, "#0B0908") + stroke("M0 18q280 30 560 0", "#3A3632", 3, ' stroke-opacity=".5"') +
            stroke("M0 36q280 26 560 0", "#2A2724", 2, ' stroke-opacity=".4"'))


def spare028():
    defs, bg = with_fade(well_scene())
    pics = {"spare028": view_svg("Inside the old well by lantern light: four jizo reliefs facing right, left, front, back",
                                 bg, defs)}
    pics["object084a"] = cut("spare028 E1: darkness over the well's inner wall", well_dark(), box("spare028", "E1"))
    return pics

# ---------------------------------------------------------------- spare030: the eye chart

CHART = [("E", 74), ("FP", 50), ("TOZ", 36), ("LPED", 27), ("PECFD", 21), ("VISION", 15)]


def chart_backdrop():
    out = [rect(0, 0, V, V, "#1E1A17"), rect(140, 30, 280, 450, WOOD), rect(150, 40, 260, 430, PAPER),
           rect(150, 40, 260, 430, "url(#fibre)")]
    y = 62
    for line, size in CHART:
        spaced = " ".join(line) if len(line) > 1 else line
        out.append(letters(line if size > 60 else spaced.replace(" ", ""), 280, y, size, INK,
                           width=max(2.2, size / 6.5), gap=8 if size < 40 else 6, anchor="middle"))
        y += size + max(16, size * .5)
    out.append(stroke("M150 470h260", DARKER, 2))
    # The rack in front: three rails of electric candles, unlit.
    for r, yy in enumerate((452, 492, 532)):
        out.append(rect(60, yy, 440, 8, WOOD))
        for i in range(10):
            cx = 84 + i * 44 + (r % 2) * 20
            if cx < 500:
                out.append(rect(cx - 6, yy - 26, 12, 26, "#D8CFBC") + ell(cx, yy - 28, 4, 6, "#8C857A"))
    return "".join(out)


def glare():
    x, y, w, h = box("spare030", "E1")
    return (rect(x, y, w, h, "#EEDCAE") + circ(280, 250, 300, "url(#glow)") + circ(280, 250, 140, "#FBF1D6") +
            circ(280, 250, 80, "#FFF8E8") +
            "".join(stroke(f"M280 250L{280 + dx} {250 + dy}", "#FFF8E8", 6, ' stroke-opacity=".5"')
                    for dx, dy in ((0, -240), (0, 240), (-180, 0), (180, 0), (-150, -150), (150, 150), (150, -150),
                                   (-150, 150))))


def spare030():
    base = chart_backdrop()
    defs, bg = with_fade(base, depth=50)
    pics = {"spare030": view_svg("The board behind the candle rack: an eye chart, smallest line V I S I O N", bg, defs)}
    d1, faded = with_fade(base, depth=50)
    pics["object088a"] = cut("spare030 E1: the glare of the lit electric candles, hiding the chart", faded + glare(),
                             box("spare030", "E1"), d1)
    return pics

# ---------------------------------------------------------------- spare035: the four jizo

SOLVED_TURNS = ("right", "left", "front", "back")


def jizo_row_scene(turns):
    out = [rect(0, 0, V, V, "#2C2926"), stone_blocks(0, 0, V, 380, bw=110, bh=60, fill="#34312D", joint="#262321")]
    out.append(warm(520, 200, 260))
    out.append(rect(24, 380, 512, 92, STONE) + rect(24, 380, 512, 8, STONE_PALE) + speckle(24, 380, 512, 92, seed=4))
    for i, facing in enumerate(turns):
        out.append(ell(88 + i * 128, 382, 50, 8, INK, ' fill-opacity=".35"'))
        out.append(jizo(88 + i * 128, 382, 1.0, facing))
    out.append(rect(0, 472, V, 88, "#221F1C") + rect(0, 472, V, 88, "url(#gravel)"))
    return "".join(out)


def spare035():
    defs, bg = with_fade(jizo_row_scene(SOLVED_TURNS), depth=50)
    pics = {"spare035": view_svg("The four jizo, turned: right, left, front, back", bg, defs)}
    d1, front = with_fade(jizo_row_scene(("front",) * 4), depth=50)
    pics["object097a"] = cut("spare035 E1: the four jizo all facing front", front, box("spare035", "E1"), d1)
    return pics


def pictures():
    out = {}
    for fn in (spare025, spare026, spare028, spare030, spare035):
        out.update(fn())
    return out
