#!/usr/bin/env python3
"""Writes the yard close-ups ../generated/spare/<spareId>.json (python3 make_spares_yard.py; standard library
only) from the artist's rectangles (../../art/closeups_yard/closeup_data.py, the same data that cuts
the pictures) and the spots' events (spare_events_yard.py). Edit those and run it again; --check
only compares the files with what the script would write (and fails when they differ).

A close-up is an interface tree of 560 x 560 design pixels on the layer "SparePopup", loaded under
the spare dialog's "Container/Spares": a "Background" image (kuroha_<spareId>) and an "EventArea"
whose children Event1, Event2 ... are the spots, each a rectangle holding "Object" (a UI image of
kuroha_objectNNNa or kuroha_itemNNN that fills the spot) and, when the spot has events, "TouchPoint"
(a box collider in canvas pixels). Spots come in drawing order: a cover follows what it hides, so
it is drawn above it and is hit first. Before writing, the script checks that every cover holds the
picture it hides, that no two other touch areas overlap and that every picture exists."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(CONTENT, "art", "closeups_yard"))
sys.path.insert(0, CONTENT)
import generated_files  # noqa: E402
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True
from closeup_data import SPARES  # noqa: E402
from spare_events_yard import COVERS, EVENTS  # noqa: E402

V = 560
FULL = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}


def fail(text):
    raise SystemExit(f"make_spares_yard: {text}")


def sprite(name):
    if not generated_files.sprite_svg(name):
        fail(f"the picture kuroha_{name} is missing (run ../../art/closeups_yard/build.py)")
    return f"kuroha_{name}"


def centre(b):
    return b[0] + b[2] / 2, b[1] + b[3] / 2


def rect_in(b, parent):
    """The rect of box b inside the parent box (y up, from the parent's centre)."""
    (cx, cy), (px, py) = centre(b), centre(parent)
    return {"position": [cx - px, py - cy], "size": [b[2], b[3]]}


def image(name, alpha=None):
    component = {"type": "Image", "sprite": sprite(name), "raycastTarget": False}
    if alpha is not None:
        component["color"] = [1, 1, 1, alpha]
    return component


def spot_node(spare, row):
    sid, picture, pic_box, touch_box, children, note = row
    events = EVENTS.get(spare, {}).get(sid, [])
    if events and not touch_box:
        fail(f"{spare} {sid} has events but no touch area")
    obj = {"name": "Object", "rect": FULL, "components": [image(picture)]}
    if children:
        obj["children"] = [{"name": name, "rect": rect_in(b, pic_box), "components": [image(s)]} for name, s, b in children]
    node = {"name": f"Event{sid[1:]}", "//": note, "rect": rect_in(pic_box, (0, 0, V, V))}
    if events:
        node["components"] = [{"type": "TouchEvent", "eventItemList": events}]
    node["children"] = [obj]
    if events:
        # No rectangle of its own: the dispatcher takes the nearest rectangle above a touched
        # collider as the spot, and that must be the spot, not its touch area.
        offset = rect_in(touch_box, pic_box)["position"]
        node["children"].append({"name": "TouchPoint", "components": [
            {"type": "BoxCollider2D", "offset": offset, "size": [touch_box[2], touch_box[3]]}]})
    return node


def stills_node(data):
    screen = data["screen"]
    return {"name": "Stills", "//": "the monitor's pictures in showing order, transparent until the footage plays "
                                     "(the animation lists them as its pictureList, spaceSpan 0)",
            "rect": rect_in(screen, (0, 0, V, V)),
            "children": [{"name": n, "rect": FULL, "components": [image(s, alpha=0)]} for n, s in data["stills"]]}


def view(spare):
    data = SPARES[spare]
    event_area = {"name": "EventArea", "rect": FULL}
    if data["spots"]:
        event_area["children"] = [spot_node(spare, r) for r in data["spots"]]
    children = [{"name": "Background", "rect": FULL, "components": [image(spare)]}, event_area]
    root = {"//": f"Close-up {spare}: {data['shows']}. Written by make_spares_yard.py.",
            "name": spare, "layer": "SparePopup", "rect": {"size": [V, V]}}
    if "stills" in data:
        children.append(stills_node(data))
        # The footage: the stills one after another, in this order, two seconds apart. The loop is
        # long enough for the last still to fade out whole (2 s per still and 1.7 s for the last) and
        # then leaves a pause, so every cycle shows every still for the same time and the loop's start
        # is plain to see.
        count = len(data["stills"])
        total = 2 * count + 3
        root["components"] = [{"type": "kurohaSpareController041",
                               "pictureList": [f"Stills/{n}" for n, _ in data["stills"]], "spaceSpan": 0,
                               "totalSpan": total}]
    root["children"] = children
    return root


# ---------------------------------------------------------------- checks of the layout rules

def inside(inner, outer):
    return (inner[0] >= outer[0] and inner[1] >= outer[1] and inner[0] + inner[2] <= outer[0] + outer[2] and
            inner[1] + inner[3] <= outer[1] + outer[3])


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def check(spare):
    rows = {r[0]: (i, r) for i, r in enumerate(SPARES[spare]["spots"])}
    for sid in EVENTS.get(spare, {}):
        if sid not in rows:
            fail(f"{spare} {sid} has events but no spot")
    covers = {(o, u) for s, o, u in COVERS if s == spare}
    for over, under in covers:
        (io, ro), (iu, ru) = rows[over], rows[under]
        if io < iu:
            fail(f"{spare}: {over} must come after {under} to be drawn over it")
        unders = [c for c in covers if c[1] == under]
        if len(unders) == 1 and not inside(ru[2], ro[2]):
            fail(f"{spare}: {over}'s picture {ro[2]} does not hold {under}'s {ru[2]}")
    for under in {u for _, u in covers}:  # a picture under several covers must lie within their union
        boxes = [rows[o][1][2] for o, u in covers if u == under]
        b = rows[under][1][2]
        for x in range(b[0], b[0] + b[2], 2):
            for y in range(b[1], b[1] + b[3], 2):
                if not any(inside((x, y, 1, 1), c) for c in boxes):
                    fail(f"{spare}: {under} shows at {x}, {y} beside its covers")
    touched = [(sid, r[3]) for sid, (_, r) in rows.items() if r[3]]
    for i, (a, ta) in enumerate(touched):
        if not inside(ta, (0, 0, V, V)):
            fail(f"{spare} {a}: touch area outside the view")
        for b, tb in touched[i + 1:]:
            if overlap(ta, tb) and (a, b) not in covers and (b, a) not in covers:
                fail(f"{spare}: the touch areas of {a} and {b} overlap")


def write_node(node, indent, out, last):
    """One node a line (its events one a line), children indented below it."""
    pad = " " * indent
    head = ", ".join(f"{json.dumps(k, ensure_ascii=False)}: {json.dumps(v, ensure_ascii=False)}"
                     for k, v in node.items() if k not in ("children", "components"))
    text = pad + "{" + head
    for component in node.get("components", []):
        if component["type"] == "TouchEvent":
            events = ",\n".join(pad + "   " + json.dumps(e, ensure_ascii=False) for e in component["eventItemList"])
            text += ",\n" + pad + ' "components": [{"type": "TouchEvent", "eventItemList": [\n' + events + "\n" + pad + " ]}]"
            break
    else:
        if node.get("components"):
            text += ", \"components\": " + json.dumps(node["components"], ensure_ascii=False)
    if node.get("children"):
        out.append(text + ",\n" + pad + ' "children": [')
        for i, child in enumerate(node["children"]):
            write_node(child, indent + 2, out, i + 1 == len(node["children"]))
        out.append(pad + " ]}" + ("" if last else ","))
    else:
        out.append(text + "}" + ("" if last else ","))


def dump(tree):
    out = []
    write_node(tree, 0, out, True)
    text = "\n".join(out) + "\n"
    if json.loads(text) != tree:
        fail("the writer lost something")
    return text


def files():
    out = {}
    for spare in SPARES:
        check(spare)
        out[os.path.join(generated_files.GENERATED_TEMPLATES, "spare", f"{spare}.json")] = dump(view(spare))
    return out


if __name__ == "__main__":
    sys.exit(generated_files.write_or_check(sys.argv, "templates/spare/make_spares_yard.py", files()))
