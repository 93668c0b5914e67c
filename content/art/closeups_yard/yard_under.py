"""The close-ups under the graves: the rats (spare038), the chained door (spare040), the monitor's
footage (spare041 and its five stills), the camera map (spare042), the back door (spare055), their
door parts (kuroha_spare040_lock, kuroha_spare055_keyhole) and the locker key (kuroha_item034)."""
from yard_common import ac
from yard_common import (BRONZE, CAMERA, CARVED, CONCRETE, DARKER, GOLD, GOLD_DARK, INK, LIGHT, PAPER, STEEL,
                         STEEL_DARK, STEEL_LIGHT, STONE, STONE_DARK, STONE_LIGHT, STONE_MID, V, VERMILION, WOOD,
                         circ, cut, ell, glow, jizo, letters, path, piece, rect, speckle, stroke, view_svg, warm,
                         with_fade)
from closeup_data import SPARES, box, child_box

import os as _os
import sys as _sys
_sys.path.insert(0, _os.path.join(_os.path.dirname(_os.path.abspath(__file__)), "..", "puzzles"))
import figures  # noqa: E402  (the mask dials of gimmick015: the stills show the same masks)

# ---------------------------------------------------------------- spare038: the rats

def floor():
    out = [rect(0, 0, V, V, "#2E2C29"), speckle(0, 0, V, V, seed=11, opacity=.25),
           stroke("M0 120L200 160L260 300M560 420L380 380L300 560", "#1E1C1A", 3), warm(300, 120, 360)]
    return "".join(out)


def dead_hand():
    return (path("M0 250L150 270L170 360L0 380z", "#2A2E36") +  # the sleeve
            path("M150 272q40-8 96 20q40 20 80 22q14 8 0 18q-40 6-70 0q-20 14-56 22q-30 6-44 6z", "#8A857A") +
            stroke("M238 300q24 8 50 6M240 320q30 10 56 6M232 340q26 8 46 2", "#6E6A60", 3, ' stroke-linecap="round"'))


def rats(x0, x1, seed):
    """A heap of rats kept inside x0..x1, thickest over the hand and the key."""
    out = []
    k = seed
    for j in range(44):
        k = (k * 1103515245 + 12345) & 0x7FFFFFFF
        if j < 16:  # the core, over the key
            cx = max(x0 + 36, min(x1 - 36, 244 + k % 90))
            cy = 290 + (k >> 8) % 70
        else:
            cx = x0 + 36 + k % int(x1 - x0 - 72)
            cy = 228 + (k >> 8) % 172
        a = (k >> 4) % 360
        t = f' transform="rotate({a} {cx} {cy})"'
        out.append(f'<g{t}>' + stroke(f"M{cx - 26} {cy}q-8 6-6 0", "#4A3E38", 3) + ell(cx, cy, 28, 14, "#1E1A17") +
                   ell(cx + 4, cy - 3, 20, 8, "#3A322C") + circ(cx + 24, cy - 4, 8, "#1E1A17") +
                   circ(cx + 20, cy - 12, 4.5, "#4A3E38") + circ(cx + 28, cy - 6, 1.6, "#C8BCA2") + "</g>")
    return "".join(out)


def key034():
    x, y, w, h = box("spare038", "E3")
    return (circ(x + 22, y + 25, 17, "#9A968E") + circ(x + 22, y + 25, 7, "#2E2C29") + rect(x + 36, y + 20, 48, 10, "#9A968E") +
            rect(x + 64, y + 30, 6, 10, "#9A968E") + rect(x + 76, y + 30, 6, 14, "#9A968E") +
            rect(x + 12, y + 14, 10, 4, "#C9C5BC"))


