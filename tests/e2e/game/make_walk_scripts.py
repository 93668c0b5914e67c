#!/usr/bin/env python3
"""Writes the walkthrough scripts of this folder that are not written by hand.

The four walk scripts (walk_side_chamber.txt, walk_hall.txt, walk_courtyard.txt,
walk_underground.txt) are the Japanese source, written by hand. From them and the content tables
this writes:
  walk_*_ja.txt               the walk as written, with expect-texts-visible after every step (every
                              text shown really drawn where the player can read it);
  walk_*_en.txt               the same walk for an English player: every Japanese line the walk
                              expects in the message line or the log replaced by the English line
                              the tables give it, expect-no-japanese and expect-texts-visible
                              after every step and expect-log-in-english at the end;
  walk_end_ENDING_LANG.txt    the three ways out of the monitor room (true: both drawers opened,
                              normal: only the medicine cabinet, bad: neither), each through the
                              back door to its ending story read to its end, the ending picture,
                              the records and the title's ending buttons; LANG is ja or en.

  python3 make_walk_scripts.py           write the files
  python3 make_walk_scripts.py --check   only compare: exit status 1 when a file is not what its
                                         sources give (names each such file)
A Japanese line with no English row in the tables stops the generator with its file and line.
"""
import json
import os
import re
import shlex
import sys

from generated_scripts import write_or_check

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
TABLES = os.path.join(ROOT, "content", "tables")
TEMPLATES = os.path.join(ROOT, "content", "templates")

WALKS = ["walk_side_chamber", "walk_hall", "walk_courtyard", "walk_underground"]
G = "PopupCanvas/PopupDialog3/Container/Gimmicks"
SPARE = "PopupCanvas/PopupDialog2/Container/Spares"
ROOM = "Rooms/bg_game03_02/bg_game03_02/EventArea"
STORY_TEXT = "WindowCanvas/PopupDialogStory/Container/StoryItems/Text"

# Puzzle views whose own writing is Japanese in every language: the character dials of 003 and the
# kana dials of 004 (their answer is the same characters for every player, matched by shape), and
# the bilingual signs of 005 and 007. While one of them is open the English walk skips the check.
SIGNED_PUZZLES = ("gimmick003", "gimmick004", "gimmick005", "gimmick007")
# Commands after which the walks check what is on screen: every text visible, and in English no
# Japanese.
STEPS = ("tap", "tap-at", "select-item", "close-popups", "wait", "frames", "drag", "key")
# The lead lines of the Japanese new-item message, which English players never see.
LEAD_LINE = re.compile(r".+からアイテムを取り出した$|^樹液をコップですくった$")
NEW_ITEM = re.compile(r"^『(.+)』を手に入れた$")


def read_tsv(name):
    with open(os.path.join(TABLES, name), encoding="utf-8") as f:
        return [line.rstrip("\n").split("\t") for line in f if line.strip()]


def template_messages():
    """Japanese to English of every message list a spot event of a template holds."""
    pairs = {}

    def visit(value):
        if isinstance(value, dict):
            jp, en = value.get("eventMessageList"), value.get("eventMessageListEN")
            if isinstance(jp, list) and isinstance(en, list) and len(jp) == len(en):
                pairs.update(zip(jp, en))
            for v in value.values():
                visit(v)
        elif isinstance(value, list):
            for v in value:
                visit(v)

    for folder, _, files in sorted(os.walk(TEMPLATES)):
        for name in sorted(files):
            if name.endswith(".json"):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    visit(json.load(f))
    return pairs


