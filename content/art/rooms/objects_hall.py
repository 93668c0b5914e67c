"""The spot pictures of the main hall (bg_game01_02 ... 01_05) and its two side rooms (bg_game01_03a, the
ossuary, and bg_game01_04a, the storeroom), one file per area:

    objects_hall_common.py     the light of each room, the placement rectangles, the picture document
    objects_hall_walls.py      the hall's four walls: the Buddha, the side doors and mirrors, the entrance
    objects_hall_ossuary.py    the ossuary
    objects_hall_storeroom.py  the storeroom

The items' list icons are drawn in ../items/icons.py."""

from objects_hall_common import shadow, PINE, PINE_DARK, PINE_LIGHT  # noqa: F401
from objects_hall_walls import hall_north, hall_west_east, hall_south, old_box, stepladder  # noqa: F401
from objects_hall_ossuary import ossuary, square_mirror  # noqa: F401
from objects_hall_storeroom import storeroom, LANTERNS_04A  # noqa: F401


# ---------------------------------------------------------------- all pictures

def pictures():
    out = {}
    out.update(hall_north())
    out.update(hall_west_east())
    out.update(hall_south())
    out.update(ossuary())
    out.update(storeroom())
    return out


def write_all(write):
    """Writes every picture of the hall and its side rooms through `write(name, text)` (the items' list icons
    are drawn in ../items/icons.py)."""
    for name, text in pictures().items():
        write(name, text)
