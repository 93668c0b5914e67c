"""The spot pictures of the main hall (bg_game01_02 ... 01_05) and its two side rooms (bg_game01_03a, the
ossuary, and bg_game01_04a, the storeroom).

Like the side chamber's pictures, each is drawn in room coordinates and cut to its placement rectangle by
its viewBox, so it lines up with its background pixel for pixel. Each carries its room's light (lantern
and candle glow, edge fades) masked to its own shape. A closed picture whose open state reaches past the
thing itself (the altar's risen stones, the lit sensors' glow, the scraped wall) repaints the room
behind it with the background's own shapes, so the whole rectangle is covered without a seam."""

from art_common import *
import hall
import placement_data
import subrooms
import colour_cues

# ---------------------------------------------------------------- light of each room

OSSUARY_WALL, OSSUARY_FLOOR = "#221E1A", "#2A2725"
PINE = "#6E5440"        # the stepladder's pale wood
PINE_LIGHT = "#7E6350"
PINE_DARK = "#584332"
BEAM_BLUE = "#9DB8CC"   # the electric beam and its spots: the cold light of the facility
# The toolbox's colours (its dials here and in the puzzle, the lanterns' tassels), from colour_cues.
COLOUR_TILES = dict(colour_cues.TOOLBOX_COLOURS)


def light_of(room):
    """The light a room's background lays over everything, repeated over each picture (the side rooms' is
    written out as their backgrounds draw it)."""
    if room == "bg_game01_02":
        return hall.overlay(glow(170, 410, 150, 40) + glow(580, 410, 150, 40))
    if room in ("bg_game01_03", "bg_game01_04", "bg_game01_05"):
        return hall.overlay()
    if room == "bg_game01_03a":
        return (glow(212, 564, 200, 34) + glow(538, 564, 200, 34) +
                circ(375, 240, 380, "url(#cold)", ' opacity=".6"') + fades(top=60, bottom=150, left=100, right=100))
    if room == "bg_game01_04a":
        return glow(190, 170, 320, 90) + fades(top=60, bottom=130, left=110, right=110)
    raise KeyError(room)


def rect_of(room, sprite):
    """The picture rectangle placed for `sprite` in `room` (the first spot that shows it)."""
    for spot in placement_data.ROOMS[room]["spots"]:
        if spot[2] == sprite and spot[3]:
            return spot[3]
    raise KeyError(f"{room} {sprite}")


# Gradients of the beam and its light spots (cold light, the same two-stop form as the sensors' glow).
BEAM_DEFS = ('<radialGradient id="spot"><stop offset="0" stop-color="#EEF1F2" stop-opacity=".85"/>'
             '<stop offset=".35" stop-color="#9DB8CC" stop-opacity=".45"/>'
             '<stop offset="1" stop-color="#9DB8CC" stop-opacity="0"/></radialGradient>')


def object_svg(room, name, drawing, comment, defs=(), over=""):
    """A spot picture: `drawing` (room coordinates) under its room's light, cut to its placement rectangle;
    `over` is drawn above the light, in its own colours (what must keep its exact colour)."""
    x, y, w, h = rect_of(room, name)
    body = (f'<g id="o">{drawing}</g><mask id="lit" mask-type="alpha" maskUnits="userSpaceOnUse" x="{x}" y="{y}" '
            f'width="{w}" height="{h}"><use href="#o"/></mask><g mask="url(#lit)">{light_of(room)}</g>{over}')
    return svg_file(w, h, comment + f"; drawn at {x},{y} in the {room} view.", list(defs), body,
                    view=f"{x} {y} {w} {h}")


def clipped(cid, shape, inner):
    """`inner` cut to `shape` (an SVG shape element)."""
    return f'<clipPath id="{cid}">{shape}</clipPath><g clip-path="url(#{cid})">{inner}</g>'


def shadow(cx, cy, rx, ry, opacity=.55):
    return ell(cx, cy, rx, ry, INK, f' fill-opacity="{opacity:g}"')


# ---------------------------------------------------------------- bg_game01_02: the Buddha

STATUE = "#4E4030"
STATUE_LIGHT = "#5E4D38"
STATUE_SHADE = "#3E3326"


def buddha():
    """object017: the great seated Buddha, hands in the lap, eyes gouged out, a jewel shut in its brow."""
    out = []
    # crossed legs, robe over the knees
    out.append(path("M246 432Q240 392 276 378Q320 366 375 368Q430 366 474 378Q510 392 504 432z", STATUE))
    out.append(path("M246 432Q244 404 270 390Q300 400 330 400Q290 412 270 432z", STATUE_SHADE))
    out.append(stroke("M268 416Q320 396 372 404M482 416Q430 396 378 404", GOLD_DARK, 1.5, ' stroke-opacity=".55"'))
    # body and the robe draped over both shoulders
    out.append(path("M375 246C332 246 304 258 294 290C284 322 282 352 280 388Q330 376 375 378Q420 376 470 388"
                    "C468 352 466 322 456 290C446 258 418 246 375 246z", STATUE))
    out.append(path("M294 290C284 322 282 352 280 388Q300 382 318 380Q306 340 314 300Q306 288 294 290z",
                    STATUE_SHADE))
    out.append(path("M456 290C466 322 468 352 470 388Q450 382 432 380Q444 340 436 300Q444 288 456 290z",
                    STATUE_SHADE))
    out.append(path("M340 262Q375 300 410 262Q392 282 375 284Q358 282 340 262z", STATUE_LIGHT))
    out.append(stroke("M322 270Q332 318 326 372M428 270Q418 318 424 372M352 300Q375 318 398 300",
                      GOLD_DARK, 1.5, ' stroke-opacity=".5"'))
    # hands resting one in the other in the lap
    out.append(ell(375, 372, 44, 14, STATUE_LIGHT) + ell(375, 368, 30, 8, STATUE) +
               circ(360, 362, 5, STATUE_LIGHT) + circ(390, 362, 5, STATUE_LIGHT))
    # neck with its three folds, long ear lobes, head and the topknot
    out.append(rect(362, 232, 26, 18, STATUE) + stroke("M362 238h26M362 244h26", STATUE_SHADE, 1.5))
    out.append(path("M340 200q-8 2-8 14q0 16 6 26q6 2 8-4z", STATUE_SHADE) +
               path("M410 200q8 2 8 14q0 16-6 26q-6 2-8-4z", STATUE_SHADE))
    out.append(ell(375, 206, 32, 38, STATUE_LIGHT))
    out.append(path("M343 204Q343 170 375 168Q407 170 407 204Q392 192 375 192Q358 192 343 204z", STATUE_SHADE))
    out.append(ell(375, 170, 18, 14, STATUE_SHADE))
    curls = "".join(circ(355 + 10 * i + (5 if r % 2 else 0), 180 + 7 * r, 2, STATUE)
                    for r in range(3) for i in range(4 - r % 2))
    out.append(curls)
    out.append(circ(375, 198, 2.6, GOLD_DARK))
    # the empty sockets, shadows under the brow
    out.append(ell(362, 211, 7, 4.4, STATUE_SHADE) + ell(388, 211, 7, 4.4, STATUE_SHADE))
    out.append(ell(362, 212, 5, 3, INK, ' fill-opacity=".85"') + ell(388, 212, 5, 3, INK, ' fill-opacity=".85"'))
    return "".join(out)


