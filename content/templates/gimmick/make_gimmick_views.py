#!/usr/bin/env python3
"""Writes the sixteen puzzle views ../generated/gimmick/gimmick001.json ... gimmick016.json (python3 make_gimmick_views.py;
standard library only).

Every view is 560 x 560 on the layer "GimmickPopup". Its root carries the panel picture and the
puzzle's manager; its direct children are the buttons in answer order (reading order: left to right,
then top to bottom), each with its controller; a last child "Frame" (no picture of its own) holds
the panel's writing and the reset button. Dials show their symbol as interface text on a blank dial
face; switches and picture dials show sprites; the colour tiles show a face picture per colour. The altar stones
of puzzle 005 take the numbers of content/art/puzzles/puzzle_art.py, which draws their slots."""
import json
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "art", "puzzles"))
sys.path.insert(0, os.path.join(HERE, "..", ".."))
import generated_files  # noqa: E402

import puzzle_art  # noqa: E402

INK = "#14110F"
PAPER = "#E9DFC8"
PIXELS_PER_UNIT = 133.4

RESET = {"name": "ResetButton", "rect": {"position": [230, -230], "size": [80, 80]},
         "components": [{"type": "Image", "sprite": "kuroha_gimmick_reset"}, {"type": "Button"}]}
THUMB = 88  # the least button a thumb can hit, design pixels on each side, 8 px apart


def thumb_reset(position=(230, -230)):
    """The reset button at thumb size (RESET is the older, smaller one)."""
    return {"name": "ResetButton", "rect": {"position": list(position), "size": [THUMB, THUMB]},
            "components": RESET["components"]}


def controller(number, **fields):
    return dict({"type": f"kurohaGimmickController{number:03d}"}, **fields)


def text_dial(number, name, x, y, size, first, font, face="kuroha_gimmick_dial"):
    return {"name": name, "rect": {"position": [x, y], "size": [size, size]},
            "components": [{"type": "Image", "sprite": face}, {"type": "Button"},
                           controller(number, buttonText="Label", onClick="OnButtonClick")],
            "children": [{"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                          "components": [{"type": "Text", "text": first, "fontSize": font, "bold": True,
                                          "alignment": "MiddleCenter", "color": INK, "wrap": False}]}]}


def picture_button(number, name, x, y, w, h, sprite, on_click="OnButtonClick", extra=None):
    fields = dict(buttonImage=".", onClick=on_click, **(extra or {}))
    image = {"type": "Image"}
    if sprite:
        image["sprite"] = sprite
    else:
        image["color"] = [1, 1, 1, 1]
    return {"name": name, "rect": {"position": [x, y], "size": [w, h]},
            "components": [image, {"type": "Button"}, controller(number, **fields)]}


def label(name, text, x, y, w, h, font, color=PAPER):
    return {"name": name, "rect": {"position": [x, y], "size": [w, h]},
            "components": [{"type": "Text", "text": text, "fontSize": font, "alignment": "MiddleCenter",
                            "color": color, "wrap": False}]}


def sign(name, japanese, english, x, y, w, h, font):
    """A label in the player's language (LanguageText puts the right one in at creation)."""
    node = label(name, japanese, x, y, w, h, font)
    node["components"].append({"type": "LanguageText", "japanese": japanese, "english": english})
    return node


def frame(*children, reset=True, reset_node=None):
    reset_node = reset_node or RESET
    return {"name": "Frame", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
            "children": list(children) + ([reset_node] if reset else [])}


def thumb_frame(*children, reset_at=(230, -230)):
    return frame(*children, reset_node=thumb_reset(reset_at))


def view(number, comment, panel, buttons, frame_node, manager_fields=None, manager=True):
    components = [{"type": "Image", "sprite": panel}]
    if manager:
        components.append(dict({"type": f"kurohaGimmickController{number:03d}Manager",
                                "resetButton": "Frame/ResetButton"}, **(manager_fields or {})))
    return {"//": comment + " Written by make_gimmick_views.py.", "name": f"gimmick{number:03d}",
            "layer": "GimmickPopup", "rect": {"size": [560, 560]}, "components": components,
            "children": buttons + [frame_node]}


def row(count, spacing):
    return [round((i - (count - 1) / 2) * spacing, 1) for i in range(count)]


