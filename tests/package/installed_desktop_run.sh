#!/usr/bin/env bash
# The package on a real system, by hand (it installs into /usr, so CI does not run it): installs
# the package with apt, starts the game by its desktop entry's command in a real window under Xvfb
# as a player would (their home in WORK_DIR/home), takes a screenshot of the X screen, then removes
# and purges the package and checks that nothing of it is left but the player's data folder.
# Usage (as root): tests/package/installed_desktop_run.sh DEB WORK_DIR
# Writes WORK_DIR/screen.png and WORK_DIR/leftovers.txt.
set -euo pipefail
deb=$(realpath "$1")
work=$2
app_id=jp.kurohaji.kuroha
rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")
export DEBIAN_FRONTEND=noninteractive

tools=(xvfb xauth imagemagick x11-utils)
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
    { apt-get install -y -qq --no-install-recommends "${tools[@]}" >/dev/null; break; }
done

# What the package may touch, by name; the icon and desktop caches that dpkg triggers rewrite are
# the system's, not the package's.
places=(/usr/games /usr/share/kuroha /usr/share/applications /usr/share/icons/hicolor /usr/share/metainfo
        /usr/share/man/man6 /usr/share/doc/kuroha)
snapshot() { { find "${places[@]}" 2>/dev/null || true; } | sort; }  # a missing place is no fault
snapshot >"$work/before.txt"

echo "== apt install $deb"
apt-get install -y -qq "$deb" 2>&1 | grep -v "^debconf" | tail -3
dpkg -s kuroha | grep -E "^(Status|Version|Depends):"

entry=/usr/share/applications/$app_id.desktop
command=$(sed -n 's/^Exec=//p' "$entry")
echo "== the desktop entry starts: $command"
mkdir -p "$work/home"
HOME="$work/home" xvfb-run -a -s "-screen 0 1000x1400x24" bash -c '
  '"$command"' >"$0/game.log" 2>&1 &
  game=$!
  sleep 8
  xwininfo -root -tree | grep -i kuroha >"$0/windows.txt" || true
  import -window root "$0/screen.png"
  kill "$game"; wait "$game" || true
' "$work"
echo "== windows on the X screen:"
cat "$work/windows.txt"
head -1 "$work/game.log"

# The package keeps no configuration files, so removing it already leaves dpkg nothing to purge.
echo "== apt remove kuroha"
apt-get remove -y -qq kuroha 2>&1 | tail -1
if dpkg -s kuroha >/dev/null 2>&1; then
  echo "== dpkg still holds kuroha ($(dpkg-query -W -f='${Status}' kuroha)): apt purge kuroha"
  apt-get purge -y -qq kuroha 2>&1 | tail -1
fi
snapshot >"$work/after.txt"
if diff "$work/before.txt" "$work/after.txt" >"$work/leftovers.txt"; then
  echo "nothing of the package is left in ${places[*]}"
else
  echo "left behind or gone:"; cat "$work/leftovers.txt"; exit 1
fi
dpkg -s kuroha >/dev/null 2>&1 && { echo "dpkg still knows kuroha"; exit 1; }
echo "== the player's data folder stays:"
find "$work/home" -path "$work/home/.local/share/kuroha*" | sort
