#!/usr/bin/env python3
"""Writes the list icon (kuroha_itemNNNa) and the view picture (kuroha_itemviewNNN) of every row of the
items table, and the light behind the views, into ../generated/sprites/ (python3 build.py;
standard library only; --check compares only, see generated_files.py). The item view templates are written from the same data by
content/templates/item/make_item_views.py."""
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", ".."))

import generated_files  # noqa: E402

import item_art  # noqa: E402
import views  # noqa: E402
import icons  # noqa: E402


def files():
    out = {generated_files.sprite_path(item_art.LIGHT_SPRITE): item_art.light_picture()}
    for name, text in icons.icon_files().items():
        out[generated_files.sprite_path(name)] = text
    for item, view in views.views().items():
        out[generated_files.sprite_path(views.sprite_of(item))] = item_art.picture(view.comment, view.body)
    return out


if __name__ == "__main__":
    sys.exit(generated_files.write_or_check(sys.argv, "art/items/build.py", files()))