def spare038():
    base = floor()
    defs, bg = with_fade(base + dead_hand())
    pics = {"spare038": view_svg("The basement floor: a dead hand, palm up, from a dark sleeve", bg, defs)}
    # Both halves are cut from one heap, so they join without a seam while both are there.
    heap = rats(100, 280, 5) + rats(280, 460, 17) + rats(150, 410, 29)
    for spot, name in (("E1", "object123a"), ("E2", "object124a")):
        d, s = with_fade(base + dead_hand() + heap)
        pics[name] = cut(f"spare038 {spot}: rats swarming, gnawing at something", s, box("spare038", spot), d)
    pics["item034"] = piece("spare038 E3: the locker key in the dead hand", key034(), box("spare038", "E3"))
    return pics

# ---------------------------------------------------------------- spare040 / spare055: the two doors

def door_frame(x, y, w, h, beyond):
    out = [rect(0, 0, V, V, CONCRETE), rect(0, 0, V, V, INK, ' fill-opacity=".55"'), speckle(0, 0, V, V, seed=13),
           rect(x - 14, y - 14, w + 28, h + 14, STEEL_DARK), beyond]
    return "".join(out)


def cold_corridor(x, y, w, h):
    g = ('<linearGradient id="corr" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#9DB8CC" stop-opacity=".55"/>'
         '<stop offset="1" stop-color="#1A2228"/></linearGradient>')
    return g, (rect(x, y, w, h, "#141A1F") + rect(x + 60, y + 40, w - 120, h - 40, "url(#corr)") +
               stroke(f"M{x} {y + h}L{x + 60} {y + h - 120}H{x + w - 60}L{x + w} {y + h}", "#2A3640", 3))


