#!/usr/bin/env python3
"""Writes the screen catalogue scripts: every screen of the game opened once, in each language.

Each screen is opened as a player (or the game's own automation commands) opens it, checked with
expect-texts-visible (every text shown drawn where the player can read it: on screen, inside its
viewports, whole in its box, not covered) and drawn to screens/NAME_LANG.png in the working
folder (CTest: build/e2e-output/screens/). The catalogue comes in three runs per language, since
the item list holds 20 items and the game has 43:
  screens_LANG_1.txt   the title view, the opening story, a monologue, the room, the hint dialog
                       (rows locked, the question, no video, the video, the unlock notice, a hint
                       and an answer unlocked with their detail pages), the menu and its log
                       page, the new-game and quit questions, items 1-20
  screens_LANG_2.txt   items 21-40, every close-up
  screens_LANG_3.txt   items 41-43, every puzzle, the three endings and the review question

  python3 make_screen_catalogue.py           write the files
  python3 make_screen_catalogue.py --check   only compare (exit status 1 names a stale file)
"""
import os
import sys

from generated_scripts import write_or_check

HERE = os.path.dirname(os.path.abspath(__file__))
TABLES = os.path.normpath(os.path.join(HERE, "..", "..", "..", "content", "tables"))

HINTS = "WindowCanvas/PopupDialogHint/Container/Items"
ROW1 = f"{HINTS}/ScrollViews/Strip/ListView/Viewport/Content/Row1"
MENU = "WindowCanvas/PopupDialogMenu/Container/Items"
STORY = "WindowCanvas/PopupDialogStory/Container"
ENDING = "WindowCanvas/PopupDialogEnding/Container/Items"
UNLOCK = "DialogCanvas/HintUnlockDialog/Container"
MESSAGE = "DialogCanvas/MessageDialog/Container"


def ids(table):
    with open(os.path.join(TABLES, table), encoding="utf-8") as f:
        return [line.split("\t")[0] for line in f if line.strip()]


class Catalogue:
    def __init__(self, lang, part):
        self.lang = lang
        self.lines = [f"# Written by make_screen_catalogue.py: the screen catalogue, part {part}, "
                      f"{'Japanese' if lang == 'ja' else 'English'}.",
                      "# Each screen: every text shown is visible, then one screenshot in screens/."]

    def add(self, *lines):
        self.lines.extend(lines)

    def screen(self, name, comment=None):
        if comment:
            self.add(f"# {comment}")
        self.add("expect-texts-visible", f"screenshot screens/{name}_{self.lang}.png")

    def text(self):
        return "\n".join(self.lines) + "\n"


def opening(c):
    c.add("wait 2")
    c.screen("title")
    c.add("tap TopView/Canvas/StartButton", "wait 2.2")
    c.screen("story_opening")
    c.add(f"tap {STORY}/SkipButton", "wait 2")
    c.screen("monologue")
    c.add("tap-at 375 700", "tap-at 375 700", "tap-at 375 700", "tap-at 375 700", "wait 0.4",
          "expect-room bg_game01_01")
    c.screen("room_first")


def items(c, first, last):
    for item in ids("items.tsv")[first - 1:last]:
        c.add(f"give-item {item}", "wait 0.3")
        c.screen(f"item_{item}")
        c.add("close-popups")


