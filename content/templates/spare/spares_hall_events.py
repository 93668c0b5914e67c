"""What the spots of the hall close-ups do, for make_spares_hall.py: spare id -> spot -> its
TouchEvent list, tried in this order. An event is a dict of EventItem fields (the template's JSON
names). Linked objects are node paths from the spot: "Object/Lamp" is a child of the spot's own
picture, "../Event8/Object" the picture of a sibling spot.

The pictures, their rectangles and their layering are in ../../art/closeups_hall/placement_hall.py."""


def ev(kind, eid, lock=None, **extra):
    e = {"eventType": kind}
    if eid:
        e["eventId"] = eid
    if lock:
        e["eventLockIdList"] = list(lock)
    e.update(extra)
    return e


def KE(eid, lock=None, linked=()):
    """A key event; linked = the paths of eventLinkedObject1..3."""
    return ev("KEY_EVENT", eid, lock, **{f"eventLinkedObject{i + 1}": p for i, p in enumerate(linked)})


def GI(eid, lock=None): return ev("GET_ITEM", eid, lock)
def LG(eid, lock=None): return ev("LOOK_GIMMICK", eid, lock)
def OA(code, lock=None): return ev("OBJECT_ACTION", code, lock)


def DMO(eid=""):
    """The touched object's own description (its objects row)."""
    return ev("DISPLAY_MESSAGE", eid)


EVENTS = {
    "spare001": {},
    "spare002": {
        # The dead cover wakes with the card key, wherever on it the card is used; the keypad under
        # it opens the press-order puzzle (refused with the room's message until then, except to a
        # player with the card selected, whose touch goes on to the cover); the fetter opens once
        # the puzzle is solved.
        "E1": [KE("ke005", linked=["Object/Lamp"])],
        "E3": [LG("gimmick001")],
        "E2": [KE("ke006", linked=["Object/Bolt"])],
    },
    "spare003": {
        # A container: the puzzle first, then the next touch takes the key and removes the shut caddy.
        "E1": [LG("gimmick002"), GI("item006")],
    },
    "spare006": {"E1": [KE("ke009", linked=["Object/Keyhole"])]},
    "spare013": {"E1": [KE("ke018")]},
    "spare014": {"E1": [KE("ke013", linked=["Object/Keyhole"])]},
    "spare015": {
        "E1": [KE("ke014")],
        "E2": [OA("ac001", ["ke014"])],
        # Only while the drawer stands open (its action runs until the close-up closes).
        "E3": [GI("item011", ["ac001"])],
    },
    "spare017": {"E1": [KE("ke015")]},
    "spare018": {
        "E1": [KE("ke012A")],
        "E2": [KE("ke012B")],
        "E3": [KE("ke012C")],
        "E4": [KE("ke012D")],
        # The four screws' flags are named too: the mirror comes free only once all four are out.
        "E5": [GI("item019", ["ke012", "ke012A", "ke012B", "ke012C", "ke012D"])],
    },
    "spare019": {"E1": [KE("ke016")]},
    "spare020": {"E1": [KE("ke017")]},
    "spare022": {
        # Mounting shows the mirror at angle C (the object050a spot); later touches turn it.
        "E1": [KE("ke019", linked=["../Event8/Object"]), KE("ke019S", linked=["../Event8/Object"])],
    },
    "spare023": {
        "E1": [KE("ke020", linked=["../Event8/Object"]), KE("ke020S", linked=["../Event8/Object"])],
    },
    "spare049": {"E1": [GI("item010")]},
    "spare051": {
        "E1": [KE("ke039")],
        "E2": [KE("ke040")],
        # Shut until both beads are in; until then the jewel's own description.
        "E3": [OA("ac010", ["ke039", "ke040"]), DMO()],
        "E4": [GI("item037", ["ac010"])],
    },
}
