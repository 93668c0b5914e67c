"""Shared pieces of the item-view pictures: the sizes, the lantern light every item lies in, and the
item list icons (icons.py), reused as the shapes of the large pictures.

Every picture is drawn in the 120 x 120 space of the item icons and written as a 480 x 480 SVG (four
view pixels to one unit), the size at which the item dialog shows it: the view is 560 x 560 and the
picture stands in its middle with a 40 px margin. A touch area of a view is given in the same 120-unit
space (x, y, width, height, y down) and turned into view pixels by `view_rect`."""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "rooms"))

from art_common import *  # noqa: E402,F401,F403
import art_common  # noqa: E402
import icons  # noqa: E402

SPACE = 120      # units across a picture (the icons' space)
PICTURE = 480    # pixels across a picture
VIEW = 560       # pixels across an item view
SCALE = PICTURE / SPACE


def view_rect(area):
    """A touch area (x, y, w, h in picture units, y down) as the centre offset from the view's middle
    (y up) and the size, in view pixels."""
    x, y, w, h = area
    cx, cy = (x + w / 2) * SCALE - PICTURE / 2, PICTURE / 2 - (y + h / 2) * SCALE
    return [round(cx, 1), round(cy, 1)], [round(w * SCALE, 1), round(h * SCALE, 1)]


def icon_body(item, name):
    """The drawing of the item's list icon `name` (e.g. "item009a", drawn in icons.py) without its
    document wrapper; the definitions it uses are added again by `picture` from the shared set."""
    text = icons.icon_svg(item, name)
    body = text.split("-->\n", 1)[1]
    body = re.sub(r"^<defs>.*?</defs>\n", "", body, flags=re.S)
    return body.rsplit("</svg>", 1)[0]


def icon_comment(item, name):
    """What the icon shows, as its picture's comment says it."""
    comment = re.search(r"<!-- (.*?) -->", icons.icon_svg(item, name)).group(1)
    return re.sub(r"^Item icon: ", "", comment)


LIGHT_SPRITE = "kuroha_itemlight01"


def light_picture():
    """The light every opened item lies in, one picture shared by all views and laid behind the item:
    one lantern glow from the middle, the edges left to the dialog's dark wood, and a faint shadow on
    the ground. (Kept apart because a soft glow costs far more in a PNG than a flat drawing does.)"""
    body = glow(60, 62, 62, 30) + ell(60, 104, 40, 5, INK, ' fill-opacity=".35"')
    # Drawn at half size and stretched by the view: a smooth glow loses nothing and costs a quarter.
    return svg_file(PICTURE // 2, PICTURE // 2, "Item view: the lantern light behind every opened item; "
                    "shown at 480 x 480", [], body, view=f"0 0 {SPACE} {SPACE}")


def picture(comment, body, defs=()):
    """A whole item-view picture on a transparent ground (the light lies behind it)."""
    return svg_file(PICTURE, PICTURE, "Item view: " + comment, list(defs), body, view=f"0 0 {SPACE} {SPACE}")


def g(tr, inner):
    return f'<g transform="{tr}">{inner}</g>'
