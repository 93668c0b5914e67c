"""Shared drawing pieces of the Kuroha-ji room art: palette, the defs of the house building blocks,
wood bands and grain, floors, lanterns, glows and the ink fades at the edges.

Every function returns SVG text. Coordinates are pixels of the 750 x 844 room view."""

import re

W, H = 750, 844

INK = "#14110F"
WOOD = "#3A2A20"
WOOD2 = "#36271D"
DARKER = "#2A1E17"
FLOOR = "#30231A"
RED = "#5E2128"
RED_SHADOW = "#3E151B"
RED_LIGHT = "#6C2830"
VERMILION = "#8E3B2E"
GOLD = "#B08D4A"
GOLD_DARK = "#8C6F3A"
BRONZE = "#5A4A32"
LANTERN = "#E8B25A"
LIGHT = "#F2D08A"
PAPER = "#E9DFC8"
PAPER_SHADE = "#C8BCA2"
PAPER_EDGE = "#A89C84"
SKY = "#7FA9C9"
CLOUD = "#EEF1F2"
SEAM = "#4F6C82"
CONCRETE = "#6E6B66"
STEEL = "#4E4B47"
STEEL_DARK = "#3A3835"
STEEL_LIGHT = "#5C5955"
CAMERA = "#D6322B"
FOREST = "#2F3A2E"
STONE = "#4A4744"
STONE_DARK = "#38352F"

# ---------------------------------------------------------------- defs (building blocks)

