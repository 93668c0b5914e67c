"""What the spots of the room views do, for make_layouts.py.

EVENTS: room -> spot -> the spot's TouchEvent list, in the order the dispatcher tries them. An event
is a dict of EventItem fields (the JSON names of the template); the short forms:
  KE(id, lock, linked)   key event; linked = paths of eventLinkedObject1..3 from the spot
  GI(item, lock)         take an item          LS(spare, lock)   open a special close-up
  LG(gimmick, lock)      open a puzzle         MS(room, lock)    open a close-up of this layout
  MM(room, lock)         move to a main room   DM(jp, en, id)    a message (type 0)
  DMO(id)                the touched object's own description
lock is the eventLockIdList; an event whose id is a set flag is spent and skipped, which is how
DM(..., id) and DMO(id) fall silent once their flag is set."""


def ev(kind, eid, lock=None, **extra):
    e = {"eventType": kind}
    if eid:
        e["eventId"] = eid
    if lock:
        e["eventLockIdList"] = list(lock)
    e.update(extra)
    return e


def KE(eid, lock=None, linked=()):
    extra = {}
    for i, path in enumerate(linked):
        extra[f"eventLinkedObject{i + 1}"] = path
    return ev("KEY_EVENT", eid, lock, **extra)


def GI(eid, lock=None): return ev("GET_ITEM", eid, lock)
def LS(eid, lock=None): return ev("LOOK_SPARE", eid, lock)
def LG(eid, lock=None): return ev("LOOK_GIMMICK", eid, lock)
def MS(eid, lock=None): return ev("MOVE_SUB_ROOM", eid, lock)
def MM(eid, lock=None): return ev("MOVE_MAIN_ROOM", eid, lock)


def DM(jp, en, eid=""):
    return ev("DISPLAY_MESSAGE", eid, None, eventMessageType=0, eventMessageList=[jp], eventMessageListEN=[en])


def DMO(eid=""):
    return ev("DISPLAY_MESSAGE", eid)


EVENTS = {
    "bg_game01_01": {
        "E1": [KE("ke001")],
        "E2": [LS("spare001", ["ke001"])],
        "E3": [KE("ke007", ["ke001"])],
        "E4": [GI("item002", ["ke007"])],
        "E5": [KE("ke008")],
        "E15": [GI("item001", ["ke008"])],
        "E6": [KE("ke002")],
        "E7": [KE("ke003", ["ke002"], ["Object/Flame", "../Event6/Object"])],
        "E9": [KE("ke004", None, ["Object/Flame", "../Event8/Object"])],
        "E10": [GI("item003", ["ke003"])],
        "E11": [GI("item004", ["ke004"])],
        "E13": [LS("spare002")],
        "E14": [LS("spare003", ["ke006"]),
                DM("棚に手が届かない。両足が固定されている", "I can't reach the shelf. My feet are bound.", "ke006")],
    },
    "bg_game01_02": {
        "E1": [DMO()],
        "E2": [LS("spare013")],
        "E4": [GI("item009")],
        "E5": [KE("ke046")],
        "E6": [LS("spare051")],
    },
    "bg_game01_03": {
        "E1": [LS("spare014")],
        "E2": [MS("bg_game01_03a", ["ke013"])],
        "E3": [LS("spare023")],
    },
    "bg_game01_04": {
        "E1": [LS("spare006")],
        "E2": [MS("bg_game01_04a", ["ke009"])],
        "E3": [LS("spare022")],
    },
    "bg_game01_05": {
        "E1": [DMO("gimmick008")],
        "E2": [MM("bg_game02_01", ["gimmick008"])],
        "E11": [LG("gimmick008")],
        "E12": [LS("spare020")],
        "E13": [GI("item008")],
    },
    "bg_game01_03a": {
        "E1": [GI("item015")],
        "E2": [GI("item014")],
        "E3": [LS("spare015")],
        "E4": [LS("spare018")],
        "E5": [LS("spare017")],
        "E6": [LS("spare019")],
        "E7": [LG("gimmick003"), GI("item018")],
        "E8": [LG("gimmick005"), GI("item020")],
    },
    "bg_game01_04a": {
        "E1": [GI("item036")],
        "E2": [KE("ke011")],
        "E3": [GI("item012", ["ke011"])],
        "E4": [LG("gimmick004"), GI("item013")],
        "E5": [LG("gimmick011"), GI("item017")],
        "E6": [DMO()],
        "E7": [KE("ke010"), GI("item024")],
        "E9": [KE("ke044")],
        "E10": [LS("spare049")],
    },
    "bg_game02_01": {
        "E1": [LS("spare029")],
        "E2": [LS("spare043")],
        "E3": [LS("spare052")],
        "E4": [KE("ke043")],
        "E5": [KE("ke047")],
    },
    "bg_game02_02": {
        "E1": [LS("spare035")],
        "E2": [GI("item029", ["gimmick012"])],
        "E3": [GI("item032")],
        "E4": [LS("spare030")],
        "E5": [LG("gimmick006"), GI("item033")],
        "E6": [LS("spare025")],
        "E7": [LS("spare026")],
        "E8": [LS("spare028")],
    },
    "bg_game02_03": {
        "E1": [LS("spare036"), MM("bg_game03_01", ["ke033"])],
        "E7": [LS("spare032")],
        "E8": [LG("gimmick007"), GI("item026")],
        "E9": [LS("spare031")],
        "E10": [KE("ke048")],
        "E11": [LS("spare054")],
    },
    "bg_game02_04": {
        "E1": [DM("門扉はかたく閉ざされている", "The gate is shut tight.")],
        "E2": [LS("spare034")],
        "E3": [LG("gimmick010"), GI("item022")],
        "E4": [DMO("ke023")],
        "E5": [KE("ke024", ["ke023"]), KE("ke024S")],
        "E8": [LS("spare033")],
        "E9": [KE("ke045")],
        "E10": [LS("spare050", ["ke024"]),
                DM("屋根の電線から火花が散っている。近づけない", "Sparks on the roof wire. Too dangerous.", "ke024")],
    },
    "bg_game03_01": {
        "E1": [KE("ke034")],
        "E4": [LS("spare038")],
        "E5": [LS("spare038")],
        "E6": [KE("ke037", ["ke034S"]), GI("item035")],
        "E7": [LS("spare040")],
        "E8": [MM("bg_game03_02", ["ke038"])],
        "E9": [LG("gimmick014"), GI("item031")],
    },
    "bg_game03_02": {
        "E1": [LS("spare042")],
        "E2": [LG("gimmick013"), GI("item023")],
        "E3": [KE("ke041", ["ke024S"], ["Object/Screen"]), LS("spare041", ["ke041", "ke024S"]),
               DM("画面が真っ暗だ。どこかで電気を止めてしまった", "The screen is dead. I cut the power somewhere.", "ke024S")],
        "E4": [LG("gimmick015"), GI("item040")],
        "E5": [LG("gimmick016"), GI("item041")],
        "E6": [LS("spare055")],
        "E7": [KE("ke049", ["ke042"])],
    },
}