def steel_door(x, y, w, h):
    out = [rect(x, y, w, h, STEEL), rect(x, y, w, 4, STEEL_LIGHT), rect(x + 20, y + 24, w - 40, h / 2 - 40, STEEL_DARK),
           rect(x + 20, y + h / 2 + 16, w - 40, h / 2 - 40, STEEL_DARK)]
    out.append("".join(circ(x + 10, y + 20 + i * 60, 3, STEEL_LIGHT) + circ(x + w - 10, y + 20 + i * 60, 3, STEEL_LIGHT)
                       for i in range(int(h // 60))))
    return "".join(out)


def chains(x, y, w, h):
    links = []
    for (ax, ay, bx, by) in ((x, y + 60, x + w, y + h - 80), (x + w, y + 60, x, y + h - 80)):
        for i in range(15):
            t = i / 14
            cx, cy = ax + (bx - ax) * t, ay + (by - ay) * t
            links.append(ell(cx, cy, 14, 8, "none", f' stroke="#8A867E" stroke-width="5" transform="rotate({35 if ax < bx else -35} {cx:.0f} {cy:.0f})"'))
    return "".join(links)


def padlock():
    x, y, w, h = child_box("spare040", "E1", "Lock")
    return (path(f"M{x + 16} {y + 40}v-14a20 20 0 0 1 40 0v14", "none", f' stroke="#9A968E" stroke-width="8"') +
            rect(x + 4, y + 40, w - 8, h - 44, BRONZE, ' rx="8"') + rect(x + 4, y + 40, w - 8, 6, GOLD_DARK) +
            circ(x + w / 2, y + 66, 7, INK) + rect(x + w / 2 - 3, y + 66, 6, 16, INK))


def spare040():
    x, y, w, h = box("spare040", "E1")
    g, beyond = cold_corridor(x, y, w, h)
    base = door_frame(x, y, w, h, beyond)
    defs, bg = with_fade(base)
    pics = {"spare040": view_svg("The chained door open: a cold-lit corridor beyond", bg, [g] + defs)}
    d1, shut = with_fade(base + steel_door(x, y, w, h) + chains(x, y, w, h))
    pics["object125a"] = cut("spare040 E1: the steel door bound in chains", shut, (x, y, w, h), d1)
    pics["spare040_lock"] = piece("spare040 E1/Lock: the padlock on the chains", padlock(),
                                  child_box("spare040", "E1", "Lock"))
    return pics


def keyhole055():
    x, y, w, h = child_box("spare055", "E1", "Keyhole")
    cx = x + w / 2
    return (rect(x, y, w, h, GOLD_DARK, ' rx="6"') + rect(x + 3, y + 3, w - 6, h - 6, BRONZE, ' rx="4"') +
            circ(cx, y + 28, 7, INK) + path(f"M{cx - 4} {y + 30}h8l3 22h-14z", INK))


def spare055():
    x, y, w, h = box("spare055", "E1")
    beyond = rect(x, y, w, h, "#0A0908") + path(f"M{x} {y + h}L{x + 50} {y + h - 90}H{x + w - 50}L{x + w} {y + h}z", "#151311")
    base = door_frame(x, y, w, h, beyond)
    defs, bg = with_fade(base)
    pics = {"spare055": view_svg("The back door open onto a small dark room without windows", bg, defs)}
    door = steel_door(x, y, w, h) + rect(x + w - 70, y + h / 2 - 10, 50, 20, STEEL_LIGHT, ' rx="8"')
    d1, shut = with_fade(base + door)
    pics["object135a"] = cut("spare055 E1: the steel back door, locked", shut, (x, y, w, h), d1)
    pics["spare055_keyhole"] = piece("spare055 E1/Keyhole: the brass keyhole plate", keyhole055(),
                                     child_box("spare055", "E1", "Keyhole"))
    return pics

# ---------------------------------------------------------------- spare041: the monitor and its stills

def spare041():
    sx, sy, sw, sh = SPARES["spare041"]["screen"]
    out = [rect(0, 0, V, V, "#151412"), rect(40, 40, 480, 470, "#2A2926", ' rx="24"'),
           rect(sx - 10, sy - 10, sw + 20, sh + 20, "#0E0E0D", ' rx="14"'), rect(sx, sy, sw, sh, "#111A1E")]
    out.append(stroke("".join(f"M{sx} {sy + i}h{sw}" for i in range(4, sh, 6)), "#1E2A30", 2))
    out.append(ell(sx + sw / 2, sy + sh / 2, sw / 2, sh / 2, "url(#cold)"))
    for i, cx in enumerate((110, 160, 430)):
        out.append(circ(cx, 440, 16 if i < 2 else 10, "#1A1917") + circ(cx, 440, 11 if i < 2 else 6, "#3A3835"))
    out.append(rect(220, 430, 140, 20, "#1A1917"))
    defs, bg = with_fade("".join(out), depth=40)
    pics = {"spare041": view_svg("The coin console's monitor: a dark screen with scan lines, knobs below", bg, defs)}
    stills = SPARES["spare041"]["stills"]
    for n, (node, sprite) in enumerate(stills):
        pics[sprite] = still(sprite[-1], sw, sh, n, len(stills))
    return pics


def still(kind, w, h, number=0, count=1):
    """One still of the footage: the hooded figure in mask `kind`, and in the top right corner the
    camera's frame counter, one box per still with this one's filled, so the order reads even when
    the player starts watching in the middle of the loop."""
    body = [rect(0, 0, w, h, "#2C3A40"), rect(0, h - 70, w, 70, "#22302F"),
            stroke(f"M0 {h - 70}L{w} {h - 90}M60 0V{h - 74}M{w - 70} 0V{h - 86}", "#1E2A2E", 3)]
    body.append(path(f"M{w / 2 - 110} {h}q10-120 110-130q100 10 110 130z", "#111416"))  # the figure's shoulders
    body.append(path(f"M{w / 2 - 62} {h - 120}q0-110 62-112q62 2 62 112z", "#111416"))  # the hood
    # the mask exactly as its dial draws it (figures.mask_face), in its colours, scaled to the face
    face, _ = figures.mask_face(kind)
    body.append(f'<g transform="translate({w / 2} {h / 2 - 20}) scale(1.35) translate(-50 -62)">' + face + "</g>")
    body.append(stroke("".join(f"M0 {i}h{w}" for i in range(3, h, 6)), INK, 2, ' stroke-opacity=".18"'))
    body.append(circ(24, 22, 6, CAMERA))
    for k in range(count):
        x = w - 24 - (count - 1 - k) * 18
        body.append(rect(x - 6, 16, 12, 12, "none", f' stroke="#C8D2D6" stroke-width="2"') +
                    (rect(x - 3, 19, 6, 6, "#C8D2D6") if k == number else ""))
    return ac.svg_file(w, h, f"spare041 still: the masked figure, mask {kind}", [], "".join(body))

# ---------------------------------------------------------------- spare042: the camera map

def pictogram(kind, x, y):
    c = "#3A2A20"
    if kind == "buddha":
        return circ(x, y - 18, 22, "none", f' stroke="{c}" stroke-width="2"') + circ(x, y - 20, 9, c) + path(f"M{x - 22} {y + 12}q22-40 44 0z", c)
    if kind == "bell":
        return path(f"M{x - 14} {y + 12}v-22q0-14 14-14t14 14v22l4 4h-36z", c) + rect(x - 3, y - 30, 6, 6, c)
    if kind == "jizo":
        return f'<g opacity=".9">{jizo(x, y + 16, .3, "front", tone=c, shade=c, bib=VERMILION)}</g>'
    if kind == "graves":
        return "".join(rect(x + dx - 7, y - 14 - dy, 14, 26 + dy, c) for dx, dy in ((-18, 0), (0, 6), (18, 0)))
    if kind == "gate":
        return rect(x - 22, y - 8, 6, 24, c) + rect(x + 16, y - 8, 6, 24, c) + path(f"M{x - 30} {y - 8}l8-12h44l8 12z", c)
    if kind == "well":
        return ell(x, y + 8, 20, 8, c) + rect(x - 18, y - 22, 4, 30, c) + rect(x + 14, y - 22, 4, 30, c) + rect(x - 24, y - 26, 48, 5, c)
    return path(f"M{x - 12} {y + 14}q-6-22 4-30h16q10 8 4 30z", c) + rect(x - 10, y - 22, 20, 6, c)  # ossuary: an urn


CAMERAS = (  # number, place pictogram, where (map pixels), which room it sits in
    (1, "buddha", (280, 130)), (2, "bell", (455, 140)), (3, "jizo", (440, 330)), (4, "graves", (118, 330)),
    (5, "gate", (280, 455)), (6, "well", (440, 455)), (7, "ossuary", (105, 140)),
)


def cam_icon(n, x, y):
    return (rect(x, y, 24, 16, INK, ' rx="3"') + path(f"M{x + 24} {y + 4}l10-5v18l-10-5z", INK) +
            circ(x + 10, y + 8, 4, "#6E6B66") + letters(str(n), x + 40, y - 6, 26, INK, width=3.4))


def spare042():
    out = [rect(0, 0, V, V, "#1E1A17"), rect(26, 26, 508, 508, PAPER), rect(26, 26, 508, 508, "url(#fibre)")]
    walls = ("M60 60h440v180H60z M190 60v180M370 60v180"  # ossuary | hall | storeroom
             "M60 270h440v230H60z M240 500v-24h80v24")  # the courtyard and its gate
    out.append(stroke(walls, "#5A4A32", 4))
    out.append(stroke("M280 240v30", "#5A4A32", 3, ' stroke-dasharray="6 5"'))
    for n, kind, (x, y) in CAMERAS:
        out.append(pictogram(kind, x, y))
        out.append(cam_icon(n, x - 46 if x > 300 else x + 30, y - 44 if kind != "gate" else y - 40))
    out.append(circ(508, 52, 5, CAMERA))
    defs, bg = with_fade("".join(out), depth=30, opacity=.5)
    return {"spare042": view_svg("Map of the cameras: 1 Buddha, 2 bell, 3 jizo, 4 graves, 5 gate, 6 well, 7 ossuary",
                                 bg, defs)}


def pictures():
    out = {}
    for fn in (spare038, spare040, spare041, spare042, spare055):
        out.update(fn())
    return out
