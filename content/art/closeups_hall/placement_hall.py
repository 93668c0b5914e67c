"""Where every picture and touch area of the hall close-ups lies, in pixels of the 560 x 560 view
(x right, y down from the top left). The pictures are cut to these rectangles and the close-up
templates are written from them (content/templates/spare/make_spares_hall.py), so both agree.

SPARES: spare id -> {"shows": text, "spots": [...], "extra": [...]}.
A spot is (spot, sprite, picture rectangle, touch rectangle, children), listed from the bottom of
the drawing to the top: a later spot is drawn over the earlier ones and is hit first.
  spot      "E1" -> the template node "Event1"
  sprite    the picture's name without "kuroha_" (None: a touch area only)
  picture   (x, y, w, h) of the picture (None when there is no picture)
  touch     (x, y, w, h) of the touch area (None: the spot only shows a picture)
  children  [(node name, sprite or None, (x, y, w, h), alpha)]: nodes under the picture that key
            events change; a child without a sprite only marks a place (a door's keyhole). alpha is
            the picture's opacity in the template (1, or 0 for a picture that only a key event's
            fade shows: a fade-out starts fully opaque).
"over" lists the layering the views rely on, (A, B, hides): spot A is drawn over spot B (A comes
later in "spots"); with hides, A's picture covers all of B (B's picture, or B's touch area when B
has no picture), so B cannot be seen until A goes. Touch areas of two spots may overlap only where
one lies over the other; the template script checks both.
"extra" lists picture groups outside the spots: (group node, [(node, sprite, rect, alpha)]), drawn
under the spots (spare020's flashing eyes, animated by the close-up's own controller)."""

VIEW = 560

# The eleven eyes that flash on the painting's screen once the painting is gone (spare020): above
# and below the row of colour squares, never over it.
EYES = [(118, 78), (236, 96), (352, 74), (168, 160), (300, 170), (404, 140), (128, 350), (260, 360),
        (390, 348), (190, 430), (336, 442)]
EYE_W, EYE_H = 72, 34

