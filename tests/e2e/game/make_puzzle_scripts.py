# Writes the puzzle end-to-end scripts game_puzzles_*.txt of this folder (python3 make_puzzle_scripts.py).
import os
OUT = os.path.dirname(os.path.abspath(__file__))
G = "PopupCanvas/PopupDialog3/Container/Gimmicks"
MSG = "UI/FooterArea/MessageArea/Text"

START = """include preamble_new_game.txt
# Free to walk, and the first visit's thoughts of every room already had.
set-flag ke006 true
""" + "".join(f"set-flag keM{n:02d} true\n" for n in range(2, 14))

# The buttons' names in each puzzle's view (its template), button 1 first.
PREFIX = {1: "Gimmick001Button", 2: "Dial", 3: "Dial", 4: "Dial", 5: "Stone", 6: "Dial", 7: "Grave", 8: "Tile",
          9: "Dial", 10: "Finger", 11: "Dial", 12: "Jizo", 13: "Dial", 14: "Dial", 15: "Mask", 16: "Animal"}


def read_gimmicks():
    """The answers and English unlock messages of the game's own gimmicks table: puzzle -> (button
    prefix, taps per button that reach the answer, message). A dial of symbols is tapped to its
    answer symbol's place in the dial's list; the others' answers are their taps already (switches
    0 or 1, digits, heights, palette positions); the press order presses each button once."""
    table = os.path.join(OUT, "..", "..", "..", "content", "tables", "gimmicks.tsv")
    puzzles = {}
    with open(table, encoding="utf-8", newline="\n") as f:
        for row in f.read().split("\n")[:-1]:
            cells = row.split("\t")
            n = int(cells[0][len("gimmick"):])
            symbols = cells[5].split(",") if cells[5] else []
            answer = cells[6].split(",")
            clicks = [symbols.index(a) for a in answer] if symbols else [1] * len(answer) if n == 1 else [int(a) for a in answer]
            puzzles[n] = (PREFIX[n], clicks, cells[4])
            answers[n] = answer
    return puzzles


answers = {}
PUZ = read_gimmicks()
# Puzzle 001's buttons in the order that solves it.
PRESS_ORDER = [int(a) for a in answers[1]]

def taps(n, clicks, order=None):
    prefix, _, _ = PUZ[n]
    out = []
    order = order or list(range(1, len(clicks) + 1))
    for i in order:
        for _ in range(clicks[i - 1]):
            out.append(f"tap {G}/gimmick{n:03d}/{prefix}{i}")
            if n == 5:
                out.append("wait 0.2")
    return "\n".join(out) + "\n"

def solve(n, message, effects=""):
    gid = f"gimmick{n:03d}"
    s = f"open-gimmick {gid}\nexpect-active {G}/{gid} true\n"
    prefix, clicks, _ = PUZ[n]
    if n == 1:
        s += "# A wrong order first: the ninth press blinks the panel and starts over.\n"
        s += taps(1, [1]*9, [1,2,3,4,5,6,7,8,9])
        s += f"expect-flag {gid} false\nwait 0.6\n"
        for i in range(1, 10):
            s += f"expect-sprite {G}/{gid}/Gimmick001Button{i} kuroha_gimmick001_bt_off\n"
        s += taps(1, [1]*9, PRESS_ORDER)
    else:
        s += taps(n, clicks)
    s += f"expect-gimmick-input {gid} none\nexpect-active PopupCanvas/PopupDialog3 true\nwait 1.1\n"
    s += f"expect-active PopupCanvas/PopupDialog3 false\nexpect-flag {gid} true\n"
    if message:
        s += f'expect-text {MSG} "{message}"\n'
    s += effects
    s += "wait 0.4\ntap-at 375 700\nwait 0.4\nexpect-active UI/FooterArea/MessageArea false\n"
    s += f"open-gimmick {gid} refused\n"
    return s

