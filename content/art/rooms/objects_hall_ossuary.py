"""The spot pictures of the ossuary (bg_game01_03a), the side room behind the hall's west door."""

from art_common import *  # noqa: F401,F403
from objects_hall_common import *  # noqa: F401,F403
import subrooms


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