SPARES = {
    "spare001": {
        "shows": "the sutra desk's top, written on in red: 4 7 3 / 2 8 1 / 6 9 5",
        "spots": [],
    },
    "spare002": {
        "shows": "the fetter on her ankles and the release device with its card slot and keypad",
        # The whole dead cover takes the card; the keypad's touch area (no picture of its own: the
        # keypad is drawn under the cover) lies over it and is hit first, passing the touch on to
        # the cover while the card key is selected and the device is still off.
        "spots": [
            ("E1", "object011a", (150, 40, 260, 220), (150, 22, 260, 238),
             [("Lamp", "spare002_lamp", (358, 46, 50, 50), 0)]),
            ("E3", None, None, (205, 118, 150, 138), []),
            ("E2", "object010a", (40, 290, 480, 250), (40, 290, 480, 250),
             [("Bolt", "spare002_bolt", (252, 382, 56, 62), 1)]),
        ],
        "over": [("E3", "E1", False)],
    },
    "spare003": {
        "shows": "the tea shelf: the tea caddy with five dials, five stacks of cups (3, 1, 2, 2, 3)",
        "spots": [
            ("E1", "object004a", (190, 84, 180, 176), (190, 84, 180, 176), []),
        ],
    },
    "spare006": {
        "shows": "the storeroom door, locked",
        "spots": [
            ("E1", "object044a", (130, 30, 300, 520), (130, 30, 300, 520),
             [("Keyhole", None, (364, 276, 32, 48), 1)]),
        ],
    },
    "spare013": {
        "shows": "the Buddha's pedestal with a square hollow; the battery once set",
        "spots": [
            ("E1", "object018a", (214, 234, 132, 104), (200, 220, 160, 132), []),
        ],
    },
    "spare014": {
        "shows": "the ossuary door, locked",
        "spots": [
            ("E1", "object023a", (110, 30, 340, 520), (110, 30, 340, 520),
             [("Keyhole", None, (264, 276, 32, 48), 1)]),
        ],
    },
    "spare015": {
        "shows": "a drawer without a handle; with the handle it opens onto a screwdriver",
        "spots": [
            ("E3", "item011", (180, 300, 200, 52), (170, 282, 220, 88), []),
            ("E2", "object030a", (120, 190, 320, 200), (140, 246, 280, 96), []),
            ("E1", "object033a", (120, 190, 320, 200), (140, 246, 280, 96), []),
        ],
        "over": [("E1", "E2", True), ("E2", "E3", True), ("E1", "E3", True)],
    },
    "spare017": {
        "shows": "a blackened blood stain over two carved characters 絶 望",
        "spots": [
            ("E1", "object034a", (80, 120, 400, 320), (80, 120, 400, 320), []),
        ],
    },
    "spare018": {
        "shows": "a square mirror held by four screws",
        "spots": [
            ("E5", "item019b", (150, 130, 260, 260), (150, 130, 260, 260), []),
            ("E1", "object016a", (160, 140, 32, 32), (132, 112, 88, 88), []),
            ("E2", "object016a", (368, 140, 32, 32), (340, 112, 88, 88), []),
            ("E3", "object016a", (160, 348, 32, 32), (132, 320, 88, 88), []),
            ("E4", "object016a", (368, 348, 32, 32), (340, 320, 88, 88), []),
        ],
        "over": [("E1", "E5", False), ("E2", "E5", False), ("E3", "E5", False), ("E4", "E5", False)],
    },
    "spare019": {
        "shows": "a partition over a niche: six tablets on a 5-step stand, heights 2, 4, 1, 0 (on the base), 5, 3",
        "spots": [
            ("E1", "object040a", (86, 76, 388, 408), (86, 76, 388, 408), []),
        ],
    },
    "spare020": {
        "shows": "an old painting over a screen: squares green, red, blue / yellow, white, black, each with its symbol; eleven eyes",
        "spots": [
            ("E1", "object073a", (96, 56, 368, 448), (96, 56, 368, 448), []),
        ],
        "extra": [("Flashes", [(f"Eye{i + 1}", "spare020_eye", (x, y, EYE_W, EYE_H), 0)
                               for i, (x, y) in enumerate(EYES)])],
    },
    "spare022": {
        "shows": "mirror bracket 1 on the storeroom-side pillar, its light beam and the mirror's three angles",
        "spots": [
            ("E1", "object032a", (226, 196, 108, 150), (210, 180, 140, 182), []),
            ("E2", "object141a", (0, 0, 560, 560), None, []),
            ("E3", "object045a", (0, 0, 560, 560), None, []),
            ("E4", "object046a", (0, 0, 560, 560), None, []),
            ("E5", "object047a", (0, 0, 560, 560), None, []),
            ("E6", "object048a", (200, 180, 160, 170), None, []),
            ("E7", "object049a", (200, 180, 160, 170), None, []),
            ("E8", "object050a", (200, 180, 160, 170), None, []),
        ],
    },
    "spare023": {
        "shows": "mirror bracket 2 on the ossuary-side pillar, its light beam and the mirror's three angles",
        "spots": [
            ("E1", "object031a", (226, 196, 108, 150), (210, 180, 140, 182), []),
            ("E2", "object140a", (0, 0, 560, 560), None, []),
            ("E3", "object024a", (0, 0, 560, 560), None, []),
            ("E4", "object025a", (0, 0, 560, 560), None, []),
            ("E5", "object026a", (0, 0, 560, 560), None, []),
            ("E6", "object027a", (200, 180, 160, 170), None, []),
            ("E7", "object028a", (200, 180, 160, 170), None, []),
            ("E8", "object029a", (200, 180, 160, 170), None, []),
        ],
    },
    "spare049": {
        "shows": "the storeroom's high shelf: the safe key, a talisman with 1-4 in a 3 x 3 grid",
        "spots": [
            ("E1", "item010", (322, 392, 96, 40), (306, 368, 128, 88), []),
        ],
    },
    "spare051": {
        "shows": "the Buddha's face: two empty eye sockets, the brow jewel over the back door key",
        "spots": [
            ("E4", "item037", (254, 134, 52, 52), (236, 116, 88, 88), []),
            ("E3", "object021a", (244, 124, 72, 72), (236, 116, 88, 88), []),
            ("E1", "object019a", (148, 256, 112, 56), (148, 240, 112, 88), []),
            ("E2", "object020a", (300, 256, 112, 56), (300, 240, 112, 88), []),
        ],
        "over": [("E3", "E4", True)],
    },
}

# The mirrors of the two brackets: the point where the beam meets the mirror, where the beam comes
# from, and where each of the three angles (A, B, C) sends it.
MIRROR_CENTRE = (280, 266)
BEAMS = {
    "spare022": {"from": (0, 120), "to": {"A": (0, 540), "B": (170, 560), "C": (420, 560)}},
    "spare023": {"from": (560, 120), "to": {"A": (560, 540), "B": (390, 560), "C": (140, 560)}},
}
