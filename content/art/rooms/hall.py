"""The main hall, four walls of one room: bg_game01_02 (north, the Buddha), bg_game01_03 (west, the
ossuary door), bg_game01_04 (east, the storeroom door), bg_game01_05 (south, the entrance).

All four share the coffered ceiling, the red curtain band with crests, the lintel, the plastered upper
wall over a plank wainscot, the polished floor, the corner pillars and a bronze hanging lantern near
each corner, so turning left or right stays inside the same space."""

from art_common import *
import colour_cues

LANTERNS = (92, 658)
WALL_TOP, RAIL, WAINSCOT, FLOOR_Y = 146, 420, 432, 600


def overlay(extra=""):
    g = "".join(glow(x, 252, 230, 62) for x in LANTERNS)
    return g + extra + fades(top=90, bottom=170, left=110, right=110)


def ceiling():
    out = [rect(0, 0, W, 60, "#1D1815")]
    bars = "".join(rect(x, 0, 6, 60, WOOD) for x in range(34, W, 75))
    out.append(bars + rect(0, 18, W, 5, WOOD) + rect(0, 38, W, 5, WOOD))
    out.append(band_h(0, 58, W, 18, lines=1) + rect(0, 74, W, 2, INK))
    return "".join(out)


def walls(posts=()):
    out = [rect(0, WALL_TOP, W, RAIL - WALL_TOP, "#24201C")]
    out.append(rect(0, WALL_TOP, W, RAIL - WALL_TOP, PAPER, ' fill-opacity=".07"'))
    for x in posts:
        out.append(band_v(x - 10, WALL_TOP, 20, FLOOR_Y - WALL_TOP, lines=1, seed=int(x)))
    out.append(planks(0, WAINSCOT, W, FLOOR_Y - WAINSCOT, 10, lines=1))
    out.append(band_h(0, RAIL, W, 12, lines=0) + rect(0, RAIL + 10, W, 2, INK))
    out.append(rect(0, 588, W, 14, DARKER) + rect(0, 600, W, 2, INK))
    return "".join(out)


def header_band():
    return (curtain_band(76, crests=(150, 375, 600)) +
            band_h(0, 122, W, 24, lines=2, seed=3) + rect(0, 122, W, 2, INK) + rect(0, 144, W, 2, INK) +
            stroke(f"M0 {WALL_TOP - 1}H{W}", GOLD, 1, ' stroke-opacity=".5"'))


def floor():
    return (floor_boards(FLOOR_Y + 2, H, 375, 330, fill="#2B1F17", spacing=62) +
            rect(0, FLOOR_Y + 2, W, 60, INK, ' fill-opacity=".25"'))


def corner_pillars():
    out = []
    for x in (0, 704):
        out.append(band_v(x, 76, 46, 534, "#33251C", lines=2, seed=x))
        out.append(rect(x + 10, 76, 8, 534, WOOD, ' fill-opacity=".8"'))
        out.append(rect(x - 4, 602, 54, 14, STONE_DARK) + rect(x - 4, 602, 54, 2, INK))
    return "".join(out)


def lanterns():
    return "".join(use("tsuri", x, WALL_TOP) for x in LANTERNS)


def base(posts=()):
    return ceiling() + walls(posts) + header_band() + floor() + corner_pillars()


def door_frame(x0, x1, y0=200, y1=602):
    """Heavy posts, lintel and threshold of a doorway from x0 to x1."""
    return (band_v(x0 - 16, y0, 16, y1 - y0, lines=1) + band_v(x1, y0, 16, y1 - y0, lines=1, seed=2) +
            band_h(x0 - 24, y0 - 18, x1 - x0 + 48, 20, lines=1) + rect(x0 - 24, y0, x1 - x0 + 48, 2, INK) +
            rect(x0 - 6, y1 - 6, x1 - x0 + 12, 10, STONE_DARK) + rect(x0 - 6, y1 - 6, x1 - x0 + 12, 2, INK))


def dark_room_beyond(x0, x1, y0=200, y1=596, shelves=False):
    """What an opened door shows: a dark room, its far wall and floor only just visible."""
    w = x1 - x0
    out = [rect(x0, y0, w, y1 - y0, "#0E0C0B")]
    out.append(path(f"M{x0} {y1}L{x0 + w * .2} {y1 - 90}H{x1 - w * .2}L{x1} {y1}z", "#16120F"))
    out.append(rect(x0 + w * .2, y0, w * .6, y1 - 90 - y0, "#12100E"))
    if shelves:
        ds = "".join(f"M{f(x0 + w * .2)} {y}H{f(x1 - w * .2)}" for y in (300, 370, 440))
        out.append(stroke(ds, "#2A2420", 4))
        for y in (300, 370, 440):
            for i in range(5):
                cx = x0 + w * .26 + i * w * .12
                out.append(ell(cx, y - 12, 8, 11, PAPER, ' fill-opacity=".10"'))
    out.append(rect(x0, y0, w, 40, INK, ' fill-opacity=".6"'))
    return "".join(out)