class Tables:
    def __init__(self):
        self.english = dict(template_messages())
        for row in read_tsv("texts.tsv"):
            self.english[row[0]] = row[1]
        for row in read_tsv("spares.tsv"):
            if len(row) >= 3 and row[1]:
                self.english[row[1]] = row[2]
        self.gimmicks = {}
        for row in read_tsv("gimmicks.tsv"):
            self.english[row[1]] = row[2]
            self.english[row[3]] = row[4]
            self.gimmicks[row[0]] = {"ja": row[3], "en": row[4]}
        self.item_names = {row[2]: row[3] for row in read_tsv("items.tsv")}
        self.stories = {}
        for row in read_tsv("stories.tsv"):
            pages = self.stories.setdefault(row[0], {"ja": [], "en": []})
            page = int(row[1])
            for lang, text in (("ja", row[2]), ("en", row[3])):
                while len(pages[lang]) < page:
                    pages[lang].append([])
                pages[lang][page - 1].append(text)

    def to_english(self, text, where):
        """The English line for a Japanese one, or None for a lead line English players never see."""
        if LEAD_LINE.search(text):
            return None
        item = NEW_ITEM.match(text)
        if item and item.group(1) in self.item_names:
            return f"You got the {self.item_names[item.group(1)]}!"
        if text in self.english:
            return self.english[text]
        raise SystemExit(f"{where}: no English row for \"{text}\"")


def quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def english_line(line, tables, where):
    """One line of a Japanese walk as the English walk has it."""
    words = shlex.split(line, comments=True)
    if not words or words[0] not in ("expect-message", "expect-log-entry", "expect-text-lines"):
        return line
    head = words[:2] if words[0] == "expect-text-lines" else words[:1]
    lines = [tables.to_english(w, where) for w in words[len(head):]]
    return " ".join(head + [quote(w) for w in lines if w is not None])


def signed_ranges(lines):
    """Indexes of the lines during which a signed puzzle view is open: from the tap that opens it
    to the line that sees the puzzle dialog closed."""
    quiet = set()
    opened = None
    for i, line in enumerate(lines):
        for gid in SIGNED_PUZZLES:
            if line.strip() == f"expect-active {G}/{gid} true":
                opened = i - 1
        if opened is not None and line.strip() == "expect-active PopupCanvas/PopupDialog3 false":
            quiet.update(range(opened, i))
            opened = None
    return quiet


def japanese_walk(name):
    path = os.path.join(HERE, name + ".txt")
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    out = [f"# Written by make_walk_scripts.py from {name}.txt: the walk as written, with every text shown",
           "# checked to be drawn where the player can read it after every step."]
    for line in lines:
        out.append(line)
        words = line.split()
        if words and words[0] in STEPS:
            out.append("expect-texts-visible")
    return "\n".join(out) + "\n"


def english_walk(name, tables):
    path = os.path.join(HERE, name + ".txt")
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    quiet = signed_ranges(lines)
    out = [f"# Written by make_walk_scripts.py from {name}.txt: the same walk for an English player, with",
           "# the English lines and no Japanese on screen or in the log after every step (not checked while",
           "# the views of puzzles 003, 004, 005 and 007 are open: their dials and signs are Japanese for all),",
           "# and every text shown checked to be drawn where the player can read it after every step."]
    for i, line in enumerate(lines):
        out.append(english_line(line, tables, f"{name}.txt:{i + 1}"))
        words = line.split()
        if words and words[0] in STEPS and i not in quiet:
            out.append("expect-no-japanese")
        if words and words[0] in STEPS:
            out.append("expect-texts-visible")
    out += ["# The program's own log lines were English all along.", "expect-log-in-english"]
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------- the three ways out
PUZZLES = {  # the drawers of the monitor room: spot, button prefix, presses per button, what it gives
    "gimmick015": (4, "Mask", [1, 5, 2, 0, 4], "item040", None),
    "gimmick016": (5, "Animal", [7, 5, 8, 11, 13, 3], "item041", "item039"),
}
ENDINGS = {
    "true": {"puzzles": ["gimmick015", "gimmick016"], "story": "story002", "picture": "kuroha_bg_ending02",
             "records": {"kurohaCLR1": "1", "kurohaCLR2": "1", "kurohaCLR3": "1"},
             "about": "both drawers opened: the silver key and the smelling salts in hand",
             "name": {"ja": "トゥルーエンド", "en": "True Ending"}, "caption": {"ja": "「ふたりで、帰ろう」", "en": "“Home, Together”"}},
    "normal": {"puzzles": ["gimmick016"], "story": "story003", "picture": "kuroha_bg_ending03",
               "records": {"kurohaCLR1": "missing", "kurohaCLR2": "1", "kurohaCLR3": "1"},
               "about": "the mask drawer left shut: only the smelling salts in hand",
               "name": {"ja": "ノーマルエンド", "en": "Normal Ending"},
               "caption": {"ja": "「必ず、迎えに行く」", "en": "“I Will Come Back for You”"}},
    "bad": {"puzzles": [], "story": "story004", "picture": "kuroha_bg_ending04",
            "records": {"kurohaCLR1": "missing", "kurohaCLR2": "missing", "kurohaCLR3": "1"},
            "about": "both drawers left shut: neither the silver key nor the salts",
            "name": {"ja": "バッドエンド", "en": "Bad Ending"}, "caption": {"ja": "「おかえりなさい」", "en": "“Welcome Back”"}},
}
BUTTONS = [("TrueButton", "kurohaCLR1", "bt_end_true"), ("NormalButton", "kurohaCLR2", "bt_end_normal"),
           ("BadButton", "kurohaCLR3", "bt_end_bad")]
