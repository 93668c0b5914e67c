"""The spot pictures of the monitor room (bg_game03_02), behind the basement's chained door, and the
coin console's lit screen."""

from art_common import *  # noqa: F401,F403
from objects_courtyard_common import *  # noqa: F401,F403


# ---------------------------------------------------------------- bg_game03_02: the monitor room

SCREEN_BOX = (488, 338, 76, 46)


def camera_map():
    """object131: the camera map pinned on its plate: a plan of the temple with seven numbered marks."""
    out = [rect(40, 164, 88, 124, PAPER, ' fill-opacity=".82"'), rect(40, 164, 88, 124, "url(#fibre)")]
    plan = ("M54 182h60v30h-60zM84 212v16M58 228h52v20h-52zM58 254h52v22h-52zM72 182v-6h24v6")
    out.append(stroke(plan, INK, 1.2, ' stroke-opacity=".7"'))
    marks = ((70, 196), (102, 192), (64, 238), (96, 264), (84, 272), (104, 238), (60, 202))
    out.append("".join(circ(x, y, 2.6, INK, ' fill-opacity=".8"') for x, y in marks))
    out.append(rect(78, 160, 12, 8, "#9A9284", ' fill-opacity=".8"'))
    return "".join(out)


def desk_drawers():
    """object132: the desk's drawer unit shut: a wide drawer with six number dials, a cupboard below."""
    return (rect(166, 424, 250, 136, "#2E2C2A") + rect(172, 432, 238, 48, "#3A3835") +
            rect(172, 432, 238, 2, STEEL_LIGHT) +
            rect(172, 478, 238, 2, INK) + rect(200, 444, 104, 22, "#1C1A18", ' rx="2"') +
            dial_row(204, 449, 6, 16.5, "digit", 12, 12) + rect(330, 452, 50, 6, STEEL_DARK) +
            rect(172, 486, 238, 68, "#34322F") + rect(172, 486, 238, 2, "#44423E") + rect(290, 486, 2, 68, INK) +
            rect(278, 514, 6, 16, STEEL_DARK) + rect(298, 514, 6, 16, STEEL_DARK))


def coin_console():
    """object130: the coin console on the desk: a dark screen, a coin slot, a return cup."""
    return (shadow(526, 410, 50, 4, .6) + rect(480, 330, 92, 80, "#3A3835", ' rx="4"') +
            rect(480, 330, 92, 3, STEEL_LIGHT, ' rx="2"') +
            rect(486, 336, 80, 50, "#1C1A18", ' rx="2"') + rect(490, 340, 72, 42, "#101213") +
            rect(544, 392, 16, 5, INK, ' rx="2"') + rect(543, 391, 18, 1.5, STEEL_LIGHT) +
            rect(494, 392, 22, 12, "#2A2826", ' rx="2"') + rect(496, 396, 18, 6, INK, ' rx="2"'))


def console_screen():
    """kuroha_screen01: the console's screen lit, footage of a masked figure, cold light, scan lines."""
    x, y, w, h = SCREEN_BOX
    lines = "".join(f"M{x + 2} {y + 4 + i * 4}h{w - 4}" for i in range(10))
    return (rect(490, 340, 72, 42, "#2A3640") + rect(490, 340, 72, 42, "url(#cold)") +
            path("M508 382q2-18 18-22q16 4 18 22z", "#14191D") + ell(526, 352, 9, 11, "#14191D") +
            ell(526, 352, 6.5, 8.5, "#8A9AA4") + stroke("M522 350h3M527 350h3", "#14191D", 1.2) +
            stroke(lines, "#14191D", 1, ' stroke-opacity=".35"') + circ(526, 361, 34, "url(#cold)"))


def filing_drawer():
    """object133: the filing cabinet shut: the top drawer with five mask dials, two drawers below."""
    out = [rect(34, 424, 116, 178, STEEL_DARK)]
    for y, hgt in ((430, 54), (488, 52), (544, 52)):
        out.append(rect(40, y, 104, hgt, STEEL) + rect(40, y, 104, 2, STEEL_LIGHT) + rect(76, y + hgt - 14, 32, 6,
                                                                                          STEEL_DARK))
    out.append(rect(50, 440, 84, 20, "#1C1A18", ' rx="2"') + dial_row(54, 444, 5, 16, "mask", 12, 12))
    return "".join(out)


def medicine_cabinet():
    """object134: the medicine cabinet shut: a pale cross on its door, six animal dials."""
    return (rect(624, 168, 104, 144, "#2E2C2A") + rect(630, 174, 92, 132, "#3A3835") +
            rect(630, 174, 92, 2, STEEL_LIGHT) +
            path("M670 196h12v12h12v12h-12v12h-12v-12h-12v-12h12z", PAPER, ' fill-opacity=".45"') +
            rect(634, 256, 84, 20, "#1C1A18", ' rx="2"') + dial_row(637, 260, 6, 13.5, "animal", 11, 12) +
            rect(708, 226, 6, 20, STEEL_DARK, ' rx="2"'))


def back_door():
    """object135: the back door, shut: a plain steel door with a lever handle and a keyhole."""
    return (rect(616, 362, 122, 262, STEEL) + rect(616, 362, 122, 2, STEEL_LIGHT) +
            rect(628, 376, 98, 100, "#55524D") + rect(628, 376, 98, 2, STEEL_DARK) +
            rect(628, 498, 98, 112, "#55524D") + rect(628, 498, 98, 2, STEEL_DARK) +
            rect(630, 478, 10, 22, STEEL_DARK, ' rx="2"') + rect(630, 482, 30, 6, STEEL_LIGHT, ' rx="3"') +
            circ(635, 510, 3, INK) + rect(634, 511, 2, 6, INK) + rect(616, 622, 122, 2, INK))


def monitor_room():
    r = "bg_game03_02"
    return {
        "object131": object_svg(r, "object131", camera_map(), "The camera map pinned on its plate"),
        "object132": object_svg(r, "object132", desk_drawers(), "The desk's drawer unit, shut, six number dials"),
        "object130": object_svg(r, "object130", coin_console(), "Coin console on the desk, its screen dark"),
        "screen01": object_svg(r, "screen01", "", "The coin console's screen lit: footage of a masked figure",
                               own=console_screen(), box=SCREEN_BOX),
        "object133": object_svg(r, "object133", filing_drawer(), "Filing cabinet, shut, five mask dials"),
        "object134": object_svg(r, "object134", medicine_cabinet(), "Medicine cabinet, shut, six animal dials"),
        "object135": object_svg(r, "object135", back_door(), "The back door, shut"),
    }