def lotus_pedestal():
    """object022: the lotus pedestal on the dais: petals, a drum with a square hollow, a tiered base whose
    ends hide the lamps of the light beams."""
    out = [shadow(375, 474, 128, 5, .6)]
    # tiered base standing on the dais slab
    out.append(rect(249, 450, 252, 22, STATUE_SHADE) + rect(249, 450, 252, 2, INK) +
               rect(249, 470, 252, 2, INK))
    out.append(stroke("M256 461H494", GOLD_DARK, 1.5, ' stroke-opacity=".6"'))
    out.append(rect(249, 454, 6, 14, "#2A2218") + rect(495, 454, 6, 14, "#2A2218"))
    out.append(rect(270, 436, 210, 14, STATUE) + rect(270, 436, 210, 2, STATUE_SHADE))
    # the square hollow for the battery, dark, in the drum's face
    out.append(rect(362, 438, 26, 10, "#1A1512") + rect(362, 438, 26, 2, INK))
    # lotus bowl with two rows of petals
    out.append(path("M258 408Q262 438 300 438H450Q488 438 492 408z", STATUE))
    petals = []
    for i in range(9):
        cx = 270 + i * 26.25
        petals.append(f"M{f(cx - 13)} 436Q{f(cx - 13)} 414 {f(cx)} 406Q{f(cx + 13)} 414 {f(cx + 13)} 436z")
    out.append(path("".join(petals), STATUE_LIGHT))
    out.append(stroke("".join(f"M{f(270 + i * 26.25)} 412V432" for i in range(9)), STATUE_SHADE, 1.2))
    back = "".join(f"M{f(257 + i * 26.25)} 414Q{f(257 + i * 26.25)} 405 {f(270 + i * 26.25)} 402"
                   f"Q{f(283 + i * 26.25)} 405 {f(283 + i * 26.25)} 414z" for i in range(9))
    out.append(path(back, STATUE, ' fill-opacity=".9"'))
    out.append(stroke("M260 436H490", GOLD_DARK, 1.5, ' stroke-opacity=".6"'))
    return "".join(out)


def beam(d, core=1.6):
    """A straight electric beam along the path d: a soft halo, a body and a white core."""
    return (stroke(d, BEAM_BLUE, 14, ' stroke-opacity=".12" stroke-linecap="round"') +
            stroke(d, BEAM_BLUE, 6, ' stroke-opacity=".3" stroke-linecap="round"') +
            stroke(d, CLOUD, core, ' stroke-opacity=".9" stroke-linecap="round"'))


def pedestal_beams():
    """object013: the two beams leaving the lamps in the pedestal's ends, out to both sides of the hall."""
    return (beam("M249 461H-10") + beam("M501 461H760") +
            circ(251, 461, 9, "url(#spot)") + circ(499, 461, 9, "url(#spot)"))


def old_box(cx=375, base=602, s=1.0):
    """item009: the old wooden box with a brass keyhole plate."""
    return (f'<g transform="translate({cx} {base}) scale({s:g})">' +
            shadow(0, 0, 34, 3, .6) +
            path("M-30-30L-24-36H26L30-30z", "#5A4232") +
            rect(-30, -30, 60, 10, "#4E3A2C") + rect(-30, -30, 60, 2, "#6A4E3A") + rect(-30, -21, 60, 2, DARKER) +
            rect(-30, -19, 60, 19, "#46342A") + grain(wave_h(-30, 30, -10, 30, 1)) +
            rect(-30, -30, 3, 30, DARKER) + rect(27, -30, 3, 30, DARKER) +
            rect(-6, -22, 12, 14, GOLD_DARK, ' rx="1.5"') + circ(0, -17, 2, INK) + path("M-1-16h2l1 5h-4z", INK) +
            "</g>")


def stepladder(x0, top, w, h, rungs=5):
    """An open wooden A-frame stepladder standing on its feet at y top+h: two front rails, the back legs
    behind them, flat steps and a top cap."""
    foot = top + h
    cx = x0 + w / 2
    lt, rt = cx - w * .16, cx + w * .16          # rails at the top
    lb, rb = x0 + 9, x0 + w - 9                  # feet
    out = [shadow(cx, foot, w * .46, 5, .55)]
    # back legs, darker, behind
    for xt, xf, sgn in ((lt, lb + w * .2, 1), (rt, rb - w * .2, -1)):
        out.append(path(f"M{f(xt + sgn * 6)} {f(top + 10)}L{f(xf)} {f(foot - 4)}h{sgn * 9}"
                        f"L{f(xt + sgn * 14)} {f(top + 10)}z", PINE_DARK))
    # steps between the front rails
    for i in range(1, rungs + 1):
        t = i / (rungs + 1)
        y = top + 14 + t * (h - 24)
        xl = lt + (lb - lt) * (y - top) / h
        xr = rt + (rb - rt) * (y - top) / h
        out.append(rect(xl, y - 4, xr - xl, 9, PINE_LIGHT) + rect(xl, y + 3, xr - xl, 2, PINE_DARK))
    # front rails
    for xt, xb, sgn in ((lt, lb, -1), (rt, rb, 1)):
        out.append(path(f"M{f(xt - 6)} {f(top + 4)}L{f(xb - 7)} {f(foot)}h13L{f(xt + 6)} {f(top + 4)}z", PINE))
        out.append(path(f"M{f(xt - 6)} {f(top + 4)}L{f(xb - 7)} {f(foot)}h2L{f(xt - 4)} {f(top + 4)}z", PINE_DARK))
    # top cap and the hinge bar
    out.append(rect(lt - 10, top, rt - lt + 20, 12, PINE_LIGHT, ' rx="2"') + rect(lt - 10, top + 10, rt - lt + 20, 2,
               PINE_DARK))
    out.append(stroke(f"M{f(lt + 4)} {f(top + h * .45)}L{f(rt - 4)} {f(top + h * .45)}", STEEL_DARK, 2))
    return "".join(out)


def hall_north():
    r = "bg_game01_02"
    return {
        "object017": object_svg(r, "object017", buddha(), "The great Buddha, seated, hands in the lap, its eyes "
                                "gouged out"),
        "object022": object_svg(r, "object022", lotus_pedestal(), "Lotus pedestal on the dais, a square hollow in "
                                "its drum, the beam lamps in its base"),
        "object013": object_svg(r, "object013", pedestal_beams(), "Two light beams from the pedestal's ends out "
                                "to both sides", [BEAM_DEFS]),
        "item009": object_svg(r, "item009", old_box(), "Old wooden box with a keyhole, on the offering table"),
        "object014": object_svg(r, "object014", stepladder(548, 236, 130, 460), "Wooden stepladder standing "
                                "right of the statue"),
    }


