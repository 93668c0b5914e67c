"""The placement notes (art/generated/notes/placement.md) from placement_data.py, so the notes and the drawn pictures cannot drift apart."""

from placement_data import ROOMS
import room01_01

NAMES = {
    "bg_game01_01": "Side Chamber", "bg_game01_02": "Main Hall: Buddha (north)",
    "bg_game01_03": "Main Hall: West", "bg_game01_04": "Main Hall: East",
    "bg_game01_05": "Main Hall: Entrance (south)", "bg_game01_03a": "Ossuary", "bg_game01_04a": "Storeroom",
    "bg_game02_01": "Temple Front (north)", "bg_game02_02": "Water Station (east)",
    "bg_game02_03": "Graveyard (west)", "bg_game02_04": "Mountain Gate (south)",
    "bg_game03_01": "Basement", "bg_game03_02": "Monitor Room",
}

SPOT_MOVES = {
    "bg_game01_03": "E2 (doorway, on the door's area) opens the sub room bg_game01_03a once the door is unlocked.",
    "bg_game01_04": "E2 (doorway, on the door's area) opens the sub room bg_game01_04a once the door is unlocked.",
    "bg_game01_05": "E2 (doorway under the shutter) moves to bg_game02_01 once the shutter is up.",
    "bg_game02_03": "E1 (the central grave) moves to bg_game03_01 once the grave has slid aside; it has no "
                    "separate doorway spot.",
    "bg_game03_01": "E8 (doorway, on the chained door's area) moves to bg_game03_02 once the chains are cut.",
    "bg_game03_02": "E7 (doorway, on the back door's area) runs the ending once the back door is unlocked.",
}

LAYERS = {
    "bg_game01_01": "Bottom to top: background; E4 < E3 < E2 < E1 (the cover hides desk top, drawer and matches); "
                    "E15 < E5; E6 and E8 (candles) < E7 and E9 (socket fronts) < their Flame children; E10 and "
                    "E11 (dish fronts) above the sockets; E13, E12, E14 anywhere.",
    "bg_game01_02": "E2 (pedestal) above E1 (Buddha) where they meet; E3 (beams) above E2; E5 (ladder) on top.",
    "bg_game01_03": "Beams E4-E7 below the mirrors E8-E10; bracket E3 below the mirrors; E1 over E2.",
    "bg_game01_04": "Beams E4-E7 below the mirrors E8-E10; bracket E3 below the mirrors; E1 over E2.",
    "bg_game01_05": "Light spots E5-E10 above the sensors E3/E4; E1 over E2.",
    "bg_game01_04a": "E3 below E2; E9 (ladder) on top.",
    "bg_game02_01": "E4/E5 (ladders) above E2/E3 (lanterns).",
    "bg_game02_02": "E2 below E1.",
    "bg_game02_03": "E4 below E2, E5 below E3; E2-E6 above E1 (they stand beside and on the central grave); E10 "
                    "(ladder) on top.",
    "bg_game02_04": "E5 below E4; E6/E7 above the background roof; E9 (ladder) on top.",
    "bg_game03_01": "E2/E3 (darkness) above everything except E1 (hook), which the player must still find in the "
                    "dark (the glowing letters are on the darkness).",
}


def rect_text(r):
    return "–" if r is None else f"{r[0]}, {r[1]}, {r[2]}, {r[3]}"


def centre_text(r):
    if r is None:
        return "–"
    cx, cy = r[0] + r[2] / 2 - 375, 422 - (r[1] + r[3] / 2)
    return f"{cx:g}, {cy:g}"


def room_section(room, data):
    out = [f"## {room} — {NAMES[room]}", ""]
    moves = data["moves"]
    mv = ", ".join(f"{k} → {v}" for k, v in moves.items())
    out.append(f"Footer moves: {mv}." + (" " + SPOT_MOVES[room] if room in SPOT_MOVES else ""))
    out.append("")
    out.append("| spot | node | sprite | picture x, y, w, h | centre (x, y up) | touch x, y, w, h | notes |")
    out.append("|---|---|---|---|---|---|---|")
    for spot, node, sprite, pic, touch, note in data["spots"]:
        sp = f"kuroha_{sprite}" if sprite else "–"
        out.append(f"| {spot} | {node or 'TouchPoint only'} | {sp} | {rect_text(pic)} | {centre_text(pic)} | "
                   f"{rect_text(touch)} | {note} |")
    out.append("")
    if room in LAYERS:
        out.append(f"Layering: {LAYERS[room]}")
        out.append("")
    return "\n".join(out)


