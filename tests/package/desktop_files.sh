#!/usr/bin/env bash
# Unpacks the package and checks its desktop entry, icons, AppStream metadata and manual pages
# (check_metadata.py), against the screenshots the screenshot script writes.
# Usage: desktop_files.sh DEB WORK_DIR APP_ID
set -euo pipefail
deb=$1
work=$2
app_id=$3
here=$(dirname "$0")
rm -rf "$work"
dpkg-deb -x "$deb" "$work"
mapfile -t shots < <("$here/../../packaging/take_screenshots.sh" --names)
exec python3 "$here/check_metadata.py" "$work" "$app_id" "$(dpkg-deb -f "$deb" Version)" "${shots[@]}"
