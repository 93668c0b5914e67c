#!/usr/bin/env bash
# Checks kuroha-save from the outside: show and pack undo each other, the dictionary commands
# undo each other on the test vectors, and every kind of bad input gives exactly one line on
# standard error, exit status 1 and no output file.
# Usage: kuroha_save_test.sh KUROHA_SAVE FIXTURE_DIR WORK_DIR
set -euo pipefail

tool=$1
fixtures=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
cd "$work"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A whole record, as the game writes one: the game refuses a save that lacks a member, so pack
# does too.
cat >record.json <<'JSON'
{"itemDatas": [{"keyId": "item001", "keyIconFileName": "item001", "keyNameJP": "鍵", "keyNameEN": "Key",
                "keyDescriptionJP": "", "keyDescriptionEN": "", "keyCount": 2, "keySynthesisItemIdList": null,
                "keyMaterialItemIdList": ["item002", ""]}],
 "roomManagerItem": {"rmCurrentParentRoomName": "bg_game01_01", "rmCurrentSubRoomRectName": "",
                     "rmLastRoomItem": {"roomId": "", "leftRoomId": "", "backRoomId": "", "rightRoomId": "",
                                        "subRoomFlag": false, "roomNameJP": "", "roomNameEN": ""},
                     "rmCurrentRoomItem": {"roomId": "bg_game01_01", "leftRoomId": "", "backRoomId": "",
                                           "rightRoomId": "", "subRoomFlag": true, "roomNameJP": "", "roomNameEN": ""}},
 "serizlizedGameBoolDatas": {"keop1": true, "ke005S": true, "ke001": false},
 "serizlizedGameIntDatas": [["count", -2147483648]],
 "hintDatas": [{"hintId": "hint001", "hintTitleJP": "", "hintTitleEN": "", "hintDescriptionJP": "",
                "hintDescriptionEN": "", "hintAnswerDescriptionJP": "", "hintAnswerDescriptionEN": "",
                "unlockHint": true, "unlockAnswer": false}],
 "logDatas": [{"logType": 4, "logText": "line\nbreak \"quoted\""}],
 "saved": true}
JSON

"$tool" pack record.json first.json || fail "pack of a valid record"
"$tool" show first.json >shown.json || fail "show of a packed save"
"$tool" pack shown.json second.json || fail "pack of show's output"
cmp -s first.json second.json || fail "show then pack does not give the same save file"
grep -q '"keop1": true' shown.json || fail "show does not decode the flags"
grep -q '"count": -2147483648' shown.json || fail "show does not decode the integers"
[ "$(tr -d 'A-Za-z0-9+/=' <first.json | wc -c)" -eq 0 ] || fail "the save file is not one line of Base64"

for vector in "$fixtures"/*.b64.txt; do
  name=$(basename "$vector" .b64.txt)
  type=$(grep -o '"type": "[a-z]*"' "$fixtures/$name.json" | cut -d'"' -f4)
  "$tool" dict-decode <"$vector" >"$name.json" || fail "$name: dict-decode"
  "$tool" dict-encode "$type" <"$name.json" | tr -d '\n' >"$name.b64.txt" || fail "$name: dict-encode"
  cmp -s "$name.b64.txt" "$vector" || fail "$name: decode then encode does not give the same string"
done

# One line on standard error, status 1, nothing written.
expect_refusal() {
  local what=$1 input=$2
  shift 2
  local status=0
  "$@" <"$input" >stdout.txt 2>stderr.txt || status=$?
  [ "$status" -eq 1 ] || fail "$what: exit status $status, not 1"
  [ "$(wc -l <stderr.txt)" -eq 1 ] || fail "$what: $(wc -l <stderr.txt) lines on standard error"
  grep -q '^kuroha-save: ' stderr.txt || fail "$what: the error line does not name the tool"
  [ ! -e out.json ] || fail "$what: wrote out.json"
  rm -f out.json
}
printf 'not base64!' >garbage.txt
printf '%s' "$(head -c 400 "$fixtures/flags_small.b64.txt")" >truncated.txt
echo '{"saved": "yes"}' >wrong_type.json
echo '{"serizlizedGameBoolDatas": {"a": 1}}' >wrong_flag.json
echo '{"serizlizedGameIntDatas": {"a": 2147483648}}' >wrong_int.json
echo '{"saved": tr' >broken.json
echo '{"type": "int", "entries": [["a", 1]]}' >ints.json
echo '{"entries": [["a", true], ["a", false]]}' >twice.json
: >empty.txt
expect_refusal "no arguments" empty.txt "$tool"
expect_refusal "unknown command" empty.txt "$tool" unpack a b
expect_refusal "show of a missing file" empty.txt "$tool" show missing.json
expect_refusal "show of garbage" empty.txt "$tool" show garbage.txt
expect_refusal "pack of a missing file" empty.txt "$tool" pack missing.json out.json
expect_refusal "pack of broken JSON" empty.txt "$tool" pack broken.json out.json
expect_refusal "pack of a wrong member type" empty.txt "$tool" pack wrong_type.json out.json
expect_refusal "pack of a flag that is not a boolean" empty.txt "$tool" pack wrong_flag.json out.json
expect_refusal "pack of an integer past 32 bits" empty.txt "$tool" pack wrong_int.json out.json
expect_refusal "pack into a missing folder" empty.txt "$tool" pack record.json missing/out.json
echo '{"itemDatas": [], "saved": true}' >partial.json
expect_refusal "pack of a record that lacks members" empty.txt "$tool" pack partial.json out.json
expect_refusal "dict-decode of garbage" garbage.txt "$tool" dict-decode
expect_refusal "dict-decode of a truncated stream" truncated.txt "$tool" dict-decode
expect_refusal "dict-encode of another type" ints.json "$tool" dict-encode bool
expect_refusal "dict-encode of an unknown type" ints.json "$tool" dict-encode string
expect_refusal "dict-encode of a key twice" twice.json "$tool" dict-encode bool
expect_refusal "dict-encode of empty input" empty.txt "$tool" dict-encode int

if [ "$failures" -ne 0 ]; then
  echo "$failures kuroha-save check(s) failed"
  exit 1
fi
echo "all kuroha-save checks passed"