def hints(c):
    c.add("tap UI/HeaderArea/HintButton", "wait 0.3")
    c.screen("hints_locked")
    c.add(f"tap {ROW1}/HintButton")
    c.screen("hint_question")
    c.add("next-video none", f"tap {UNLOCK}/Button1")
    c.screen("notice_no_video")
    c.add(f"tap {MESSAGE}/CloseButton", "next-video earned", f"tap {ROW1}/HintButton", f"tap {UNLOCK}/Button1",
          "wait 2")
    c.screen("video")
    c.add("wait 3.2")
    c.screen("notice_hint_unlocked")
    c.add(f"tap {MESSAGE}/CloseButton")
    c.screen("hints_hint_unlocked")
    c.add(f"tap {ROW1}/HintButton", "wait 0.3")
    c.screen("hint_detail", "The hint's page: its text from the first line.")
    c.add(f"tap {HINTS}/BackButton", f"tap {ROW1}/AnswerButton")
    c.screen("answer_question")
    c.add(f"tap {UNLOCK}/Button1", "wait 5.2", f"tap {MESSAGE}/CloseButton")
    c.screen("hints_answer_unlocked")
    c.add(f"tap {ROW1}/AnswerButton", "wait 0.3")
    c.screen("answer_detail")
    c.add(f"tap {HINTS}/BackButton", f"tap {HINTS}/Close", "wait 0.4")


def menu(c):
    c.add("tap UI/HeaderArea/MenuButton", "wait 0.3")
    c.screen("menu")
    c.add(f"tap {MENU}/ScrollViews/MenuView/Log", "wait 0.3")
    c.screen("menu_log")
    c.add(f"tap {MENU}/BackButton", f"tap {MENU}/ScrollViews/MenuView/Exit", "wait 2.2")
    c.screen("title_with_save")
    c.add("tap TopView/Canvas/StartButton")
    c.screen("new_game_question")
    c.add("tap DialogCanvas/InitDialog/Container/Button2", "key back")
    c.screen("quit_question")
    c.add("tap DialogCanvas/FinishDialog/Container/Button2", "tap TopView/Canvas/ContinueButton", "wait 2.2")


def part1(lang):
    c = Catalogue(lang, 1)
    opening(c)
    hints(c)
    menu(c)
    items(c, 1, 20)
    return c.text()


def part2(lang):
    c = Catalogue(lang, 2)
    c.add("include preamble_new_game.txt")
    items(c, 21, 40)
    c.add("# Every close-up, as a touch on its spot opens it.")
    for spare in ids("spares.tsv"):
        c.add(f"look-spare {spare}", "wait 0.3")
        c.screen(f"closeup_{spare}")
        c.add("close-spare", "wait 0.4")
    return c.text()


def ending(c, name, button=None):
    if button:
        c.add(f"tap TopView/Canvas/EndingButtons/{button}", "wait 1.1")
    else:
        c.add("set-flag ke042 true", "key-event ke049", "wait 7.1")
    c.add("wait 1.2")
    c.screen(f"story_ending_{name}")
    c.add(f"tap {STORY}/SkipButton", "wait 1")
    c.screen(f"ending_{name}")


def part3(lang):
    c = Catalogue(lang, 3)
    c.add("include preamble_new_game.txt")
    items(c, 41, 43)
    c.add("# Every puzzle, as a touch on its spot opens it.")
    for gimmick in ids("gimmicks.tsv"):
        c.add(f"open-gimmick {gimmick}", "wait 0.6")
        c.screen(f"puzzle_{gimmick}")
        c.add("close-popups")
    c.add("# The true ending in play (the silver key and the salts, given above, in hand), its review question, then the",
          "# other two replayed from the title view's buttons (the shared counter lets them open at once).",
          "give-item item040", "close-popups")
    ending(c, "true")
    c.add("wait 1.1")
    c.screen("review_question")
    c.add("tap DialogCanvas/ReviewDialogForAndroid/Container/Button2", f"tap {ENDING}/FinishButton", "wait 2.2")
    c.screen("title_endings")
    for name, button in (("normal", "NormalButton"), ("bad", "BadButton")):
        ending(c, name, button)
        c.add(f"tap {ENDING}/FinishButton", "wait 2.2")
    return c.text()


def outputs():
    files = {}
    for lang in ("ja", "en"):
        for number, part in ((1, part1), (2, part2), (3, part3)):
            files[f"screens_{lang}_{number}.txt"] = part(lang)
    return files


def main(argv):
    return write_or_check(argv, __doc__, HERE, outputs(), "make_screen_catalogue.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