DEFS = {
    "glow": '<radialGradient id="glow"><stop offset="0" stop-color="#F2D08A" stop-opacity=".45"/>'
            '<stop offset="1" stop-color="#F2D08A" stop-opacity="0"/></radialGradient>',
    # The cold light of screens and sensors: the same two stops in the seam blue.
    "cold": '<radialGradient id="cold"><stop offset="0" stop-color="#9DB8CC" stop-opacity=".35"/>'
            '<stop offset="1" stop-color="#9DB8CC" stop-opacity="0"/></radialGradient>',
    "fibre": '<pattern id="fibre" width="24" height="24" patternUnits="userSpaceOnUse"><path d="M2 3l5 1M14 2l4 3'
             'M9 10l6-1M20 12l3 4M3 15l4 2M12 18l5 1M18 21l4-1M6 22l2-4M21 6l-3 2" stroke="#14110F" '
             'stroke-opacity=".08" stroke-width="1" stroke-linecap="round"/></pattern>',
    "crest": '<g id="crest"><circle r="46" fill="#E9DFC8"/><circle r="46" fill="url(#fibre)"/><circle r="40" '
             'fill="none" stroke="#B08D4A" stroke-width="4"/><g transform="rotate(35)"><path fill="#14110F" '
             'd="M1-39C7-33 11-23 11-12L4-9l7 1C11 3 8 13 2 20L1.2 37h-2.4L-1.5 20C-7 15-10 7-10-1l6-1-6-5'
             'C-10-20-6-32 1-39z"/><path d="M0-30Q1.5 0 0 22" fill="none" stroke="#3A2A20" stroke-width="1.2"/>'
             '</g></g>',
    "clouds": '<pattern id="clouds" width="250" height="180" patternUnits="userSpaceOnUse"><rect width="250" '
              'height="180" fill="#7FA9C9"/><path id="cloudsc" d="M-26 8a10 10 0 0 1 6-15a14 14 0 0 1 24-6a11 '
              '11 0 0 1 18 5a9 9 0 0 1 4 16z" fill="#EEF1F2" transform="translate(62 54) scale(1.8)"/>'
              '<use href="#cloudsc" transform="translate(125 90)"/></pattern>',
    "cloudsmall": '<pattern id="cloudsmall" width="130" height="96" patternUnits="userSpaceOnUse"><rect width="130" '
                  'height="96" fill="#7FA9C9"/><path id="cloudsmallc" d="M-26 8a10 10 0 0 1 6-15a14 14 0 0 1 24-6'
                  'a11 11 0 0 1 18 5a9 9 0 0 1 4 16z" fill="#EEF1F2" transform="translate(32 29)"/>'
                  '<use href="#cloudsmallc" transform="translate(65 48)"/></pattern>',
    "fadeT": '<linearGradient id="fadeT" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#14110F" '
             'stop-opacity=".75"/><stop offset="1" stop-color="#14110F" stop-opacity="0"/></linearGradient>',
    "fadeB": '<linearGradient id="fadeB" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#14110F" '
             'stop-opacity="0"/><stop offset="1" stop-color="#14110F" stop-opacity=".75"/></linearGradient>',
    "fadeL": '<linearGradient id="fadeL" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#14110F" '
             'stop-opacity=".7"/><stop offset="1" stop-color="#14110F" stop-opacity="0"/></linearGradient>',
    "fadeR": '<linearGradient id="fadeR" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#14110F" '
             'stop-opacity="0"/><stop offset="1" stop-color="#14110F" stop-opacity=".7"/></linearGradient>',
    # Hanging bronze lantern of the hall (tsuri-doro), hook at 0,0, about 64 x 150.
    "tsuri": '<g id="tsuri"><path d="M0 0v22" stroke="#2A1E17" stroke-width="3"/><circle cy="24" r="4" fill="none" '
             'stroke="#5A4A32" stroke-width="2"/><path d="M-6 28h12l3 8h-18z" fill="#5A4A32"/><path d="M-34 58q14-4 '
             '24-20h20q10 16 24 20v4h-68z" fill="#5A4A32"/><rect x="-34" y="60" width="68" height="2" fill="#2A1E17"/>'
             '<rect x="-22" y="62" width="44" height="58" fill="#5A4A32"/><rect x="-17" y="67" width="34" height="48" '
             'fill="#E8B25A"/><path d="M0 67v48M-17 83h34M-17 99h34" stroke="#5A4A32" stroke-width="2.5"/>'
             '<path d="M-26 120h52l-8 10h-36z" fill="#5A4A32"/><rect x="-26" y="120" width="52" height="2" '
             'fill="#2A1E17"/><path d="M-4 130h8v12h-8z" fill="#5A4A32"/><circle cy="146" r="4" fill="#5A4A32"/></g>',
    # Paper lantern (chochin), hung at 0,0: cord, black caps, warm lit paper, 60 x 130.
    "chochin": '<g id="chochin"><path d="M0 0v16" stroke="#2A1E17" stroke-width="2"/><rect x="-16" y="16" width="32" '
               'height="10" rx="2" fill="#14110F"/><path d="M-16 26c-14 6-16 72 0 80h32c16-8 14-74 0-80z" '
               'fill="#E8B25A"/><path d="M-22 36h44M-26 48h52M-27 60h54M-27 72h54M-26 84h52M-22 96h44" '
               'stroke="#8C6F3A" stroke-opacity=".45" stroke-width="1.2"/><rect x="-16" y="104" width="32" '
               'height="10" rx="2" fill="#14110F"/><path d="M0 114v12" stroke="#8E3B2E" stroke-width="2"/>'
               '<path d="M-3 124h6l2 8h-10z" fill="#8E3B2E"/></g>',
    # Stone lantern (ishi-doro) of the title, base at 0,0, about 116 x 240 at scale 1.
    "ishidoro": '<g id="ishidoro"><path d="M-35 0h70l-6-20h-58z" fill="#342E29"/><rect x="-11" y="-110" width="22" '
                'height="90" fill="#342E29"/><rect x="-14" y="-70" width="28" height="8" fill="#342E29"/><rect '
                'x="-14" y="-62" width="28" height="2" fill="#14110F"/><path d="M-18-110h36l14-18h-64z" '
                'fill="#342E29"/><rect x="-25" y="-180" width="50" height="52" fill="#342E29"/><rect x="-13" '
                'y="-170" width="26" height="32" fill="#E8B25A"/><path d="M0-170v32M-13-154h26" stroke="#342E29" '
                'stroke-width="3"/><path d="M-58-176q18-2 32-18l14-16h24l14 16q14 16 32 18v5h-116z" fill="#342E29"/>'
                '<rect x="-58" y="-173" width="116" height="2" fill="#14110F"/><circle cy="-220" r="10" '
                'fill="#342E29"/><path d="M-4-228l4-10 4 10z" fill="#342E29"/><rect x="-8" y="-212" width="16" '
                'height="4" fill="#342E29"/></g>',
    # Raked gravel of the courtyard: small pale and dark grains on a 40 px tile.
    "gravel": '<pattern id="gravel" width="40" height="40" patternUnits="userSpaceOnUse"><path d="M3 5h2M17 3h2'
              'M31 8h2M9 15h2M24 18h2M36 22h2M5 28h2M19 31h2M29 36h2M13 38h2" stroke="#5A554E" '
              'stroke-opacity=".35" stroke-width="2"/><path d="M10 6h2M26 11h2M2 20h2M15 24h2M33 29h2M22 2h2" '
              'stroke="#0B0908" stroke-opacity=".35" stroke-width="2"/></pattern>',
}