# ---------------------------------------------------------------- bg_game01_03 / 01_04: doors, brackets, beams

MIRROR2, MIRROR1 = (548, 338), (202, 338)     # where each beam meets its mirror (round: west, square: east)
BEAM_IN = {"bg_game01_03": ((760, 442), MIRROR2), "bg_game01_04": ((-10, 442), MIRROR1)}
# where each reflected beam leaves the view, for the mirror turned to A, B and C
BEAM_OUT = {"bg_game01_03": {"A": (-10, 400), "B": (-10, 234), "C": (-10, 306)},
            "bg_game01_04": {"A": (760, 234), "B": (760, 306), "C": (760, 400)}}


def ossuary_door():
    """object023: the ossuary's double door, black lacquered boards in a wooden frame, bronze fittings and a
    lock plate across the meeting stiles."""
    x0, x1, y0, y1 = 150, 390, 200, 596
    out = [rect(x0, y0, x1 - x0, y1 - y0, "#1E1714")]
    for lx in (x0, 270):
        out.append(planks(lx + 14, y0 + 14, 92, y1 - y0 - 28, 4, colors=("#241B16", "#211914"), lines=1))
        out.append(band_v(lx, y0, 14, y1 - y0, WOOD, lines=1, seed=lx) + band_v(lx + 106, y0, 14, y1 - y0, WOOD,
                   lines=1, seed=lx + 1))
        for y in (y0, 330, 468, y1 - 14):
            out.append(band_h(lx, y, 120, 14, WOOD, lines=0) + rect(lx, y + 12, 120, 2, DARKER))
        for y in (y0 + 26, y1 - 40):
            out.append(rect(lx + (0 if lx == x0 else 60), y, 60, 12, BRONZE) +
                       rect(lx + (0 if lx == x0 else 60), y, 60, 2, GOLD_DARK) +
                       "".join(circ(lx + (0 if lx == x0 else 60) + k, y + 6, 2, GOLD_DARK) for k in (10, 30, 50)))
    out.append(rect(268, y0, 4, y1 - y0, INK))
    # lock plate and keyhole
    out.append(rect(244, 380, 52, 50, BRONZE, ' rx="3"') + rect(244, 380, 52, 3, GOLD_DARK, ' rx="1.5"') +
               rect(266, 392, 8, 8, INK, ' rx="4"') + path("M268 398h4l2 14h-8z", INK) +
               "".join(circ(x, y, 2, GOLD_DARK) for x, y in ((250, 386), (290, 386), (250, 424), (290, 424))))
    return "".join(out)


def storeroom_door():
    """object044: the storeroom's plank door, three battens, an iron hasp with a lock plate."""
    x0, x1, y0, y1 = 360, 600, 200, 596
    out = [planks(x0, y0, x1 - x0, y1 - y0, 6, colors=("#3E2D22", "#3A2A20"), lines=2)]
    out.append(knot(410, 300, 3, 6) + knot(520, 470, 3, 7))
    for y in (226, 386, 546):
        out.append(band_h(x0, y, x1 - x0, 22, "#33251C", lines=1, seed=y) + rect(x0, y + 20, x1 - x0, 2, INK) +
                   "".join(circ(x, y + 11, 2, STEEL_DARK) for x in (376, 480, 584)))
    out.append(rect(x0, y0, 4, y1 - y0, DARKER) + rect(x1 - 4, y0, 4, y1 - y0, DARKER))
    # iron hasp and lock plate on the right
    out.append(rect(536, 420, 44, 56, STEEL_DARK, ' rx="3"') + rect(536, 420, 44, 3, STEEL_LIGHT, ' rx="1.5"') +
               rect(520, 436, 22, 10, STEEL, ' rx="2"') + circ(558, 438, 4, INK) + path("M556 440h4l2 12h-8z", INK) +
               "".join(circ(x, y, 2, STEEL_LIGHT) for x, y in ((541, 425), (575, 425), (541, 471), (575, 471))))
    return "".join(out)


def bracket(cx, y=392):
    """object031 / object032: the steel mirror bracket bolted to the pillar: plate, gusset and the small shelf
    the mirror's stand sits on."""
    out = [rect(cx - 20, 372, 40, 48, "#46433F", ' rx="2"'), rect(cx - 20, 372, 40, 2, STEEL),
           rect(cx - 20, 418, 40, 2, STEEL_DARK)]
    out.append("".join(circ(cx + dx, y + dy, 3, STEEL_LIGHT) + circ(cx + dx, y + dy, 1.4, STEEL_DARK)
                       for dx in (-14, 14) for dy in (-12, 22)))
    out.append(path(f"M{cx - 6} 374h12l-6 34z", STEEL_DARK))
    out.append(rect(cx - 34, 366, 68, 8, STEEL_LIGHT, ' rx="2"') + rect(cx - 34, 372, 68, 2, STEEL_DARK))
    out.append(rect(cx - 4, 362, 8, 6, STEEL_DARK))
    return "".join(out)


def beam_in(room):
    a, b = BEAM_IN[room]
    return beam(f"M{a[0]} {a[1]}L{b[0]} {b[1]}")


def beam_out(room, pos):
    a, b, c = BEAM_IN[room][0], BEAM_IN[room][1], BEAM_OUT[room][pos]
    return beam(f"M{a[0]} {a[1]}L{b[0]} {b[1]}L{c[0]} {c[1]}")


# How a mounted mirror looks turned to A, B, C: horizontal squeeze, tilt in degrees, which rim shows.
MIRROR_TURN = {"A": (.62, -8, 1), "B": (.86, 8, -1), "C": (.4, 0, 1)}


def mirror(cx, pos, round_face):
    """object027-029 / object048-050: the mirror standing on its bracket, turned to one of three angles."""
    sx, tilt, side = MIRROR_TURN[pos]
    cy = 337
    face = (circ(0, 0, 28, "#8C9396") if round_face else rect(-24, -24, 48, 48, "#8C9396"))
    rim = (circ(0, 0, 32, GOLD_DARK) if round_face else rect(-29, -29, 58, 58, GOLD_DARK, ' rx="2"'))
    back = (circ(0, 0, 32, BRONZE) if round_face else rect(-29, -29, 58, 58, BRONZE, ' rx="2"'))
    streak = path("M-20-14L-6-26L20 10L8 22z" if round_face else "M-24-8L-8-24H4L-24 4zM24 6L6 24H0L24 0z", "#B8BEC0",
                  ' fill-opacity=".55"')
    inner = rim + face + streak
    if round_face:
        inner += circ(0, 0, 28, "none", f' stroke="{BRONZE}" stroke-width="1.5"')
    else:
        inner += "".join(circ(x, y, 2, STEEL_DARK) for x in (-26, 26) for y in (-26, 26))
    return (rect(cx - 3, cy + 20, 6, 12, STEEL_DARK) + rect(cx - 8, cy + 28, 16, 4, STEEL) +
            f'<g transform="translate({cx} {cy}) rotate({tilt}) scale({sx:g} 1)">' +
            f'<g transform="translate({side * 4} 0)">{back}</g>' + inner + "</g>")


