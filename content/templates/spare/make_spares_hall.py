#!/usr/bin/env python3
"""Writes the close-up views of the side chamber, the main hall and its two side rooms,
../generated/spare/<spareId>.json (python3 make_spares_hall.py; standard library only).

Sources, so that pictures, touch areas and events never drift apart:
  - ../../art/closeups_hall/placement_hall.py: every picture's and touch area's rectangle in the
    560 x 560 view, and the layering;
  - spares_hall_events.py: the touch events of every spot.
(python3 make_spares_hall.py --out DIR writes elsewhere, for a look before replacing these;
--check only compares what is on disk, as the content tests do.)

A close-up is an interface tree under the spare dialog's "Container/Spares" (560 x 560, centred):
the root (layer "SparePopup", named like the view) holds "Background" (the view's picture), picture
groups that the view's own controller animates (spare020's "Flashes"), then "EventArea" with the
spots Event1, Event2, ... Each spot is an interface rectangle (the touch dispatcher takes the
nearest rectangle above a touched collider as the spot) holding "Object" (a UI image,
kuroha_objectNNNa or kuroha_itemNNN) with the children that key events change, and "TouchPoint"
(a box collider in canvas pixels) when it has events. A later spot is drawn over the earlier ones
and is hit first, which is how "A over B" is laid out."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(CONTENT, "art", "closeups_hall"))
sys.path.insert(0, CONTENT)
import generated_files  # noqa: E402
sys.path.insert(0, HERE)
from placement_hall import SPARES, VIEW  # noqa: E402
from spares_hall_events import EVENTS  # noqa: E402

STRETCH = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}


def sprite(name):
    if not generated_files.sprite_svg(name):
        raise SystemExit(f"make_spares_hall: the picture kuroha_{name} is missing (run art/closeups_hall/build.py)")
    return f"kuroha_{name}"


def centre(r):
    return r[0] + r[2] / 2, r[1] + r[3] / 2


def offset(r, origin):
    """Position of the centre of r from origin, in the interface's y-up pixels."""
    cx, cy = centre(r)
    return [cx - origin[0], origin[1] - cy]


def image(name, alpha=None):
    component = {"type": "Image", "sprite": sprite(name), "raycastTarget": False}
    if alpha is not None:
        component["color"] = [1, 1, 1, alpha]
    return component


def spot_node(spare, sid, name, picture, touch, children):
    events = EVENTS[spare].get(sid, [])
    if touch and not events:
        raise SystemExit(f"{spare} {sid}: a touch area without events")
    if events and not touch:
        raise SystemExit(f"{spare} {sid}: events without a touch area")
    anchor = touch or picture
    origin = centre(anchor)
    node = {"name": f"Event{sid[1:]}",
            "rect": {"position": offset(anchor, (VIEW / 2, VIEW / 2)), "size": [anchor[2], anchor[3]]}}
    if events:
        node["components"] = [{"type": "TouchEvent", "eventItemList": events}]
    kids = []
    if name:
        pcentre = centre(picture)
        obj = {"name": "Object", "rect": {"position": offset(picture, origin), "size": [picture[2], picture[3]]},
               "components": [image(name)]}
        marks = []
        for child, child_sprite, r, alpha in children:
            mark = {"name": child, "rect": {"position": offset(r, pcentre), "size": [r[2], r[3]]}}
            if child_sprite:
                mark["components"] = [image(child_sprite, None if alpha == 1 else alpha)]
            marks.append(mark)
        if marks:
            obj["children"] = marks
        kids.append(obj)
    if touch:
        # No rectangle of its own: the dispatcher takes the nearest rectangle above a touched
        # collider as the spot, and that must be the spot, not its touch area.
        kids.append({"name": "TouchPoint",
                     "components": [{"type": "BoxCollider2D", "size": [touch[2], touch[3]]}]})
    node["children"] = kids
    return node