def pillar(cx, w=56):
    x = cx - w / 2
    return (band_v(x, WALL_TOP, w, FLOOR_Y + 6 - WALL_TOP, "#33251C", lines=2, seed=int(cx)) +
            rect(x + 10, WALL_TOP, 8, FLOOR_Y + 6 - WALL_TOP, WOOD, ' fill-opacity=".8"') +
            rect(x - 5, FLOOR_Y + 2, w + 10, 14, STONE_DARK) + rect(x - 5, FLOOR_Y + 2, w + 10, 2, INK) +
            ell(cx, FLOOR_Y + 18, w * .8, 5, INK, ' fill-opacity=".5"'))


def bracket_seat(cx, y=392):
    """Bolt holes and a scuffed square where the mirror bracket is fixed on the pillar."""
    return (rect(cx - 22, y - 20, 44, 50, INK, ' fill-opacity=".25"') +
            circ(cx - 14, y - 12, 2, INK) + circ(cx + 14, y - 12, 2, INK) +
            circ(cx - 14, y + 22, 2, INK) + circ(cx + 14, y + 22, 2, INK))


# ---------------------------------------------------------------- bg_game01_02: the Buddha

def buddha_wall():
    out = []
    # the alcove and the gilded halo that frames the statue
    out.append(path("M150 602V250Q150 160 375 160Q600 160 600 250V602z", "#181410"))
    halo = "M375 166C470 190 520 250 520 330C520 400 470 440 375 450C280 440 230 400 230 330C230 250 280 190 375 166z"
    out.append(path(halo, "#3B3020"))
    out.append(path(halo, "none", f' stroke="{GOLD_DARK}" stroke-width="5"'))
    flames = "".join(f'<use href="#hflame" transform="rotate({a} 375 330)"/>' for a in range(-120, 121, 24))
    out.append('<g fill="#5A4A32">' + flames + "</g>")
    out.append(circ(375, 215, 58, "#4A3D2A") + circ(375, 215, 58, "none", f' stroke="{GOLD_DARK}" stroke-width="3"'))
    # the dais (shumidan): slab, lacquered body with gold frame lines, crest
    out.append(rect(120, 470, 510, 16, WOOD) + rect(120, 470, 510, 2, GOLD_DARK) + rect(120, 484, 510, 2, INK))
    out.append(rect(134, 486, 482, 100, "#1C1715") + rect(134, 486, 482, 100, "none",
               f' stroke="{GOLD_DARK}" stroke-width="2"'))
    out.append(stroke("M150 500H600M150 572H600M260 500V572M490 500V572", GOLD_DARK, 1.5, ' stroke-opacity=".7"'))
    out.append(use("crest", 375, 536, .34, ' opacity=".8"'))
    out.append(rect(110, 584, 530, 16, WOOD) + rect(110, 584, 530, 2, DARKER))
    # altar candles at the dais corners
    for x in (170, 580):
        out.append(rect(x - 14, 456, 28, 14, BRONZE) + rect(x - 6, 422, 12, 36, PAPER_SHADE) +
                   path(f"M{x} 404q-6 9 0 16q6-7 0-16z", LANTERN))
    # offering table before the dais, where the old box stands
    out.append(ell(375, 704, 140, 10, INK, ' fill-opacity=".55"'))
    out.append(path("M262 600H488L500 612H250z", "#443226") + rect(250, 612, 250, 10, WOOD) +
               rect(250, 612, 250, 2, DARKER))
    for x in (262, 470):
        out.append(band_v(x, 622, 18, 76, lines=0))
    out.append(rect(280, 622, 190, 14, WOOD) + rect(280, 634, 190, 2, DARKER))
    return "".join(out)


HALO_FLAME = '<path id="hflame" d="M375 150q-8 10-4 18q-8-2-10 4q10 4 14-2q4 6 14 2q-2-6-10-4q4-8-4-18z"/>'


def bg_01_02():
    extra = glow(170, 410, 150, 40) + glow(580, 410, 150, 40)
    body = (base(posts=(150, 600)) + buddha_wall() + lanterns() + camera(560, 168) + overlay(extra))
    return svg_file(W, H, "Main hall, north: the alcove with a gilded halo for the great Buddha, the lacquered dais "
                    "with two altar candles, the offering table in front. The statue, its pedestal and the box "
                    "are separate pictures.", [HALO_FLAME], body)


