#!/usr/bin/env bash
# Takes the screenshots the AppStream metadata names, with the game itself: headless, on an empty
# data folder of its own, in English and in Japanese (screenshots.txt says what each shows).
# Usage: take_screenshots.sh KUROHA OUT_DIR   writes OUT_DIR/SHOT-LANG.png (750 x 1334)
#        take_screenshots.sh --names          prints the file names it writes, one a line
set -euo pipefail
shots=(title story room)
langs=(en ja)
if [ "${1:-}" = "--names" ]; then
  for shot in "${shots[@]}"; do for lang in "${langs[@]}"; do echo "$shot-$lang.png"; done; done
  exit 0
fi
kuroha=$(realpath "$1")
out=$2
script=$(realpath "$(dirname "$0")/screenshots.txt")
mkdir -p "$out"
work=$(mktemp -d "${TMPDIR:-/tmp}/kuroha-screenshots.XXXXXX")
trap 'rm -rf "$work"' EXIT
for lang in "${langs[@]}"; do
  mkdir -p "$work/$lang"
  if ! (cd "$work/$lang" && "$kuroha" --headless --lang "$lang" --data-dir "$work/$lang/data" --script "$script" \
        >"$work/$lang.log" 2>&1); then
    cat "$work/$lang.log" >&2
    echo "take_screenshots: the $lang run failed" >&2
    exit 1
  fi
  for shot in "${shots[@]}"; do
    mv "$work/$lang/$shot.png" "$out/$shot-$lang.png"
  done
done
