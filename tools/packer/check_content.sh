#!/usr/bin/env bash
# Checks the built content against the list the build wrote (content-staging/expected_content.txt):
#   Android/NAME entry...   the package BUILD/content/Android/NAME lists exactly these entries in
#                           `unzip -l` and every entry passes unzip's CRC test
#   resources/PATH          the built-in resource BUILD/resources/PATH exists and is not empty
# Usage: check_content.sh BUILD_DIR EXPECTED_LIST
set -euo pipefail
build=${1:?build folder}
expected=${2:?expected list}
failures=0
fail() { echo "content check: $*" >&2; failures=$((failures + 1)); }

check_package() {
  local name=$1; shift
  local file="$build/content/$name"
  if [ ! -s "$file" ]; then fail "[$name] missing or empty"; return; fi
  # unzip -l prints a header, a dashed line, one line per entry (size, date, time, name), a
  # dashed line and a total; the names are the fourth field onwards of the lines in between.
  local listed
  listed=$({ unzip -l "$file" || true; } | awk '/^-+/ { inside = !inside; next } inside { sub(/^ *[0-9]+ +[^ ]+ +[^ ]+ +/, ""); print }' | sort)
  local wanted
  wanted=$(printf '%s\n' "$@" | sed '/^$/d' | sort)
  if [ "$listed" != "$wanted" ]; then
    fail "[$name] lists other entries than expected"
    diff <(echo "$wanted") <(echo "$listed") | sed 's/^/  /' >&2 || true
  fi
  # (unzip reports an archive without entries as a failure, so only packages with entries are tested)
  if [ $# -gt 0 ] && ! unzip -tq "$file" >/dev/null; then fail "[$name] fails unzip's CRC test"; fi
  echo "ok: $name ($# entries)"
}

packages=0
while read -r path entries; do
  [ -n "$path" ] || continue
  case $path in
    Android/*)
      # shellcheck disable=SC2086  # entries are plain file names separated by blanks
      check_package "$path" $entries
      packages=$((packages + 1)) ;;
    resources/*)
      [ -s "$build/$path" ] || fail "[$path] missing or empty" ;;
    *) fail "unreadable line in $expected: $path" ;;
  esac
done <"$expected"

[ "$packages" -gt 0 ] || fail "no packages named in $expected"
if [ "$failures" -gt 0 ]; then echo "content check: $failures problem(s)" >&2; exit 1; fi
echo "content check: $packages packages and the built-in resources are complete"