HEAD = """# Room views: where the spots go

Every room background is `kuroha_<roomId>.svg` in `../sprites/`, 750 × 844 px: the view between the
header and the footer of the portrait screen. All rectangles below are **x, y, w, h in px from the
top-left corner of that view** (y down). "centre" is the picture's centre relative to the view's centre,
y up, for layouts that position nodes by their centre.

- **picture**: where the spot's `Object` (or `Item`, or child) sprite goes. These are the exact
  rectangles of the pictures drawn here: each sprite's SVG is exactly w × h and lines up with the
  background pixel for pixel when its top-left corner is put at x, y. The note says what the
  background shows underneath.
- **touch**: the spot's `TouchPoint` box. Touch boxes never overlap, except where the notes say
  "over"/"under" (A over B: A's picture hides B) and for doorways, which share their door's box.
  "–" means the spot needs no TouchPoint.
- **Opened things are drawn open in the background.** Doors, the shutter, cabinets, chests, boxes,
  the altar, the urn, the basin and the niche are painted in their open or finished state; the
  closed picture lies on top until the game removes it. A closed picture must therefore cover its
  whole rectangle, and the open state never reaches outside it.
- Warm light comes only from lanterns and candles that the backgrounds draw themselves. A picture
  that is a light (the eave lanterns of bg_game02_01, the candle glare of bg_game02_02) carries its
  own glow inside its rectangle. A light that a picture must hide stays inside that picture's
  rectangle in the background: the lit grave lamp of bg_game02_03 under the dark lamp (E6), the cold
  light through the open door of bg_game03_01 under the chained door (E7).
- A red camera dot is drawn in the rooms of the camera map (Buddha, bell, jizo, graves, gate,
  ossuary; the well shares the jizo's room), one per room.

"""

ROOM01_NOTES = """### Notes on the side chamber's pictures

- The candle flame `kuroha_flame01` (120 × 156) is the `Flame` child of each socket. Its flame's
  base sits at 60, 112 inside the sprite, on the candle's wick; relative to its socket picture's
  top-left corner it is at {fl_dx}, {fl_dy}.
- The same `kuroha_object006` (candle) and `kuroha_object005` (socket front) serve both stands; the
  right stand is {dx} px right of the left one.
- The candle's touch is split: E6 (put the candle in) takes the socket and the candle's lower half,
  E7 (light it) the upper half and wick, so the two boxes do not overlap. The right candle is there
  from the start, so E9 takes the whole candle and E8 needs no TouchPoint.
- `kuroha_item003` (card) and `kuroha_item004` (chip) are drawn as they lie in the dishes, but in this
  room they are part of the dish pictures `kuroha_object007` / `kuroha_object008`: an `Item` node
  would show from the start, while the dishes appear only after each candle has burnt down. The
  separate item pictures fit exactly over the dishes (rectangles {i3} and {i4}) should a close-up
  need them.
- The closed drawer `kuroha_object001` is a patch of the desk's apron with the drawer shut and the
  dark back panel below it; under it the background draws the drawer pulled open with the matches'
  place. Every picture of this room carries the room's own lantern glow and edge fades, masked to
  its shape, so nothing looks pasted on.
- Item list icons `kuroha_item001a` … `kuroha_item004a`: 120 × 120, the item centred, about 100 px,
  transparent; they sit on the `bg_item01`/`bg_item02` slot tiles.
"""


def text():
    """The placement notes, written from the same rectangles the pictures are cut to."""
    r1 = room01_01
    pics = r1.pictures()
    socket = r1.at(r1.LEFT_CX, r1.SOCKET_BOX)
    flame = r1.at(r1.LEFT_CX, r1.FLAME_BOX)
    parts = [HEAD]
    for room, data in ROOMS.items():
        parts.append(room_section(room, data))
        if room == "bg_game01_01":
            parts.append(ROOM01_NOTES.format(fl_dx=flame[0] - socket[0], fl_dy=flame[1] - socket[1],
                                             dx=r1.RIGHT_CX - r1.LEFT_CX, i3=rect_text(pics["item003"][0]),
                                             i4=rect_text(pics["item004"][0])))
    return "\n".join(parts)
