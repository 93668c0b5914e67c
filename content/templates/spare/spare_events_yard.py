"""What the spots of the yard close-ups do, for make_spares_yard.py: spare -> spot -> the spot's
TouchEvent list in the order the dispatcher tries them. The short forms are the room layouts' own
(../room/room_events.py): KE(id, lock, linked), GI(item, lock), LG(gimmick, lock, linked). Linked
objects are paths from the spot ("Object" is the spot's own picture, "../Event5/Object" another's).

COVERS: (spare, over, under) where the picture of the first spot is drawn over the second and hides
it completely; their touch areas may overlap, no other two may."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "room"))
from room_events import GI, KE, LG  # noqa: E402


def LGL(eid, lock=None, linked=()):
    """A puzzle whose solution changes the linked objects (the lid of the tap hides itself)."""
    e = LG(eid, lock)
    for i, path in enumerate(linked):
        e[f"eventLinkedObject{i + 1}"] = path
    return e


EVENTS = {
    "spare025": {"E1": [LGL("gimmick009", None, ["Object"])], "E2": [KE("ke021", ["gimmick009"])]},
    "spare026": {"E2": [GI("item027", ["ke021"])]},
    "spare029": {"E1": [KE("ke022")], "E2": [KE("ke023", ["ke022"])]},
    "spare032": {"E1": [KE("ke026")], "E2": [GI("item030", ["ke026"])]},
    "spare033": {"E1": [KE("ke027")], "E2": [KE("ke028", ["ke027"])]},
    "spare035": {"E1": [LG("gimmick012")]},
    "spare036": {
        "E1": [KE("ke030")],
        "E2": [KE("ke031")],
        "E3": [KE("ke032", None, ["../Event5/Object", "../Event6/Object", "../Event7/Object"])],
        "E4": [KE("ke033", None, ["../Event8/Object"])],
    },
    "spare038": {"E1": [KE("ke035")], "E2": [KE("ke036")], "E3": [GI("item034", ["ke035", "ke036"])]},
    "spare040": {"E1": [KE("ke038", None, ["Object/Lock"])]},
    "spare043": {"E1": [GI("item021")]},
    "spare050": {"E1": [GI("item038")]},
    "spare052": {"E1": [GI("item025")]},
    "spare054": {"E1": [GI("item039")]},
    "spare055": {"E1": [KE("ke042", None, ["Object/Keyhole"])]},
}

COVERS = [
    ("spare025", "E1", "E2"),
    ("spare026", "E1", "E2"),
    ("spare029", "E1", "E2"),
    ("spare032", "E1", "E2"),
    ("spare033", "E1", "E2"),
    ("spare036", "E1", "E5"),
    ("spare036", "E2", "E6"),
    ("spare038", "E1", "E3"),
    ("spare038", "E2", "E3"),
]