def hall():
    s = "# The hall's puzzles solved by taps on their buttons: each opened where the rooms place it\n"
    s += "# (001 and 002, which open inside close-ups, through the driver's own opener; the walkthroughs\n"
    s += "# open them from their close-ups), the unlock message,\n"
    s += "# the flag, the effect and the puzzle no longer opening. 001 gets a wrong order first.\n"
    s += START
    s += "expect-room bg_game01_01\n" + solve(1, PUZ[1][2]) + solve(2, PUZ[2][2])
    s += "goto bg_game01_02\ngoto bg_game01_03\ngoto bg_game01_03a\n" + solve(3, PUZ[3][2]) + solve(5, PUZ[5][2])
    s += "goto bg_game01_03\ngoto bg_game01_02\ngoto bg_game01_04\ngoto bg_game01_04a\n" + solve(4, PUZ[4][2]) + solve(11, PUZ[11][2])
    s += "goto bg_game01_04\ngoto bg_game01_05\n"
    s += solve(8, PUZ[8][2], "expect-flag ke018S false\n")
    s += "screenshot game_puzzles_hall_end.png\n"
    return s

def yard():
    s = "# The courtyard's and the underground's puzzles solved by taps on their buttons (012 and 009 through\n"
    s += "# the driver's own opener: they open inside close-ups, which the walkthroughs open), with their\n"
    s += "# messages, flags and effects.\n"
    s += START
    s += "goto bg_game01_02\ngoto bg_game01_04\ngoto bg_game01_05\ngoto bg_game02_01\ngoto bg_game02_02\n"
    s += solve(6, PUZ[6][2]) + solve(12, PUZ[12][2], "expect-flag ke029 false\n") + solve(9, PUZ[9][2])
    s += "goto bg_game02_04\n" + solve(10, PUZ[10][2])
    s += "goto bg_game02_03\n" + solve(7, PUZ[7][2])
    s += "goto bg_game03_01\n" + solve(14, PUZ[14][2])
    s += "goto bg_game03_02\ngive-item item031\ngive-item item039\nclose-popups\nexpect-item item031 1\n"
    s += solve(13, PUZ[13][2], "expect-item item031 0\n") + solve(15, PUZ[15][2])
    s += solve(16, PUZ[16][2], "expect-item item039 0\n")
    return s

for name, text in (("game_puzzles_hall.txt", hall()), ("game_puzzles_yard.txt", yard())):
    with open(os.path.join(OUT, name), "w") as f:
        f.write(text)

# ---------------------------------------------------------------- half-done input, restart, new game
HALF = {  # puzzle: (clicks per button, what the buttons then show)
 2: [3, 1, 0, 0, 0],
 3: [4, 0],
 6: [9, 2, 0, 0, 0, 0],
 7: [0, 1, 0, 0, 1],
 8: [4, 2],
 14: [2, 0, 8],
}
KEPT = (2, 7, 8, 14)
SAVED = {2: "3,1,0,0,0", 3: "4,0", 6: "9,2,0,0,0,0", 8: "4,2,0,0,0,0", 14: "2,0,8,0",
         7: ",".join(["false", "true", "false", "false", "true"] + ["false"] * 18)}
KANJI = ["紅", "拉", "織", "緊", "脂", "望", "現", "気", "盲", "理", "暗", "絶", "明", "致", "国"]
VISION = ["A", "E", "I", "L", "N", "O", "P", "S", "T", "V", "X"]
DARK = ["A", "B", "D", "I", "K", "L", "O", "Q", "R", "T", "U"]
PALETTE = ["white", "black", "red", "yellow", "green", "blue"]


def shows(n, clicks):
    """expect lines for what each clicked button shows."""
    gid = f"gimmick{n:03d}"
    prefix = PUZ[n][0]
    out = []
    for i, k in enumerate(clicks, 1):
        node = f"{G}/{gid}/{prefix}{i}"
        if n in (2,):
            out.append(f'expect-text {node}/Label "{k}"')
        elif n == 3:
            out.append(f'expect-text {node}/Label "{KANJI[k]}"')
        elif n == 6:
            out.append(f'expect-text {node}/Label "{VISION[k]}"')
        elif n == 14:
            out.append(f'expect-text {node}/Label "{DARK[k]}"')
        elif n == 7:
            out.append(f"expect-sprite {node} kuroha_gimmick007_bt_{'on' if k else 'off'}")
        elif n == 8:  # the panel's face shows its colour with the colour's symbol
            out.append(f"expect-sprite {node}/Face kuroha_gimmick008_tile_{PALETTE[k]}")
    return "\n".join(out) + "\n"


