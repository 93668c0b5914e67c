#!/usr/bin/env bash
# Peak memory of a walk to the true ending with every frame drawn: the five runs of the ending
# walk (the same scripts the end-to-end tests run, on one fresh data folder, in Japanese), each
# under /usr/bin/time -v; prints each run's maximum resident set size and the largest.
#   bench/walk_peak_memory.sh BUILD_DIR [SOURCE_DIR] [extra kuroha options, e.g. --no-draw]
set -euo pipefail
build=$(cd "${1:?usage: walk_peak_memory.sh BUILD_DIR [SOURCE_DIR] [options]}" && pwd)
source_dir=$(cd "${2:-$(dirname "$0")/..}" && pwd)
shift $(( $# >= 2 ? 2 : 1 ))
scripts="$source_dir/tests/e2e/game"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
peak=0
for part in side_chamber hall courtyard underground end_true_ja; do
  script="$scripts/walk_${part}.txt"
  [[ $part == end_true_ja ]] && script="$scripts/walk_end_true_ja.txt"
  (cd "$work" && /usr/bin/time -v "$build/kuroha" --headless --data-dir "$work/data" --lang ja \
      --content "$build/content" --script "$script" "$@" >/dev/null 2>"$work/time.txt") ||
    { cat "$work/time.txt" >&2; echo "walk_peak_memory: $part failed" >&2; exit 1; }
  kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")
  printf '%-14s %8d kB\n' "$part" "$kb"
  (( kb > peak )) && peak=$kb
done
printf '%-14s %8d kB (%d MB)\n' peak "$peak" $(( peak / 1024 ))
