#!/usr/bin/env bash
# The manual page check must name an option that the page leaves out: drops --seed from a copy of
# the page and expects the check to fail saying so.
# Usage: man_page_drop.sh PROGRAM MANPAGE WORK_DIR
set -euo pipefail
program=$1
page=$2
work=$3
here=$(dirname "$0")
mkdir -p "$work"
grep -q '^\.BI \\-\\-seed ' "$page" || { echo "no --seed item in $page to drop"; exit 1; }
sed '/^\.BI \\-\\-seed /d' "$page" >"$work/kuroha-without-seed.6"
exec "$here/../e2e/expect_failure.sh" 1 "the manual page lacks --seed S" -- \
  python3 "$here/man_page_options.py" "$program" "$work/kuroha-without-seed.6"