def close_puzzle():
    return "tap UI/FooterArea/CloseButton\nwait 0.4\nexpect-active PopupCanvas/PopupDialog3 false\n"


def half_done_play():
    s = "# Leaves six puzzles half-done (the next runs start the program again on this data folder).\n" + START
    s += "# The move ends in a save, so the next start continues in the hall.\ngoto bg_game01_02\n"
    for n, clicks in HALF.items():
        s += f"open-gimmick gimmick{n:03d}\n" + taps(n, clicks) + f"expect-gimmick-input gimmick{n:03d} {SAVED[n]}\n"
        s += f"wait 0.6\nscreenshot game_puzzles_half_done_{n:03d}.png\n" + close_puzzle()
    return s


def half_done_restart():
    s = "# The program starts again on the data folder the last run left: every half-done puzzle shows\n"
    s += "# the same input when it is opened again.\n"
    s += "wait 2\ntap TopView/Canvas/ContinueButton\nwait 2\nexpect-active TopView false\nexpect-room bg_game01_02\n"
    for n, clicks in HALF.items():
        s += f"open-gimmick gimmick{n:03d}\n" + shows(n, clicks)
        if n == 8:
            s += f"expect-gimmick-input gimmick008 {SAVED[8]}\n"
        s += close_puzzle()
    return s


def half_done_new_game():
    s = "# A new game keeps the half-done input of puzzles 002, 007, 008 and 014 and clears the others.\n"
    s += "wait 2\ntap TopView/Canvas/StartButton\nexpect-active DialogCanvas/InitDialog true\n"
    s += "tap DialogCanvas/InitDialog/Container/Button1\nwait 2\n"
    s += "tap WindowCanvas/PopupDialogStory/Container/SkipButton\nwait 2\n" + "tap-at 375 700\n" * 4 + "wait 0.4\n"
    for n, clicks in HALF.items():
        kept = n in KEPT
        s += f"expect-gimmick-input gimmick{n:03d} {SAVED[n] if kept else 'none'}\n"
        s += f"open-gimmick gimmick{n:03d}\n" + shows(n, clicks if kept else [0] * len(clicks)) + close_puzzle()
    return s


for name, text in (("game_puzzles_half_done.txt", half_done_play()),
                   ("game_puzzles_restart.txt", half_done_restart()),
                   ("game_puzzles_new_game.txt", half_done_new_game())):
    with open(os.path.join(OUT, name), "w") as f:
        f.write(text)

# ---------------------------------------------------------------- every view half-done, for the eye
VIEW_HALF = {1: [1, 0, 1, 0, 0, 1], 2: [3, 1], 3: [11, 3], 4: [3, 5, 2], 5: [2, 4, 1], 6: [9, 2, 7],
             7: [0, 1, 0, 0, 1, 0, 1, 1, 0, 1], 8: [4, 2, 5], 9: [4, 0, 8], 10: [0, 1, 1, 0, 0, 1], 11: [2, 4],
             12: [3, 1, 0], 13: [4, 1, 5], 14: [2, 0], 15: [1, 5, 2], 16: [7, 5, 8]}


def views_script():
    s = "# Every puzzle view half-done, drawn, for a player's eye (screenshots in the e2e output folder).\n" + START
    for n, clicks in VIEW_HALF.items():
        s += f"open-gimmick gimmick{n:03d}\n" + taps(n, clicks)
        s += "wait 0.5\n" if n == 5 else ""
        s += f"expect-flag gimmick{n:03d} false\nwait 0.6\nscreenshot game_puzzles_view_{n:03d}.png\n" + close_puzzle()
    return s


with open(os.path.join(OUT, "game_puzzles_views.txt"), "w") as f:
    f.write(views_script())


def japanese_script():
    s = "# A puzzle played in Japanese: its unlock message is the table's Japanese text.\n" + START
    s += "goto bg_game01_02\ngoto bg_game01_03\ngoto bg_game01_03a\n"
    s += solve(3, "厨子の扉が開いた") + solve(5, "祭壇の下の扉が開いた")
    return s


with open(os.path.join(OUT, "game_puzzles_ja.txt"), "w") as f:
    f.write(japanese_script())
