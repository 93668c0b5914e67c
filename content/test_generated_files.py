#!/usr/bin/env python3
"""Tests of the generators' write-or-check step (generated_files.py) and of the item icons' link to
the items table, on tiny fixtures in a scratch folder (CTest content_generated_files_helper)."""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
CONTENT = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, CONTENT)
sys.path.insert(0, os.path.join(CONTENT, "art", "items"))
import generated_files  # noqa: E402

VIEW = os.path.join("templates", "generated", "item", "item001.json")
ICON = os.path.join("art", "generated", "sprites", "kuroha_item001a.svg")


class WriteOrCheckTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.root = self.scratch.name
        self.files = {VIEW: '{\n "name": "item001",\n "layer": "ItemPopup"\n}\n', ICON: "<svg/>\n"}
        generated_files.write_files(self.files, self.root)

    def tearDown(self):
        self.scratch.cleanup()

    def edit(self, rel, old, new):
        path = os.path.join(self.root, rel)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        with open(path, "w", encoding="utf-8") as f:
            f.write(text.replace(old, new))

    def test_what_the_generator_wrote_checks_clean(self):
        self.assertEqual(generated_files.stale_files(self.files, self.root), [])

    def test_a_hand_edit_is_named_by_file_and_first_line(self):
        self.edit(VIEW, "ItemPopup", "MainRoom")
        messages = generated_files.stale_files(self.files, self.root)
        self.assertEqual(len(messages), 1)
        self.assertTrue(messages[0].startswith(VIEW + ":3: differs"), messages[0])
        self.assertIn('committed:  "layer": "MainRoom"', messages[0])
        self.assertIn('generated:  "layer": "ItemPopup"', messages[0])

    def test_changes_the_eye_misses_are_found(self):
        cases = [("a line added at the end", "}\n", "}\n\n", 5, "generated: (end of file)"),
                 ("a carriage return", '"item001",\n', '"item001",\r\n', 2, "committed: ' \"name\": \"item001\",\\r\\n'"),
                 ("the last line feed lost", "}\n", "}", 4, "committed: '}'")]
        for what, old, new, line, shown in cases:
            with self.subTest(what):
                generated_files.write_files(self.files, self.root)
                self.edit(VIEW, old, new)
                messages = generated_files.stale_files(self.files, self.root)
                self.assertEqual(len(messages), 1, what)
                self.assertTrue(messages[0].startswith(f"{VIEW}:{line}: differs"), messages[0])
                self.assertIn(shown, messages[0])

    def test_a_change_far_along_a_long_line_stays_in_view(self):
        line = '"points": [' + ", ".join(str(n) for n in range(100)) + "]"
        number, committed, generated = generated_files.first_difference(line.replace("77", "78") + "\n", line + "\n")
        self.assertEqual(number, 1)
        self.assertIn("78, 78", committed)
        self.assertIn("77, 78", generated)

    def test_a_missing_file_is_named(self):
        os.remove(os.path.join(self.root, ICON))
        self.assertEqual(generated_files.stale_files(self.files, self.root),
                         [f"{ICON}: missing (the generator writes it)"])

    def test_check_exits_1_and_writes_nothing(self):
        files = dict(self.files, **{VIEW: "changed\n"})
        errors = io.StringIO()
        original = generated_files.CONTENT
        generated_files.CONTENT = self.root
        try:
            with contextlib.redirect_stderr(errors):
                status = generated_files.write_or_check(["gen", "--check"], "gen.py", files)
        finally:
            generated_files.CONTENT = original
        self.assertEqual(status, 1)
        self.assertIn(f"gen.py: content/{VIEW}:1: differs", errors.getvalue())
        with open(os.path.join(self.root, VIEW), encoding="utf-8") as f:
            self.assertIn("ItemPopup", f.read())

    def test_output_outside_a_generated_folder_is_refused(self):
        with contextlib.redirect_stderr(io.StringIO()):
            status = generated_files.write_or_check(["gen", "--check"], "gen.py", {"tables/items.tsv": ""})
        self.assertEqual(status, 2)


class ItemIconTest(unittest.TestCase):
    def test_every_row_of_the_table_gets_its_icon(self):
        import icons
        rows = icons.table_items()
        self.assertEqual(sorted(icons.icon_files()), sorted("kuroha_" + name for _, name in rows))

    def test_a_row_without_a_drawing_names_the_item_and_where_to_draw_it(self):
        import icons
        with self.assertRaises(SystemExit) as stop:
            icons.icon_files([("item001", "item001a"), ("item099", "item099a")])
        self.assertIn('item099: the items table names the list icon "item099a"', str(stop.exception))
        self.assertIn("content/art/items/icons.py", str(stop.exception))

    def test_views_follow_the_rows_given(self):
        import views
        self.assertEqual(list(views.views([("item002", "item002a"), ("item001", "item001a")])),
                         ["item002", "item001"])


if __name__ == "__main__":
    unittest.main()
