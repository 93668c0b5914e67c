"""Where everything lies in the yard close-ups: one row per spot, in close-up pixels (560 x 560,
origin top left, y down). The art scripts cut their object pictures to these rectangles and the
spare layout script (../../templates/spare/make_spares_yard.py) places the spots by them, so the
pictures and the touch areas never drift apart.

A spot row: (spot, sprite, picture box, touch box or None, children, note). sprite is the picture's
name without "kuroha_" (objects end in "a", items are kuroha_itemNNN); children are pictures drawn
over the spot's own picture as (node name, sprite, box). A spot listed later is drawn above the ones
before it (and takes the touch first where two overlap): the covers come after what they hide."""

SPARES = {
    "spare025": {
        "shows": "the tap of the water station: the lid with the island map and five dials over the handle",
        "spots": [
            ("E2", "object091a", (186, 132, 188, 250), (186, 132, 188, 250), [], "tap handle (under E1)"),
            ("E1", "object090a", (150, 96, 260, 316), (150, 96, 260, 316), [], "lid over the tap, map and dials"),
        ],
    },
    "spare026": {
        "shows": "the deep stone basin: dry until the water runs, then the floating cup",
        "spots": [
            ("E2", "item027", (232, 262, 100, 70), (232, 253, 100, 88), [], "the cup on the water (under E1)"),
            ("E1", "object092a", (96, 176, 368, 236), None, [], "the dry basin, covering the water"),
        ],
    },
    "spare028": {
        "shows": "inside the old well: four jizo reliefs facing right, left, front, back, dark without light",
        "spots": [
            ("E1", "object084a", (0, 0, 560, 560), None, [], "darkness over the reliefs"),
        ],
    },
    "spare029": {
        "shows": "the offering box: its front over the oddly shaped keyhole",
        "spots": [
            ("E2", "object079a", (206, 304, 148, 132), (206, 304, 148, 132), [], "keyhole plate (under E1)"),
            ("E1", "object077a", (56, 180, 448, 316), (56, 180, 448, 316), [], "front board of the box"),
        ],
    },
    "spare030": {
        "shows": "the board behind the candle rack: the glare over an eye chart whose smallest line is VISION",
        "spots": [
            ("E1", "object088a", (96, 20, 368, 470), None, [], "glare of the electric candles over the chart"),
        ],
    },
    "spare031": {
        "shows": "23 graves in rows of 5, 4, 5, 4, 5; names painted red at 2, 5, 7, 8, 10, 13, 15, 17, 19, 21, 23",
        "spots": [],
    },
    "spare032": {
        "shows": "vines over a grave, the white chrysanthemum behind them",
        "spots": [
            ("E2", "item030", (300, 318, 110, 150), (300, 318, 110, 150), [], "white chrysanthemum (under E1)"),
            ("E1", "object106a", (110, 52, 340, 456), (110, 52, 340, 456), [], "vines gripping the gravestone"),
        ],
    },
    "spare033": {
        "shows": "the dead branch over the stump that bleeds red sap",
        "spots": [
            ("E2", "object117a", (200, 250, 180, 210), (200, 250, 180, 210), [], "cut stump with red sap (under E1)"),
            ("E1", "object111a", (40, 150, 480, 340), (40, 150, 480, 340), [], "the dead branch on the trunk"),
        ],
    },
    "spare034": {
        "shows": "the guardians' raised fingers, laid out like the panel: 2, 3 on the left hand, 6, 7, 9, 10 on the right",
        "spots": [],
    },
    "spare035": {
        "shows": "four jizo on their pedestal, all facing front until they are turned",
        "spots": [
            ("E1", "object097a", (24, 84, 512, 356), (24, 84, 512, 356), [], "the jizo row, all facing front"),
        ],
    },
    "spare036": {
        "shows": "three graves: the central grave with its vases, water bowl, lamp and stone switch",
        "spots": [
            ("E8", "object105a", (186, 36, 188, 338), None, [], "central grave over its stairwell"),
            ("E7", "object104a", (30, 48, 76, 142), None, [], "the grave lamp, dark"),
            ("E5", "object102a", (82, 196, 86, 184), None, [], "white chrysanthemums in the left vase"),
            ("E6", "object103a", (392, 196, 86, 184), None, [], "yellow chrysanthemums in the right vase"),
            ("E1", "object100a", (76, 190, 98, 196), (76, 190, 98, 196), [], "left vase, empty (over E5)"),
            ("E2", "object101a", (386, 190, 98, 196), (386, 190, 98, 196), [], "right vase, empty (over E6)"),
            ("E3", "object108a", (214, 398, 132, 74), (214, 391, 132, 88), [], "the water bowl, empty"),
            ("E4", "object107a", (444, 414, 84, 96), (442, 414, 88, 96), [], "stone switch on its post"),
        ],
    },
    "spare038": {
        "shows": "a swarm of rats over a dead hand that holds the locker key",
        "spots": [
            ("E3", "item034", (244, 300, 90, 50), (244, 281, 90, 88), [], "locker key in the hand (under E1, E2)"),
            ("E1", "object123a", (100, 188, 180, 250), (100, 188, 176, 250), [], "rats, left half"),
            ("E2", "object124a", (280, 188, 180, 250), (284, 188, 176, 250), [], "rats, right half"),
        ],
    },
    "spare040": {
        "shows": "the door bound in chains and a padlock; open cold light behind it",
        "spots": [
            ("E1", "object125a", (110, 36, 340, 496), (110, 36, 340, 496),
             [("Lock", "spare040_lock", (244, 272, 72, 96))], "the chained door; its padlock is the child Lock"),
        ],
    },
    "spare041": {
        "shows": "the monitor: five stills of a masked figure, masks a, e, b, g, d",
        "spots": [],
        # The stills lie over the screen, transparent until the monitor's animation shows them.
        "stills": [("Still1", "spare041_mask_a"), ("Still2", "spare041_mask_e"), ("Still3", "spare041_mask_b"),
                   ("Still4", "spare041_mask_g"), ("Still5", "spare041_mask_d")],
        "screen": (76, 74, 408, 306),
    },
    "spare042": {
        "shows": "the map of the cameras: 1 Buddha, 2 bell, 3 jizo, 4 graves, 5 gate, 6 well, 7 ossuary",
        "spots": [],
    },
    "spare043": {
        "shows": "the left eave lantern, a battery lantern on its hook",
        "spots": [
            ("E1", "item021", (218, 130, 124, 260), (218, 130, 124, 260), [], "the battery lantern"),
        ],
    },
    "spare050": {
        "shows": "the gate roof: a 100-yen coin among old coins on the tiles",
        "spots": [
            ("E1", "item038", (318, 300, 70, 70), (309, 291, 88, 88), [], "the 100-yen coin"),
        ],
    },
    "spare052": {
        "shows": "the right eave lantern with a memorial tag tied under it",
        "spots": [
            ("E1", "item025", (250, 352, 60, 140), (236, 352, 88, 140), [], "the memorial tag"),
        ],
    },
    "spare054": {
        "shows": "up in the tree: a votive tablet hung on a twig",
        "spots": [
            ("E1", "item039", (214, 262, 132, 112), (214, 262, 132, 112), [], "the votive tablet"),
        ],
    },
    "spare055": {
        "shows": "the back door of the monitor room, its keyhole the child Keyhole",
        "spots": [
            ("E1", "object135a", (120, 36, 320, 496), (120, 36, 320, 496),
             [("Keyhole", "spare055_keyhole", (378, 262, 40, 72))], "the back door; its keyhole plate is the child Keyhole"),
        ],
    },
}


def box(spare, spot):
    """The picture box of a spot."""
    for row in SPARES[spare]["spots"]:
        if row[0] == spot:
            return row[2]
    raise KeyError(f"{spare} {spot}")


def child_box(spare, spot, name):
    for row in SPARES[spare]["spots"]:
        if row[0] == spot:
            for child, _sprite, b in row[4]:
                if child == name:
                    return b
    raise KeyError(f"{spare} {spot}/{name}")
