"""Every item view's picture and touch areas: one view per row of the items table (tables/items.tsv).

`sprite` is the picture's name in the sprite package: kuroha_itemviewNNN, ending in a digit so its
base name is the whole name (a trailing letter would read as a state letter) and apart from the room
pictures (kuroha_itemNNN) and the list icons (kuroha_itemNNNa). `areas` are the touch areas the item
view template carries, by name, in picture units (x, y, w, h; see item_art). `texts` are writing laid
over the picture by the template (name, text, rectangle in picture units)."""

import re

import item_art
import clues
import icons


class View:
    def __init__(self, body, comment, areas=None, texts=None):
        self.body = body
        self.comment = comment
        self.areas = areas or {}
        self.texts = texts or []


def from_icon(item, icon_name, areas=None):
    """A view drawn with the shapes of the item's list icon, at full size in the dialog's light."""
    return View(item_art.icon_body(item, icon_name), item_art.icon_comment(item, icon_name), areas)


# Touch areas of the views that combine, change or take apart their item.
AREAS = {
    "item003": {"Join": (16, 26, 88, 64)},        # the whole card, its chip slot at the left
    "item004": {"Join": (16, 16, 88, 88)},        # the chip with its legs
    "item006": {"Key": (12, 20, 96, 80)},         # the whole key
    "item009": {"Keyhole": (38, 38, 44, 42)},     # the brass keyhole plate
    "item014": {"Keyhole": (34, 48, 34, 34)},     # the tiny keyhole in the brick
    "item023": {"Cord": (12, 10, 96, 100)},       # the string of beads with its cord
}

SPECIAL = {
    "item025": lambda: View(clues.memorial_tag(), "the memorial tag: a tall paper tag on a red cord with a "
                            "vermilion seal; its writing 白は左 / 黄は右 / 水鉢に紅 is laid over by the view",
                            texts=clues.TAG_TEXT),
    "item031": lambda: View(clues.sketch_memo(), "the sketch memo: six ink sketches read left to right, top row "
                            "first (graves, Buddha, gate / jizo, ossuary urn, bell), with small red arrows"),
    "item039": lambda: View(clues.votive_tablet(), "the votive tablet: six animal silhouettes read left to right, "
                            "top row first (fish, deer, horse / monkey, snake, bird), with small red arrows"),
}


def sprite_of(item):
    return "kuroha_itemview" + item[4:]


def views(items=None):
    """The view of every item of the items table (or of `items`, (keyId, keyIconFileName) pairs), in
    table order: its own drawing when SPECIAL has one, else its list icon drawn large."""
    out = {}
    for item, icon_name in items or icons.table_items():
        out[item] = SPECIAL[item]() if item in SPECIAL else from_icon(item, icon_name, AREAS.get(item))
    return out
