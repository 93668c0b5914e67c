"""The spot pictures of the courtyard (bg_game02_01 ... 02_04) and of the rooms under the graves
(bg_game03_01, the basement, and bg_game03_02, the monitor room), one file per area:

    objects_courtyard_common.py    the light of each room, the picture document, the courtyard repaint, the dials
    objects_courtyard_walls.py     the courtyard's four walls and the stepladder
    objects_courtyard_basement.py  the basement
    objects_courtyard_monitor.py   the monitor room and the coin console's lit screen

The items' list icons are drawn in ../items/icons.py."""

from objects_courtyard_walls import temple_front, water_station, graveyard, mountain_gate
from objects_courtyard_walls import YELLOW, chrysanthemum  # noqa: F401  (../items/icons.py draws item029a with them)
from objects_courtyard_basement import basement
from objects_courtyard_monitor import monitor_room


# ---------------------------------------------------------------- all pictures

def pictures():
    out = {}
    for part in (temple_front, water_station, graveyard, mountain_gate, basement, monitor_room):
        out.update(part())
    return out


def write_all(write):
    """Writes every picture of the courtyard and the rooms below through `write(name, text)` (the items' list icons
    are drawn in ../items/icons.py)."""
    for name, text in pictures().items():
        write(name, text)
