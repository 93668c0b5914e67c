#!/usr/bin/env bash
# Checks our dictionary strings against an independent implementation, Mono's BinaryFormatter,
# in both directions:
#   1. our strings for the fixture dictionaries are byte for byte the fixture strings, and Mono's
#      reader prints exactly the fixture's description of each;
#   2. Mono's writer, run here, still gives the fixture vectors, and our reader decodes them;
#   3. for generated dictionaries (long and odd keys, every bucket-count step, thousands of
#      entries, random keys and values) our string of the same insertions is Mono's string,
#      Mono reads ours back, and we read Mono's, also after removes, replaces and clears.
# Usage: nrbf_mono_interop.sh KUROHA_SAVE FIXTURE_DIR SOURCE_DIR WORK_DIR
# Exit 77 (a skip for CTest) when Mono's compiler or runtime is not installed.
set -euo pipefail

tool=$1
fixtures=$2
here=$3
work=$4

if ! command -v mcs >/dev/null || ! command -v mono >/dev/null; then
  echo "SKIPPED: mcs or mono is not installed (scripts/setup installs mono-mcs and mono-runtime)"
  exit 77
fi
if ! command -v python3 >/dev/null; then
  echo "SKIPPED: python3 is not installed"
  exit 77
fi

rm -rf "$work"
mkdir -p "$work/ours" "$work/written" "$work/cases"
mcs -nologo -out:"$work/read.exe" "$fixtures/read.cs" "$fixtures/json_text.cs" >/dev/null
mcs -nologo -out:"$work/write.exe" "$fixtures/write.cs" "$fixtures/json_text.cs" >/dev/null
mcs -nologo -out:"$work/nrbf_cases.exe" "$here/nrbf_cases.cs" "$fixtures/json_text.cs" >/dev/null

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Pairs of JSON files whose type and entries must agree (other members such as stream_length
# are ignored), compared all at once at the end: "FILE_A<TAB>FILE_B<TAB>what differs".
comparisons="$work/comparisons.txt"
: >"$comparisons"
same_entries() {
  printf '%s\t%s\t%s\n' "$1" "$2" "$3" >>"$comparisons"
}

# Our string for a {"type", "entries"} file, without the trailing newline the tool prints.
encode() {
  local type
  type=$(grep -o '"type": *"[a-z]*"' "$1" | head -1 | sed 's/.*"\([a-z]*\)"$/\1/')
  "$tool" dict-encode "$type" <"$1" | tr -d '\n'
}

echo "== 1. our strings read by Mono =="
for json in "$fixtures"/*.json; do
  name=$(basename "$json" .json)
  encode "$json" >"$work/ours/$name.b64.txt"
  cmp -s "$work/ours/$name.b64.txt" "$fixtures/$name.b64.txt" || fail "$name: our string differs from the fixture"
  if mono "$work/read.exe" "$work/ours/$name.b64.txt" >"$work/ours/$name.mono.json"; then
    cmp -s "$work/ours/$name.mono.json" "$json" || fail "$name: Mono reads our string differently"
  else
    fail "$name: Mono cannot read our string"
  fi
done

echo "== 2. Mono's strings read by us =="
mono "$work/write.exe" "$work/written" >/dev/null
for json in "$fixtures"/*.json; do
  name=$(basename "$json" .json)
  cmp -s "$work/written/$name.b64.txt" "$fixtures/$name.b64.txt" || fail "$name: Mono here writes another string than the fixture"
  if "$tool" dict-decode <"$work/written/$name.b64.txt" >"$work/written/$name.ours.json"; then
    same_entries "$work/written/$name.ours.json" "$json" "$name: we read Mono's string differently"
  else
    fail "$name: we cannot read Mono's string"
  fi
done

echo "== 3. generated dictionaries =="
mono "$work/nrbf_cases.exe" write "$work/cases"
count=0
ours=()
for json in "$work/cases"/*.json; do
  name=$(basename "$json" .json)
  count=$((count + 1))
  if "$tool" dict-decode <"$work/cases/$name.b64.txt" >"$work/cases/$name.ours.json"; then
    same_entries "$work/cases/$name.ours.json" "$json" "$name: we read Mono's string differently"
  else
    fail "$name: we cannot read Mono's string"
  fi
  case "$name" in
    insert_*)
      encode "$json" >"$work/cases/$name.ours.b64.txt"
      cmp -s "$work/cases/$name.ours.b64.txt" "$work/cases/$name.b64.txt" || fail "$name: our string differs from Mono's"
      ours+=("$work/cases/$name.ours.b64.txt")
      ;;
  esac
done
# One runtime start reads all of our strings; each gives NAME.ours.mono.json.
if mono "$work/nrbf_cases.exe" read "${ours[@]}"; then
  for file in "${ours[@]}"; do
    name=$(basename "$file" .ours.b64.txt)
    same_entries "$work/cases/$name.ours.mono.json" "$work/cases/$name.json" "$name: Mono reads our string differently"
  done
else
  fail "Mono cannot read one of our strings"
fi

differing=$(python3 - "$comparisons" <<'EOF'
import json, sys
def entries(path):
    try:
        data = json.load(open(path, encoding="utf-8"))
        return data["type"], data["entries"]
    except (OSError, ValueError, KeyError) as error:
        return "unreadable: %s" % error
for line in open(sys.argv[1], encoding="utf-8"):
    a, b, what = line.rstrip("\n").split("\t")
    if entries(a) != entries(b):
        print(what)
EOF
)
if [ -n "$differing" ]; then
  while IFS= read -r what; do fail "$what"; done <<<"$differing"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures interop check(s) failed"
  exit 1
fi
echo "all interop checks passed ($(ls "$fixtures"/*.json | wc -l) fixture vectors, $count generated dictionaries)"