BACK_DOOR_MESSAGE = "地下室（奥）の扉を開けた！"
ENDING_DIALOG = "WindowCanvas/PopupDialogEnding/Container/Items"
REVIEW_QUESTION = {"ja": ["黒羽寺を遊んでいただき", "ありがとうございました。", "よろしければ、レビューで", "ご感想をお聞かせください。"],
                   "en": ["Thank you for playing Kuroha-ji!", "If you enjoyed it, would you", "leave a review in the store?"]}


class Script:
    def __init__(self, lang):
        self.lang = lang
        self.lines = []

    def add(self, *lines):
        self.lines.extend(lines)

    def step(self, *lines):
        """Commands the player does; each is followed by the check that every text shown is
        visible, and in English by the check for Japanese."""
        for line in lines:
            self.lines.append(line)
            if self.lang == "en":
                self.lines.append("expect-no-japanese")
            self.lines.append("expect-texts-visible")

    def text(self):
        return "\n".join(self.lines) + "\n"


def solve_drawer(s, tables, gid):
    spot, prefix, presses, gives, takes = PUZZLES[gid]
    s.step(f"tap {ROOM}/Event{spot}/TouchPoint")
    s.add(f"expect-active {G}/{gid} true")
    for button, count in enumerate(presses, 1):
        for _ in range(count):
            s.step(f"tap {G}/{gid}/{prefix}{button}")
    s.step("wait 1.1")
    s.add("expect-active PopupCanvas/PopupDialog3 false", f"expect-flag {gid} true",
          f"expect-message {quote(tables.gimmicks[gid][s.lang])}")
    if takes:
        s.add(f"expect-item {takes} 0")
    s.step("close-popups", f"tap {ROOM}/Event{spot}/TouchPoint")
    s.add(f"expect-item {gives} 1")
    s.step("close-popups")


def read_story(s, tables, story):
    """Reads the story to its end: a tap shows the line being typed whole, the next one goes on."""
    pages = tables.stories[story][s.lang]
    for number, page in enumerate(pages, 1):
        for line in range(len(page)):
            s.step("tap-at 375 700")
            if line + 1 < len(page):
                s.step("tap-at 375 700")
        shown = []
        for line in page:
            shown += [quote(line), '""']
        s.add(f"expect-text-lines {STORY_TEXT} " + " ".join(shown[:-1]))
        if number == len(pages) // 2 + 1:
            s.add(f"screenshot walk_end_story_{s.lang}.png")
        if number < len(pages):
            s.step("tap-at 375 700")
    # The last tap closes the story.
    s.step("tap-at 375 700")


