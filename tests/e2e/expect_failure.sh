#!/usr/bin/env bash
# Runs a command that must fail: checks its exit status, that its standard error holds the
# expected line exactly, and optionally that a file was NOT written (the run stopped in time).
# Usage: expect_failure.sh STATUS "EXPECTED LINE" [MUST-NOT-EXIST-FILE] -- COMMAND...
set -u
want_status=$1
want_line=$2
shift 2
absent=""
if [ "$1" != "--" ]; then
  absent=$1
  shift
fi
shift  # the "--"
rm -f "$absent" 2>/dev/null
stderr_file=$(mktemp)
"$@" 2>"$stderr_file" >/dev/null
status=$?
ok=1
if [ "$status" -ne "$want_status" ]; then
  echo "exit status: expected $want_status, saw $status"
  ok=0
fi
if ! grep -Fxq -- "$want_line" "$stderr_file"; then
  echo "standard error: expected the line"
  echo "  $want_line"
  echo "saw:"
  sed 's/^/  /' "$stderr_file"
  ok=0
fi
if [ -n "$absent" ] && [ -e "$absent" ]; then
  echo "the run went on after the failure: $absent was written"
  ok=0
fi
rm -f "$stderr_file"
[ "$ok" -eq 1 ]
