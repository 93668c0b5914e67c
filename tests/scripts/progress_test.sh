#!/usr/bin/env bash
# scripts/progress on a made-up build output: plain lines (a pipe, a CI log) only at each quarter
# and never a carriage return; on a terminal one updating line with the percentage and the step,
# cut to the width, cleared at the end; Ninja's counts read as percentages.
set -uo pipefail
progress="$(dirname "$0")/../../scripts/progress"
failures=0
fail() { echo "progress_test: $*"; failures=$((failures + 1)); }

make_output=$'-- Configuring done\n[  0%] Building CXX object a.o\n[ 10%] Building CXX object b.o\n[ 30%] Building CXX object c.o\nwarning: something\n[ 55%] Linking CXX executable kuroha\n[ 80%] Rasterising x.svg\n[100%] Built target content'

plain=$(printf '%s\n' "$make_output" | KUROHA_PROGRESS=plain "$progress" 3 4 "build: the game")
want=$'run: [3/4] build: the game 30%\nrun: [3/4] build: the game 55%\nrun: [3/4] build: the game 80%'
[ "$plain" = "$want" ] || fail "plain form: expected"$'\n'"$want"$'\n'"saw"$'\n'"$plain"
case "$plain" in *$'\r'*) fail "plain form holds a carriage return" ;; esac

line=$(printf '%s\n' "$make_output" | KUROHA_PROGRESS=line COLUMNS=40 "$progress" 3 4 "build: the game")
# 40 columns: each state is cut to 39 characters ("Linking" loses its "g").
case "$line" in *$'\r\033[Krun: [3/4] build: the game  55%  Linkin\r'*) ;; *) fail "line form: no updated line at 55%, cut to the width: $(printf '%q' "$line")" ;; esac
case "$line" in *$'\n'*) fail "line form holds a line feed: $(printf '%q' "$line")" ;; esac
[ "${line: -4}" = $'\r\033[K' ] || fail "line form does not end cleared: $(printf '%q' "$line")"

ninja=$(printf '[1/4] a\n[2/4] b\n[3/4] c\n[4/4] d\n' | KUROHA_PROGRESS=plain "$progress" 4 4 content)
want=$'run: [4/4] content 25%\nrun: [4/4] content 50%\nrun: [4/4] content 75%'
[ "$ninja" = "$want" ] || fail "Ninja counts: expected"$'\n'"$want"$'\n'"saw"$'\n'"$ninja"

[ "$failures" -eq 0 ] && echo "progress_test: all cases pass"
exit $(( failures > 0 ))
