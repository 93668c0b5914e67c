#!/usr/bin/env bash
# The package's program runs from wherever it is unpacked: the package is unpacked into a
# temporary root (dpkg-deb -x) and its program started from there, headless, with no option that
# names a folder, so it must find its content and resources from its own location and keep the
# player's data in the per-user folder. Its screenshot must be the build tree's, byte for byte, and
# nothing under the unpacked root may change. Then the content is moved out of its place: the
# program must refuse to start, naming where it looked.
# Usage: unpacked_run.sh DEB BUILD_DIR WORK_DIR
set -euo pipefail
deb=$1
build=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")  # the program sees its own path with links resolved
root="$work/root"
dpkg-deb -x "$deb" "$root"
program="$root/usr/games/kuroha"
fail() { echo "unpacked run: $*"; exit 1; }

version=$(dpkg-deb -f "$deb" Version)
shown=$("$program" --version)
[ "$shown" = "kuroha $version" ] || fail "--version shows \"$shown\", the package is version $version"
"$root/usr/games/kuroha-save" --help >/dev/null || fail "the save tool does not run from the unpacked root"

snapshot() { (cd "$root" && find . -printf '%p %y %m %s %T@\n' | sort); }
snapshot >"$work/before.txt"

# A player's run: no --data-dir, no --content; HOME and XDG_DATA_HOME point into the work folder.
run() {  # run NAME PROGRAM: a headless title view after two seconds, as the README's first run
  local name=$1 exe=$2
  mkdir -p "$work/$name-home"
  (cd "$work" && HOME="$work/$name-home" XDG_DATA_HOME="$work/$name-home/.local/share" \
    "$exe" --headless --lang en --frames 120 --screenshot "$work/$name.png") >"$work/$name.log" 2>&1
}
run unpacked "$program" || { cat "$work/unpacked.log"; fail "the unpacked program failed"; }
run build "$build/kuroha" || { cat "$work/build.log"; fail "the build tree's program failed"; }
grep -Fq "content folder $root/usr/share/kuroha/content" "$work/unpacked.log" ||
  fail "the unpacked program did not play the unpacked content: $(head -1 "$work/unpacked.log")"
cmp -s "$work/unpacked.png" "$work/build.png" ||
  fail "the unpacked program's screenshot differs from the build tree's ($work/unpacked.png, $work/build.png)"
[ -f "$work/unpacked-home/.local/share/kuroha/prefs.json" ] ||
  fail "the player's data did not land in the per-user folder ($work/unpacked-home/.local/share/kuroha/)"

snapshot >"$work/after.txt"
diff "$work/before.txt" "$work/after.txt" >"$work/changed.txt" ||
  { cat "$work/changed.txt"; fail "the run wrote under the unpacked root"; }

# Content in the wrong folder: the start fails with one line that names both places looked in.
mv "$root/usr/share/kuroha/content" "$root/usr/share/content"
status=0
"$program" --headless --frames 1 --data-dir "$work/misplaced-data" >"$work/misplaced.log" 2>&1 || status=$?
want="kuroha: the game's files are missing: no resources/ and content/Android/ in $root/usr/games or $root/usr/share/kuroha (name a content folder with --content)"
[ "$status" -eq 2 ] || { cat "$work/misplaced.log"; fail "with its content moved away the program exited $status, not 2"; }
grep -Fxq "$want" "$work/misplaced.log" || { cat "$work/misplaced.log"; fail "with its content moved away the program did not say: $want"; }
# --content still overrides the installed content.
"$program" --headless --frames 1 --data-dir "$work/override-data" --content "$root/usr/share/content" \
  >"$work/override.log" 2>&1 || { cat "$work/override.log"; fail "--content did not override the installed content"; }

echo "unpacked run: the program in $root/usr/games found its files, drew the build tree's title view and wrote nothing under the root"