def hall_side(room, door, door_name, bracket_name, beam_name, beam_names, mirror_names, cx, round_face):
    out = {
        door_name: object_svg(room, door_name, door[0], door[1]),
        bracket_name: object_svg(room, bracket_name, bracket(cx), "Steel mirror bracket bolted to the pillar"),
        beam_name: object_svg(room, beam_name, beam_in(room), "Light beam from the Buddha's pedestal, striking "
                              "the pillar where the mirror goes", [BEAM_DEFS]),
    }
    for pos, name in zip("ABC", beam_names):
        out[name] = object_svg(room, name, beam_out(room, pos), f"Light beam reflected by the mirror turned to "
                               f"{pos}", [BEAM_DEFS])
    kind = "Round bronze" if round_face else "Square"
    for pos, name in zip("ABC", mirror_names):
        out[name] = object_svg(room, name, mirror(cx, pos, round_face), f"{kind} mirror on the bracket, turned "
                               f"to {pos}")
    return out


def hall_west_east():
    out = hall_side("bg_game01_03", (ossuary_door(), "Ossuary door, shut, lock plate with its keyhole"),
                    "object023", "object031", "object140", ("object024", "object025", "object026"),
                    ("object027", "object028", "object029"), MIRROR2[0], True)
    out.update(hall_side("bg_game01_04", (storeroom_door(), "Storeroom door, shut, iron hasp and keyhole"),
                         "object044", "object032", "object141", ("object045", "object046", "object047"),
                         ("object048", "object049", "object050"), MIRROR1[0], False))
    return out


# ---------------------------------------------------------------- bg_game01_05: the entrance

SPOT_AT = {"object065": (150, 262), "object066": (100, 360), "object067": (196, 360),
           "object068": (554, 360), "object069": (600, 262), "object070": (650, 360)}


def shutter():
    """object064: the steel roller shutter down inside the entrance's frame: hood, slats, guide rails,
    bottom bar with its floor lock."""
    x0, x1, y0, y1 = 250, 500, 192, 596
    out = [rect(x0, y0, x1 - x0, y1 - y0, STEEL)]
    slats = []
    for i, y in enumerate(range(222, 584, 14)):
        out.append(rect(x0, y, x1 - x0, 14, STEEL if i % 2 else "#524F4A"))
        slats.append(f"M{x0} {y}H{x1}")
    out.append(stroke("".join(slats), STEEL_DARK, 2))
    out.append(stroke("".join(f"M{x0} {y + 5}H{x1}" for y in range(222, 584, 14)), STEEL_LIGHT, 1,
                      ' stroke-opacity=".6"'))
    # hood over the roll, guide rails, bottom bar
    out.append(rect(x0, y0, x1 - x0, 30, STEEL_DARK) + rect(x0, y0 + 26, x1 - x0, 4, "#2E2C2A") +
               rect(x0, y0 + 4, x1 - x0, 2, STEEL))
    out.append(rect(x0, y0 + 30, 10, y1 - y0 - 30, "#3E3C38") + rect(x1 - 10, y0 + 30, 10, y1 - y0 - 30, "#3E3C38") +
               rect(x0 + 8, y0 + 30, 2, y1 - y0 - 30, "#2E2C2A") + rect(x1 - 10, y0 + 30, 2, y1 - y0 - 30, "#2E2C2A"))
    out.append(rect(x0 + 10, 580, x1 - x0 - 20, 16, "#45423E") + rect(x0 + 10, 580, x1 - x0 - 20, 2, STEEL_LIGHT) +
               rect(363, 584, 24, 8, STEEL_DARK, ' rx="2"'))
    return "".join(out)


SENSOR_DEFS = ('<radialGradient id="wallpatch"><stop offset=".68" stop-color="#322D28"/>'
               '<stop offset="1" stop-color="#322D28" stop-opacity="0"/></radialGradient>')


def sensor_dark():
    """object071: a light sensor, dark, on a patch of the plastered wall that hides the lit sensor's glow.
    One picture serves both sensors, which the lanterns light from opposite sides, so the patch fades out
    at its rim instead of ending in an edge."""
    cx, cy = 600, 262
    return (circ(cx, cy, 24, "url(#wallpatch)") + circ(cx, cy, 15, STEEL_DARK) + circ(cx, cy, 10, "#1E2124") +
            circ(cx, cy, 10, "none", f' stroke="{STEEL}" stroke-width="1.5"') +
            ell(cx, cy - 4, 4, 2, STEEL, ' fill-opacity=".8"'))


def sensor_svg(room):
    """The dark sensor's file: its light is the mean of the right wall's and the mirrored left wall's."""
    x, y, w, h = rect_of(room, "object071")
    light = light_of(room)
    body = (f'<g id="o">{sensor_dark()}</g><mask id="lit" mask-type="alpha" maskUnits="userSpaceOnUse" x="{x}" '
            f'y="{y}" width="{w}" height="{h}"><use href="#o"/></mask><g mask="url(#lit)">'
            f'<g opacity=".5">{light}</g><g opacity=".5" transform="translate(1200 0) scale(-1 1)">{light}</g></g>')
    return svg_file(w, h, f"Light sensor, dark; serves both sensors; drawn at {x},{y} in the {room} view (the left "
                    "one sits at 126,238).", [SENSOR_DEFS], body, view=f"{x} {y} {w} {h}")


def light_spot(name):
    cx, cy = SPOT_AT[name]
    return circ(cx, cy, 28, "url(#spot)") + circ(cx, cy, 9, "url(#spot)")


