#!/usr/bin/env python3
"""Writes the room layouts ../generated/room/<roomId>.json (python3 make_layouts.py; standard library only).

The layouts are built from two sources, so that pictures, touch areas and events never drift apart:
  - ../../art/rooms/placement_data.py: the artist's rectangles of every spot (picture and touch),
    in pixels of the 750 x 844 room view;
  - room_events.py: the touch events of every spot, their layering and the close-ups.
Edit those and run this script; the JSON it writes is what the room package holds.
(python3 make_layouts.py --out DIR writes elsewhere, for a look before replacing these.)

Geometry. The room view is drawn between the header and the footer of the 750 x 1334 design frame,
screen y 260 to 1104, by the main camera (at 0, 0, half-height 5 world units, 133.4 px per unit):
world x from -2.811 to 2.811, world y from 3.051 down to -3.276. A layout stands at z 5, behind the
interface; its main view's background canvas at z 5, the spots at z 4 (nearer), a close-up's
background at z 3 and its spots at z 2. Within a view, a spot drawn over another (and hit first) is
nearer by a tenth or so (room_events.DEPTH).

A spot (EventN) is an interface-rectangle node, because the touch dispatcher takes the nearest
rectangle node above a touched collider as the spot; its "Object"/"Item" pictures are sprite
components (room pictures are sprites, named kuroha_objectNNN / kuroha_itemNNN) and its
"TouchPoint" a box collider on the view's layer ("MainRoom", close-ups "SubRoom"), grown to at least
88 x 88 px (thumb_rect) when the artist's touch rect is smaller. A spot whose
picture is not drawn yet is left out; the rooms named in REQUIRED must be complete.
"""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(CONTENT, "art", "rooms"))
sys.path.insert(0, CONTENT)
import generated_files  # noqa: E402
sys.path.insert(0, HERE)
import placement_data  # noqa: E402
from room_events import CLOSE_UPS, DEPTH, EVENTS, EXTRA_TOUCH, REQUIRED, SHOWS  # noqa: E402

PPU = 133.4
VIEW_TOP = 260  # the view's top edge in the design frame; its centre is at screen y 682
VIEW_W, VIEW_H = 750, 844
LAYOUT_Z, SPOTS_Z, CLOSE_UP_Z = 5, -1, -2
CANVAS_SCALE = 0.0074962519  # 1 / 133.4: one canvas pixel of the background is one design pixel


THUMB = 88  # the least touch area a thumb can hit, design pixels on each side


def thumb_rect(rect):
    """The touch rect grown about its centre to at least THUMB px each way, kept inside the view
    (the picture may stay smaller: only the area a finger can press grows)."""
    x, y, w, h = rect
    if w < THUMB:
        x, w = x - (THUMB - w) / 2, THUMB
    if h < THUMB:
        y, h = y - (THUMB - h) / 2, THUMB
    x = min(max(x, 0), VIEW_W - w)
    y = min(max(y, 0), VIEW_H - h)
    return (x, y, w, h)


def r4(v):
    v = round(v, 4)
    return 0.0 if v == 0 else v


def world(px, py):
    """World position of a view pixel (y down in the view, up in the world)."""
    return r4((px - VIEW_W / 2) / PPU), r4((667 - VIEW_TOP - py) / PPU)


def centre(rect):
    x, y, w, h = rect
    return x + w / 2, y + h / 2


def offset(rect, origin):
    cx, cy = centre(rect)
    return r4((cx - origin[0]) / PPU), r4(-(cy - origin[1]) / PPU)


def svg_size(name):
    path = generated_files.sprite_svg(name) if name else None
    if not path:
        return None
    with open(path, encoding="utf-8") as f:
        head = f.read(600)
    m = re.search(r'width="([0-9.]+)" height="([0-9.]+)"', head)
    return (float(m.group(1)), float(m.group(2))) if m else None


def position(xy, z):
    return [xy[0], xy[1], z] if z else [xy[0], xy[1]]


def picture_node(name, sprite, rect, origin, z, alpha=None, children=None):
    node = {"name": name, "position": position(offset(rect, origin), z)}
    size = svg_size(sprite)
    if size and (abs(size[0] - rect[2]) > 0.5 or abs(size[1] - rect[3]) > 0.5):
        node["scale"] = [r4(rect[2] / size[0]), r4(rect[3] / size[1])]  # the sprite fills its rectangle
    component = {"type": "SpriteRenderer", "sprite": f"kuroha_{sprite}"}
    if alpha is not None:
        component["color"] = [1, 1, 1, alpha]
    node["components"] = [component]
    if children:
        node["children"] = children
    return node


def touch_node(boxes, origin, z):
    first = boxes[0]
    components = []
    for box in boxes:
        component = {"type": "BoxCollider2D", "size": [r4(box[2] / PPU), r4(box[3] / PPU)]}
        dx, dy = offset(box, centre(first))
        if dx or dy:
            component["offset"] = [dx, dy]
        components.append(component)
    return {"name": "TouchPoint", "position": position(offset(first, origin), z), "components": components}


def read_spots(spots):
    """The placement rows by spot, with the pictures of child nodes ("E7/Flame") under their spot."""
    by_name, order = {}, []
    for sid, node, sprite, picture, touch, note in spots:
        if "/" in sid:
            parent, child = sid.split("/")
            by_name[parent]["children"].append((child, sprite, picture))
            continue
        by_name[sid] = {"node": node, "sprite": sprite, "picture": picture, "touch": touch, "note": note, "children": []}
        order.append(sid)
    return by_name, order