def dial_row(number, count, spacing, size, first, font, y=20, faces=None):
    return [text_dial(number, f"Dial{i + 1}", x, y, size, first, font, faces[i] if faces else "kuroha_gimmick_dial")
            for i, x in enumerate(row(count, spacing))]


def dial_rows(number, size, first, font):
    """Six dials as two rows of three (reading order kept: Dial1-3 above, Dial4-6 below)."""
    dials = dial_row(number, 3, size + 12, size, first, font, y=90) + dial_row(number, 3, size + 12, size, first, font, y=-50)
    for i, dial in enumerate(dials):
        dial["name"] = f"Dial{i + 1}"
    return dials


def views():
    out = {}
    # 001: the release device, 3 x 3, named in reading order; raised clear of the reset button.
    buttons = [picture_button(1, f"Gimmick001Button{r * 3 + c + 1}", x, y, 120, 120, "kuroha_gimmick001_bt_off")
               for r, y in enumerate((160, 20, -120)) for c, x in enumerate((-140, 0, 140))]
    out[1] = view(1, "Nine buttons of the fetter's release device, each lit once per attempt.",
                  "kuroha_gimmick_panel_steel", buttons, thumb_frame(reset_at=(230, -232)))
    out[2] = view(2, "Five digit dials on the tea caddy.", "kuroha_gimmick_panel_wood",
                  dial_row(2, 5, 100, 92, "0", 46), thumb_frame())
    out[3] = view(3, "Two character dials on the shrine cabinet.", "kuroha_gimmick_panel_wood",
                  dial_row(3, 2, 200, 160, "紅", 76), thumb_frame())
    out[4] = view(4, "Four kana dials on the chest.", "kuroha_gimmick_panel_wood",
                  dial_row(4, 4, 124, 112, "ま", 54), thumb_frame())
    # The stones' touch areas are wider and taller than the stones (88 x 88, 8 px apart).
    stones = [{"name": f"Stone{i + 1}", "rect": {"position": [x, puzzle_art.STONE_REST_Y],
                                                 "size": list(puzzle_art.STONE_SIZE)},
               "components": [{"type": "Image", "sprite": "kuroha_gimmick005_stone"},
                              {"type": "BoxCollider2D", "size": list(puzzle_art.STONE_TOUCH)}]}
              for i, x in enumerate(puzzle_art.STONE_X)]
    out[5] = view(5, "Six altar stones; a tap raises one a step, the sixth tap lets it down.",
                  "kuroha_gimmick005_panel", stones, frame(reset=False), manager=False)
    out[5]["components"].append({"type": "kurohaGimmickController005",
                                 "buttonList": [f"Stone{i + 1}" for i in range(6)],
                                 "intervalPositionY": round(puzzle_art.STONE_STEP / PIXELS_PER_UNIT, 5),
                                 "speed": 4.5})
    # Thumb-sized graves 96 px apart fill the view; shifted 4 px left, the reset button fits at the
    # right end of the fourth row.
    graves = []
    for r, (count, y) in enumerate(zip((5, 4, 5, 4, 5), (182, 86, -10, -106, -202))):
        for x in row(count, 96):
            graves.append(picture_button(7, f"Grave{len(graves) + 1}", x - 4, y, THUMB, THUMB, "kuroha_gimmick007_bt_off"))
    out[7] = view(7, "Twenty-three grave switches laid out like the graves (rows of 5, 4, 5, 4, 5).",
                  "kuroha_gimmick_panel_wood", graves,
                  thumb_frame(sign("Title", "生者に灯を", "Light the living", 0, 252, 500, 36, 24), reset_at=(236, -106)))
    # Six dials do not fit a row at thumb size: two rows of three, still read left to right.
    out[6] = view(6, "Six letter dials on the candle cabinet, in two rows.", "kuroha_gimmick_panel_wood",
                  dial_rows(6, 112, "A", 54), thumb_frame())
    # The panels in two rows of three: the button's own image is a clear touch area whose colour is the
    # state; its child Face shows the colour's picture (the colour with its symbol).
    tiles = []
    for i, (y, x) in enumerate((y, x) for y in puzzle_art.TILE_Y for x in puzzle_art.TILE_X):
        tile = picture_button(8, f"Tile{i + 1}", x, y, puzzle_art.TILE, puzzle_art.TILE, "kuroha_gimmick008_tile_touch",
                              extra={"buttonIndex": i, "tileFace": "Face"})
        tile["components"][0]["color"] = [1, 1, 1, 1]
        tile["children"] = [{"name": "Face", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                             "components": [{"type": "Image", "sprite": "kuroha_gimmick008_tile_white",
                                             "raycastTarget": False}]}]
        tiles.append(tile)
    out[8] = view(8, "The door release: six panels that change colour, each colour with its own symbol.",
                  "kuroha_gimmick008_panel", tiles, thumb_frame())
    out[9] = view(9, "Five letter dials by the carved island map.", "kuroha_gimmick_panel_wood",
                  dial_row(9, 5, 100, 92, "A", 46), thumb_frame())
    # Two hands of five, one above the other: side by side, ten fingers would be 40 px wide.
    fingers = [picture_button(10, f"Finger{i + 1}", x, y, THUMB, 120, "kuroha_gimmick010_bt_off")
               for i, (x, y) in enumerate([(x, y) for y in (170, -60) for x in row(5, 96)])]
    palms = [{"name": name, "rect": {"position": [0, y], "size": [480, 70]},
              "components": [{"type": "Image", "color": "#6E5440", "raycastTarget": False}]}
             for name, y in (("PalmLeft", 70), ("PalmRight", -160))]
    out[10] = view(10, "Ten finger switches, two hands of five, one above the other.", "kuroha_gimmick_panel_wood",
                   fingers, thumb_frame(*palms, reset_at=(230, -236)))
    toolbox = ("red", "green", "blue", "yellow")
    tags = [{"name": f"Tag{i + 1}", "rect": {"position": [x, -62], "size": [48, 48]},
             "components": [{"type": "Image", "sprite": f"kuroha_gimmick011_cue_{c}", "raycastTarget": False}]}
            for i, (x, c) in enumerate(zip(row(4, 124), toolbox))]
    out[11] = view(11, "Four digit dials in red, green, blue and yellow rings, each with its colour's symbol "
                   "on a tag below it.", "kuroha_gimmick_panel_wood",
                   dial_row(11, 4, 124, 112, "0", 56, faces=[f"kuroha_gimmick_dial_{c}" for c in toolbox]),
                   thumb_frame(*tags))
    jizo = [picture_button(12, f"Jizo{i + 1}", x, 10, 110, 184, "kuroha_gimmick012_bt_front", f"OnButtonClick{i + 1}")
            for i, x in enumerate(row(4, 130))]
    out[12] = view(12, "Four jizo that turn: front, left, back, right.", "kuroha_gimmick_panel_wood", jizo,
                   thumb_frame())
    out[13] = view(13, "Six digit dials on the desk, in two rows.", "kuroha_gimmick_panel_wood",
                   dial_rows(13, 112, "0", 54), thumb_frame())
    out[14] = view(14, "Four letter dials on the cabinet.", "kuroha_gimmick_panel_wood",
                   dial_row(14, 4, 124, 112, "A", 56), thumb_frame())
    masks = [picture_button(15, f"Mask{i + 1}", x, 20, 96, 116, "kuroha_gimmick015_bt_g", f"OnButtonClick{i + 1}")
             for i, x in enumerate(row(5, 104))]
    out[15] = view(15, "Five mask dials.", "kuroha_gimmick_panel_wood", masks, thumb_frame())
    animals = [picture_button(16, f"Animal{r * 3 + c + 1}", x, y, 130, 130, "kuroha_gimmick016_bt_cat",
                              f"OnButtonClick{r * 3 + c + 1}")
               for r, y in enumerate((90, -60)) for c, x in enumerate((-150, 0, 150))]
    out[16] = view(16, "Six animal picture dials.", "kuroha_gimmick_panel_wood", animals, thumb_frame())
    return out


def files():
    return {os.path.join(generated_files.GENERATED_TEMPLATES, "gimmick", f"gimmick{number:03d}.json"):
            json.dumps(tree, ensure_ascii=False, indent=1) + "\n" for number, tree in sorted(views().items())}


if __name__ == "__main__":
    sys.exit(generated_files.write_or_check(sys.argv, "templates/gimmick/make_gimmick_views.py", files()))