# defs that need other defs first
DEF_NEEDS = {"crest": ["fibre"]}


def svg_file(width, height, comment, defs, body, view=None):
    """A complete SVG document. `defs` names blocks of DEFS or holds raw def strings."""
    names, raw = [], []
    used = re.findall(r'(?:url\(#|href="#)([A-Za-z0-9_]+)', body)
    defs = list(defs) + [u for u in used if u in DEFS]
    for d in defs:
        if d.startswith("<"):
            raw.append(d)
            continue
        for need in DEF_NEEDS.get(d, []) + [d]:
            if need not in names:
                names.append(need)
    defs_text = "".join(DEFS[n] for n in names) + "".join(raw)
    vb = view or f"0 0 {width} {height}"
    head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="{vb}">\n'
            f'<!-- {comment} -->\n')
    return head + (f"<defs>{defs_text}</defs>\n" if defs_text else "") + body + "</svg>\n"


def f(v):
    """Short number text."""
    if isinstance(v, float):
        s = f"{v:.1f}"
        return s[:-2] if s.endswith(".0") else s
    return str(v)


def rect(x, y, w, h, fill, extra=""):
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" fill="{fill}"{extra}/>'


def path(d, fill, extra=""):
    return f'<path d="{d}" fill="{fill}"{extra}/>'


def stroke(d, color, width, extra=""):
    return f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{f(width)}"{extra}/>'


def ell(cx, cy, rx, ry, fill, extra=""):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{fill}"{extra}/>'


def circ(cx, cy, r, fill, extra=""):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}"{extra}/>'


def use(ref, x=0, y=0, s=1.0, extra=""):
    t = f"translate({f(x)} {f(y)})" + (f" scale({s:g})" if s != 1 else "")
    return f'<use href="#{ref}" transform="{t}"{extra}/>'


def wave_h(x0, x1, y, period=200, amp=2):
    """A horizontal grain line from x0 to x1: a chain of quadratic waves, the last one shortened."""
    d, x, sign = f"M{f(x0)} {f(y)}", x0, -1
    while x < x1 - .5:
        seg = min(period, x1 - x)
        d += f"q{f(seg / 2)} {f(sign * amp)} {f(seg)} 0"
        x += seg
        sign = -sign
    return d


def wave_v(x, y0, y1, period=170, amp=4):
    d, y, sign = f"M{f(x)} {f(y0)}", y0, -1
    while y < y1 - .5:
        seg = min(period, y1 - y)
        d += f"q{f(sign * amp)} {f(seg / 2)} 0 {f(seg)}"
        y += seg
        sign = -sign
    return d


def grain(d, opacity=.12, width=1.5):
    return f'<path d="{d}" fill="none" stroke="#14110F" stroke-opacity="{opacity:g}" stroke-width="{width:g}"/>'


def band_h(x, y, w, h, fill=WOOD, edge=DARKER, lines=2, seed=0):
    """A horizontal wood band: flat fill, a 2 px darker top edge and wavy grain lines."""
    out = [rect(x, y, w, h, fill), rect(x, y, w, 2, edge)]
    if lines and h >= 8:
        ds = []
        for i in range(lines):
            yy = y + h * (i + 1) / (lines + 1)
            ds.append(wave_h(x, x + w, yy, period=160 + 40 * ((i + seed) % 3), amp=2))
        out.append(grain(" ".join(ds)))
    return "".join(out)


def band_v(x, y, w, h, fill=WOOD, edge=DARKER, lines=2, seed=0, both=True):
    """A vertical wood band (plank, post, pillar) with 2 px darker side edges."""
    out = [rect(x, y, w, h, fill), rect(x, y, 2, h, edge)]
    if both:
        out.append(rect(x + w - 2, y, 2, h, edge))
    if lines and w >= 8:
        ds = []
        for i in range(lines):
            xx = x + w * (i + 1) / (lines + 1) + ((seed + i) % 3 - 1) * 2
            ds.append(wave_v(xx, y, y + h, period=150 + 30 * ((i + seed) % 3), amp=3 + (i + seed) % 2))
        out.append(grain(" ".join(ds)))
    return "".join(out)


