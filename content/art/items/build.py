#!/usr/bin/env python3
"""Writes the item-view pictures kuroha_itemview001 ... 043 into ../sprites/ (python3 build.py;
standard library only). The item view templates are written from the same data by
content/templates/item/make_item_views.py."""
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
OUT = os.path.join(HERE, "..", "sprites")

import item_art  # noqa: E402
import views  # noqa: E402


def main():
    with open(os.path.join(OUT, item_art.LIGHT_SPRITE + ".svg"), "w", encoding="utf-8") as out:
        out.write(item_art.light_picture())
    for item, view in views.views().items():
        text = item_art.picture(view.comment, view.body)
        with open(os.path.join(OUT, views.sprite_of(item) + ".svg"), "w", encoding="utf-8") as out:
            out.write(text)


if __name__ == "__main__":
    main()
