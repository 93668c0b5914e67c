#!/usr/bin/env bash
# Builds the Debian package from a build folder that is already built, as scripts/package does,
# into OUT_DIR, and checks its file name: kuroha_VERSION_ARCH.deb with the project's version.
# Usage: build_package.sh BUILD_DIR OUT_DIR VERSION
set -euo pipefail
build=$1
out=$2
version=$3
rm -rf "$out"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
deb="$out/kuroha_${version}_$(dpkg --print-architecture).deb"
if [ ! -f "$deb" ]; then
  echo "no $deb; CPack made:"
  ls "$out"
  exit 1
fi
rm -rf "$out/_CPack_Packages"
echo "built $deb ($(du -k "$deb" | cut -f1) KiB)"
