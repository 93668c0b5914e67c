"""The spot pictures of the main hall's four walls: the Buddha (bg_game01_02), the ossuary and
storeroom doors with their brackets, beams and mirrors (bg_game01_03, 01_04) and the entrance
(bg_game01_05)."""

from art_common import *  # noqa: F401,F403
from objects_hall_common import *  # noqa: F401,F403
import hall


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