def overlaps(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def contains(outer, inner):
    return (outer[0] <= inner[0] and outer[1] <= inner[1] and inner[0] + inner[2] <= outer[0] + outer[2] and
            inner[1] + inner[3] <= outer[1] + outer[3])


def check_layering(spare, data):
    """The layering the view relies on: a spot declared over another comes later (drawn above, hit
    first), a cover hides all of what it covers, and touch areas overlap only where declared."""
    order = {s[0]: i for i, s in enumerate(data["spots"])}
    spots = {s[0]: s for s in data["spots"]}
    over = {(a, b) for a, b, _ in data.get("over", [])}
    for a, b, hides in data.get("over", []):
        if order[a] < order[b]:
            raise SystemExit(f"{spare}: {a} lies over {b} but is listed before it")
        covered = spots[b][2] or spots[b][3]
        if hides and not contains(spots[a][2], covered):
            raise SystemExit(f"{spare}: {a}'s picture {spots[a][2]} does not hide all of {b} {covered}")
    touched = [s for s in data["spots"] if s[3]]
    for i, s in enumerate(touched):
        for t in touched[i + 1:]:
            if overlaps(s[3], t[3]) and (s[0], t[0]) not in over and (t[0], s[0]) not in over:
                raise SystemExit(f"{spare}: the touch areas of {s[0]} and {t[0]} overlap, but neither lies over the other")


# Close-ups whose pictures of one group an animation component of the view's root plays.
ANIMATED_GROUPS = {"spare020": ("kurohaSpareController020", "Flashes")}


def view(spare):
    data = SPARES[spare]
    check_layering(spare, data)
    children = [{"name": "Background", "rect": STRETCH, "components": [image(spare)]}]
    for group, nodes in data.get("extra", []):
        children.append({"name": group, "rect": STRETCH, "children": [
            {"name": n, "rect": {"position": offset(r, (VIEW / 2, VIEW / 2)), "size": [r[2], r[3]]},
             "components": [image(s, alpha)]} for n, s, r, alpha in nodes]})
    spots = [spot_node(spare, *spot) for spot in data["spots"]]
    unknown = set(EVENTS[spare]) - {s[0] for s in data["spots"]}
    if unknown:
        raise SystemExit(f"{spare}: events for spots that are not laid out: {sorted(unknown)}")
    children.append({"name": "EventArea", "rect": STRETCH, "children": spots})
    root = {"//": f"{data['shows']}. Written by make_spares_hall.py from placement_hall.py and spares_hall_events.py.",
            "name": spare, "layer": "SparePopup", "rect": {"size": [VIEW, VIEW]}}
    if spare in ANIMATED_GROUPS:
        # The painting's eleven flashes, run by the view's own controller in this order.
        controller, group = ANIMATED_GROUPS[spare]
        names = [n for g, nodes in data.get("extra", []) if g == group for n, _, _, _ in nodes]
        root["components"] = [{"type": controller, "pictureList": [f"{group}/{n}" for n in names]}]
    root["children"] = children
    return root


def dump(node, indent=0):
    """One node a line (its children below it, indented), so that a change reads well in a diff."""
    pad = " " * indent
    head = ", ".join(f"{json.dumps(k)}: {json.dumps(v, ensure_ascii=False)}" for k, v in node.items() if k != "children")
    if not node.get("children"):
        return pad + "{" + head + "}"
    kids = ",\n".join(dump(child, indent + 2) for child in node["children"])
    return pad + "{" + head + ', "children": [\n' + kids + "\n" + pad + "]}"


def files():
    out = {}
    for spare in SPARES:
        text = dump(view(spare)) + "\n"
        json.loads(text)  # the writer must keep it valid JSON
        out[os.path.join(generated_files.GENERATED_TEMPLATES, "spare", f"{spare}.json")] = text
    return out


if __name__ == "__main__":
    sys.exit(generated_files.write_or_check(sys.argv, "templates/spare/make_spares_hall.py", files()))