def ending_script(tables, ending, lang):
    e = ENDINGS[ending]
    s = Script(lang)
    s.add(f"# Written by make_walk_scripts.py: the {ending} ending by touch alone, continuing from the",
          f"# underground walk's save ({'English' if lang == 'en' else 'Japanese'}); {e['about']}.",
          "# Through the back door, the ending story read to its end, the ending picture, the records and",
          "# the title's ending buttons.")
    s.step("wait 2")
    s.add("expect-room bg_game03_02")
    s.add("# The curtain closes for a second and opens for another before the room is in full view.")
    s.step("tap TopView/Canvas/ContinueButton", "wait 2.2")
    s.add("expect-active TopView false", "expect-item item040 0", "expect-item item041 0")
    for gid in e["puzzles"]:
        s.add(f"# {gid}: " + ("the masks in the order of the footage's stills." if gid == "gimmick015"
                              else "the animals in the order of the votive tablet's silhouettes."))
        solve_drawer(s, tables, gid)
    for gid in PUZZLES:
        if gid not in e["puzzles"]:
            s.add(f"expect-flag {gid} false")

    s.add("# The back door key; through the door.")
    s.step(f"tap {ROOM}/Event6/TouchPoint")
    s.add(f"expect-active {SPARE}/spare055 true")
    s.step("wait 0.5", "select-item item037", f"tap {SPARE}/spare055/EventArea/Event1/TouchPoint")
    door = BACK_DOOR_MESSAGE if lang == "ja" else tables.to_english(BACK_DOOR_MESSAGE, "the back door")
    s.add("expect-flag ke042 true", "expect-flag spare055 true", f"expect-message {quote(door)}",
          "expect-item item037 0")
    s.step("wait 5", "close-popups")
    for gid, (_, _, _, gives, _) in PUZZLES.items():
        s.add(f"expect-item {gives} {1 if gid in e['puzzles'] else 0}")
    s.step(f"tap {ROOM}/Event7/TouchPoint")
    s.add("# The ending takes over: the header, the footer and the move buttons go, touches on the room",
          "# do nothing, and the ending's story comes.")
    s.step("wait 1")
    s.add("expect-active UI/HeaderArea false", "expect-active UI/FooterArea false")
    s.step("tap-at 375 700")
    s.add("expect-active PopupCanvas/PopupDialog2 false", "expect-room bg_game03_02")
    s.step("wait 6.1")
    s.add("expect-active WindowCanvas/PopupDialogStory true", f"expect-log \"{e['story']}\"")
    s.step("wait 1.2")
    read_story(s, tables, e["story"])

    s.add("expect-active WindowCanvas/PopupDialogStory false", "expect-active WindowCanvas/PopupDialogEnding true",
          f"expect-sprite WindowCanvas/PopupDialogEnding/Container/Background/Image {e['picture']}")
    for key, value in e["records"].items():
        s.add(f"expect-pref {key} {value}")
    s.add("expect-pref kurohaCLR 1", f"expect-text {ENDING_DIALOG}/EndingName {quote(e['name'][lang])}",
          f"expect-text {ENDING_DIALOG}/EndingCaption {quote(e['caption'][lang])}")
    s.step("wait 1")
    s.add(f"screenshot walk_end_{ending}_{lang}.png")
    s.step("wait 1.1")
    s.add("expect-active DialogCanvas/ReviewDialogForAndroid true",
          "expect-text-lines DialogCanvas/ReviewDialogForAndroid/Container/ConstReviewLabel "
          + " ".join(quote(line) for line in REVIEW_QUESTION[lang]))
    s.step("tap DialogCanvas/ReviewDialogForAndroid/Container/Button2",
           "tap WindowCanvas/PopupDialogEnding/Container/Items/FinishButton")
    s.add("# The curtain closes over the ending for a second and opens on the title view for another.")
    s.step("wait 2.1")
    s.add("# Back on the title view the records show: each ending reached shows its picture.",
          "expect-active TopView true")
    for button, record, picture in BUTTONS:
        reached = e["records"][record] == "1"
        s.add(f"expect-sprite TopView/Canvas/EndingButtons/{button} {picture if reached else 'bt_end_lock'}")
    s.step("wait 1.2")
    s.add(f"screenshot walk_end_{ending}_{lang}_title.png")
    if lang == "en":
        s.add("# The program's own log lines were English all along.", "expect-log-in-english")
    return s.text()


def outputs():
    tables = Tables()
    files = {f"{name}_en.txt": english_walk(name, tables) for name in WALKS}
    files.update({f"{name}_ja.txt": japanese_walk(name) for name in WALKS})
    for ending in ENDINGS:
        for lang in ("ja", "en"):
            files[f"walk_end_{ending}_{lang}.txt"] = ending_script(tables, ending, lang)
    return files


def main(argv):
    return write_or_check(argv, __doc__, HERE, outputs(), "make_walk_scripts.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