def planks(x, y, w, h, n, colors=(WOOD, WOOD2), lines=2):
    """A wall of n vertical planks."""
    step = w / n
    return "".join(band_v(x + i * step, y, step, h, colors[i % 2], lines=lines, seed=i, both=False)
                   for i in range(n))


def knot(x, y, rx=5, ry=2.5, rot=0):
    t = f' transform="rotate({rot} {f(x)} {f(y)})"' if rot else ""
    return ell(x, y, rx, ry, INK, f' fill-opacity=".2"{t}')


def floor_boards(y0, y1, vx, vy, fill=FLOOR, spacing=70, color=DARKER, x0=0, x1=W, grains=3):
    """Floor boards running away from the viewer, converging on the vanishing point (vx, vy)."""
    out = [rect(x0, y0, x1 - x0, y1 - y0, fill)]
    ds = []
    k = (y1 - vy) / (y0 - vy)  # spread of a board from its far end to the near edge
    start = vx - spacing * (int((vx - x0) / spacing * k) + 2)
    xx = start
    while xx < x1 + spacing * k:
        xn = vx + (xx - vx) * k
        ds.append(f"M{f(xx)} {f(y0)}L{f(xn)} {f(y1)}")
        xx += spacing
    out.append(stroke("".join(ds), color, 2))
    gd = []
    for i in range(grains):
        yy = y0 + (y1 - y0) * (i + .6) / (grains + .4)
        gd.append(wave_h(x0, x1, yy, period=180 + 40 * i, amp=3))
    out.append(grain(" ".join(gd)))
    return "".join(out)


def glow(cx, cy, r1, r2=None):
    out = circ(cx, cy, r1, "url(#glow)")
    if r2:
        out += circ(cx, cy, r2, "url(#glow)")
    return out


def glow_e(cx, cy, rx, ry):
    return ell(cx, cy, rx, ry, "url(#glow)")


def fades(top=0, bottom=0, left=0, right=0):
    """Ink fades at the edges: each value is the depth in px of that fade."""
    out = []
    if top:
        out.append(rect(0, 0, W, top, "url(#fadeT)"))
    if bottom:
        out.append(rect(0, H - bottom, W, bottom, "url(#fadeB)"))
    if left:
        out.append(rect(0, 0, left, H, "url(#fadeL)"))
    if right:
        out.append(rect(W - right, 0, right, H, "url(#fadeR)"))
    return "".join(out)


def painted_sky(x, y, w, h, opacity=.4, seams_x=(94, 281.5, 469, 656.5), seams_y=(120, 334, 548)):
    sx = "".join(f"M{f(v)} {f(y)}V{f(y + h)}" for v in seams_x if x <= v <= x + w)
    sy = "".join(f"M{f(x)} {f(v)}H{f(x + w)}" for v in seams_y if y <= v <= y + h)
    return (f'<g opacity="{opacity:g}">' + rect(x, y, w, h, "url(#clouds)") +
            f'<path d="{sx}{sy}" stroke="#4F6C82" stroke-opacity=".9" stroke-width="1"/></g>')


def camera(x, y):
    """The one red dot of a watched room: a small black housing with its light."""
    return circ(x, y, 5, INK) + circ(x, y + 1, 2, CAMERA)


def curtain_band(y, x0=0, x1=W, h=46, crests=(), scallop=26):
    """The hall's red curtain band with scalloped hem and crests."""
    n = int((x1 - x0) / scallop)
    d = f"M{f(x0)} {f(y)}H{f(x1)}v{f(h)}"
    for _ in range(n):
        d += f"q{-scallop / 2:g} 9 {-scallop:g} 0"
    d += "z"
    out = [path(d, RED), rect(x0, y, x1 - x0, 6, RED_SHADOW)]
    folds = "".join(f"M{f(v)} {f(y + 6)}v{f(h - 6)}" for v in range(int(x0) + 13, int(x1), scallop * 2))
    out.append(stroke(folds, RED_SHADOW, 2, ' stroke-opacity=".6"'))
    for cx in crests:
        out.append(use("crest", cx, y + h / 2 + 2, .36, ' opacity=".85"'))
    return "".join(out)