def colour_device():
    """object063: the colour-panel door release on its wall plate: steel case, six blank panels, status lamp,
    cable down to the conduit."""
    out = [rect(562, 422, 96, 104, STEEL_DARK, ' rx="4"'), rect(566, 426, 88, 96, STEEL, ' rx="3"'),
           rect(566, 426, 88, 2, STEEL_LIGHT)]
    for i in range(6):
        x, y = 576 + (i % 3) * 24, 446 + (i // 3) * 30
        out.append(rect(x, y, 20, 24, "#2A2827", ' rx="2"') + rect(x + 2, y + 2, 16, 20, "#34322F", ' rx="1.5"'))
    out.append(circ(610, 436, 3, "#2A2725") + circ(610, 436, 1.5, STEEL_DARK))
    out.append(rect(600, 510, 20, 8, STEEL_DARK, ' rx="2"') + rect(607, 518, 6, 10, STEEL_DARK))
    out.append("".join(circ(x, y, 1.8, STEEL_DARK) for x, y in ((570, 430), (650, 430), (570, 518), (650, 518))))
    return "".join(out)


def old_painting():
    """object073: the old painting in the gilt frame: a crow on a pine bough under the moon, on brown silk.
    A tiny lens hides in the frame's lower right corner."""
    x, y, w, h = 70, 420, 140, 170
    silk = "#7A6A50"
    out = [rect(x, y, w, h, GOLD_DARK), rect(x + 2, y + 2, w - 4, h - 4, "none", f' stroke="{GOLD}" '
           'stroke-width="1.5" stroke-opacity=".6"'), rect(x + 8, y + 8, w - 16, h - 16, silk),
           rect(x + 8, y + 8, w - 16, 3, "#5E5240")]
    out.append(circ(166, 462, 18, "#A49678"))
    out.append(stroke("M80 532Q110 520 128 506Q150 490 196 488", "#2A2420", 4, ' stroke-linecap="round"') +
               stroke("M120 512q-10 18-26 24M150 494q8-12 24-16", "#2A2420", 2.4, ' stroke-linecap="round"'))
    needles = "".join(f"M{px} {py}l{dx} {dy}" for px, py, dx, dy in
                      ((96, 528, -8, -8), (100, 526, -2, -11), (104, 524, 6, -9), (176, 488, -2, -10),
                       (180, 488, 5, -9), (184, 488, 9, -5), (170, 480, -7, -8), (90, 530, -10, 0)))
    out.append(stroke(needles, "#3A3A2E", 1.6))
    # the crow, a silhouette
    out.append(path("M132 506q-4-14 4-24q6-10 16-10q6 0 8 4l8 2-8 2q2 10-4 18q-6 6-14 10l-8 14-2-2 4-12z", "#1A1614"))
    out.append(path("M128 508l-14 10 4-6-6 2z", "#1A1614"))
    out.append(stroke("M80 566Q120 556 200 562", "#5E5240", 1.5, ' stroke-opacity=".8"'))
    out.append(rect(x + 8, y + 8, w - 16, h - 16, INK, ' fill-opacity=".12"'))
    # seal and the lens
    out.append(rect(184, 560, 10, 10, VERMILION, ' fill-opacity=".7"'))
    out.append(circ(202, 582, 2.6, "#1E2124") + circ(202, 581, .9, STEEL_LIGHT))
    return "".join(out)


def timber(cx=565, cy=718):
    """item008: a long square beam of timber lying on the floor."""
    return (shadow(cx + 4, cy + 18, 128, 7, .6) +
            path(f"M{cx - 124} {cy - 6}L{cx + 118} {cy - 20}L{cx + 130} {cy - 10}L{cx - 112} {cy + 4}z", "#5E4534") +
            path(f"M{cx - 112} {cy + 4}L{cx + 130} {cy - 10}V{cy + 8}L{cx - 112} {cy + 24}z", "#4A3628") +
            grain(f"M{cx - 100} {cy - 2}L{cx + 110} {cy - 14}M{cx - 90} {cy + 12}L{cx + 120} {cy}") +
            path(f"M{cx - 124} {cy - 6}L{cx - 112} {cy + 4}V{cy + 24}L{cx - 124} {cy + 14}z", "#6E5440") +
            stroke(f"M{cx - 121} {cy + 2}q3-2 6 3q2 4-2 6", "#4A3628", 1.2) + knot(cx + 40, cy - 10, 4, 1.6))


def hall_south():
    r = "bg_game01_05"
    out = {
        "object064": object_svg(r, "object064", shutter(), "Steel shutter down over the entrance"),
        "object071": sensor_svg(r),
        "object063": object_svg(r, "object063", colour_device(), "Colour-panel door release on its wall plate"),
        "object073": object_svg(r, "object073", old_painting(), "Old painting of a crow on a pine bough in a gilt "
                                "frame, a tiny lens in the frame's corner"),
        "item008": object_svg(r, "item008", timber(), "Long square timber lying on the floor"),
    }
    for name in SPOT_AT:
        out[name] = object_svg(r, name, light_spot(name), "Spot of the reflected beam on the wall", [BEAM_DEFS])
    return out


# ---------------------------------------------------------------- bg_game01_03a: the ossuary

def ossuary_wall():
    """The ossuary's plastered wall and stone floor exactly as its background lays them (for patches)."""
    return (rect(0, 40, W, 560, OSSUARY_WALL) + rect(0, 40, W, 560, PAPER, ' fill-opacity=".05"') +
            stroke("M0 470q120-6 240 2t240-4t270 6M0 520q150 8 300-2t450 4", INK, 1.5, ' stroke-opacity=".2"') +
            floor_boards(600, H, 375, 300, fill=OSSUARY_FLOOR, spacing=110, color="#1E1C1A", grains=0) +
            stroke("M0 660H750M0 740H750", "#1E1C1A", 2))


def urn_lid():
    """object055: the lid on the middle shelf's urn, like every other urn's lid."""
    return ell(330, 208, 15, 4.6, "#ABA394") + ell(330, 209.5, 13, 2.2, "#9A9284") + rect(327, 200, 6, 6, "#ABA394")


def loose_brick():
    """item014: the loose brick, a shade lighter than its neighbours, in its bed of mortar."""
    return (rect(606, 452, 60, 26, "#221915") + rect(608, 454, 56, 22, "#47302A") + rect(608, 454, 56, 2, "#553A32") +
            rect(608, 474, 56, 2, "#35241E") + circ(640, 465, 1.4, "#221915"))


def drawer_without_handle():
    """object033: the chest's second drawer, its handle gone: two bare screw holes."""
    return (rect(50, 468, 170, 44, WOOD2) + rect(50, 468, 170, 2, DARKER) + grain(wave_h(50, 220, 490, 120, 1.2)) +
            circ(126, 487, 1.8, INK) + circ(144, 487, 1.8, INK) +
            rect(126, 486, 18, 2, "#2E221A", ' fill-opacity=".7"'))


def square_mirror(cx=328, cy=466, s=1.0):
    """item019: the square mirror screwed to the wall: bronze frame, grey face, a screw in each corner."""
    return (f'<g transform="translate({cx} {cy}) scale({s:g})">' +
            rect(-34, -34, 68, 68, GOLD_DARK, ' rx="2"') + rect(-34, 30, 68, 4, BRONZE) +
            rect(-27, -27, 54, 54, "#8C9396") + path("M-27 -8L-8 -27H6L-27 6z", "#B8BEC0", ' fill-opacity=".5"') +
            path("M27 10L10 27H2L27 2z", "#B8BEC0", ' fill-opacity=".35"') +
            rect(-27, -27, 54, 54, "none", f' stroke="{BRONZE}" stroke-width="1.5"') +
            "".join(circ(x, y, 2.6, STEEL_LIGHT) + stroke(f"M{x - 1.6} {y}h3.2M{x} {y - 1.6}v3.2", STEEL_DARK, 1)
                    for x in (-28, 28) for y in (-28, 28)) + "</g>")


def blood_stain():
    """object034: the blackened stain over the carved words, on the wall it has soaked into."""
    wall = clipped("stainwall", '<rect x="400" y="430" width="116" height="106"/>', ossuary_wall())
    return (wall +
            path("M414 452Q420 432 448 436Q470 426 492 440Q514 446 508 470Q516 492 504 512Q496 530 470 526"
                 "Q452 536 432 526Q406 522 408 496Q398 474 414 452z", "#1D1211") +
            path("M424 458Q436 444 458 448Q482 442 494 458Q502 478 494 500Q482 516 458 512Q434 516 424 496"
                 "Q416 476 424 458z", "#150C0B") +
            path("M446 526q2 6 1 10q-3-2-3-10zM478 524q3 5 1 12q-4-4-3-12z", "#1D1211") +
            circ(506, 446, 3, "#1D1211") + circ(404, 486, 2.4, "#1D1211") + circ(512, 500, 2, "#1D1211") +
            path("M430 470Q446 462 462 468", "none", ' stroke="#3E151B" stroke-width="2" stroke-opacity=".5"'))


def tablets_row():
    """object039: memorial tablets in a row on the top shelf's right bay, on a low stand before a partition."""
    out = [band_v(504, 88, 194, 62, "#33261D", lines=0), rect(504, 88, 194, 2, DARKER),
           stroke("".join(f"M{x} 90V140" for x in range(536, 698, 32)), DARKER, 2)]
    out.append(band_h(510, 140, 182, 10, "#3A2A20", lines=0) + rect(510, 148, 182, 2, INK))
    for cx, hh in zip(range(528, 690, 26), (50, 56, 52, 58, 54, 48, 56)):
        out.append(subrooms.tablet(cx, 140, hh) +
                   path(f"M{cx - 9} {140 - hh}q9-8 18 0", "none", f' stroke="{GOLD_DARK}" stroke-width="1.5"'))
    return "".join(out)


def shrine_cabinet():
    """object058: the shrine cabinet shut: lacquered doors with gold fittings, two character dials."""
    out = [path("M596 560h92l8-14h-108z", "#1C1715"), rect(588, 544, 108, 3, "#2A2218"),
           rect(596, 560, 92, 140, "#14110F"), rect(588, 700, 108, 40, "#1C1715")]
    for x in (598, 643):
        out.append(rect(x, 562, 43, 136, "#1C1715") + rect(x + 4, 566, 35, 128, "none",
                   f' stroke="{GOLD_DARK}" stroke-width="1.5" stroke-opacity=".8"'))
    out.append(rect(641, 562, 2, 136, INK))
    for y in (572, 686):
        out.append(rect(598, y, 10, 6, GOLD_DARK) + rect(676, y, 10, 6, GOLD_DARK))
    out.append(rect(626, 616, 32, 22, "#2A2218", ' rx="2"'))
    for x in (634, 650):
        out.append(circ(x, 627, 6.5, GOLD_DARK) + circ(x, 627, 4.5, "#3B3020") + rect(x - .8, 623.5, 1.6, 7, GOLD))
    out.append(rect(588, 700, 108, 2, "#2A2218") + rect(600, 712, 84, 18, "none",
               f' stroke="{GOLD_DARK}" stroke-width="1.2" stroke-opacity=".6"'))
    return "".join(out)


def altar_shut():
    """object060: the altar with its six stones sunk level and the little door under the top shut; the
    wall and floor behind the risen stones are repainted."""
    behind = clipped("altarback", '<rect x="252" y="560" width="246" height="50"/>', ossuary_wall())
    out = [behind]
    out.append(rect(254, 630, 242, 126, "#2C2825") + rect(254, 630, 242, 2, "#1E1C1A"))
    out.append(rect(244, 610, 262, 22, "#3A3632") + rect(244, 630, 262, 2, "#1E1C1A"))
    for i in range(6):
        x = 262 + i * 40
        out.append(rect(x, 605, 30, 5, "#57524C") + rect(x, 605, 30, 2, "#6A655E"))
    out.append(rect(340, 652, 70, 78, "#34302C") + rect(340, 652, 70, 2, "#1E1C1A") + rect(340, 728, 70, 2, "#1E1C1A") +
               rect(340, 652, 2, 78, "#1E1C1A") + rect(408, 652, 2, 78, "#1E1C1A") +
               circ(396, 691, 4, "none", f' stroke="{BRONZE}" stroke-width="2"'))
    return "".join(out)


def ossuary():
    r = "bg_game01_03a"
    return {
        "object055": object_svg(r, "object055", urn_lid(), "Lid on the middle shelf's bone urn"),
        "item014": object_svg(r, "item014", loose_brick(), "Loose brick in the brick patch"),
        "object033": object_svg(r, "object033", drawer_without_handle(), "Second drawer of the chest, its handle "
                                "gone"),
        "item019": object_svg(r, "item019", square_mirror(), "Square mirror held to the wall by four screws"),
        "object034": object_svg(r, "object034", blood_stain(), "Blackened blood stain on the wall"),
        "object039": object_svg(r, "object039", tablets_row(), "Row of memorial tablets on the top shelf"),
        "object058": object_svg(r, "object058", shrine_cabinet(), "Shrine cabinet, shut, two character dials"),
        "object060": object_svg(r, "object060", altar_shut(), "Altar with its six stones level and its little "
                                "door shut"),
    }


# ---------------------------------------------------------------- bg_game01_04a: the storeroom

# Kana as brush-like centre lines in a 10 x 10 box, for the chest's lid plate.
KANA = {
    "ma": "M1.6 2.2H8.4M2.2 4.6H7.8M5 0.4V7.4Q5 9.4 3 9.4Q1.2 9.4 1.2 8.2Q1.2 6.8 3.4 6.8Q6 6.8 8.6 9",
    "tsu": "M0.8 4.2Q4.6 2 7.8 3Q9.8 4 9 6.2Q8 8.8 4.2 9.4",
    "ri": "M2.6 1Q2 4.2 2.4 6.2Q2.6 6.8 3.4 5.6M6.8 0.8Q7.6 4 7.2 6.2Q6.6 8.8 3.8 9.8",
    "o": "M0.8 2.8H6M3.4 0.4V8.2Q3.4 9.6 2.2 9.4Q0.8 9 0.9 8Q1.2 6.2 4.6 5.6Q8 5.2 8.8 7Q9.2 8.6 6.6 9.6"
         "M7.6 1.4L9 2.8",
    "se": "M0.6 4H9.4M7 1.2V6.2Q7 7.2 5.8 7.2M3 1V8Q3 9.4 4.6 9.4H8.4",
    "ha": "M1.6 0.8Q0.8 5 1.8 9.2M4.4 3H9.2M7.2 0.6V7.8Q7.2 9.4 5.6 9.4Q4 9.4 4 8.2Q4 7 5.8 7Q7.8 7 9.4 8.8",
    "wa": "M3.2 0.4V9.6M0.8 3H4.4L0.8 7.6M3.2 5.2Q6.2 2.6 8.4 4.2Q9.8 5.8 8.6 7.8Q7.4 9.4 5.4 9.2",
    "ra": "M3 0.6L5.6 1.6M2.4 2.6Q1.8 4.6 2 6.6Q4.6 4 7.4 5.2Q9.6 6.6 8 8.6Q6.4 9.8 3.6 9.6",
    "i": "M1.8 1.6Q1 5.6 2.4 8Q3.4 9.2 4.4 7.4M7 2.8Q8.6 4.6 8.8 7",
}
LID_PLATE = (("ma", "tsu", "ri"), ("o", "se", "ha"), ("wa", "ra", "i"))


def kana_grid(x, y, cell, rows, width=1.0):
    """Rows of kana in cells of `cell` px from x, y, inked as stroked paths."""
    s = cell * .8 / 10
    marks = "".join(f'<path transform="translate({f(x + c * cell + cell * .1)} {f(y + r * cell + cell * .1)}) '
                    f'scale({s:g})" d="{KANA[k]}"/>' for r, row in enumerate(rows) for c, k in enumerate(row))
    return (f'<g fill="none" stroke="{INK}" stroke-width="{width / s:g}" stroke-linecap="round" '
            f'stroke-linejoin="round">{marks}</g>')


def long_chest():
    """object051: the long chest shut: lid down, gold straps, a lock of four kana dials, and the paper plate
    on its face written まつり / おせは / わらい."""
    out = [path("M44 626H248L262 652H30z", "#4A3628"), grain(wave_h(46, 250, 638, 120, 1.2)),
           band_h(28, 652, 236, 16, WOOD, lines=0), rect(28, 666, 236, 2, INK),
           band_h(30, 668, 232, 88, WOOD, lines=2, seed=5), rect(30, 754, 232, 2, INK)]
    out.append(path("M58 626h6l-6 26h-6zM228 626h6l6 26h-6z", GOLD_DARK))
    out.append(stroke("M61 652v104M231 652v104", GOLD_DARK, 5))
    out.append("".join(circ(x, y, 1.8, GOLD) for x in (61, 231) for y in (676, 716, 746)))
    # the lock: a hasp over the lid edge and four dials
    out.append(rect(126, 648, 40, 30, "#2A2218", ' rx="2"') + rect(126, 648, 40, 2, GOLD_DARK))
    out.append("".join(circ(133 + i * 9, 664, 3.6, GOLD_DARK) + circ(133 + i * 9, 664, 1.6, "#3B3020")
                       for i in range(4)))
    # the plate
    out.append(rect(112, 684, 68, 66, GOLD_DARK, ' rx="2"') + rect(115, 687, 62, 60, PAPER) +
               rect(115, 687, 62, 60, "url(#fibre)") + stroke("M135.7 689v56M156.3 689v56M117 707.7h58M117 728.3h58",
                                                            PAPER_EDGE, 1))
    out.append(kana_grid(115, 687, 20.67, LID_PLATE, 1.6))
    return "".join(out)


def toolbox_shut():
    """object052: the toolbox shut, carrying handle on the lid, four coloured dials (red, green, blue,
    yellow) on its front."""
    out = [path("M536 742l10-20h150l10 20z", "#6A4636"), rect(536, 742, 170, 3, "#7A5442"),
           band_h(534, 744, 174, 10, "#5A3A2C", lines=0), rect(534, 752, 174, 2, "#2A1C16"),
           rect(536, 754, 170, 36, "#5A3A2C"), rect(536, 788, 170, 2, "#2A1C16")]
    out.append(path("M596 728v-10q0-6 6-6h38q6 0 6 6v10h-6v-8h-38v8z", STEEL_DARK))
    out.append(rect(548, 746, 12, 16, STEEL_DARK, ' rx="1.5"') + rect(682, 746, 12, 16, STEEL_DARK, ' rx="1.5"'))
    for i, col in enumerate(("red", "green", "blue", "yellow")):
        cx = 592 + i * 20
        out.append(circ(cx, 772, 8, "#2A1C16") + circ(cx, 772, 6.5, COLOUR_TILES[col]) +
                   rect(cx - .9, 766, 1.8, 5, PAPER, ' fill-opacity=".85"') +
                   colour_cues.symbol(colour_cues.CUES[col], cx, 782, 6, PAPER, 1.2))
    return "".join(out)


def paper_lantern(cx, top, tassel, dots, tag=None):
    """A lit paper lantern hung at cx from the pole: black caps, ribbed paper, black dots, coloured tassel
    (none when `tassel` is None; with the paper tag of the colour named `tag`, when given)."""
    body = f"M{cx - 22} {top + 24}c-12 8-13 66 0 78h44c13-12 12-70 0-78z"
    ribs = "".join(f"M{f(cx - w)} {f(top + y)}h{f(2 * w)}" for y, w in
                   ((34, 27), (46, 31), (58, 32), (70, 32), (82, 31), (94, 27)))
    out = [glow(cx, top + 62, 40), stroke(f"M{cx} {top}v12", DARKER, 2),
           rect(cx - 20, top + 12, 40, 12, INK, ' rx="2"'), path(body, LANTERN),
           stroke(ribs, GOLD_DARK, 1.2, ' stroke-opacity=".45"'),
           rect(cx - 20, top + 100, 40, 12, INK, ' rx="2"')]
    out.append("".join(circ(cx + dx, top + 62 + dy, 5, INK) for dx, dy in dots))
    if tassel:
        out.append(lantern_tassel(cx, top, tassel, tag))
    return "".join(out)


def lantern_tassel(cx, top, tassel, tag=None):
    """The tassel of the lantern hung at cx (with the paper tag of the colour named `tag`: its symbol, as
    on the toolbox's dials)."""
    out = stroke(f"M{cx} {top + 112}v8", tassel, 2.4) + path(f"M{cx - 6} {top + 142}h12l4 34h-20z", tassel) + \
        stroke(f"M{cx - 3} {top + 146}v28M{cx + 3} {top + 146}v28", INK, 1, ' stroke-opacity=".25"')
    if tag:
        out += (circ(cx, top + 131, 12, tassel) + circ(cx, top + 131, 9, PAPER) +
                colour_cues.symbol(colour_cues.CUES[tag], cx, top + 131, 12, INK, 1.8))
    return out


# tassel colour and the black dots (offsets from the lantern's middle) of the four lanterns, left to right
LANTERNS_04A = (("blue", ((0, -14), (0, 0), (0, 14))),
                ("red", ((-8, -6), (8, 6))),
                ("yellow", ((0, -8), (0, 8))),
                ("green", ((-8, -8), (8, -8), (-8, 8), (8, 8))))


def four_lanterns():
    """object053: four paper lanterns hanging from the pole; their tassels and black dots differ."""
    return "".join(paper_lantern(70 + i * 80, 74, None, dots) for i, (_, dots) in enumerate(LANTERNS_04A))


def four_tassels():
    """The four lanterns' tassels and tags, drawn above the room's light so they keep the toolbox's colours."""
    return "".join(lantern_tassel(70 + i * 80, 74, COLOUR_TILES[col], tag=col)
                   for i, (col, _) in enumerate(LANTERNS_04A))


def safe_shut():
    """object054: the small safe on the crate, door shut, keyhole and lever."""
    return (rect(646, 484, 92, 96, STEEL) + rect(646, 484, 92, 2, STEEL_LIGHT) + rect(646, 578, 92, 2, STEEL_DARK) +
            rect(654, 492, 76, 80, "#55524D", ' rx="2"') + rect(654, 492, 76, 2, STEEL_LIGHT) +
            rect(654, 570, 76, 2, STEEL_DARK) + rect(650, 500, 5, 14, STEEL_DARK) + rect(650, 550, 5, 14, STEEL_DARK) +
            circ(712, 518, 7, STEEL_DARK) + circ(712, 517, 2.2, INK) + path("M711 518h2l1 6h-4z", INK) +
            rect(702, 540, 22, 6, STEEL_DARK, ' rx="3"') + circ(704, 543, 4, STEEL_DARK) +
            rect(668, 500, 24, 8, "#6A665F", ' rx="1"'))


BELL = "#403A2E"
BELL_LIGHT = "#4E4738"
BELL_SHADE = "#2E2A23"


def great_bell():
    """object057: the temple's great bell set down on its low platform: dragon loop, banded body with rows of
    bosses, two lotus striking seats."""
    out = [shadow(365, 642, 96, 6, .7)]
    body = "M292 388Q288 500 284 612Q282 632 278 640Q365 654 452 640Q448 632 446 612Q442 500 438 388Q365 372 292 388z"
    out.append(path(body, BELL))
    out.append(path("M400 384Q432 386 438 388Q442 500 446 612Q448 632 452 640Q432 644 412 646Q420 520 400 384z",
                    BELL_SHADE))
    out.append(path("M300 392Q306 500 304 640Q292 640 278 640Q282 632 284 612Q288 500 292 388z", BELL_LIGHT,
                    ' fill-opacity=".7"'))
    out.append(path("M278 640Q365 654 452 640Q452 646 448 648Q365 652 282 648Q278 646 278 640z", BELL_SHADE))
    # crown and the dragon loop
    out.append(path("M292 388Q300 366 365 362Q430 366 438 388Q365 374 292 388z", BELL_LIGHT))
    out.append(path("M341 366q0-30 24-30q24 0 24 30h-10q0-20-14-20q-14 0-14 20z", BELL_SHADE))
    out.append(rect(352, 356, 26, 8, BELL_SHADE) + circ(365, 338, 4, BELL_LIGHT))
    # raised bands
    bands = "M289 404Q365 392 441 404M287 500Q365 490 443 500M285 566Q365 556 445 566M284 614Q365 604 446 614"
    out.append(stroke(bands, BELL_LIGHT, 3) + stroke(bands.replace("404", "407").replace("392", "395"), BELL_SHADE,
                                                       1.2))
    out.append(stroke("M365 404V500M330 404V500M400 404V500", BELL_LIGHT, 2.4))
    # bosses in the upper panels
    out.append("".join(circ(x, y, 3.2, BELL_LIGHT) + circ(x + .8, y + .8, 1.4, BELL_SHADE)
                       for x0 in (302, 374) for x in (x0 + 6, x0 + 18) for y in range(418, 496, 14)))
    # lotus striking seats
    for cx in (322, 408):
        ring = ((1, 0), (-1, 0), (0, 1), (0, -1), (.7, .7), (-.7, .7), (.7, -.7), (-.7, -.7))
        out.append(circ(cx, 586, 12, BELL_LIGHT) + circ(cx, 586, 7, BELL_SHADE) +
                   "".join(circ(cx + 10 * dx, 586 + 10 * dy, 2.2, BELL_SHADE) for dx, dy in ring))
    return "".join(out)


def ossuary_key(cx=372, cy=637, s=.85, rot=-4):
    """item012: the ossuary's old iron-and-brass key lying flat."""
    return (f'<g transform="translate({cx} {cy}) rotate({rot}) scale({s:g})">' +
            ell(2, 5, 26, 3, INK, ' fill-opacity=".45"') +
            circ(-17, 0, 7, "none", f' stroke="{GOLD_DARK}" stroke-width="3.4"') +
            rect(-10, -1.8, 32, 3.6, GOLD_DARK) + rect(-10, -1.8, 32, 1.2, GOLD) +
            path("M14 1.8h4v5h-4zM20 1.8h3v7h-3z", GOLD_DARK) + "</g>")


def ladder_lying():
    """item036: the folded stepladder lying flat on the floor: two rails, the steps between them, the top cap
    at the left end."""
    def y_at(x, y0):
        return y0 - (x - 70) * .025
    out = [shadow(270, 818, 200, 9, .6)]
    for x in (112, 182, 252, 322, 392, 452):
        ya, yb = y_at(x, 790), y_at(x, 814)
        out.append(path(f"M{x} {f(ya)}h14l2 {f(yb - ya)}h-14z", PINE_LIGHT) +
                   path(f"M{x + 2} {f(yb)}h14v3h-14z", PINE_DARK))
    for y0 in (784, 810):
        out.append(path(f"M70 {y0}L474 {f(y_at(474, y0))}v7L70 {y0 + 7}z", PINE) +
                   path(f"M70 {y0 + 7}L474 {f(y_at(474, y0) + 7)}v3L70 {y0 + 10}z", PINE_DARK))
    out.append(rect(62, 780, 18, 42, PINE_LIGHT, ' rx="2"') + rect(62, 818, 18, 4, PINE_DARK))
    return "".join(out)


def storeroom():
    r = "bg_game01_04a"
    return {
        "item036": object_svg(r, "item036", ladder_lying(), "Folded wooden stepladder lying on the floor"),
        "object057": object_svg(r, "object057", great_bell(), "The great bell set down on its low platform"),
        "item012": object_svg(r, "item012", ossuary_key(), "Old key lying on the bell's platform"),
        "object051": object_svg(r, "object051", long_chest(), "Long chest, shut, lock of four kana dials, paper "
                                "plate on its face"),
        "object052": object_svg(r, "object052", toolbox_shut(), "Toolbox, shut, four coloured dials"),
        "object053": object_svg(r, "object053", four_lanterns(), "Four lit paper lanterns hanging from the pole, "
                                "tassels blue, red, yellow, green with 3, 2, 2, 4 black dots; each tassel's paper tag "
                                "carries its colour's symbol", over=four_tassels()),
        "object054": object_svg(r, "object054", safe_shut(), "Small safe on the crate, shut"),
        "object059": object_svg(r, "object059", stepladder(500, 132, 130, 558, rungs=6), "Wooden stepladder "
                                "standing under the high shelf"),
    }


# ---------------------------------------------------------------- all pictures

def pictures():
    out = {}
    out.update(hall_north())
    out.update(hall_west_east())
    out.update(hall_south())
    out.update(ossuary())
    out.update(storeroom())
    return out


def write_all(write):
    """Writes every picture of the hall and its side rooms through `write(name, text)` (the items' list icons
    are drawn in ../items/icons.py)."""
    for name, text in pictures().items():
        write(name, text)
