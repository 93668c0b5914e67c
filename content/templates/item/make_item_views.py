#!/usr/bin/env python3
"""Writes the item views ../generated/item/<itemId>.json (python3 make_item_views.py; standard library only).

An item view is what the item dialog shows of an opened item. The dialog loads it by the item's id from
the item package into its 560 x 560 "Container/Items" (a screen-space canvas) and, when an item event
switches the view's state, hides every child of the view's root and shows the one named by the event.
So the root holds one state, "Default", and everything else lies inside it:
  - "Light": the lantern light behind the item (one picture shared by every view);
  - "Picture": the item itself (kuroha_itemviewNNN, 480 x 480 in the middle);
  - text columns written on the item, where it has writing (the memorial tag);
  - the touch areas of the items that can be combined, changed or taken apart: an interface-rectangle
    node (the touch dispatcher takes the nearest rectangle above a touched collider as the spot) with
    its TouchEvent and a box collider of the same size, on the layer "ItemPopup" that the dispatcher
    reads while the item dialog is open.
Pictures, areas and writing come from ../../art/items/views.py (the same data that draws the pictures);
the events of each area are below. (python3 make_item_views.py --out DIR writes elsewhere.)
"""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(CONTENT, "art", "items"))
sys.path.insert(0, CONTENT)
import generated_files  # noqa: E402
import item_art  # noqa: E402
import views  # noqa: E402

STATE = "Default"
INK = "#14110F"


def message(jp, en):
    return {"eventType": "DISPLAY_MESSAGE", "eventMessageType": 0, "eventMessageList": [jp], "eventMessageListEN": [en]}


# The events of each touch area, tried in order: a combination that fails (nothing or the wrong item
# selected) goes on to the message, if there is one.
EVENTS = {
    ("item003", "Join"): [{"eventType": "ITEM_SYNTHESIZE"}],
    ("item004", "Join"): [{"eventType": "ITEM_SYNTHESIZE"}],
    ("item006", "Key"): [{"eventType": "ITEM_SYNTHESIZE"}],
    ("item009", "Keyhole"): [{"eventType": "ITEM_SYNTHESIZE"}, message("鍵がかかっている", "It's locked.")],
    ("item014", "Keyhole"): [{"eventType": "ITEM_CHANGE_SELF", "eventId": "item016", "eventRequirementId": "item015"},
                             message("小さな鍵穴がある", "A tiny keyhole.")],
    ("item023", "Cord"): [{"eventType": "ITEM_DISASSEMBLE"}],
}


def image(name, sprite, size):
    return {"name": name, "rect": {"size": [size, size]},
            "components": [{"type": "Image", "sprite": sprite, "raycastTarget": False}]}


def text_column(name, text, area):
    """Writing in one vertical column, top to bottom: one character a line."""
    position, size = item_art.view_rect(area)
    return {"name": name, "rect": {"position": position, "size": size},
            "components": [{"type": "Text", "text": "\n".join(text), "fontSize": 40, "alignment": "UpperCenter",
                            "lineSpacing": 1.05, "wrap": False, "color": INK}]}


def touch_area(item, name, area):
    position, size = item_art.view_rect(area)
    return {"name": name, "rect": {"position": position, "size": size},
            "components": [{"type": "TouchEvent", "eventItemList": EVENTS[(item, name)]},
                           {"type": "BoxCollider2D", "size": size}]}


def layout(item, view):
    children = [image("Light", item_art.LIGHT_SPRITE, item_art.PICTURE),
                image("Picture", views.sprite_of(item), item_art.PICTURE)]
    children += [text_column(name, text, area) for name, text, area in view.texts]
    children += [touch_area(item, name, area) for name, area in view.areas.items()]
    return {"//": f"Item view of {item}: {view.comment.rstrip('.')}. Written by make_item_views.py.",
            "name": item, "layer": "ItemPopup", "rect": {"size": [item_art.VIEW, item_art.VIEW]},
            "children": [{"name": STATE, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                          "children": children}]}


def dumps(tree):
    """JSON with one key a line, short lists of plain values kept on one line."""
    text = json.dumps(tree, ensure_ascii=False, indent=1)
    return re.sub(r"\[\s+([^\[\]{}]*?)\s+\]", lambda m: "[" + ", ".join(v.strip() for v in m.group(1).split(",\n")) + "]", text)


def files():
    all_views = views.views()
    missing = [key for key in EVENTS if key[1] not in all_views[key[0]].areas]
    unused = [(item, name) for item, view in all_views.items() for name in view.areas if (item, name) not in EVENTS]
    if missing or unused:
        sys.exit(f"make_item_views: areas without events {unused}, events without areas {missing}")
    return {os.path.join(generated_files.GENERATED_TEMPLATES, "item", item + ".json"): dumps(layout(item, view)) + "\n"
            for item, view in all_views.items()}


if __name__ == "__main__":
    sys.exit(generated_files.write_or_check(sys.argv, "templates/item/make_item_views.py", files()))