def linked_events(room, sid, events, spot, by_name):
    """The events with every linked object checked: a link to a picture not drawn yet is left out
    (the key event then has nothing to change there), except in the rooms that must be complete."""
    out = []
    for event in events:
        event = dict(event)
        for key in [k for k in event if k.startswith("eventLinkedObject")]:
            path = event[key]
            if path.startswith("Object/"):
                child = path.split("/", 1)[1]
                ok = any(c[0] == child and svg_size(c[1]) for c in spot["children"])
            else:
                target = by_name.get("E" + path.split("/")[1][len("Event"):])
                ok = bool(target and svg_size(target["sprite"]))
            if ok:
                continue
            if room in REQUIRED:
                raise SystemExit(f"{room} {sid}: the linked object {path} is not in the layout")
            print(f"{room} {sid}: {path} is not drawn yet; {key} left out", file=sys.stderr)
            del event[key]
        out.append(event)
    return out


def spot_node(room, sid, spot, by_name):
    events = EVENTS.get(room, {}).get(sid, [])
    has_picture = spot["node"] is not None
    if has_picture and svg_size(spot["sprite"]) is None:
        if room in REQUIRED:
            raise SystemExit(f"{room} {sid}: the picture kuroha_{spot['sprite']} is missing")
        return None
    if not has_picture and not events:
        return None
    events = linked_events(room, sid, events, spot, by_name)
    boxes = ([thumb_rect(spot["touch"])] + [thumb_rect(b) for b in EXTRA_TOUCH.get((room, sid), [])]
             if events and spot["touch"] else [])
    anchor = boxes[0] if boxes else spot["picture"]
    origin = centre(anchor)
    z = DEPTH.get(room, {}).get(sid, 0)
    node = {"name": f"Event{sid[1:]}", "//": spot["note"],
            "rect": {"position": list(world(*origin)), "size": [r4(anchor[2] / PPU), r4(anchor[3] / PPU)]}}
    if events:
        node["components"] = [{"type": "TouchEvent", "eventItemList": events}]
    children = []
    if has_picture:
        kids = [picture_node(name, sprite, rect, centre(spot["picture"]), -0.01, alpha=0)
                for name, sprite, rect in spot["children"] if svg_size(sprite)]
        children.append(picture_node(spot["node"], spot["sprite"], spot["picture"], origin, z, children=kids))
    if boxes:
        children.append(touch_node(boxes, origin, z))
    node["children"] = children
    return node


def view_node(room, layer=None, active=True, z=0):
    by_name, order = read_spots(placement_data.ROOMS[room]["spots"])
    spots = [n for n in (spot_node(room, sid, by_name[sid], by_name) for sid in order) if n]
    view = {"name": room}
    if layer:
        view["layer"] = layer
    if not active:
        view["active"] = False
    if z:
        view["position"] = [0, 0, z]
    view["children"] = [
        {"name": "Canvas", "rect": {"position": [0, world(VIEW_W / 2, VIEW_H / 2)[1]], "size": [VIEW_W, VIEW_H]},
         "scale": CANVAS_SCALE,
         "components": [{"type": "Canvas", "renderMode": "World"}],
         "children": [{"name": "Image", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                       "components": [{"type": "Image", "sprite": f"kuroha_{room}", "raycastTarget": False}]}]},
        {"name": "EventArea", "position": [0, 0, SPOTS_Z], "children": spots},
    ]
    return view


def layout(room):
    children = [view_node(room)]
    for sub in CLOSE_UPS.get(room, []):
        children.append(view_node(sub, layer="SubRoom", active=False, z=CLOSE_UP_Z))
    comment = f"{SHOWS[room]}. Written by make_layouts.py from the placement data and room_events.py."
    if room in CLOSE_UPS:
        comment += " Close-ups: " + ", ".join(f"{s} ({SHOWS[s]})" for s in CLOSE_UPS[room]) + "."
    return {"//": comment, "name": room, "layer": "MainRoom", "position": [0, 0, LAYOUT_Z], "children": children}


# ---------------------------------------------------------------- writing: one node per line or two

def fmt(value):
    return json.dumps(value, ensure_ascii=False)


def write_node(node, indent, out, last):
    pad = " " * indent
    head = ", ".join(f"{fmt(k)}: {fmt(v)}" for k, v in node.items() if k not in ("children", "components"))
    text = pad + "{" + head
    for component in node.get("components", []):
        if component["type"] != "TouchEvent":
            continue
        events = component["eventItemList"]
        text += ",\n" + pad + ' "components": [{"type": "TouchEvent", "eventItemList": [\n'
        text += ",\n".join(pad + "   " + fmt(e) for e in events) + "\n" + pad + " ]}]"
        break
    else:
        if node.get("components"):
            text += ",\n" + pad + ' "components": [' + ", ".join(fmt(c) for c in node["components"]) + "]"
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
    json.loads(text)  # the writer must keep it valid JSON
    return text


def files():
    rooms = [r for r in placement_data.ROOMS if not r[-1].isalpha()]
    return {os.path.join(generated_files.GENERATED_TEMPLATES, "room", f"{room}.json"): dump(layout(room))
            for room in rooms}


if __name__ == "__main__":
    sys.exit(generated_files.write_or_check(sys.argv, "templates/room/make_layouts.py", files()))