# Depth of a spot's pictures and touch areas against its neighbours, as the placement notes layer
# them ("A over B"): smaller is nearer, so it is drawn on top and hit first. Unnamed spots stay at 0.
DEPTH = {
    "bg_game01_01": {"E1": -0.4, "E2": -0.3, "E3": -0.2, "E4": -0.1, "E5": -0.2, "E15": -0.1,
                     "E7": -0.05, "E9": -0.05, "E10": -0.1, "E11": -0.1},
    "bg_game01_02": {"E2": -0.1, "E3": -0.2, "E5": -0.3},
    "bg_game01_03": {"E1": -0.1, "E8": -0.1, "E9": -0.1, "E10": -0.1},
    "bg_game01_04": {"E1": -0.1, "E8": -0.1, "E9": -0.1, "E10": -0.1},
    "bg_game01_05": {"E1": -0.1, "E5": -0.1, "E6": -0.1, "E7": -0.1, "E8": -0.1, "E9": -0.1, "E10": -0.1},
    "bg_game01_04a": {"E2": -0.1, "E9": -0.3},
    "bg_game02_01": {"E4": -0.1, "E5": -0.1},
    "bg_game02_02": {"E1": -0.1},
    "bg_game02_03": {"E2": -0.2, "E3": -0.2, "E4": -0.1, "E5": -0.1, "E6": -0.1, "E10": -0.3},
    "bg_game02_04": {"E4": -0.1, "E9": -0.3},
    "bg_game03_01": {"E1": -0.5, "E2": -0.4, "E3": -0.4, "E7": -0.1},
    "bg_game03_02": {"E6": -0.1},
}

# Further touch boxes of a spot (x, y, w, h in view pixels), on the same TouchPoint.
EXTRA_TOUCH = {("bg_game02_04", "E2"): [(504, 370, 136, 320)]}  # the right guardian statue

# The close-ups inside each main room's layout.
CLOSE_UPS = {"bg_game01_03": ["bg_game01_03a"], "bg_game01_04": ["bg_game01_04a"]}

# Rooms whose every spot must have its picture drawn (the others gain spots as the art arrives).
REQUIRED = {"bg_game01_01"}

# What each view shows, for the layout's own comment.
SHOWS = {
    "bg_game01_01": "Side chamber where she wakes",
    "bg_game01_02": "Main hall, north: the great Buddha",
    "bg_game01_03": "Main hall, west: ossuary door and mirror bracket 2",
    "bg_game01_04": "Main hall, east: storeroom door and mirror bracket 1",
    "bg_game01_05": "Main hall, entrance: shutter, colour-panel device, sensors",
    "bg_game01_03a": "Ossuary",
    "bg_game01_04a": "Storeroom",
    "bg_game02_01": "Temple front",
    "bg_game02_02": "Water station",
    "bg_game02_03": "Graveyard",
    "bg_game02_04": "Mountain gate",
    "bg_game03_01": "Basement",
    "bg_game03_02": "Monitor room",
}