# ---------------------------------------------------------------- bg_game01_03 / 01_04: west and east

def side_wall(door_x0, door_x1, pillar_cx, shelves):
    out = [base(posts=(door_x0 - 40, door_x1 + 40))]
    out.append(dark_room_beyond(door_x0, door_x1, shelves=shelves))
    out.append(door_frame(door_x0, door_x1))
    # the opened door leaves stand back against the dark, only their edges catch the light
    out.append(rect(door_x0, 200, 10, 396, "#241A14") + rect(door_x1 - 10, 200, 10, 396, "#241A14"))
    out.append(pillar(pillar_cx) + bracket_seat(pillar_cx))
    out.append(lanterns())
    return "".join(out)


def bg_01_03():
    body = side_wall(150, 390, 548, True) + overlay()
    return svg_file(W, H, "Main hall, west: the ossuary doorway drawn open onto darkness and urn shelves (the door "
                    "itself is a separate picture), a free-standing pillar with the bolt holes of mirror bracket 2.",
                    [], body)


def bg_01_04():
    body = side_wall(360, 600, 202, False) + overlay()
    return svg_file(W, H, "Main hall, east: the storeroom doorway drawn open onto darkness (the door itself is a "
                    "separate picture), a free-standing pillar with the bolt holes of mirror bracket 1.", [], body)


# ---------------------------------------------------------------- bg_game01_05: the entrance

def entrance():
    x0, x1, y0, y1 = 250, 500, 190, 596
    out = [rect(x0, y0, x1 - x0, y1 - y0, INK)]
    # the courtyard at night seen through the open doors: painted sky, the far wall, ground, a stone lantern
    out.append(f'<clipPath id="door"><rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}"/></clipPath>')
    inner = (painted_sky(x0, y0, x1 - x0, 170, .32, seams_x=(281.5, 469), seams_y=(300,)) +
             rect(x0, 330, x1 - x0, 140, "#1B1917") + rect(x0, 360, x1 - x0, 110, "#211D1A") +
             rect(x0, 470, x1 - x0, 126, "#1A1613") + path("M340 596L360 470H390L410 596z", "#24201C") +
             use("ishidoro", 452, 520, .55) + glow(452, 440, 90, 24))
    out.append(f'<g clip-path="url(#door)">{inner}</g>')
    # the door leaves, swung out against the posts
    out.append(rect(x0, y0, 14, y1 - y0, "#241A14") + rect(x1 - 14, y0, 14, y1 - y0, "#241A14"))
    out.append(door_frame(x0, x1, y0, 602))
    return "".join(out)


def sensor_lit(cx, cy):
    """A light sensor on the wall, lit: a lens in a steel ring."""
    return (circ(cx, cy, 15, STEEL_DARK) + circ(cx, cy, 10, "#9DB8CC") + circ(cx, cy, 5, PAPER) +
            circ(cx, cy, 22, "url(#cold)"))


def lcd_painting_place():
    """The painting's frame as it is once the picture turned out to be a screen: six colour squares, each
    with its colour's symbol, as its close-up (spare020) and the door release show them."""
    x, y, w, h = 70, 420, 140, 170
    order = ("green", "red", "blue", "yellow", "white", "black")
    sq = "".join(rect(x + 22 + (i % 3) * 34, y + 48 + (i // 3) * 40, 28, 32, colour_cues.DOOR_COLOURS[c]) +
                 colour_cues.symbol(colour_cues.CUES[c], x + 36 + (i % 3) * 34, y + 64 + (i // 3) * 40, 14,
                                    colour_cues.ink_on(c), 1.8)
                 for i, c in enumerate(order))
    # the squares are the screen's own light: drawn over its cold glow, in their exact colours
    return (rect(x, y, w, h, GOLD_DARK) + rect(x + 8, y + 8, w - 16, h - 16, "#14161A") +
            rect(x + 8, y + 8, w - 16, h - 16, "url(#cold)") + sq)


def device_place():
    """Wall plate and cable conduit where the colour-panel device hangs, right of the door."""
    return (rect(566, 426, 88, 98, "#1F1A16") + stroke("M610 524V588", STEEL_DARK, 6) +
            rect(604, 584, 12, 6, STEEL_DARK))


def bg_01_05():
    body = (base(posts=(215, 535)) + entrance() + lcd_painting_place() + device_place() +
            sensor_lit(150, 262) + sensor_lit(600, 262) + lanterns() + overlay())
    return svg_file(W, H, "Main hall, south: the entrance drawn open onto the night courtyard (the steel shutter is "
                    "a separate picture), both light sensors lit, the painting's frame already showing its colour "
                    "screen, the wall plate of the colour-panel device.", [], body)
