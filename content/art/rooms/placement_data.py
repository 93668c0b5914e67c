"""Where each spot of each room view goes, in px from the top-left of the 750 x 844 view.

Each spot: (spot, node, sprite, picture rect, touch rect, note).
node: "Object", "Item" or None (a spot with only a TouchPoint).
A rect is (x, y, w, h); the touch rect None means the spot needs no TouchPoint."""

import room01_01 as r1

_P = r1.pictures()


def _pic(name):
    return _P[name][0]


L, R = r1.LEFT_CX, r1.RIGHT_CX
CANDLE_L, CANDLE_R = r1.at(L, r1.CANDLE_BOX), r1.at(R, r1.CANDLE_BOX)
SOCKET_L, SOCKET_R = r1.at(L, r1.SOCKET_BOX), r1.at(R, r1.SOCKET_BOX)
FLAME_L, FLAME_R = r1.at(L, r1.FLAME_BOX), r1.at(R, r1.FLAME_BOX)

ROOMS = {
    "bg_game01_01": {
        "moves": {"back": "bg_game01_02"},
        "spots": [
            ("E1", "Object", "object009", _pic("object009"), (186, 430, 378, 180), "desk cover; over E2, E3, E4"),
            ("E2", "Object", "object002", _pic("object002"), (196, 392, 358, 88), "desk top; under E1; touch reaches up the wall to stay clear of the drawer"),
            ("E3", "Object", "object001", _pic("object001"), (300, 488, 150, 88), "closed drawer; under E1, over E4"),
            ("E4", "Object", "item002", _pic("item002"), (330, 488, 90, 88), "matches in the open drawer; under E3"),
            ("E5", "Object", "object012", _pic("object012"), (30, 680, 226, 120), "cushion; over E15"),
            ("E15", "Object", "item001", _pic("item001"), (76, 702, 132, 50), "candle on the floor; under E5"),
            ("E6", "Object", "object006", CANDLE_L, (L - 34, 334, 68, 68),
             "left candle (starts invisible); touch = the socket and the candle's lower half"),
            ("E7", "Object", "object005", SOCKET_L, (L - 34, 236, 68, 98),
             "left socket; child Flame = flame01 at the rect below; touch = the candle's upper half and wick"),
            ("E7/Flame", "Flame", "flame01", FLAME_L, None, "child of E7 Object, alpha 0 at start"),
            ("E8", "Object", "object006", CANDLE_R, None, "right candle; no TouchPoint needed"),
            ("E9", "Object", "object005", SOCKET_R, (R - 34, 236, 68, 166),
             "right socket; child Flame = flame01 at the rect below; touch = the whole candle and socket"),
            ("E9/Flame", "Flame", "flame01", FLAME_R, None, "child of E9 Object, alpha 0 at start"),
            ("E10", "Object", "object007", _pic("object007"), (L - 56, 402, 112, 40),
             "left dish with the card (visible by rule after ke003)"),
            ("E11", "Object", "object008", _pic("object008"), (R - 56, 402, 112, 40),
             "right dish with the chip (visible by rule after ke004)"),
            ("E12", "Object", "object011", _pic("object011"), (564, 686, 118, 86), "release device cover"),
            ("E13", "Object", "object010", _pic("object010"), (290, 664, 262, 180), "legs in the fetter, chain"),
            ("E14", "Object", "object003", _pic("object003"), (38, 88, 234, 132), "tea shelf"),
        ],
    },
    "bg_game01_02": {
        "moves": {"left": "bg_game01_03", "back": "bg_game01_01", "right": "bg_game01_04"},
        "spots": [
            ("E1", "Object", "object017", (215, 150, 320, 290), (235, 255, 280, 160),
             "the great Buddha, seated, its back to the halo; face zone above the touch is E6"),
            ("E2", "Object", "object022", (245, 400, 260, 100), (255, 423, 240, 88),
             "lotus pedestal on the dais top (dais top at y 470); Buddha sits on it"),
            ("E3", "Object", "object013", (0, 430, 750, 56), None,
             "two light beams from the pedestal sides out to the left and right edges, at about y 458"),
            ("E4", "Object", "item009", (338, 566, 74, 40), (328, 556, 94, 56),
             "old wooden box standing on the offering table (table top y 600-612)"),
            ("E5", "Object", "object014", (548, 232, 130, 470), (556, 300, 112, 400),
             "stepladder (starts invisible) standing right of the statue, feet on the floor at y 700"),
            ("E6", None, None, None, (325, 159, 100, 88), "the Buddha's face, high; TouchPoint only"),
        ],
    },
    "bg_game01_03": {
        "moves": {"left": "bg_game01_05", "right": "bg_game01_02"},
        "spots": [
            ("E1", "Object", "object023", (146, 200, 248, 400), (156, 214, 228, 380),
             "ossuary door, shut, fills the doorway (frame drawn in the background)"),
            ("E2", None, None, None, (156, 214, 228, 380), "doorway into bg_game01_03a: same area as E1"),
            ("E3", "Object", "object031", (508, 366, 80, 54), (500, 296, 96, 128),
             "mirror bracket 2 on the pillar (bolt holes drawn); touch covers bracket and mirror"),
            ("E4", "Object", "object140", (548, 330, 202, 120), None,
             "beam entering from the right edge (from the Buddha) to the bracket at 548,392"),
            ("E5", "Object", "object024", (0, 200, 750, 300), None, "beam with mirror at A; reflected to the left"),
            ("E6", "Object", "object025", (0, 200, 750, 300), None, "beam with mirror at B"),
            ("E7", "Object", "object026", (0, 200, 750, 300), None, "beam with mirror at C"),
            ("E8", "Object", "object027", (510, 300, 76, 76), None, "round mirror at A, on the bracket"),
            ("E9", "Object", "object028", (510, 300, 76, 76), None, "round mirror at B"),
            ("E10", "Object", "object029", (510, 300, 76, 76), None, "round mirror at C"),
        ],
    },
    "bg_game01_04": {
        "moves": {"left": "bg_game01_02", "right": "bg_game01_05"},
        "spots": [
            ("E1", "Object", "object044", (356, 200, 248, 400), (366, 214, 228, 380),
             "storeroom door, shut, fills the doorway"),
            ("E2", None, None, None, (366, 214, 228, 380), "doorway into bg_game01_04a: same area as E1"),
            ("E3", "Object", "object032", (162, 366, 80, 54), (154, 296, 96, 128),
             "mirror bracket 1 on the pillar; touch covers bracket and mirror"),
            ("E4", "Object", "object141", (0, 330, 202, 120), None,
             "beam entering from the left edge (from the Buddha) to the bracket at 202,392"),
            ("E5", "Object", "object045", (0, 200, 750, 300), None, "beam with mirror at A; reflected to the right"),
            ("E6", "Object", "object046", (0, 200, 750, 300), None, "beam with mirror at B"),
            ("E7", "Object", "object047", (0, 200, 750, 300), None, "beam with mirror at C"),
            ("E8", "Object", "object048", (164, 300, 76, 76), None, "square mirror at A, on the bracket"),
            ("E9", "Object", "object049", (164, 300, 76, 76), None, "square mirror at B"),
            ("E10", "Object", "object050", (164, 300, 76, 76), None, "square mirror at C"),
        ],
    },
    "bg_game01_05": {
        "moves": {"left": "bg_game01_04", "right": "bg_game01_03"},
        "spots": [
            ("E1", "Object", "object064", (236, 176, 278, 428), (250, 190, 250, 406),
             "steel shutter down over the entrance; over E2"),
            ("E2", None, None, None, (250, 190, 250, 406), "doorway out to bg_game02_01; under E1 (same area)"),
            ("E3", "Object", "object071", (576, 238, 48, 48), (572, 234, 56, 56),
             "right sensor, dark (the lit sensor is drawn in the background); light spot 069 falls here"),
            ("E4", "Object", "object071", (126, 238, 48, 48), (122, 234, 56, 56),
             "left sensor, dark; light spot 065 falls here"),
            ("E5", "Object", "object065", (122, 234, 56, 56), None, "spot of mirror 1 at A: on the left sensor"),
            ("E6", "Object", "object066", (72, 332, 56, 56), None, "spot of mirror 1 at B"),
            ("E7", "Object", "object067", (168, 332, 56, 56), None, "spot of mirror 1 at C"),
            ("E8", "Object", "object068", (526, 332, 56, 56), None, "spot of mirror 2 at A"),
            ("E9", "Object", "object069", (572, 234, 56, 56), None, "spot of mirror 2 at B: on the right sensor"),
            ("E10", "Object", "object070", (622, 332, 56, 56), None, "spot of mirror 2 at C"),
            ("E11", "Object", "object063", (560, 420, 100, 110), (560, 420, 100, 110),
             "colour-panel device on its wall plate (plate drawn at 566,426 88x98)"),
            ("E12", "Object", "object073", (70, 420, 140, 170), (70, 420, 140, 170),
             "old painting; exactly over the frame of the colour screen drawn in the background"),
            ("E13", "Object", "item008", (430, 690, 270, 56), (430, 684, 270, 68), "timber lying on the floor"),
        ],
    },
    "bg_game01_03a": {
        "moves": {"back": "bg_game01_03"},
        "spots": [
            ("E1", "Object", "object055", (310, 194, 40, 20), (296, 190, 68, 76),
             "lid on the urn at 330 (middle shelf); the background shows that urn open"),
            ("E2", "Object", "item014", (606, 452, 60, 26), (598, 446, 76, 38),
             "loose brick in the brick patch; the background shows the hole behind it"),
            ("E3", "Object", "object033", (50, 468, 170, 44), (50, 468, 170, 44),
             "second drawer of the chest, without its handle (background: handle in place)"),
            ("E4", "Item", "item019", (292, 430, 72, 72), (292, 430, 72, 72),
             "square mirror on the wall, Item node with no Object; background: its four screw holes"),
            ("E5", "Object", "object034", (398, 428, 120, 110), (398, 428, 120, 110),
             "blackened blood stain over the carved words drawn in the background"),
            ("E6", "Object", "object039", (496, 74, 206, 78), (496, 74, 206, 78),
             "row of memorial tablets standing on the top shelf's right bay (shelf top y 150)"),
            ("E7", "Object", "object058", (566, 540, 150, 204), (580, 546, 124, 194),
             "shrine cabinet, shut; the background shows it open and empty"),
            ("E8", "Object", "object060", (240, 560, 270, 200), (250, 570, 250, 186),
             "altar with six stones and its little door shut; background: door open, stones risen"),
        ],
    },
    "bg_game01_04a": {
        "moves": {"back": "bg_game01_04"},
        "spots": [
            ("E1", "Object", "item036", (60, 770, 420, 60), (60, 770, 420, 60), "stepladder lying on the floor"),
            ("E2", "Object", "object057", (250, 330, 230, 320), (262, 340, 206, 280),
             "great bell on its low platform (platform top y 626-652); over E3"),
            ("E3", "Object", "item012", (346, 628, 54, 20), (340, 622, 66, 30), "ossuary key; under E2"),
            ("E4", "Object", "object051", (20, 550, 250, 210), (30, 570, 224, 178),
             "long chest, shut, lid plate on its face; background: open, lid up"),
            ("E5", "Object", "object052", (526, 700, 190, 96), (526, 700, 190, 96),
             "toolbox, shut, four coloured dials; background: lid up"),
            ("E6", "Object", "object053", (30, 76, 320, 180), (30, 76, 320, 180),
             "four paper lanterns hanging from the pole drawn at y 66-74"),
            ("E7", "Object", "object054", (640, 476, 106, 110), (640, 476, 106, 110),
             "small safe on the crate, shut; background: door open"),
            ("E9", "Object", "object059", (500, 128, 130, 570), (510, 220, 110, 440),
             "stepladder standing under the high shelf (starts invisible)"),
            ("E10", None, None, None, (470, 40, 270, 86), "the high shelf; TouchPoint only"),
        ],
    },
    "bg_game02_01": {
        "moves": {"left": "bg_game02_03", "back": "bg_game01_05", "right": "bg_game02_02"},
        "spots": [
            ("E1", "Object", "object077", (268, 604, 214, 128), (278, 610, 194, 116),
             "offering box, whole and shut, standing before the steps; the background shows it with its front "
             "off and the keyhole panel (drawn at 274,612 202x112)"),
            ("E2", "Item", "item021", (134, 324, 62, 130), (134, 330, 62, 120),
             "left eave lantern (battery lantern) hanging from the hook at 165,322; Item node, no Object; high"),
            ("E3", "Object", "object095", (554, 324, 62, 130), (554, 330, 62, 120),
             "right eave lantern hanging from the hook at 585,322; high"),
            ("E4", "Object", "object075", (104, 440, 130, 330), (112, 470, 112, 290),
             "stepladder under the left lantern (starts invisible), feet on the gravel at y 770"),
            ("E5", "Object", "object076", (516, 440, 130, 330), (524, 470, 112, 290),
             "stepladder under the right lantern (starts invisible)"),
        ],
    },
    "bg_game02_02": {
        "moves": {"left": "bg_game02_01", "right": "bg_game02_04"},
        "spots": [
            ("E1", "Object", "object087", (18, 400, 288, 224), (24, 410, 276, 126),
             "four jizo facing front on the pedestal, with the pedestal's front and closed niche; its picture "
             "covers E2 (background: jizo turned right, left, front, back, niche open)"),
            ("E2", "Object", "item029", (124, 576, 62, 32), (111, 544, 88, 88),
             "yellow chrysanthemum lying in the niche; touch below E1's"),
            ("E3", "Object", "item032", (112, 638, 96, 28), (100, 640, 96, 88),
             "offered buns on the flat stone before the pedestal (stone top y 660)"),
            ("E4", "Object", "object088", (550, 316, 190, 214), (556, 322, 178, 200),
             "glare of the lit electric candles over the rack and its board"),
            ("E5", "Object", "object093", (568, 528, 152, 124), (572, 532, 144, 118),
             "candle cabinet, shut, six letter dials; background: doors open"),
            ("E6", "Object", "object090", (400, 468, 64, 70), (398, 462, 68, 80),
             "lid over the tap on the pavilion's beam; background: the tap uncovered"),
            ("E7", "Object", "object089", (330, 556, 200, 98), (336, 560, 188, 92),
             "the basin dry (background: full of water)"),
            ("E8", "Object", "object094", (190, 668, 220, 168), (204, 676, 200, 158), "the old well"),
        ],
    },
    "bg_game02_03": {
        "moves": {"left": "bg_game02_04", "right": "bg_game02_01"},
        "spots": [
            ("E1", "Object", "object105", (278, 400, 194, 284), (300, 410, 150, 272),
             "central grave: stone and plinth over the stairwell drawn in the background; also the doorway "
             "down to bg_game03_01 once moved"),
            ("E2", "Object", "object100", (266, 556, 44, 100), None, "left flower vase, empty; over E4"),
            ("E3", "Object", "object101", (440, 556, 44, 100), None, "right flower vase, empty; over E5"),
            ("E4", "Object", "object102", (266, 556, 44, 100), None, "left vase with the white chrysanthemum"),
            ("E5", "Object", "object103", (440, 556, 44, 100), None, "right vase with the yellow chrysanthemum"),
            ("E6", "Object", "object104", (482, 516, 48, 84), None,
             "the lamp beside the central grave, dark; covers its whole rectangle (background: lit, its glow kept "
             "inside this rectangle)"),
            ("E7", "Object", "object106", (52, 430, 196, 262), (62, 440, 176, 220),
             "vines over the left family grave (stone drawn at 96,456 100x170)"),
            ("E8", "Object", "object119", (24, 664, 140, 104), (28, 668, 132, 96),
             "caretaker box, shut, on its post; background: lid up"),
            ("E9", "Object", "object109", (0, 250, 560, 190), (20, 270, 250, 160),
             "rows of graves on the terraces (y 326-446); touch kept left of the family graves"),
            ("E10", "Object", "object098", (556, 220, 130, 480), (566, 300, 110, 380),
             "stepladder against the tall tree (starts invisible)"),
            ("E11", None, None, None, (580, 26, 170, 170), "the tree top, high; TouchPoint only"),
        ],
    },
    "bg_game02_04": {
        "moves": {"left": "bg_game02_02", "right": "bg_game02_03"},
        "spots": [
            ("E1", "Object", "object110", (274, 336, 202, 368), (284, 440, 182, 256),
             "the gate's two door leaves, shut, between the inner pillars; touch starts below the lantern"),
            ("E2", "Object", "object096", (100, 340, 550, 364), (110, 370, 136, 320),
             "both guardian statues, in the side bays (106-250 and 500-644); the picture is clear over the "
             "doors. Touch = the left statue; a second box for the right one at 504,370 136x320 if the "
             "TouchPoint may carry two"),
            ("E3", "Object", "object118", (10, 424, 64, 88), (10, 424, 64, 88),
             "panel box on the post, shut; background: open with its switches"),
            ("E4", "Object", "object112", (10, 574, 64, 68), (10, 574, 64, 68),
             "metal hatch over the switch box; over E5"),
            ("E5", "Object", "object116", (20, 586, 44, 44), (20, 586, 44, 44),
             "the switch, in the box drawn open in the background; under E4"),
            ("E6", "Object", "object113", (430, 100, 120, 90), None, "sparks on the roof wire"),
            ("E7", "Object", "object114", (620, 240, 36, 36), None,
             "'live' lamp lit, over the dark lamp housing drawn at 628,246"),
            ("E8", "Object", "object111", (14, 196, 212, 92), (30, 204, 186, 76),
             "dead branch from the tree at the left edge over the roof's end (stub drawn at 26,236)"),
            ("E9", "Object", "object115", (634, 250, 116, 450), (650, 280, 90, 260),
             "stepladder leaning on the roof's right end (starts invisible)"),
            ("E10", None, None, None, (230, 150, 390, 110), "the gate roof, high; TouchPoint only"),
        ],
    },
    "bg_game03_01": {
        "moves": {"back": "bg_game02_03"},
        "spots": [
            ("E1", "Object", "object121", (355, 18, 40, 56), (330, 10, 90, 90),
             "the hook in the ceiling; the background draws the lantern hanging from its tip at 375,70"),
            ("E2", "Object", "object142", (0, 0, 375, 844), None, "darkness, left half, glowing 'D A'"),
            ("E3", "Object", "object120", (375, 0, 375, 844), None, "darkness, right half, glowing 'R K'"),
            ("E4", "Object", "object123", (170, 640, 200, 110), (182, 650, 178, 96), "rats, left swarm"),
            ("E5", "Object", "object124", (370, 650, 200, 110), (380, 660, 180, 86), "rats, right swarm"),
            ("E6", "Object", "object126", (40, 330, 140, 330), (46, 336, 128, 318),
             "steel locker, shut; background: open and empty"),
            ("E7", "Object", "object125", (230, 244, 248, 372), (290, 260, 170, 350),
             "the chained door, shut, in its frame at 276-474; background: open onto the corridor"),
            ("E8", None, None, None, (290, 260, 170, 350), "doorway to bg_game03_02: same area as E7"),
            ("E9", "Object", "object127", (570, 420, 180, 220), (576, 426, 138, 210),
             "steel cabinet, shut, four letter dials; background: open"),
        ],
    },
    "bg_game03_02": {
        "moves": {"back": "bg_game03_01"},
        "spots": [
            ("E1", "Object", "object131", (30, 154, 108, 144), (30, 154, 108, 144),
             "camera map hung on the plate drawn at 36,160 96x132"),
            ("E2", "Object", "object132", (160, 404, 262, 162), (166, 424, 250, 136),
             "the desk's drawer unit, shut, six number dials (background: drawer open)"),
            ("E3", "Object", "object130", (470, 320, 112, 104), (470, 320, 112, 104),
             "coin console standing on the desk top (y 410); child Screen over its screen, alpha 0"),
            ("E3/Screen", "Screen", "screen01", (488, 338, 76, 46), None,
             "child of E3 Object, alpha 0 at start: the console's screen lit (after ke041)"),
            ("E4", "Object", "object133", (30, 420, 124, 186), (34, 424, 116, 178),
             "filing drawer, shut, five mask dials; background: pulled open"),
            ("E5", "Object", "object134", (620, 164, 130, 152), (624, 168, 104, 144),
             "medicine cabinet, shut, six animal dials; background: open"),
            ("E6", "Object", "object135", (604, 352, 146, 276), (616, 362, 122, 262),
             "the back door, shut (background: open onto darkness, seen after ke042)"),
            ("E7", None, None, None, (616, 362, 122, 262), "doorway (ke049): same area as E6"),
        ],
    },
}


def rect_of(room, sprite):
    """The picture rectangle placed for `sprite` in `room` (the first spot that shows it): every spot picture
    is cut to the rectangle the placement table gives it, so it lands on its background pixel for pixel."""
    for spot in ROOMS[room]["spots"]:
        if spot[2] == sprite and spot[3]:
            return spot[3]
    raise KeyError(f"{room} {sprite}")
